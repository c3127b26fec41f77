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

std::string Key(const char* stem, size_t i) { return stem + std::to_string(i); }

void WriteList(Prefs& p, const char* stem, const std::vector<int>& list) {
  for (size_t i = 0; i < list.size(); ++i) p.SetInt(Key(stem, i), list[i]);
}

void ReadList(const SaveReader& in, const char* stem, std::vector<int>& list, int max = INT_MAX) {
  for (size_t i = 0; i < list.size(); ++i) list[i] = in.Int(Key(stem, i), 0, 0, max);
}

void DeleteList(Prefs& p, const char* stem, std::vector<int>& list) {
  for (size_t i = 0; i < list.size(); ++i) p.DeleteKey(Key(stem, i));
  std::fill(list.begin(), list.end(), 0);
}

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

const char* kPlayerKeys[] = {"money",
                             "cosmodons",
                             "dinochrons",
                             "DNA",
                             "moneyPerSec",
                             "cosmodonsPerMin",
                             "dinochronPerMin",
                             "moneyMultiplier",
                             "highestDinoUnlocked",
                             "totalNumberOfMerges",
                             "totalDinoClicks",
                             "numberMergesForSpecialEgg",
                             "specialEggCounter",
                             "adMergeCounter",
                             "adClickDinoCounter",
                             "automerge",
                             "automergedToggle",
                             "currentReverseDinoUnlock",
                             "currentMergesForSpecialEgg",
                             "currentEggSpawnTimer",
                             "currentAutomergeTimer",
                             "currentMaxMoneyOfflineHours",
                             "currentDNAChance",
                             "eggMin",
                             "eggSpecialMin",
                             "_playAds",
                             "unlockedEggShop",
                             "unlockedUpgradeShop",
                             "unlockedCountry",
                             "unlockedSpace",
                             "unlockedDivine",
                             "shinyUnlocked",
                             "unlockedCorrupted",
                             "eggShowerDisabled",
                             "adRewardDisabled",
                             "upgCoinsDisabled",
                             "currentEggShowerDelay",
                             "currentAdRewardDelay",
                             "currentUpgCoinsDelay"};

const char* kCurrencyKeys[] = {"totEarnCoins",    "totEarnCosmodons", "totEarnDinochrons",
                               "totEarnDNA",      "spentCoins",       "spentCosmodons",
                               "spentDinochrons", "spentDNA",         "currencyExchanged"};

const char* kAchievementScalars[] = {"quillopFound", "watchedEggShower", "socialFeed", "numberCompleted"};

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

void SaveManager::PrefsSetPlayer() {
  const GameManager& g = *gameManager;
  Prefs& p = prefs();
  PrefsGroup group(p);
  p.SetFloat("money", g.money);
  p.SetFloat("cosmodons", g.cosmodons);
  p.SetFloat("dinochrons", g.dinochrons);
  p.SetFloat("DNA", g.DNA);
  p.SetFloat("moneyPerSec", g.moneyPerSec);
  p.SetFloat("cosmodonsPerMin", g.cosmodonsPerMin);
  p.SetFloat("dinochronPerMin", g.dinochronPerMin);
  p.SetFloat("moneyMultiplier", g.currencyMultiplier);
  p.SetInt("highestDinoUnlocked", g.highestDinoUnlocked);
  p.SetInt("totalNumberOfMerges", g.totalNumberOfMerges);
  p.SetInt("totalDinoClicks", g.totalDinoClicks);
  p.SetInt("numberMergesForSpecialEgg", g.currentMergesForSpecialEgg);
  p.SetInt("specialEggCounter", g.specialEggCounter);
  p.SetInt("adMergeCounter", g.adMergeCounter);
  p.SetInt("adClickDinoCounter", g.adClickDinoCounter);
  p.SetInt("automerge", boolToInt(g.automerge));
  p.SetInt("automergedToggle", boolToInt(g.automergedToggle));
  p.SetInt("currentReverseDinoUnlock", g.currentReverseDinoUnlock);
  p.SetInt("currentMergesForSpecialEgg", g.currentMergesForSpecialEgg);
  p.SetFloat("currentEggSpawnTimer", g.currentEggSpawnTimer);
  p.SetFloat("currentAutomergeTimer", g.currentAutomergeTimer);
  p.SetInt("currentMaxMoneyOfflineHours", g.currentMaxMoneyOfflineHours);
  p.SetInt("currentDNAChance", g.currentDNAChance);
  p.SetInt("eggMin", g.eggMin);
  p.SetInt("eggSpecialMin", g.eggSpecialMin);
  p.SetInt("_playAds", boolToInt(g._playAds));
  p.SetInt("unlockedEggShop", boolToInt(g.unlockedEggShop));
  p.SetInt("unlockedUpgradeShop", boolToInt(g.unlockedUpgradeShop));
  p.SetInt("unlockedCountry", boolToInt(g.unlockedCountry));
  p.SetInt("unlockedSpace", boolToInt(g.unlockedSpace));
  p.SetInt("unlockedDivine", boolToInt(g.unlockedDivine));
  p.SetInt("shinyUnlocked", boolToInt(g.unlockedShiny));
  p.SetInt("unlockedCorrupted", boolToInt(g.unlockedCorrupted));
  p.SetInt("eggShowerDisabled", boolToInt(g.eggShowerDisabled));
  p.SetInt("adRewardDisabled", boolToInt(g.adRewardDisabled));
  p.SetInt("upgCoinsDisabled", boolToInt(g.upgCoinsDisabled));
  p.SetFloat("currentEggShowerDelay", g.currentEggShowerDelay);
  p.SetFloat("currentAdRewardDelay", g.currentAdRewardDelay);
  p.SetFloat("currentUpgCoinsDelay", g.currentUpgCoinsDelay);
}

