/*
 * Holds the game's currencies, income rates, advert and egg counters, and the pool of ready-made
 * creatures. ModifyCurrency and the income tick change balances, save them, redraw the labels and
 * then publish the change. SpawnDinoPool files hidden creatures into one list per number;
 * MoveOutOfPool puts the front one into the world, and MoveBackIntoDinoList hides it and files it
 * again. CheckMoneyPerSec sums the rates from the lists of creatures in the world, so it has to
 * run again after those lists change. Automerge and cheat calls go on to their own helpers.
 * `dino_M` and `save_M` must be set before the tick or the pool runs.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <cmath>

#include "core/AutoMerger.h"
#include "core/DevPanel.h"
#include "core/Dino.h"
#include "core/DinoPrefab.h"
#include "core/Drag.h"
#include "core/HeartFX.h"
#include "core/Merge.h"
#include "core/MergeEffect.h"
#include "core/ShortNumber.h"
#include "eggs/DinoManager.h"
#include "eggs/UIManager.h"
#include "extras/Painter.h"
#include "persistence/SaveManager.h"
#include "platform/anim/Animator.h"
#include "platform/app/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Ui.h"
#include "rewards/AchievementManager.h"
#include "rewards/AdManager.h"

namespace qt {

Handle<GameManager> GameManager::instance;

namespace {

// Each currency's balance on the hub and its lifetime totals in the save.
struct CurrencyFields {
  const char* name;
  float GameManager::*balance;
  float SaveManager::*earned;  // DNA earned is counted by the tap lottery only
  float SaveManager::*spent;
};

// ModifyCurrency and BalanceOf find a currency through this table. AddMoneyPerSec,
// UpdateCurrencies and the reward methods name their currencies themselves, so a new row here does
// not reach them.
constexpr CurrencyFields kCurrencies[] = {
    {"COINS", &GameManager::money, &SaveManager::totEarnCoins, &SaveManager::spentCoins},
    {"COSMODONS", &GameManager::cosmodons, &SaveManager::totEarnCosmodons, &SaveManager::spentCosmodons},
    {"DINOCHRONS", &GameManager::dinochrons, &SaveManager::totEarnDinochrons, &SaveManager::spentDinochrons},
    {"DNA", &GameManager::DNA, nullptr, &SaveManager::spentDNA}};

// The name must match exactly. An unknown one gives null, which callers have to test before using
// the member pointers.
const CurrencyFields* FieldsOf(const std::string& currency) {
  for (const CurrencyFields& c : kCurrencies)
    if (currency == c.name) return &c;
  return nullptr;
}

// A missing text leaves the label showing what it showed before.
void SetText(Text* label, const std::optional<std::string>& text) {
  if (label && text) label->text = *text;
}

std::string TextOf(const Text* label) { return label ? label->text : std::string(); }

// An effect's animation is wired by its object's path and lives on that object.
void ReflectEffect(Reflector& r, const char* name, MergeEffect*& anim) {
  // The reflector may replace `o`, so the effect pointer is rebuilt from it afterwards; a null
  // object clears it.
  GameObject* o = anim ? anim->gameObject : nullptr;
  r.Ref(name, o);
  anim = o ? &MergeEffect::Of(*o) : nullptr;
}

// So is an animator of anim.json, which the layout gave its object.
void ReflectAnimator(Reflector& r, const char* name, Animator*& anim) {
  GameObject* o = anim ? anim->gameObject : nullptr;
  r.Ref(name, o);
  // An object without an Animator leaves the pointer null.
  anim = o ? o->GetComponent<Animator>() : nullptr;
}

// The final dino, when it is Divine, goes on the layer its own tap popup uses. A creature with no
// environment keeps the layer it has.
void SetSortingLayer(Dino& d, bool finalDino) {
  auto* s = d.gameObject->GetComponent<SpriteRenderer>();
  if (!s) return;
  if (d.dinoEnvironment == Environment::Divine && finalDino)
    s->sortingLayer = "Popup";
  else if (d.dinoEnvironment != Environment::None)
    s->sortingLayer = EnvironmentLayer(d.dinoEnvironment);
}

// Copies the earnings of a catalogue row to a fresh instance. One income flag at most is set,
// tested in the order coins, cosmodons, dinochrons, and the sale currency follows it. The flags
// are not cleared first, so an instance that already carried another flag would keep it.
void FillRates(Dino& d, const Dinosaur& row) {
  d.dinoMoney = row.moneyPerSec;
  d.dinoCosmodon = row.cosmodonsPerMin;
  d.dinoDinochron = row.dinochronPerMin;
  d.dinoUnlocked = false;
  if (auto* m = d.gameObject->GetComponent<Merge>()) m->canMerge = true;
  if (row.money) {
    d.makesMoney = true;
    d.sellerCurrency = Sell::Coin;
  } else if (row.cosmodons) {
    d.makesCosmodons = true;
    d.sellerCurrency = Sell::Cosmodon;
  } else if (row.dinochron) {
    d.makesDinochron = true;
    d.sellerCurrency = Sell::Dinochron;
  }
  d.rewardWhenClicked = row.rewardWhenClicked;
}

}  // namespace

// `dinos` gets its full 37 lists at once. LevelList hands out addresses of these lists, so the
// outer vector must not grow afterwards.
GameManager::GameManager()
    : dinos(kLevelLists), merger_(std::make_unique<AutoMerger>(*this)), devPanel_(std::make_unique<DevPanel>(*this)) {
  wantsUpdate = true;
}

// The scene is searched when the handle yields no object, and the find is kept for later calls.
// The result is null without a scene or without a manager in it.
GameManager* GameManager::MyInstance() {
  if (GameManager* gm = instance.Get()) return gm;
  instance.Set(engine().scene ? engine().scene->FindObjectOfType<GameManager>() : nullptr);
  return instance.Get();
}

void GameManager::Start() {
  // The first income comes after one second. The period is raised to at least 1, so a setting of 0
  // cannot give a zero interval.
  engine().scheduler.InvokeRepeating(
      this, "AddMoneyPerSec", [this] { AddMoneyPerSec(); }, 1.0, std::max(1, secondsToUpdateCurrency));
  currentShinyChance = defaultShinyChance;
}

void GameManager::Update(float dt) { merger_->Duty(dt); }

// Any operation other than "ADD" spends, and `amount` is passed positive in both cases. Spending
// 50 of 200 coins leaves 150, adds 50 to `spentCoins` and publishes an amount of -50. The amount
// is not compared with the balance; that is up to the caller. An unknown currency changes no
// balance and publishes nothing, but the save and the redraw still run.
void GameManager::ModifyCurrency(const std::string& OPERATION, const std::string& CURRENCY, float amount) {
  const bool add = OPERATION == "ADD";
  const float change = add ? amount : -amount;
  SaveManager& s = *save_M;
  const CurrencyFields* c = FieldsOf(CURRENCY);
  if (c) {
    this->*c->balance += change;
    // The null entry for earned DNA ends up here: the balance rises and no lifetime total does.
    if (float SaveManager::*total = add ? c->earned : c->spent) s.*total += amount;
  }
  s.SaveCurrency();
  UpdateCurrencies();
  // Told last, so listeners find the balance changed, the save called and the labels redrawn.
  if (c) events.Publish(CurrencyChanged{CURRENCY, change, this->*c->balance, false});
}

// Gives the address of the live balance. Writing through it skips the lifetime totals, the save,
// the labels and the event that ModifyCurrency takes care of.
float* GameManager::BalanceOf(const std::string& CURRENCY) {
  const CurrencyFields* c = FieldsOf(CURRENCY);
  return c ? &(this->*c->balance) : nullptr;
}

// Credits one second of income a call, from the rates CheckMoneyPerSec last summed. Coins are held
// per second, the other two per minute, hence the division by 60: 600 cosmodons a minute at a
// multiplier of 2 credit 600 / 60 * 2 = 20. It works on the balances directly rather than through
// ModifyCurrency, so the three currencies share one save and one redraw.
void GameManager::AddMoneyPerSec() {
  const float m = EffectiveMultiplier();
  SaveManager& s = *save_M;
  const float a = moneyPerSec * m;
  money += a;
  s.totEarnCoins += a;
  if (Stat* row = dino_M->coinsEarnedStats) {
    row->FillStats(s.totEarnCoins);
    // The achievement tracker is given the label's text, so the row has to be filled first.
    if (const Text* label = row->NumberLabel()) ach_M->AchTextTracker(label->text);
  }
  const float b = cosmodonsPerMin / 60.f * m;
  cosmodons += b;
  s.totEarnCosmodons += b;
  if (dino_M->cosmodonsEarnedStats) dino_M->cosmodonsEarnedStats->FillStats(s.totEarnCosmodons);
  const float c = dinochronPerMin / 60.f * m;
  dinochrons += c;
  s.totEarnDinochrons += c;
  if (dino_M->dinochronsEarnedStats) dino_M->dinochronsEarnedStats->FillStats(s.totEarnDinochrons);
  s.SaveCurrency();
  _CurrencyTracker();
  UpdateCurrencies();
  // Runs after all three balances are updated and saved, so a listener to the coin event already
  // sees the new cosmodons and dinochrons. A currency that earned nothing sends no event.
  auto told = [this](const char* currency, float credited, float balance) {
    if (credited != 0) events.Publish(CurrencyChanged{currency, credited, balance, true});
  };
  told("COINS", a, money);
  told("COSMODONS", b, cosmodons);
  told("DINOCHRONS", c, dinochrons);
}

// Sums the rates afresh from the creatures in the world. `reduce` takes the rate of one creature
// off the currency named by `reduceText`: with dinos earning 30 and 50 coins, a `reduce` of 30 for
// "COINS" leaves 50. A `reduce` of 0 takes nothing off. The sums leave the multiplier out, since
// the income tick applies it.
void GameManager::CheckMoneyPerSec(float reduce, const std::string& reduceText) {
  if (moneyMultiplierText) moneyMultiplierText->text = "x" + numtext::Fixed(EffectiveMultiplier(), 1, engine().locale);
  // Clearing first keeps a repeated call from adding the same creatures twice.
  moneyPerSec = cosmodonsPerMin = dinochronPerMin = 0;
  auto add = [this](const Dino* d) {
    moneyPerSec += static_cast<float>(d->dinoMoney);
    cosmodonsPerMin += d->dinoCosmodon;
    dinochronPerMin += d->dinoDinochron;
  };
  // Whatever its name suggests, this list holds the creatures put into the world; AddWorldNow
  // fills it.
  for (const Dino* d : dinosInPool) add(d);
  for (const Dino* d : allShinyDinos)
    if (d) add(d);
  if (reduce > 0) {
    if (reduceText == "COINS")
      moneyPerSec -= reduce;
    else if (reduceText == "COSMODONS")
      cosmodonsPerMin -= reduce;
    else if (reduceText == "DINOCHRONS")
      dinochronPerMin -= reduce;
  }
  UpdateCurrencyPerSec(moneyPerSec, moneyPerSecText, "sec");
  UpdateCurrencyPerSec(cosmodonsPerMin, cosmodonsPerMinText, "min");
  UpdateCurrencyPerSec(dinochronPerMin, dinochronPerMinText, "min");
}

void GameManager::UpdateCurrencies() {
  CheckCurrency(money, moneyText);
  CheckCurrency(DNA, dnaText);
  CheckCurrency(cosmodons, cosmodonsText);
  CheckCurrency(dinochrons, dinochronText);
}

void GameManager::CheckCurrency(float currency, Text* currencyText) {
  ShortFormat f;
  // The style follows the value and not the label: a number equal to the coin or DNA balance gets
  // the general style, any other gets F1.
  f.small = (currency == money || currency == DNA) ? ShortFormat::Small::General : ShortFormat::Small::F1;
  SetText(currencyText, FormatShort(currency, f));
}

void GameManager::UpdateCurrencyPerSec(float currency, Text* currencyText, const std::string& duration) {
  // From a trillion up the label is left as it was.
  if (currency >= 1e12f) return;
  ShortFormat f;
  f.small = currency == moneyPerSec ? ShortFormat::Small::FloorGeneral : ShortFormat::Small::F1;
  f.unitTail = "/";
  auto text = FormatShort(currency, f);
  // The format supplies the slash and the duration goes after it; nothing is appended when there
  // is no text.
  if (text) *text += duration;
  SetText(currencyText, text);
}

void GameManager::UpdateDNAEvolveCurrency() { CheckCurrency(DNA, dnaEvolveText); }

void GameManager::UpdateSellCurrency(float sellCost, Text* sellText) { CheckCurrency(sellCost, sellText); }

// Fills the tracker panel while it is fully opaque, so a hidden or fading panel costs no
// formatting. Coins, cosmodons and dinochrons are written out in full, while DNA and the rates are
// copied from the main labels and are as current as those.
void GameManager::_CurrencyTracker() {
  Panel* tracker = ui ? ui->canvasTracker : nullptr;
  if (!tracker || tracker->alpha != 1.f) return;
  const Locale& l = engine().locale;
  auto put = [](Text* t, std::string s) {
    if (t) t->text = std::move(s);
  };
  put(dnaTrackerText, TextOf(dnaText));
  put(moneyTrackerText, numtext::Grouped(money, l));
  put(moneyPerSecTrackerText, TextOf(moneyPerSecText));
  put(cosmodonTrackerText, numtext::Fixed(cosmodons, 1, l));
  put(cosmodonPerMinTrackerText, TextOf(cosmodonsPerMinText));
  put(dinochronTrackerText, numtext::Fixed(dinochrons, 1, l));
  put(dinochronPerMinTrackerText, TextOf(dinochronPerMinText));
}

// Grants a random share of each balance, and stores, shows and credits it. Coins give 10 to 30
// percent, rounded down and capped at 150 million: 1000 coins draw between 100 and 300, and a draw
// of 234.7 pays 234. Cosmodons give 7.5 to 20 percent, capped at 1000, and dinochrons 5 to 10
// percent, capped at 10, both rounded to the nearest whole number.
void GameManager::RewardPercenageOfCurrency() {
  Random& rng = engine().random;
  extraMoneyGoodsNumber = std::min(std::floor(rng.Range(money * 0.1f, money * 0.3f)), 150000000.f);
  // Both rows are hidden first, so a reward shown earlier leaves none behind. A highest dino
  // outside the catalogue keeps them hidden.
  if (cosmodonGood) cosmodonGood->SetActive(false);
  if (dinochronGood) dinochronGood->SetActive(false);
  const auto& master = dino_M->dinoMaster;
  if (highestDinoUnlocked >= 0 && highestDinoUnlocked < static_cast<int>(master.size())) {
    const Environment env = master[static_cast<size_t>(highestDinoUnlocked)].env;
    // The environment of the highest dino decides the rows: Space shows cosmodons, Divine shows
    // both. This affects the display alone; the amounts below are credited either way.
    if ((env == Environment::Space || env == Environment::Divine) && cosmodonGood) cosmodonGood->SetActive(true);
    if (env == Environment::Divine && dinochronGood) dinochronGood->SetActive(true);
  }
  extraCosmodonGoodsNumber = std::min(std::nearbyint(rng.Range(cosmodons * 0.075f, cosmodons * 0.2f)), 1000.f);
  // With 200 dinochrons the draw lies between 10 and 20, so the cap makes the reward 10.
  extraDinochronGoodsNumber = std::min(std::nearbyint(rng.Range(dinochrons * 0.05f, dinochrons * 0.1f)), 10.f);
  RewardedCurrency(extraMoneyGoodsNumber, ui->moneyFromGoodsAd);
  RewardedCurrency(extraCosmodonGoodsNumber, ui->cosmodonFromGoodsAd);
  RewardedCurrency(extraDinochronGoodsNumber, ui->dinochronFromGoodsAd);
  ModifyCurrency("ADD", "COINS", extraMoneyGoodsNumber);
  ModifyCurrency("ADD", "COSMODONS", extraCosmodonGoodsNumber);
  ModifyCurrency("ADD", "DINOCHRONS", extraDinochronGoodsNumber);
}

// Shows the panel and its three amounts but credits nothing; the balances have to be changed by
// the caller.
void GameManager::RewardInstaCoins(float moneyAmount, float cosmodon, float dinochron) {
  ui->ShowPanel(ui->canvasInstaReward);
  RewardedCurrency(moneyAmount, ui->moneyFromInstaAd);
  RewardedCurrency(cosmodon, ui->cosmodonFromInstaAd);
  RewardedCurrency(dinochron, ui->dinochronFromInstaAd);
}

void GameManager::RewardedCurrency(float goodsNumber, Text* goodsText) {
  ShortFormat f;
  f.prefix = "+ ";
  // The coin style is recognised by comparing with `extraMoneyGoodsNumber`, so that field has to
  // be set before the coin amount is shown.
  f.small = goodsNumber == extraMoneyGoodsNumber ? ShortFormat::Small::General : ShortFormat::Small::F1;
  SetText(goodsText, FormatShort(goodsNumber, f));
  engine().log.Write("AD REWARD: " + numtext::General(goodsNumber, engine().locale) + " coins have been added!");
}

// The counters rise before the check that reads them, and the clock is drawn after it, because the
// check may have set `specialEggCounter` back to 0. That counter is not raised here.
void GameManager::UpdateMergeValues() {
  ++totalNumberOfMerges;
  ++adMergeCounter;
  CheckMergeCounters();
  UpdateSpecialEggClock();
}

// Shows progress as text and as a fill from 0 upwards: 12 merges of 50 give "12/50" and 0.24. The
// casts prevent an integer division, which would stay at 0 until the goal is reached. The goal
// must not be 0.
void GameManager::UpdateSpecialEggClock() {
  if (specialEggText)
    specialEggText->text = std::to_string(specialEggCounter) + "/" + std::to_string(currentMergesForSpecialEgg);
  specialPercentage = static_cast<float>(specialEggCounter) / static_cast<float>(currentMergesForSpecialEgg);
  if (specialEggClock) specialEggClock->fillAmount = specialPercentage;
}

// These forwards go to the merger, which does the work. The first five are registered in Reflect;
// Drag calls CancelAutomerge when a finger takes an egg the merger chose.
void GameManager::AutomergeDino() { merger_->AutomergeDino(); }
void GameManager::AutomergeMinAllowed(int pop) { merger_->AutomergeMinAllowed(pop); }
void GameManager::_AutomergeToggle() { merger_->Toggle(); }
void GameManager::LoadAutomerge() { merger_->Load(); }
void GameManager::ReleasePair() { merger_->ReleasePair(); }
void GameManager::CancelAutomerge(Dino* taken) { merger_->Cancel(taken); }

void GameManager::PlayNestingFX() {
  if (nestingFX) nestingFX->SetFlag("NESTING", true);
}

// Gives out what the merge counters have earned: a special egg, an advert panel, or both. Each
// counter returns to 0 before its reward is started, so code reached from the reward does not see
// it still full.
void GameManager::CheckMergeCounters() {
  if (specialEggCounter >= currentMergesForSpecialEgg) {
    specialEggCounter = 0;
    dino_M->SpawnEggSpecial();
  }
  if (adMergeCounter >= defaultMergesForAd) {
    adMergeCounter = 0;
    AdManager::MyInstance()->OpenInterstitialPanel();
  }
  // A merge also pushes the tap advert away, whether or not a panel opened just now: at least 75
  // taps remain afterwards if the threshold is that high. With a threshold of 200, a count of 130
  // drops to 125, while 100 stays. The lower limit of 0 serves thresholds under 75.
  if (adClickDinoCounter + 75 >= defaultClicksForAd) adClickDinoCounter = std::max(0, defaultClicksForAd - 75);
}

// Opens the advert panel once enough taps have been counted, and starts the count again.
void GameManager::CheckClickCounters() {
  if (adClickDinoCounter < defaultClicksForAd) return;
  adClickDinoCounter = 0;
  AdManager::MyInstance()->OpenInterstitialPanel();
  // This runs only after a tap advert, and leaves at least seven merges before the merge advert:
  // with a threshold of 30, a count of 25 drops to 23.
  if (adMergeCounter + 7 >= defaultMergesForAd) adMergeCounter = defaultMergesForAd - 7;
}

// Finds the list of idle creatures for a number: 0 to 36 index `dinos`, while 99 and 100 have
// lists of their own. Other numbers give null, which callers test.
std::vector<Dino*>* GameManager::LevelList(int n) {
  if (n >= 0 && n < kLevelLists) return &dinos[static_cast<size_t>(n)];
  if (n == kSpecialEggNumber) return &specialDino0;
  if (n == kShinyEggNumber) return &shinyDinos;
  return nullptr;
}

// Defined here because the unique pointers to the merger and the dev panel need the complete types
// to delete them.
GameManager::~GameManager() = default;

// Makes bare records that stand for a dino number when a creature is requested. They have no game
// object and carry just number, environment and name, so they must not be put into the world or
// into the pool lists. TemplateDino relies on their order: catalogue rows, then the special egg,
// then the shiny egg.
void GameManager::BuildTemplates() {
  const auto& master = dino_M->dinoMaster;
  templates_.clear();
  auto add = [this](int number, Environment env, const std::string& name) {
    auto d = std::make_unique<Dino>();
    d->dinoNumber = number;
    d->dinoEnvironment = env;
    d->dinoName = name;
    templates_.push_back(std::move(d));
  };
  for (size_t n = 0; n < master.size(); ++n) add(static_cast<int>(n), master[n].env, master[n].name);
  add(kSpecialEggNumber, Environment::Zoo, dino_M->specialDinoPrefab.name);
  add(kShinyEggNumber, Environment::Zoo, dino_M->shinyDinoPrefab.name);
}

// Rebuilds the records when the catalogue size no longer matches, the 2 being the extra eggs. With
// 37 rows, number 99 is found at index 37 and number 100 at index 38. The records belong to
// `templates_`, so a pointer from here ends with the next rebuild.
Dino* GameManager::TemplateDino(int n) {
  if (templates_.size() != dino_M->dinoMaster.size() + 2) BuildTemplates();
  const int rows = static_cast<int>(dino_M->dinoMaster.size());
  if (n >= 0 && n < rows) return templates_[static_cast<size_t>(n)].get();
  if (n == kSpecialEggNumber) return templates_[static_cast<size_t>(rows)].get();
  if (n == kShinyEggNumber) return templates_[static_cast<size_t>(rows) + 1].get();
  return nullptr;
}

Dino* GameManager::Instantiate(const DinoTemplate& t, int number, Environment env) {
  // The final catalogue row alone asks the prefab for a level label, which SpawnDino then looks
  // up.
  const bool finalRow = number == dino_M->FinalDinoNumber();
  const Vec2 at = dino_M->RandomPointInBounds(dino_M->eggBounds);
  GameObject* o = engine().scene->Instantiate(DinoPrefab::Of(t, number, env, finalRow), poolParent, at, false);
  return o->GetComponent<Dino>();
}

// Files a new egg as idle. Its stay in `dinosOutOfPool` is brief, as SwitchLists moves it to the
// list of its number; `allDinos` keeps it for good.
void GameManager::FileNew(Dino* d) {
  dinosOutOfPool.push_back(d);
  allDinos.push_back(d);
  d->gameManager = this;
  d->gameObject->SetActive(false);
  SwitchLists(d, dinosOutOfPool);
}

// Builds the creatures up front, so that play normally just shows and hides them. The last level
// gets a single instance and each other level `dinoMaxNumber` + 4. With 37 levels and a maximum of
// 16 that makes 36 * 20 + 1 dinos, 16 special eggs and 101 shiny eggs, 838 in all.
void GameManager::SpawnDinoPool() {
  const int rows = static_cast<int>(dino_M->dinoMaster.size());
  for (int level = 0; level < rows; ++level) SpawnDino(level, level == rows - 1 ? 1 : dino_M->dinoMaxNumber + 4);
  for (int i = 0; i < dino_M->dinoMaxNumber; ++i) SpawnPoolEgg(kSpecialEggNumber);
  for (int i = 0; i < kShinyEggPool; ++i) SpawnPoolEgg(kShinyEggNumber);
  engine().log.Write("GAME MANAGER: " + std::to_string(allDinos.size()) + " dinos were instantiated");
}

// Special and shiny eggs have no catalogue row, so FillRates is not run for them and they start
// with no income and no tap reward.
void GameManager::SpawnPoolEgg(int number) {
  const bool shiny = number == kShinyEggNumber;
  Dino* d = Instantiate(shiny ? dino_M->shinyDinoPrefab : dino_M->specialDinoPrefab, number, Environment::Zoo);
  d->isEgg = true;
  if (shiny) {
    d->dinoShinyFace = dino_M->shinyEggFaceSprite;
    d->isShiny = true;
  }
  FileNew(d);
}

// Adds idle instances of one catalogue level. A level outside the catalogue is ignored, and a
// request above the limit is refused whole, not cut down to fit. The limit applies to one call and
// does not count instances made before.
void GameManager::SpawnDino(int levelFed, int numberOfTimes) {
  const auto& master = dino_M->dinoMaster;
  if (levelFed < 0 || levelFed >= static_cast<int>(master.size())) return;
  if (numberOfTimes > dino_M->dinoMaxNumber + 4) {
    engine().log.Write("GAME MANAGER: A pool holds at most " + std::to_string(dino_M->dinoMaxNumber + 4) +
                       " of a dino, not " + std::to_string(numberOfTimes));
    return;
  }
  const Dinosaur& row = master[static_cast<size_t>(levelFed)];
  const bool finalRow = levelFed == dino_M->FinalDinoNumber();
  for (int i = 0; i < numberOfTimes; ++i) {
    Dino* d = Instantiate(row.prefab, levelFed, row.env);
    if (finalRow) {
      d->isFinalDino = true;
      // The level in force: 0 while the pool is built before the load, the loaded one for an instance made later
      // without the pool.
      dino_M->finalDinoLevelText = d->gameObject->GetComponentInChildren<Text>();
      if (dino_M->finalDinoLevelText) dino_M->finalDinoLevelText->text = std::to_string(dino_M->finalDinoLevel);
    }
    if (levelFed == kZooEggNumber || levelFed == kPlanetEggNumber || levelFed == kSpecialEggNumber) d->isEgg = true;
    dinosOutOfPool.push_back(d);
    allDinos.push_back(d);
    d->gameManager = this;
    d->dinoName = row.name;
    d->dinoFace = row.dinoFace;
    d->dinoEnvironment = row.env;
    SetSortingLayer(*d, finalRow);
    dino_M->ChangeToLayer(d);
    // Needs the Merge component, which the prefab has added by now, to allow merging.
    FillRates(*d, row);
    // Hidden before it is filed, because the level lists are meant to hold idle creatures.
    d->gameObject->SetActive(false);
    SwitchLists(d, dinosOutOfPool);
  }
}

// Moves a creature to the list of its own number. One whose number has no list stays where it was,
// so it is not lost from both.
void GameManager::SwitchLists(Dino* dinoToBeSwitched, std::vector<Dino*>& outOfPool) {
  std::vector<Dino*>* list = LevelList(dinoToBeSwitched->dinoNumber);
  if (!list) return;
  list->push_back(dinoToBeSwitched);
  std::erase(outOfPool, dinoToBeSwitched);
}

// The argument serves as a pattern: its number and environment are read, and the creature returned
// is an idle one from the pool. If that environment has no root object, the root used by the
// previous call stays in force. Null means there was nothing to place.
Dino* GameManager::MoveOutOfPool(Dino* dinoFed) {
  if (!dinoFed) return nullptr;
  if (GameObject* root = dino_M->EnvironmentRoot(dinoFed->dinoEnvironment)) dinoToMoveEnvironment = root;
  return UpdatePoolList("ACTIVE", nullptr, dinoFed->dinoNumber, dinoToMoveEnvironment);
}

Dino* GameManager::UpdatePoolList(const std::string& activeOrInactive, Dino*, int dinoNumber, GameObject* envParent) {
  // Activation is the one request handled here; going back to the pool is MoveBackIntoDinoList's
  // work.
  if (activeOrInactive != "ACTIVE") return nullptr;
  std::vector<Dino*>* list = LevelList(dinoNumber);
  if (!list) return nullptr;
  // In this mode an empty list is filled on demand with one instance. SpawnDino may refuse a
  // number outside the catalogue, which is why the list is tested again before its last entry is
  // used.
  if (noPoolDebugOnly && list->empty()) {
    if (dinoNumber == kSpecialEggNumber || dinoNumber == kShinyEggNumber)
      SpawnPoolEgg(dinoNumber);
    else
      SpawnDino(dinoNumber, 1);
    if (!list->empty()) list->back()->dinoUnlocked = true;
  }
  // Special and shiny eggs are always laid in the Zoo.
  if (dinoNumber == kSpecialEggNumber || dinoNumber == kShinyEggNumber) envParent = dino_M->envZoo;
  return AddWorldNow(envParent, *list, dinoNumber == kShinyEggNumber);
}

// Tells beforehand whether a creature of this number can be supplied. Without the pool an empty
// list is enough, provided the number has a template from which an instance can be made.
bool GameManager::HasIdle(int dinoNumber) {
  const std::vector<Dino*>* list = LevelList(dinoNumber);
  return list && (!list->empty() || (noPoolDebugOnly && TemplateDino(dinoNumber)));
}

// Takes an idle creature into the world: it is listed as active, placed, painted and then shown.
// Showing comes after placing and painting, so it does not appear at its old spot or in its old
// colour.
Dino* GameManager::AddWorldNow(GameObject* envParent, std::vector<Dino*>& listFed, bool shiny) {
  if (listFed.empty()) {
    // The marker was meant for this activation; a later one must not land there.
    dinoExactPosition = nullptr;
    engine().log.Write("GAME MANAGER: No idle dino left to put into the world");
    return nullptr;
  }
  if (!envParent) {
    engine().log.Write("GAME MANAGER: No environment to put the dino into");
    return nullptr;
  }
  // MoveBackIntoDinoList appends at the end, so taking the front reuses the creature that has been
  // idle longest.
  Dino* d = listFed.front();
  (shiny ? allShinyDinos : dinosInPool).push_back(d);
  GameObject* o = d->gameObject;
  o->SetParent(envParent);
  // Zoo creatures can be dragged only while the Zoo is enabled, and a pooled one may still carry
  // the setting from its last use.
  if (d->dinoEnvironment == Environment::Zoo)
    if (auto* drag = o->GetComponent<Drag>()) drag->enabled = dino_M->zooEnabled;
  // The marker serves one activation and is then cleared; without it the creature lands at a
  // random point of the egg area.
  if (dinoExactPosition) {
    o->position = dinoExactPosition->position;
    dinoExactPosition = nullptr;
  } else {
    o->position = dino_M->RandomPointInBounds(dino_M->eggBounds);
  }
  o->z = 0;
  PaintOnEntry(*d);
  o->SetActive(true);
  listFed.erase(listFed.begin());
  return d;
}

// Every arrival gets a random colour first. Ordinary dinos are then painted with the player's
// saved choice for their number, where 0 means none was made: a saved 3 is used as it is, while 0
// or a number beyond the saved list falls back to the same random draw.
void GameManager::PaintOnEntry(Dino& d) {
  Painter* p = Painter::MyInstance();
  if (!p) return;
  const int random = engine().random.Range(0, static_cast<int>(p->paintMaster.size()));
  p->RandomColor(&d, random);
  if (d.dinoNumber == kSpecialEggNumber || d.dinoNumber == kShinyEggNumber || d.isShiny) return;
  const auto& saved = save_M->colorsSaved;
  const size_t n = static_cast<size_t>(d.dinoNumber);
  const int choice = n < saved.size() && saved[n] != 0 ? saved[n] : random;
  p->ChangeColors(d.dinoNumber, d.gameObject->GetComponent<SpriteRenderer>(), choice);
}

// Hides the creature and makes it available again. It does not remove it from `dinosInPool` or
// `allShinyDinos` and does not sum the rates again, so the caller has to do both, or the hidden
// creature keeps earning.
void GameManager::MoveBackIntoDinoList(Dino* dinoToGoHome) {
  GameObject* o = dinoToGoHome->gameObject;
  o->SetActive(false);
  o->SetParent(poolParent);
  if (std::vector<Dino*>* list = LevelList(dinoToGoHome->dinoNumber)) list->push_back(dinoToGoHome);
}

void GameManager::CheatSpawn(int dinoNumber, int count) {
  Dino* t = TemplateDino(dinoNumber);
  if (!t) {
    engine().log.Write("GAME MANAGER: There is no dino number " + std::to_string(dinoNumber));
    return;
  }
  // Once the pool is out of this dino, no later one can be placed either.
  for (int i = 0; i < count; ++i)
    if (!MoveOutOfPool(t)) break;
  // The census and the rates are brought up to date once after the loop, not for each creature.
  dino_M->GetAllPopulation();
  CheckMoneyPerSec(0, "");
}

// Manual and automatic merges have one effect object each, which is moved to the merge and
// triggered again. Two quick merges of the same kind therefore share it, and the later one takes
// it along.
void GameManager::PlayMergeFX(GameObject* transPos, bool isAuto) {
  GameObject* fx = isAuto ? automergeFX : mergeFX;
  MergeEffect* anim = isAuto ? automergeAnimator : mergeAnimator;
  if (!fx || !transPos) return;
  fx->position = transPos->position;
  if (anim) anim->SetTrigger("MERGE");
}

// Sends a heart on its way from a creature while the Zoo is enabled. The start is converted to a
// screen point, and the target is handed over as an object. Without a parent or a prefab to build
// from, nothing is made.
void GameManager::PlayHeartFX(GameObject* transPos) {
  if (!dino_M->zooEnabled || !transPos || !heartParent || !heartPrefab.build) return;
  GameObject* o = engine().scene->Instantiate(heartPrefab, heartParent, {});
  auto* heart = o->GetComponent<HeartFX>();
  heart->PlaceAt(HeartFX::ScreenPoint(*transPos));
  heart->finalPosition = finalHeartPos;
}

// The dev panel does the work behind these forwards; they let Reflect register the cheats as
// operations of the hub.
void GameManager::_DevStep(int position) { devPanel_->HiddenTap(position); }
void GameManager::Trick() { devPanel_->Trick(); }
void GameManager::_Cheat() { devPanel_->Cheat(); }
void GameManager::_ChangeMoneyNumber(bool add) { devPanel_->ChangeMoneyNumber(add); }
void GameManager::_MoneyCheat(const std::string& CURRENCY) { devPanel_->MoneyCheat(CURRENCY); }
void GameManager::_ChangeDinoNumber(bool add) { devPanel_->ChangeDinoNumber(add); }
void GameManager::_DinoCheat() { devPanel_->DinoCheat(); }
void GameManager::_DinoShinyCheat() { devPanel_->DinoShinyCheat(); }
void GameManager::_UnlockAllEggs() { devPanel_->UnlockAllEggs(); }
void GameManager::_ResetRewardedAds() { devPanel_->ResetRewardedAds(); }
void GameManager::_GuaranteedShiny() { devPanel_->GuaranteedShiny(); }
void GameManager::_ClearShinyDinos() { devPanel_->ClearShinyDinos(); }

// Registers the hub's state and operations under fixed names. The quoted text is the key, so
// renaming a member must leave it alone or change whatever uses that name too. The idle lists in
// `dinos`, `specialDino0` and `shinyDinos` are not registered.
void GameManager::Reflect(Reflector& r) {
  r.Field("money", money);
  r.Field("DNA", DNA);
  r.Field("cosmodons", cosmodons);
  r.Field("dinochrons", dinochrons);
  r.Field("moneyPerSec", moneyPerSec);
  r.Field("cosmodonsPerMin", cosmodonsPerMin);
  r.Field("dinochronPerMin", dinochronPerMin);
  r.Field("currencyMultiplier", currencyMultiplier);
  r.Field("finalDinoMultiplier", finalDinoMultiplier);
  r.Field("maxDinoMultiplier", maxDinoMultiplier);
  r.Field("secondsToUpdateCurrency", secondsToUpdateCurrency);
  r.Field("extraMoneyGoodsNumber", extraMoneyGoodsNumber);
  r.Field("extraCosmodonGoodsNumber", extraCosmodonGoodsNumber);
  r.Field("extraDinochronGoodsNumber", extraDinochronGoodsNumber);
  r.Field("totalNumberOfMerges", totalNumberOfMerges);
  r.Field("totalDinoClicks", totalDinoClicks);
  r.Field("adMergeCounter", adMergeCounter);
  r.Field("defaultMergesForAd", defaultMergesForAd);
  r.Field("adClickDinoCounter", adClickDinoCounter);
  r.Field("defaultClicksForAd", defaultClicksForAd);
  r.Ref("moneyText", moneyText);
  r.Ref("dnaText", dnaText);
  r.Ref("cosmodonsText", cosmodonsText);
  r.Ref("dinochronText", dinochronText);
  r.Ref("dnaEvolveText", dnaEvolveText);
  r.Ref("moneyPerSecText", moneyPerSecText);
  r.Ref("cosmodonsPerMinText", cosmodonsPerMinText);
  r.Ref("dinochronPerMinText", dinochronPerMinText);
  r.Ref("moneyMultiplierText", moneyMultiplierText);
  r.Ref("canvasMultiplier", canvasMultiplier);
  r.Ref("moneyTrackerText", moneyTrackerText);
  r.Ref("moneyPerSecTrackerText", moneyPerSecTrackerText);
  r.Ref("dnaTrackerText", dnaTrackerText);
  r.Ref("cosmodonTrackerText", cosmodonTrackerText);
  r.Ref("cosmodonPerMinTrackerText", cosmodonPerMinTrackerText);
  r.Ref("dinochronTrackerText", dinochronTrackerText);
  r.Ref("dinochronPerMinTrackerText", dinochronPerMinTrackerText);
  r.Ref("cosmodonGood", cosmodonGood);
  r.Ref("dinochronGood", dinochronGood);
  r.Field("moneySprite", moneySprite);
  r.Field("DNASprite", DNASprite);
  r.Field("cosmodonSprite", cosmodonSprite);
  r.Field("dinochronSprite", dinochronSprite);
  r.Field("noPoolDebugOnly", noPoolDebugOnly);
  r.Ref("poolParent", poolParent);
  r.Ref("dinoExactPosition", dinoExactPosition);
  r.Ref("dinoToMoveEnvironment", dinoToMoveEnvironment);
  r.RefList("dinosInPool", dinosInPool);
  r.RefList("dinosOutOfPool", dinosOutOfPool);
  r.RefList("allShinyDinos", allShinyDinos);
  r.Field("highestDinoUnlocked", highestDinoUnlocked);
  r.Field("eggMin", eggMin);
  r.Ref("mergeFX", mergeFX);
  // Effects and animators pass through the helpers above, because the reference names an object
  // and the field holds a component.
  ReflectEffect(r, "mergeAnimator", mergeAnimator);
  r.Ref("automergeFX", automergeFX);
  ReflectEffect(r, "automergeAnimator", automergeAnimator);
  r.Ref("nestObject", nestObject);
  r.Ref("heartParent", heartParent);
  r.Ref("finalHeartPos", finalHeartPos);
  r.Field("devSequence", devSequence);
  r.Ref("canvasDevMode", canvasDevMode);
  r.Field("devNumber", devNumber);
  r.Field("cheatDinoNumber", cheatDinoNumber);
  r.Ref("cheatDinoNumberText", cheatDinoNumberText);
  r.Field("cheatMoneyNumber", cheatMoneyNumber);
  r.Ref("cheatMoneyNumberText", cheatMoneyNumberText);
  r.Ref("specialEggText", specialEggText);
  r.Field("specialPercentage", specialPercentage);
  r.Ref("specialEggClock", specialEggClock);
  r.Field("specialEggCounter", specialEggCounter);
  r.Field("currentMergesForSpecialEgg", currentMergesForSpecialEgg);
  r.Field("defaultMergesForSpecialEgg", defaultMergesForSpecialEgg);
  r.Field("lvlRequiredForSpecialEgg", lvlRequiredForSpecialEgg);
  r.Field("defaultMinDinoUnlock", defaultMinDinoUnlock);
  r.Field("defaultShinyChance", defaultShinyChance);
  r.Field("currentShinyChance", currentShinyChance);
  r.Field("shinyNoChance", shinyNoChance);
  r.Field("defaultMaxMoneyOfflineHours", defaultMaxMoneyOfflineHours);
  r.Field("currentMaxMoneyOfflineHours", currentMaxMoneyOfflineHours);
  r.Field("automerge", automerge);
  r.Field("automergedToggle", automergedToggle);
  r.Ref("autoMergeToggler", autoMergeToggler);
  r.Ref("autoMergeImage", autoMergeImage);
  r.Field("autoOn", autoOn);
  r.Field("autoOff", autoOff);
  r.Field("defaultAutomergeTimer", defaultAutomergeTimer);
  r.Field("currentAutomergeTimer", currentAutomergeTimer);
  r.Field("automergeCounter", automergeCounter);
  r.Field("minMergeAllowed", minMergeAllowed);
  r.RefList("dinosInEnvironment", dinosInEnvironment);
  r.Field("foundDinos", foundDinos);
  r.Ref("dinoToMerge1", dinoToMerge1);
  r.Ref("dinoToMerge2", dinoToMerge2);
  r.Field("dino1Arrived", dino1Arrived);
  r.Field("dino2Arrived", dino2Arrived);
  r.Ref("egg1Transform", egg1Transform);
  r.Ref("egg2Transform", egg2Transform);
  ReflectAnimator(r, "dino1Grab", dino1Grab);
  ReflectAnimator(r, "dino2Grab", dino2Grab);
  ReflectAnimator(r, "nestingFX", nestingFX);
  r.Field("automergeTest", automergeTest);
  r.Field("defaultEggSpawnTimer", defaultEggSpawnTimer);
  r.Field("currentEggSpawnTimer", currentEggSpawnTimer);
  r.Field("defaultReverseDinoUnlock", defaultReverseDinoUnlock);
  r.Field("currentReverseDinoUnlock", currentReverseDinoUnlock);
  r.Field("eggSpecialMin", eggSpecialMin);
  r.Field("currentDNAChance", currentDNAChance);
  r.Field("_playAds", _playAds);
  r.Ref("adToggleText", adToggleText);
  r.Field("unlockedEggShop", unlockedEggShop);
  r.Field("unlockedUpgradeShop", unlockedUpgradeShop);
  r.Field("unlockedCountry", unlockedCountry);
  r.Field("unlockedSpace", unlockedSpace);
  r.Field("unlockedDivine", unlockedDivine);
  r.Field("unlockedShiny", unlockedShiny);
  r.Field("unlockedCorrupted", unlockedCorrupted);
  r.Field("eggShowerDisabled", eggShowerDisabled);
  r.Field("showerSpecialChance", showerSpecialChance);
  r.Field("showerShinyChance", showerShinyChance);
  r.Field("defaultEggShowerDelay", defaultEggShowerDelay);
  r.Field("currentEggShowerDelay", currentEggShowerDelay);
  r.Field("adRewardDisabled", adRewardDisabled);
  r.Field("defaultAdRewardDelay", defaultAdRewardDelay);
  r.Field("currentAdRewardDelay", currentAdRewardDelay);
  r.Field("upgCoinsDisabled", upgCoinsDisabled);
  r.Field("defaultUpgCoinsDelay", defaultUpgCoinsDelay);
  r.Field("currentUpgCoinsDelay", currentUpgCoinsDelay);

  // From here on the names call methods. MoveOutOfPool and CancelAutomerge, which take creature
  // pointers, are not registered; CheatSpawn takes a plain number and count instead.
  r.Op("ModifyCurrency", this, &GameManager::ModifyCurrency);
  r.Op("AddMoneyPerSec", this, &GameManager::AddMoneyPerSec);
  r.Op("CheckMoneyPerSec", this, &GameManager::CheckMoneyPerSec);
  r.Op("UpdateCurrencies", this, &GameManager::UpdateCurrencies);
  r.Op("UpdateDNAEvolveCurrency", this, &GameManager::UpdateDNAEvolveCurrency);
  r.Op("_CurrencyTracker", this, &GameManager::_CurrencyTracker);
  r.Op("RewardPercenageOfCurrency", this, &GameManager::RewardPercenageOfCurrency);
  r.Op("RewardInstaCoins", this, &GameManager::RewardInstaCoins);
  r.Op("UpdateMergeValues", this, &GameManager::UpdateMergeValues);
  r.Op("UpdateSpecialEggClock", this, &GameManager::UpdateSpecialEggClock);
  r.Op("AutomergeDino", this, &GameManager::AutomergeDino);
  r.Op("AutomergeMinAllowed", this, &GameManager::AutomergeMinAllowed);
  r.Op("_AutomergeToggle", this, &GameManager::_AutomergeToggle);
  r.Op("LoadAutomerge", this, &GameManager::LoadAutomerge);
  r.Op("PlayNestingFX", this, &GameManager::PlayNestingFX);
  r.Op("ReleasePair", this, &GameManager::ReleasePair);
  r.Op("CheckMergeCounters", this, &GameManager::CheckMergeCounters);
  r.Op("CheckClickCounters", this, &GameManager::CheckClickCounters);
  r.Op("SpawnDinoPool", this, &GameManager::SpawnDinoPool);
  r.Op("SpawnDino", this, &GameManager::SpawnDino);
  r.Op("CheatSpawn", this, &GameManager::CheatSpawn);
  r.Op("PlayMergeFX", this, &GameManager::PlayMergeFX);
  r.Op("PlayHeartFX", this, &GameManager::PlayHeartFX);
  r.Op("_DevStep", this, &GameManager::_DevStep);
  r.Op("Trick", this, &GameManager::Trick);
  r.Op("_Cheat", this, &GameManager::_Cheat);
  r.Op("_ChangeMoneyNumber", this, &GameManager::_ChangeMoneyNumber);
  r.Op("_MoneyCheat", this, &GameManager::_MoneyCheat);
  r.Op("_ChangeDinoNumber", this, &GameManager::_ChangeDinoNumber);
  r.Op("_DinoCheat", this, &GameManager::_DinoCheat);
  r.Op("_DinoShinyCheat", this, &GameManager::_DinoShinyCheat);
  r.Op("_UnlockAllEggs", this, &GameManager::_UnlockAllEggs);
  r.Op("_ResetRewardedAds", this, &GameManager::_ResetRewardedAds);
  r.Op("_GuaranteedShiny", this, &GameManager::_GuaranteedShiny);
  r.Op("_ClearShinyDinos", this, &GameManager::_ClearShinyDinos);
}

}  // namespace qt
