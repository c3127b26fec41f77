#include "persistence/SaveManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/Dino.h"
#include "core/DinoPrefab.h"
#include "core/GameManager.h"
#include "core/ShortNumber.h"
#include "eggs/DinoManager.h"
#include "eggs/UIManager.h"
#include "extras/Painter.h"
#include "extras/SettingsManager.h"
#include "persistence/SaveDump.h"
#include "persistence/SaveReader.h"
#include "persistence/SaveRecordTable.h"
#include "platform/app/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Ui.h"
#include "rewards/AchievementManager.h"
#include "rewards/AdManager.h"
#include "shops/ShopEggButton.h"
#include "shops/ShopManager.h"
#include "shops/ShopUpgButton.h"

namespace qt {

// One advert cooldown carried across restarts: its end-moment key, the fields the restore fills and the delay it
// sets on the hub.
struct SaveManager::Cooldown {
  const char* key;
  DateTime SaveManager::*next;
  std::string SaveManager::*nextText;
  double SaveManager::*left;
  int SaveManager::*leftSeconds;
  float GameManager::*delay;
};

namespace {

void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

void ShowPanel(Panel* p, bool on) {
  if (p) p->Show(on);
}

// Seconds of a span as the record counts them: to one decimal, then down to the whole second.
int WholeSeconds(double seconds) {
  const double tenths = std::nearbyint(seconds * 10) / 10;
  return static_cast<int>(std::clamp(std::floor(tenths), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

int ToCoins(double amount) {
  return static_cast<int>(std::clamp(std::floor(amount), 0.0, static_cast<double>(INT_MAX)));
}

}  // namespace

Prefs& SaveManager::prefs() const { return *engine().prefs; }

void SaveManager::WriteLog(const std::string& section) { engine().log.Write(section); }

void SaveManager::Awake() {
  gameManager = GameManager::MyInstance();
  dino_M = gameManager->dino_M;
  ach_M = gameManager->ach_M;
  shop_M = gameManager->shop_M;
  const size_t rows = dino_M->dinoMaster.size();
  for (auto* list : {&dinoNumbers, &shinyDinoNumbers, &mergedStatNumbers, &shinyStatNumbers, &colorsSaved})
    list->assign(rows, 0);
  eggNumbers.assign(rows > 0 ? rows - 1 : 0, 0);
  timeNow = engine().clock->Now();
  timeNowStr = engine().locale.FormatDateTime(timeNow);
  shop_M->CreateShopButtons();
  upgNumbers.assign(shop_M->allUpgButtons.size(), 0);
  dino_M->InstantiateStats();
  ach_M->InstantiateAchievement();
  record = SaveRecordTable::Declare(*this);
  LoadData();
  shop_M->PopulateShops();
  PopulateStats();
  gameManager->CheckMoneyPerSec(0, "");
  AdManager::MyInstance()->RefreshUpgCoinsButton();
  if (dino_M->finalDino) dino_M->LoadFinalShopEggs();
  ach_M->SetAchievement();

  engine().app.Subscribe(
      this, [this](bool paused) { OnApplicationPause(paused); }, [this] { OnApplicationQuit(); });
}

SaveManager::~SaveManager() { engine().app.Unsubscribe(this); }

// --- The cycle -----------------------------------------------------------------------------------------------------

void SaveManager::LoadData() {
  WriteLog("LOADING STARTING ------------------------------------------------");
  isLoading = true;
  if (!prefs().movedAsideTo.empty()) gameManager->ui->ShowStoreNotice(prefs().movedAsideTo);
  PrefsGetPainter();
  WriteLog("LOADED: Paints\n\n\n");
  // The record is the whole world: a second load replaces what the first one built.
  if (!gameManager->noPoolDebugOnly && gameManager->allDinos.empty()) gameManager->SpawnDinoPool();
  ClearWorld();
  PrefsGetPlayer();
  WriteLog(SaveDump::Player("LOADED: ", *gameManager));
  PrefsGetCurrency();
  WriteLog(SaveDump::Currency("LOADED: ", *this));
  PrefsGetDino();
  WriteLog(SaveDump::Dinos("LOADED: ", *this));
  WriteLog(SaveDump::MergeStats("LOADED: ", *this));
  WriteLog(SaveDump::ShinyStats("LOADED: ", *this));
  PrefsGetShop();
  WriteLog(SaveDump::EggShop("LOADED: ", *this));
  WriteLog(SaveDump::UpgradeShop("LOADED: ", upgNumbers, UpgradeNames()));
  PrefsGetTime();
  WriteLog(SaveDump::LoadedTime(*this));
  PrefsGetAchievements();
  WriteLog(SaveDump::Achievements("LOADED: ", *this));
  WriteLog("LOADING ENDED ------------------------------------------------");
  ShowZoo();
  dino_M->UpdateIndexEntries();
  gameManager->ui->SihlouetteLoaded();
}

void SaveManager::SaveData() {
  PrefsGroup whole(prefs());
  WriteLog("SAVING STARTING ------------------------------------------------");
  PrefsSetPlayer();
  WriteLog(SaveDump::Player("SAVED: ", *gameManager));
  PrefsSetCurrency();
  WriteLog(SaveDump::Currency("SAVED: ", *this));
  CheckDinoNumbers();
  WriteLog(SaveDump::Dinos("SAVED: ", *this));
  WriteLog(SaveDump::MergeStats("SAVED: ", *this));
  WriteLog(SaveDump::ShinyStats("SAVED: ", *this));
  PrefsSetShop();
  WriteLog(SaveDump::EggShop("SAVED: ", *this));
  WriteLog(SaveDump::UpgradeShop("SAVED: ", upgNumbers, UpgradeNames()));
  PrefsSetTime();
  WriteLog("SAVED: Time\n\n- Current Time is '" + timeNowStr + "'");
  PrefsSetPainter();
  WriteLog("SAVED: Paints\n\n\n");
  PrefsSetAchievements();
  WriteLog(SaveDump::Achievements("SAVED: ", *this));
  WriteLog("SAVING ENDED ------------------------------------------------");
  ShowZoo();
}

void SaveManager::EraseData() {
  // One transaction: a game killed half-way through an erase keeps its old record.
  PrefsGroup whole(prefs());
  PrefsDeletePlayer();
  PrefsDeleteCurrency();
  ClearWorld();
  PrefsDeleteDino();
  ResetDinoLevelNumbers();
  dino_M->ResetEnvironmentUI(true);
  dino_M->GetAllPopulation();
  PrefsDeleteShop();
  PrefsSetTime();
  PrefsDeletePainter();
  PrefsDeleteAchievements();
  gameManager->settings->ResetSettings();
  dino_M->ResetEnvironmentUI(true);
  SaveData();
  dino_M->UpdateIndexEntries();
}

void SaveManager::_QuitGame() {
  SaveData();
  WriteLog("Saved Game");
  engine().app.Quit();
  WriteLog("Exit Game");
}

void SaveManager::OnApplicationPause(bool paused) {
  if (!paused) {
    Resume();
    return;
  }
  pausedAt_ = engine().time.time;
  if (isLoading || AdManager::MyInstance()->watchingAd) return;
  PrefsGetTime();
  SaveData();
}

// Back from the background: what the dinos earned meanwhile waits on the offline panel. Seconds the game kept
// running in the background were paid by the income tick already, so they are not counted again.
void SaveManager::Resume() {
  timeNow = engine().clock->Now();
  timeNowStr = engine().locale.FormatDateTime(timeNow);
  if (isLoading) return;
  paidWhilePaused_ = engine().time.time - pausedAt_;
  PrefsGetTime();
  paidWhilePaused_ = 0;
  if (gameManager->currentMaxMoneyOfflineHours >= 1 && OfflineEarningsWaiting()) gameManager->ui->ShowOfflineEarnings();
}

void SaveManager::OnApplicationQuit() { SaveData(); }

void SaveManager::ShowZoo() {
  Show(dino_M->envZoo, true);
  Show(dino_M->bgZoo, true);
}

// --- Player group ----------------------------------------------------------------------------------------------------

void SaveManager::PrefsSetPlayer() { record.Write(SaveGroup::Player); }

void SaveManager::PrefsGetPlayer() {
  record.Read(SaveGroup::Player);
  ApplyPlayer();
}

// What the loaded player record changes on screen, in the order the load applies it.
void SaveManager::ApplyPlayer() {
  GameManager& g = *gameManager;
  UIManager& ui = *g.ui;
  ShowPanel(g.canvasMultiplier, g.currencyMultiplier != 1.f);
  if (g.adMergeCounter + 7 >= g.defaultMergesForAd) g.adMergeCounter = g.defaultMergesForAd - 7;
  if (g.adClickDinoCounter + 75 >= g.defaultClicksForAd) g.adClickDinoCounter = g.defaultClicksForAd - 75;
  WriteLog(std::string("automerge is ") + (g.automergedToggle ? "True" : "False"));
  g.LoadAutomerge();
  g.UpdateCurrencies();
  g.UpdateSpecialEggClock();
  if (g.highestDinoUnlocked > 0)
    g.unlockedEggShop = true;
  else if (!g.unlockedEggShop)
    ui.ShowPanel(ui.canvasWatchTut);
  AdManager& ads = *AdManager::MyInstance();
  if (g.adRewardDisabled) ShowOffer(ads.readyAdReward, ads.buttonAdReward, false);
  if (g.eggShowerDisabled) ShowOffer(ads.readyEggShower, ads.buttonEggShower, false);
  ui.CheckUpgradeShop();
  if (Painter* painter = g.painter) Show(painter->paintButton, g.highestDinoUnlocked > 10);
  Show(shop_M->corruptButton, g.unlockedCorrupted);
}

void SaveManager::ShowOffer(GameObject* ready, Button* button, bool on) {
  Show(ready, on);
  if (button) button->interactable = on;
}

void SaveManager::PrefsDeletePlayer() {
  record.Erase(SaveGroup::Player);
  ResetPlayer();
}

// What the erased player record changes on screen; the fields took their defaults with the erase.
void SaveManager::ResetPlayer() {
  GameManager& g = *gameManager;
  ShowPanel(g.canvasMultiplier, false);
  Show(g.nestObject, false);
  Show(shop_M->corruptButton, false);
  if (Painter* painter = g.painter) Show(painter->paintButton, false);
  StopCooldowns();
  g.UpdateCurrencies();
  g.UpdateCurrencyPerSec(g.moneyPerSec, g.moneyPerSecText, "sec");
  g.UpdateCurrencyPerSec(g.cosmodonsPerMin, g.cosmodonsPerMinText, "min");
  g.UpdateCurrencyPerSec(g.dinochronPerMin, g.dinochronPerMinText, "min");
  g.UpdateSpecialEggClock();
  g.ui->CheckUpgradeShop();
}

void SaveManager::StopCooldowns() {
  AdManager& ads = *AdManager::MyInstance();
  for (Image* clock : {ads.eggShowerClock, ads.adRewardClock, ads.upgCoinsClock})
    if (clock) clock->fillAmount = 0;
  ShowOffer(ads.readyEggShower, ads.buttonEggShower, true);
  ShowOffer(ads.readyAdReward, ads.buttonAdReward, true);
  if (ads.buttonUpgCoins) ads.buttonUpgCoins->interactable = true;
  dino_M->eggShower = false;
}

// --- Currency statistics ---------------------------------------------------------------------------------------------

void SaveManager::PrefsSetCurrency() { record.Write(SaveGroup::Currency); }

void SaveManager::PrefsGetCurrency() { record.Read(SaveGroup::Currency); }

void SaveManager::PrefsDeleteCurrency() { record.Erase(SaveGroup::Currency); }

void SaveManager::SaveCurrency() {
  PrefsGroup group(prefs());
  PrefsSetCurrency();
  PrefsSetPlayer();
  // Offline coins not yet collected are counted again from the old moment after a crash.
  if (!OfflineEarningsWaiting()) PrefsSetTime();
}

// --- Dino group ------------------------------------------------------------------------------------------------------

void SaveManager::PrefsSetDino() { record.Write(SaveGroup::Dino); }

void SaveManager::PrefsGetDino() {
  record.Read(SaveGroup::Dino);
  for (size_t n = 0; n < dinoNumbers.size(); ++n) LoadDinos(static_cast<int>(n), dinoNumbers[n]);
  for (size_t n = 0; n < shinyDinoNumbers.size(); ++n)
    for (int k = 0; k < shinyDinoNumbers[n]; ++k) InstantiateShiny(static_cast<int>(n));
  for (int k = 0; k < level99; ++k) gameManager->UpdatePoolList("ACTIVE", nullptr, kSpecialEggNumber, dino_M->envZoo);
  for (int k = 0; k < level100; ++k) gameManager->UpdatePoolList("ACTIVE", nullptr, kShinyEggNumber, dino_M->envZoo);
  if (dino_M->finalDinoLevelText) dino_M->finalDinoLevelText->text = std::to_string(dino_M->finalDinoLevel);
  dino_M->SetUpDinoIndexes();
}

void SaveManager::PrefsDeleteDino() {
  record.Erase(SaveGroup::Dino);
  DeleteShinies();
  gameManager->ui->HidePanel(gameManager->ui->canvasUpgradeMini);
  if (dino_M->finalDinoLevelText) dino_M->finalDinoLevelText->text = "0";
}

void SaveManager::LoadDinos(int levelDino, int numberOfDinos) {
  if (numberOfDinos <= 0) return;
  const auto& master = dino_M->dinoMaster;
  if (levelDino < 0 || levelDino >= static_cast<int>(master.size())) return;
  dinoParent = dino_M->EnvironmentRoot(master[static_cast<size_t>(levelDino)].env);
  InstantiateDinos(levelDino, numberOfDinos);
}

void SaveManager::InstantiateDinos(int levelFed, int numberOfTimes) {
  GameManager& g = *gameManager;
  if (!g.noPoolDebugOnly) {
    for (int k = 0; k < numberOfTimes; ++k) g.MoveOutOfPool(g.TemplateDino(levelFed));
    return;
  }
  const Dinosaur& row = dino_M->dinoMaster[static_cast<size_t>(levelFed)];
  for (int k = 0; k < numberOfTimes; ++k) {
    const Vec2 at = dino_M->RandomPointInBounds(dino_M->eggBounds);
    GameObject* o = engine().scene->Instantiate(DinoPrefab::Of(row.prefab, levelFed, row.env), dinoParent, at);
    Dino* d = o->GetComponent<Dino>();
    d->gameManager = &g;
    d->dinoMoney = row.moneyPerSec;
    d->dinoCosmodon = row.cosmodonsPerMin;
    d->dinoDinochron = row.dinochronPerMin;
    d->dinoUnlocked = true;
  }
}

void SaveManager::InstantiateShiny(int n) {
  GameManager& g = *gameManager;
  const auto& master = dino_M->dinoMaster;
  if (n < 0 || n >= static_cast<int>(master.size())) return;
  const Dinosaur& row = master[static_cast<size_t>(n)];
  const Vec2 at = dino_M->RandomPointInBounds(dino_M->eggBounds);
  GameObject* env = dino_M->EnvironmentRoot(row.env);
  GameObject* o = engine().scene->Instantiate(DinoPrefab::Of(dino_M->shinyDinoPrefab, n, row.env), env, at);
  Dino* d = o->GetComponent<Dino>();
  d->gameManager = &g;
  d->isShiny = true;
  d->dinoNumber = n;
  d->dinoName = row.name;
  d->dinoShinyFace = row.dinoShinyFace;
  if (auto* sprite = o->GetComponent<SpriteRenderer>()) sprite->sprite = ShinySprite(n);
  const int m = dino_M->shinyDinoMultiplier;
  d->dinoMoney = row.moneyPerSec * m;
  d->dinoCosmodon = row.cosmodonsPerMin * static_cast<float>(m);
  d->dinoDinochron = row.dinochronPerMin * static_cast<float>(m);
  d->rewardWhenClicked = row.rewardWhenClicked * static_cast<float>(m);
  d->makesMoney = row.money;
  d->makesCosmodons = !row.money && row.cosmodons;
  d->makesDinochron = !row.money && !row.cosmodons && row.dinochron;
  d->sellerCurrency = d->makesMoney       ? Sell::Coin
                      : d->makesCosmodons ? Sell::Cosmodon
                      : d->makesDinochron ? Sell::Dinochron
                                          : Sell::None;
  d->isEgg = n == kZooEggNumber || n == kPlanetEggNumber;
  g.allDinos.push_back(d);
  g.allShinyDinos.push_back(d);
  createdShinies_.push_back(d);
  d->dinoEnvironment = row.env;
  dino_M->ChangeToLayer(d);
  if (auto* sprite = o->GetComponent<SpriteRenderer>()) sprite->sortingLayer = EnvironmentLayer(row.env);
  for (SpriteRenderer* star : d->shinyStars)
    if (star) star->sortingLayer = EnvironmentLayer(row.env);
  g.CheckMoneyPerSec(0, "");
}

std::string SaveManager::ShinySprite(int n) const {
  const Painter* painter = gameManager->painter;
  if (painter && n < static_cast<int>(painter->spriteShiny.size())) return painter->spriteShiny[static_cast<size_t>(n)];
  return dino_M->dinoMaster[static_cast<size_t>(n)].prefab.sprite;
}

void SaveManager::CheckDinoNumbers() {
  ResetDinoLevelNumbers();
  // Every creature of the world is a direct child of its environment's container; pooled ones are inactive.
  for (GameObject* root :
       {dino_M->envZoo, dino_M->envCountry, dino_M->envPlanet, dino_M->envSpace, dino_M->envDivine}) {
    if (!root) continue;
    for (GameObject* child : root->Children()) {
      const Dino* d = child->GetComponent<Dino>();
      if (!d || !child->ActiveSelf() || child->destroyed) continue;
      if (d->dinoNumber == kSpecialEggNumber)
        ++level99;
      else if (d->dinoNumber == kShinyEggNumber)
        ++level100;
      else
        AddDinoCounter(d->isShiny, d->dinoNumber);
    }
  }
  PrefsSetDino();
}

void SaveManager::ResetDinoLevelNumbers() {
  std::fill(dinoNumbers.begin(), dinoNumbers.end(), 0);
  std::fill(shinyDinoNumbers.begin(), shinyDinoNumbers.end(), 0);
  level99 = level100 = 0;
}

void SaveManager::AddDinoCounter(bool iShiny, int dinoNumberFed) {
  std::vector<int>& list = iShiny ? shinyDinoNumbers : dinoNumbers;
  if (dinoNumberFed < 0 || dinoNumberFed >= static_cast<int>(list.size())) return;
  ++list[static_cast<size_t>(dinoNumberFed)];
}

void SaveManager::DeleteShinies() {
  record.Erase("shinyDinoNumbers{0}");
  RemoveShinies();
}

// Shinies made by the rebuild go; pooled shiny eggs opened in play go back to the pool as eggs.
void SaveManager::RemoveShinies() {
  GameManager& g = *gameManager;
  for (Dino* d : g.allShinyDinos) {
    if (std::find(createdShinies_.begin(), createdShinies_.end(), d) != createdShinies_.end()) {
      std::erase(g.allDinos, d);
      engine().scene->Destroy(d->gameObject);
      continue;
    }
    d->dinoNumber = kShinyEggNumber;
    d->isEgg = true;
    d->dinoShinyFace = dino_M->shinyEggFaceSprite;
    d->dinoMoney = 0;
    d->dinoCosmodon = d->dinoDinochron = 0;
    g.MoveBackIntoDinoList(d);
  }
  g.allShinyDinos.clear();
  createdShinies_.clear();
}

// Every living creature leaves the world: ordinary ones back into the pool, shinies as above.
void SaveManager::ClearWorld() {
  GameManager& g = *gameManager;
  if (g.noPoolDebugOnly) {
    for (GameObject* root :
         {dino_M->envZoo, dino_M->envCountry, dino_M->envPlanet, dino_M->envSpace, dino_M->envDivine})
      if (root)
        for (GameObject* child : root->Children())
          if (child->GetComponent<Dino>()) engine().scene->Destroy(child);
  } else {
    for (Dino* d : g.dinosInPool) g.MoveBackIntoDinoList(d);
  }
  g.dinosInPool.clear();
  RemoveShinies();
}

void SaveManager::PopulateStats() {
  const Locale& l = engine().locale;
  auto put = [&](Text* label, float total) {
    if (label) label->text = numtext::Grouped(total, l);
  };
  put(dino_M->coinsEarnedStats, totEarnCoins);
  put(dino_M->cosmodonsEarnedStats, totEarnCosmodons);
  put(dino_M->dinochronsEarnedStats, totEarnDinochrons);
  HideStatNames();
}

void SaveManager::_OpenStats() { PopulateStats(); }

void SaveManager::HideStatNames() { NotBuilt("SaveManager.HideStatNames"); }

// --- Shop group ------------------------------------------------------------------------------------------------------

void SaveManager::PrefsSetShop() {
  PrefsGroup group(prefs());
  CheckEggShopNumbers();
  for (size_t k = 0; k < upgNumbers.size() && k < shop_M->allUpgButtons.size(); ++k)
    upgNumbers[k] = shop_M->allUpgButtons[k]->timesBought;
  PrefsSetUpgShop();
  record.Write(SaveGroup::Shop);
}

void SaveManager::PrefsGetShop() {
  PrefsGetEggShop();
  PrefsGetUpgShop();
  record.Read(SaveGroup::Shop);
}

void SaveManager::PrefsDeleteShop() {
  PrefsGroup group(prefs());
  shop_M->ShowAdButton(0);
  PrefsDeleteEggShop();
  PrefsGetEggShop();
  ResetEggBoughtValues();
  PrefsDeleteUpgShop();
  ResetUpgBoughtValues();
  record.Erase(SaveGroup::Shop);
}

void SaveManager::PrefsSetEggShop() { record.Write(SaveGroup::EggShop); }

void SaveManager::PrefsGetEggShop() {
  record.Read(SaveGroup::EggShop);
  auto& buttons = shop_M->allEggButtons;
  for (size_t i = 0; i < eggNumbers.size() && i < buttons.size(); ++i) buttons[i]->timesBought = eggNumbers[i];
  DisableEggButtons();
  EnableEggButtonsBelowHighest();
  if (!buttons.empty()) Show(buttons.front()->gameObject, true);
}

void SaveManager::PrefsDeleteEggShop() { record.Erase(SaveGroup::EggShop); }

void SaveManager::PrefsSetUpgShop() { record.Write(SaveGroup::UpgShop); }

void SaveManager::PrefsGetUpgShop() {
  record.Read(SaveGroup::UpgShop);
  auto& buttons = shop_M->allUpgButtons;
  for (size_t k = 0; k < upgNumbers.size() && k < buttons.size(); ++k) buttons[k]->timesBought = upgNumbers[k];
}

void SaveManager::PrefsDeleteUpgShop() { record.Erase(SaveGroup::UpgShop); }

void SaveManager::CheckEggShopNumbers() {
  auto& buttons = shop_M->allEggButtons;
  for (size_t i = 0; i < eggNumbers.size() && i < buttons.size(); ++i) eggNumbers[i] = buttons[i]->timesBought;
  PrefsSetEggShop();
}

void SaveManager::DisableEggButtons() {
  for (ShopEggButton* b : shop_M->allEggButtons) Show(b->gameObject, false);
}

void SaveManager::EnableEggButtonsBelowHighest() {
  for (ShopEggButton* b : shop_M->allEggButtons) Show(b->gameObject, shop_M->EggButtonUnlocked(b->dinoNumber));
}

void SaveManager::ResetEggBoughtValues() {
  for (ShopEggButton* b : shop_M->allEggButtons) {
    b->timesBought = 0;
    b->PopulateEggShop();
  }
}

void SaveManager::ResetUpgBoughtValues() {
  for (ShopUpgButton* b : shop_M->allUpgButtons) {
    b->timesBought = 0;
    b->PopulateUpgShop();
  }
  GameManager& g = *gameManager;
  g.automerge = false;
  Show(g.nestObject, false);
}

void SaveManager::ResetShopBoughtValues() {
  ResetEggBoughtValues();
  ResetUpgBoughtValues();
}

std::vector<std::string> SaveManager::UpgradeNames() const {
  std::vector<std::string> names;
  for (const ShopUpgButton* b : shop_M->allUpgButtons) names.push_back(b->upgradeName);
  return names;
}

// --- Painter and achievements ----------------------------------------------------------------------------------------

void SaveManager::PrefsSetPainter() { record.Write(SaveGroup::Painter); }

void SaveManager::PrefsGetPainter() { record.Read(SaveGroup::Painter); }

void SaveManager::PrefsDeletePainter() { record.Erase(SaveGroup::Painter); }

void SaveManager::PrefsSetAchievements() { record.Write(SaveGroup::Achievements); }

void SaveManager::PrefsGetAchievements() { record.Read(SaveGroup::Achievements); }

void SaveManager::PrefsDeleteAchievements() { record.Erase(SaveGroup::Achievements); }

// --- Time ------------------------------------------------------------------------------------------------------------

void SaveManager::PrefsSetTime() {
  timeNow = engine().clock->Now();
  timeNowStr = engine().locale.FormatDateTime(timeNow);
  record.Write(SaveGroup::Time);
  countedUntil_ = timeNow;
}

void SaveManager::PrefsGetTime() {
  EggShowerTimer();
  AdCoinTimer();
  AdInstantTimer();
  if (prefs().HasKey("timeNowStr")) CountOfflineEarnings();
  GameManager& g = *gameManager;
  for (float* delay : {&g.currentEggShowerDelay, &g.currentAdRewardDelay, &g.currentUpgCoinsDelay})
    *delay = std::max(0.f, *delay);
}

void SaveManager::CountOfflineEarnings() {
  savedTimeStr = SaveReader(prefs()).Text("timeNowStr").value_or("");
  const auto saved = engine().locale.ParseDateTime(savedTimeStr);
  if (!saved) {
    WriteLog("SAVE: the save moment '" + savedTimeStr + "' cannot be read; no offline earnings this time");
    return;
  }
  savedTime = *saved;
  timePassed = timeNow.SecondsSince(savedTime);
  if (timePassed < 0)
    WriteLog("SAVE: the save moment '" + savedTimeStr + "' is later than now (the clock went back); nothing earned");
  // Time already paid does not pay again: what an earlier step counted, and what the game played while paused.
  const DateTime from{std::max(savedTime.seconds, countedUntil_.seconds)};
  const int seconds = std::max(0, WholeSeconds(timeNow.SecondsSince(from) - paidWhilePaused_));
  countedUntil_.seconds = std::max(countedUntil_.seconds, timeNow.seconds);
  GameManager& g = *gameManager;
  const long cap = static_cast<long>(std::max(0, g.currentMaxMoneyOfflineHours)) * 3600;
  timePassedInSeconds = static_cast<int>(std::min<long>(seconds, cap));
  ShowEarningsRows();
  const float m = g.EffectiveMultiplier();
  const float t = static_cast<float>(timePassedInSeconds);
  // Coins not yet collected stay on the panel and the new ones join them.
  finalCoinsEarned = ToCoins(static_cast<double>(finalCoinsEarned) + std::floor(g.moneyPerSec * m * t));
  finalCosmodonsEarned += std::nearbyint(g.cosmodonsPerMin / 60.f * m * t);
  finalDinochronsEarned += std::nearbyint(g.dinochronPerMin / 60.f * m * t);
  UpdateEarningsText(static_cast<float>(finalCoinsEarned), moneyEarnedOffline);
  UpdateEarningsText(finalCosmodonsEarned, cosmodonsEarnedOffline);
  UpdateEarningsText(finalDinochronsEarned, dinochronsEarnedOffline);
}

void SaveManager::ShowEarningsRows() {
  Show(cosmodonsEarned, false);
  Show(dinochronsEarned, false);
  const auto& master = dino_M->dinoMaster;
  const int h = gameManager->highestDinoUnlocked;
  if (h < 0 || h >= static_cast<int>(master.size())) return;
  const Environment env = master[static_cast<size_t>(h)].env;
  Show(cosmodonsEarned, env == Environment::Space || env == Environment::Divine);
  Show(dinochronsEarned, env == Environment::Divine);
}

bool SaveManager::OfflineEarningsWaiting() const {
  return finalCoinsEarned > 0 || finalCosmodonsEarned > 0 || finalDinochronsEarned > 0;
}

void SaveManager::EggShowerTimer() {
  RestoreCooldown({"nextShowerTimeText", &SaveManager::nextShowerTime, &SaveManager::nextShowerTimeText,
                   &SaveManager::timeEggShowerPassed, &SaveManager::timePassedEggShowerInSeconds,
                   &GameManager::currentEggShowerDelay});
}

void SaveManager::AdCoinTimer() {
  RestoreCooldown({"nextAdRewardTimeText", &SaveManager::nextAdRewardTime, &SaveManager::nextAdRewardTimeText,
                   &SaveManager::timeAdRewardPassed, &SaveManager::timePassedAdRewardInSeconds,
                   &GameManager::currentAdRewardDelay});
}

void SaveManager::AdInstantTimer() {
  RestoreCooldown({"nextUpgCoinsTimeText", &SaveManager::nextUpgCoinsTime, &SaveManager::nextUpgCoinsTimeText,
                   &SaveManager::timeUpgCoinsPassed, &SaveManager::timePassedUpgCoinsInSeconds,
                   &GameManager::currentUpgCoinsDelay});
}

void SaveManager::RestoreCooldown(const Cooldown& c) {
  if (!record.Read(c.key)) return;
  const std::string& text = this->*c.nextText;
  const auto end = engine().locale.ParseDateTime(text);
  if (!end) {
    WriteLog("SAVE: the end of a cooldown '" + text + "' (" + c.key + ") cannot be read; it is kept");
    return;
  }
  this->*c.next = *end;
  this->*c.left = end->SecondsSince(timeNow);
  this->*c.leftSeconds = WholeSeconds(this->*c.left);
  gameManager->*c.delay = static_cast<float>(this->*c.leftSeconds);
}

void SaveManager::UpdateEarningsText(float currency, Text* offlineText) {
  ShortFormat f;
  f.prefix = "+ ";
  f.small = currency == static_cast<float>(finalCoinsEarned) ? ShortFormat::Small::General : ShortFormat::Small::F1;
  const auto text = FormatShort(currency, f);
  if (offlineText && text) offlineText->text = *text;
}

void SaveManager::OfflineRewards(bool doubleAd) {
  const int coins = finalCoinsEarned;
  if (doubleAd) {
    WriteLog("AD REWARD: We get " + std::to_string(coins) + " and after the ad we get another " +
             std::to_string(coins) + " but making it " + std::to_string(2L * coins) + " in total");
    AdManager::MyInstance()->amountToGive = coins;
  }
  if (!OfflineEarningsWaiting()) return;
  // Cleared first, so a second press, or a crash after this one, credits nothing more.
  const float cosmodons = finalCosmodonsEarned, dinochrons = finalDinochronsEarned;
  finalCoinsEarned = 0;
  finalCosmodonsEarned = finalDinochronsEarned = 0;
  GameManager& g = *gameManager;
  g.ModifyCurrency("ADD", "COINS", static_cast<float>(coins));
  if (cosmodons > 0) g.ModifyCurrency("ADD", "COSMODONS", cosmodons);
  if (dinochrons > 0) g.ModifyCurrency("ADD", "DINOCHRONS", dinochrons);
  g.ui->ShowCurrencyEarned("+ " + numtext::General(static_cast<float>(coins), engine().locale));
  WriteLog("ADS: We earned " + std::to_string(coins) + " and if this is offline rewards then an extra " +
           std::to_string(AdManager::MyInstance()->amountToGive) + "!");
}

void SaveManager::Reflect(Reflector& r) {
  r.Field("isLoading", isLoading);
  r.Field("dinoNumbers", dinoNumbers);
  r.Field("shinyDinoNumbers", shinyDinoNumbers);
  r.Field("mergedStatNumbers", mergedStatNumbers);
  r.Field("shinyStatNumbers", shinyStatNumbers);
  r.Field("eggNumbers", eggNumbers);
  r.Field("upgNumbers", upgNumbers);
  r.Field("colorsSaved", colorsSaved);
  r.Field("level99", level99);
  r.Field("level100", level100);
  r.Field("specialClicked", specialClicked);
  r.Field("shinyClicked", shinyClicked);
  r.Field("specialEvolved", specialEvolved);
  r.Field("quillopFound", quillopFound);
  r.Field("watchedEggShower", watchedEggShower);
  r.Field("totEarnCoins", totEarnCoins);
  r.Field("totEarnCosmodons", totEarnCosmodons);
  r.Field("totEarnDinochrons", totEarnDinochrons);
  r.Field("dinoEarnedDNA", dinoEarnedDNA);
  r.Field("spentCoins", spentCoins);
  r.Field("spentCosmodons", spentCosmodons);
  r.Field("spentDinochrons", spentDinochrons);
  r.Field("spentDNA", spentDNA);
  r.Field("currencyExchanged", currencyExchanged);
  r.Field("timeNowStr", timeNowStr);
  r.Field("savedTimeStr", savedTimeStr);
  r.Field("timePassedInSeconds", timePassedInSeconds);
  r.Field("finalCoinsEarned", finalCoinsEarned);
  r.Field("finalCosmodonsEarned", finalCosmodonsEarned);
  r.Field("finalDinochronsEarned", finalDinochronsEarned);
  r.Field("showerStartTimeText", showerStartTimeText);
  r.Field("nextShowerTimeText", nextShowerTimeText);
  r.Field("timePassedEggShowerInSeconds", timePassedEggShowerInSeconds);
  r.Field("adRewardStartTimeText", adRewardStartTimeText);
  r.Field("nextAdRewardTimeText", nextAdRewardTimeText);
  r.Field("timePassedAdRewardInSeconds", timePassedAdRewardInSeconds);
  r.Field("upgCoinsStartTimeText", upgCoinsStartTimeText);
  r.Field("nextUpgCoinsTimeText", nextUpgCoinsTimeText);
  r.Field("timePassedUpgCoinsInSeconds", timePassedUpgCoinsInSeconds);
  r.Ref("moneyEarnedOffline", moneyEarnedOffline);
  r.Ref("cosmodonsEarnedOffline", cosmodonsEarnedOffline);
  r.Ref("dinochronsEarnedOffline", dinochronsEarnedOffline);
  r.Ref("cosmodonsEarned", cosmodonsEarned);
  r.Ref("dinochronsEarned", dinochronsEarned);
  r.Ref("dinoParent", dinoParent);
  r.Op("LoadData", this, &SaveManager::LoadData);
  r.Op("SaveData", this, &SaveManager::SaveData);
  r.Op("EraseData", this, &SaveManager::EraseData);
  r.Op("_QuitGame", this, &SaveManager::_QuitGame);
  r.Op("PrefsSetPlayer", this, &SaveManager::PrefsSetPlayer);
  r.Op("PrefsGetPlayer", this, &SaveManager::PrefsGetPlayer);
  r.Op("PrefsDeletePlayer", this, &SaveManager::PrefsDeletePlayer);
  r.Op("PrefsSetCurrency", this, &SaveManager::PrefsSetCurrency);
  r.Op("PrefsGetCurrency", this, &SaveManager::PrefsGetCurrency);
  r.Op("PrefsDeleteCurrency", this, &SaveManager::PrefsDeleteCurrency);
  r.Op("PrefsSetDino", this, &SaveManager::PrefsSetDino);
  r.Op("PrefsGetDino", this, &SaveManager::PrefsGetDino);
  r.Op("PrefsDeleteDino", this, &SaveManager::PrefsDeleteDino);
  r.Op("PrefsSetShop", this, &SaveManager::PrefsSetShop);
  r.Op("PrefsGetShop", this, &SaveManager::PrefsGetShop);
  r.Op("PrefsDeleteShop", this, &SaveManager::PrefsDeleteShop);
  r.Op("PrefsSetEggShop", this, &SaveManager::PrefsSetEggShop);
  r.Op("PrefsGetEggShop", this, &SaveManager::PrefsGetEggShop);
  r.Op("PrefsDeleteEggShop", this, &SaveManager::PrefsDeleteEggShop);
  r.Op("PrefsSetUpgShop", this, &SaveManager::PrefsSetUpgShop);
  r.Op("PrefsGetUpgShop", this, &SaveManager::PrefsGetUpgShop);
  r.Op("PrefsDeleteUpgShop", this, &SaveManager::PrefsDeleteUpgShop);
  r.Op("PrefsSetPainter", this, &SaveManager::PrefsSetPainter);
  r.Op("PrefsGetPainter", this, &SaveManager::PrefsGetPainter);
  r.Op("PrefsDeletePainter", this, &SaveManager::PrefsDeletePainter);
  r.Op("PrefsSetAchievements", this, &SaveManager::PrefsSetAchievements);
  r.Op("PrefsGetAchievements", this, &SaveManager::PrefsGetAchievements);
  r.Op("PrefsDeleteAchievements", this, &SaveManager::PrefsDeleteAchievements);
  r.Op("PrefsSetTime", this, &SaveManager::PrefsSetTime);
  r.Op("PrefsGetTime", this, &SaveManager::PrefsGetTime);
  r.Op("SaveCurrency", this, &SaveManager::SaveCurrency);
  r.Op("LoadDinos", this, &SaveManager::LoadDinos);
  r.Op("InstantiateDinos", this, &SaveManager::InstantiateDinos);
  r.Op("InstantiateShiny", this, &SaveManager::InstantiateShiny);
  r.Op("CheckDinoNumbers", this, &SaveManager::CheckDinoNumbers);
  r.Op("ResetDinoLevelNumbers", this, &SaveManager::ResetDinoLevelNumbers);
  r.Op("AddDinoCounter", this, &SaveManager::AddDinoCounter);
  r.Op("DeleteShinies", this, &SaveManager::DeleteShinies);
  r.Op("PopulateStats", this, &SaveManager::PopulateStats);
  r.Op("_OpenStats", this, &SaveManager::_OpenStats);
  r.Op("HideStatNames", this, &SaveManager::HideStatNames);
  r.Op("CheckEggShopNumbers", this, &SaveManager::CheckEggShopNumbers);
  r.Op("DisableEggButtons", this, &SaveManager::DisableEggButtons);
  r.Op("EnableEggButtonsBelowHighest", this, &SaveManager::EnableEggButtonsBelowHighest);
  r.Op("ResetEggBoughtValues", this, &SaveManager::ResetEggBoughtValues);
  r.Op("ResetUpgBoughtValues", this, &SaveManager::ResetUpgBoughtValues);
  r.Op("ResetShopBoughtValues", this, &SaveManager::ResetShopBoughtValues);
  r.Op("EggShowerTimer", this, &SaveManager::EggShowerTimer);
  r.Op("AdCoinTimer", this, &SaveManager::AdCoinTimer);
  r.Op("AdInstantTimer", this, &SaveManager::AdInstantTimer);
  r.Op("UpdateEarningsText", this, &SaveManager::UpdateEarningsText);
  r.Op("OfflineRewards", this, &SaveManager::OfflineRewards);
}

}  // namespace qt