void SaveManager::PrefsGetPlayer() {
  GameManager& g = *gameManager;
  const SaveReader in(prefs());
  const int lastDino = static_cast<int>(dino_M->dinoMaster.size()) - 1;
  g.money = in.Float("money", 0);
  g.cosmodons = in.Float("cosmodons", 0);
  g.dinochrons = in.Float("dinochrons", 0);
  g.DNA = in.Float("DNA", 0);
  g.moneyPerSec = in.Float("moneyPerSec", 0, 0);
  g.cosmodonsPerMin = in.Float("cosmodonsPerMin", 0, 0);
  g.dinochronPerMin = in.Float("dinochronPerMin", 0, 0);
  g.currencyMultiplier = in.Float("moneyMultiplier", 1, 0);
  g.highestDinoUnlocked = in.Int("highestDinoUnlocked", 0, 0, lastDino);
  g.totalNumberOfMerges = in.Int("totalNumberOfMerges", 0, 0);
  g.totalDinoClicks = in.Int("totalDinoClicks", 0, 0);
  g.specialEggCounter = in.Int("specialEggCounter", 0, 0);
  g.adMergeCounter = in.Int("adMergeCounter", 0);
  g.adClickDinoCounter = in.Int("adClickDinoCounter", 0);
  g.automerge = in.Bool("automerge", false);
  g.automergedToggle = in.Bool("automergedToggle", false);
  g.currentReverseDinoUnlock = in.Int("currentReverseDinoUnlock", g.defaultReverseDinoUnlock, 0);
  // The special-egg clock divides by it.
  g.currentMergesForSpecialEgg = in.Int("currentMergesForSpecialEgg", g.defaultMergesForSpecialEgg, 1);
  g.currentEggSpawnTimer = in.Float("currentEggSpawnTimer", g.defaultEggSpawnTimer, 0.1f);
  g.currentAutomergeTimer = in.Float("currentAutomergeTimer", g.defaultAutomergeTimer, 0.1f);
  g.currentMaxMoneyOfflineHours = in.Int("currentMaxMoneyOfflineHours", 0, 0);
  g.currentDNAChance = in.Int("currentDNAChance", 0, 0, 1000);
  g.eggMin = in.Int("eggMin", 0, 0, std::max(0, lastDino - 1));
  g.eggSpecialMin = in.Int("eggSpecialMin", 0, 0, std::max(0, lastDino - 1));
  g._playAds = in.Bool("_playAds", true);
  g.unlockedEggShop = in.Bool("unlockedEggShop", false);
  g.unlockedUpgradeShop = in.Bool("unlockedUpgradeShop", false);
  g.unlockedCountry = in.Bool("unlockedCountry", false);
  g.unlockedDivine = in.Bool("unlockedDivine", false);
  g.unlockedSpace = in.Bool("unlockedSpace", false);
  g.adRewardDisabled = in.Bool("adRewardDisabled", false);
  g.eggShowerDisabled = in.Bool("eggShowerDisabled", false);
  g.upgCoinsDisabled = in.Bool("upgCoinsDisabled", false);
  g.currentEggShowerDelay = in.Float("currentEggShowerDelay", 0, 0);
  g.currentAdRewardDelay = in.Float("currentAdRewardDelay", 0, 0);
  g.currentUpgCoinsDelay = in.Float("currentUpgCoinsDelay", 0, 0);
  g.unlockedShiny = in.Bool("shinyUnlocked", false);
  g.unlockedCorrupted = in.Bool("unlockedCorrupted", false);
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
  for (const char* key : kPlayerKeys) prefs().DeleteKey(key);
  ResetPlayer();
}

void SaveManager::ResetPlayer() {
  GameManager& g = *gameManager;
  g.money = g.cosmodons = g.dinochrons = g.DNA = 0;
  g.moneyPerSec = g.cosmodonsPerMin = g.dinochronPerMin = 0;
  g.currencyMultiplier = 1;
  ShowPanel(g.canvasMultiplier, false);
  g.highestDinoUnlocked = g.totalNumberOfMerges = g.totalDinoClicks = g.specialEggCounter = 0;
  g.adMergeCounter = g.adClickDinoCounter = 0;
  g.currentMaxMoneyOfflineHours = g.currentDNAChance = g.eggMin = g.eggSpecialMin = 0;
  g.currentReverseDinoUnlock = g.defaultReverseDinoUnlock;
  g.currentMergesForSpecialEgg = g.defaultMergesForSpecialEgg;
  g.currentEggSpawnTimer = g.defaultEggSpawnTimer;
  g.currentAutomergeTimer = g.defaultAutomergeTimer;
  g.automerge = g.automergedToggle = false;
  Show(g.nestObject, false);
  g._playAds = true;
  g.unlockedEggShop = g.unlockedUpgradeShop = g.unlockedCountry = g.unlockedSpace = g.unlockedDivine = false;
  g.unlockedShiny = g.unlockedCorrupted = false;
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
  GameManager& g = *gameManager;
  AdManager& ads = *AdManager::MyInstance();
  g.eggShowerDisabled = g.adRewardDisabled = g.upgCoinsDisabled = false;
  g.currentEggShowerDelay = g.currentAdRewardDelay = g.currentUpgCoinsDelay = 0;
  for (Image* clock : {ads.eggShowerClock, ads.adRewardClock, ads.upgCoinsClock})
    if (clock) clock->fillAmount = 0;
  ShowOffer(ads.readyEggShower, ads.buttonEggShower, true);
  ShowOffer(ads.readyAdReward, ads.buttonAdReward, true);
  if (ads.buttonUpgCoins) ads.buttonUpgCoins->interactable = true;
  dino_M->eggShower = false;
}

// --- Currency statistics ---------------------------------------------------------------------------------------------

void SaveManager::PrefsSetCurrency() {
  Prefs& p = prefs();
  PrefsGroup group(p);
  p.SetFloat("totEarnCoins", totEarnCoins);
  p.SetFloat("totEarnCosmodons", totEarnCosmodons);
  p.SetFloat("totEarnDinochrons", totEarnDinochrons);
  p.SetFloat("totEarnDNA", dinoEarnedDNA);
  p.SetFloat("spentCoins", spentCoins);
  p.SetFloat("spentCosmodons", spentCosmodons);
  p.SetFloat("spentDinochrons", spentDinochrons);
  p.SetFloat("spentDNA", spentDNA);
  p.SetFloat("currencyExchanged", currencyExchanged);
}

void SaveManager::PrefsGetCurrency() {
  const SaveReader in(prefs());
  totEarnCoins = in.Float("totEarnCoins", 0, 0);
  totEarnCosmodons = in.Float("totEarnCosmodons", 0, 0);
  totEarnDinochrons = in.Float("totEarnDinochrons", 0, 0);
  dinoEarnedDNA = in.Float("totEarnDNA", 0, 0);
  spentCoins = in.Float("spentCoins", 0, 0);
  spentCosmodons = in.Float("spentCosmodons", 0, 0);
  spentDinochrons = in.Float("spentDinochrons", 0, 0);
  spentDNA = in.Float("spentDNA", 0, 0);
  currencyExchanged = in.Float("currencyExchanged", 0, 0);
}

void SaveManager::PrefsDeleteCurrency() {
  for (const char* key : kCurrencyKeys) prefs().DeleteKey(key);
  totEarnCoins = totEarnCosmodons = totEarnDinochrons = dinoEarnedDNA = 0;
  spentCoins = spentCosmodons = spentDinochrons = spentDNA = currencyExchanged = 0;
}

void SaveManager::SaveCurrency() {
  PrefsGroup group(prefs());
  PrefsSetCurrency();
  PrefsSetPlayer();
  // Offline coins not yet collected are counted again from the old moment after a crash.
  if (!OfflineEarningsWaiting()) PrefsSetTime();
}

// --- Dino group ------------------------------------------------------------------------------------------------------

void SaveManager::PrefsSetDino() {
  Prefs& p = prefs();
  PrefsGroup group(p);
  WriteList(p, "dinoNumbers", dinoNumbers);
  p.SetInt("level99", level99);
  p.SetInt("level100", level100);
  WriteList(p, "mergedNumbers", mergedStatNumbers);
  WriteList(p, "shinyStatNumbers", shinyStatNumbers);
  p.SetInt("clickedSpecial", specialClicked);
  p.SetInt("shinyClicked", shinyClicked);
  p.SetInt("specialEvolved", specialEvolved);
  WriteList(p, "shinyDinoNumbers", shinyDinoNumbers);
  p.SetInt("finalDinoLevel", dino_M->finalDinoLevel);
  p.SetInt("finalDino", boolToInt(dino_M->finalDino));
}

void SaveManager::PrefsGetDino() {
  const SaveReader in(prefs());
  const int pool = dino_M->dinoMaxNumber + 4;
  for (size_t n = 0; n < dinoNumbers.size(); ++n)
    dinoNumbers[n] = in.Int(Key("dinoNumbers", n), 0, 0, static_cast<int>(n) == dino_M->FinalDinoNumber() ? 1 : pool);
  level99 = in.Int("level99", 0, 0, dino_M->dinoMaxNumber);
  level100 = in.Int("level100", 0, 0, kShinyEggPool);
  ReadList(in, "mergedNumbers", mergedStatNumbers);
  ReadList(in, "shinyStatNumbers", shinyStatNumbers);
  specialClicked = in.Int("clickedSpecial", 0, 0);
  shinyClicked = in.Int("shinyClicked", 0, 0);
  specialEvolved = in.Int("specialEvolved", 0, 0);
  // Every opened shiny was once a shiny egg of the pool.
  ReadList(in, "shinyDinoNumbers", shinyDinoNumbers, kShinyEggPool);
  for (size_t n = 0; n < dinoNumbers.size(); ++n) LoadDinos(static_cast<int>(n), dinoNumbers[n]);
  for (size_t n = 0; n < shinyDinoNumbers.size(); ++n)
    for (int k = 0; k < shinyDinoNumbers[n]; ++k) InstantiateShiny(static_cast<int>(n));
  for (int k = 0; k < level99; ++k) gameManager->UpdatePoolList("ACTIVE", nullptr, kSpecialEggNumber, dino_M->envZoo);
  for (int k = 0; k < level100; ++k) gameManager->UpdatePoolList("ACTIVE", nullptr, kShinyEggNumber, dino_M->envZoo);
  dino_M->finalDinoLevel = in.Int("finalDinoLevel", 0, 0);
  dino_M->finalDino = in.Bool("finalDino", false);
  if (dino_M->finalDinoLevelText) dino_M->finalDinoLevelText->text = std::to_string(dino_M->finalDinoLevel);
  dino_M->SetUpDinoIndexes();
}

void SaveManager::PrefsDeleteDino() {
  Prefs& p = prefs();
  DeleteList(p, "dinoNumbers", dinoNumbers);
  DeleteList(p, "mergedNumbers", mergedStatNumbers);
  DeleteList(p, "shinyStatNumbers", shinyStatNumbers);
  for (const char* key :
       {"level99", "level100", "clickedSpecial", "shinyClicked", "specialEvolved", "finalDinoLevel", "finalDino"})
    p.DeleteKey(key);
  DeleteShinies();
  level99 = level100 = specialClicked = shinyClicked = specialEvolved = 0;
  gameManager->ui->HidePanel(gameManager->ui->canvasUpgradeMini);
  dino_M->finalDinoLevel = 0;
  if (dino_M->finalDinoLevelText) dino_M->finalDinoLevelText->text = "0";
  dino_M->finalDino = false;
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
  DeleteList(prefs(), "shinyDinoNumbers", shinyDinoNumbers);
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
  prefs().SetInt("numberOfShinySold", shop_M->numberOfShinySold);
}

void SaveManager::PrefsGetShop() {
  PrefsGetEggShop();
  PrefsGetUpgShop();
  shop_M->numberOfShinySold = SaveReader(prefs()).Int("numberOfShinySold", 0, 0);
}

void SaveManager::PrefsDeleteShop() {
  shop_M->ShowAdButton(0);
  PrefsDeleteEggShop();
  PrefsGetEggShop();
  ResetEggBoughtValues();
  PrefsDeleteUpgShop();
  ResetUpgBoughtValues();
  prefs().DeleteKey("numberOfShinySold");
  shop_M->numberOfShinySold = 0;
}

void SaveManager::PrefsSetEggShop() {
  PrefsGroup group(prefs());
  WriteList(prefs(), "eggNumbers", eggNumbers);
}

void SaveManager::PrefsGetEggShop() {
  ReadList(SaveReader(prefs()), "eggNumbers", eggNumbers);
  auto& buttons = shop_M->allEggButtons;
  for (size_t i = 0; i < eggNumbers.size() && i < buttons.size(); ++i) buttons[i]->timesBought = eggNumbers[i];
  DisableEggButtons();
  EnableEggButtonsBelowHighest();
  if (!buttons.empty()) Show(buttons.front()->gameObject, true);
}

void SaveManager::PrefsDeleteEggShop() { DeleteList(prefs(), "eggNumbers", eggNumbers); }

void SaveManager::PrefsSetUpgShop() {
  PrefsGroup group(prefs());
  WriteList(prefs(), "upgNumbers", upgNumbers);
}

void SaveManager::PrefsGetUpgShop() {
  ReadList(SaveReader(prefs()), "upgNumbers", upgNumbers);
  auto& buttons = shop_M->allUpgButtons;
  for (size_t k = 0; k < upgNumbers.size() && k < buttons.size(); ++k) buttons[k]->timesBought = upgNumbers[k];
}

void SaveManager::PrefsDeleteUpgShop() { DeleteList(prefs(), "upgNumbers", upgNumbers); }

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

void SaveManager::PrefsSetPainter() {
  PrefsGroup group(prefs());
  WriteList(prefs(), "colorsSaved", colorsSaved);
}

void SaveManager::PrefsGetPainter() { ReadList(SaveReader(prefs()), "colorsSaved", colorsSaved); }

void SaveManager::PrefsDeletePainter() { DeleteList(prefs(), "colorsSaved", colorsSaved); }

void SaveManager::PrefsSetAchievements() {
  Prefs& p = prefs();
  PrefsGroup group(p);
  p.SetInt("quillopFound", boolToInt(quillopFound));
  p.SetInt("watchedEggShower", boolToInt(watchedEggShower));
  p.SetInt("socialFeed", boolToInt(ach_M->socialFeed));
  p.SetInt("numberCompleted", ach_M->numberCompleted);
}

void SaveManager::PrefsGetAchievements() {
  const SaveReader in(prefs());
  quillopFound = in.Bool("quillopFound", false);
  watchedEggShower = in.Bool("watchedEggShower", false);
  ach_M->socialFeed = in.Bool("socialFeed", false);
  ach_M->numberCompleted = in.Int("numberCompleted", 0, 0);
}

void SaveManager::PrefsDeleteAchievements() {
  for (const char* key : kAchievementScalars) prefs().DeleteKey(key);
  quillopFound = watchedEggShower = false;
  ach_M->socialFeed = false;
  ach_M->numberCompleted = 0;
}

// --- Time ------------------------------------------------------------------------------------------------------------

void SaveManager::PrefsSetTime() {
  timeNow = engine().clock->Now();
  timeNowStr = engine().locale.FormatDateTime(timeNow);
  prefs().SetString("timeNowStr", timeNowStr);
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
  const auto text = SaveReader(prefs()).Text(c.key);
  if (!text) return;
  this->*c.nextText = *text;
  const auto end = engine().locale.ParseDateTime(*text);
  if (!end) {
    WriteLog(std::string("SAVE: the end of a cooldown '") + *text + "' (" + c.key + ") cannot be read; it is kept");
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
