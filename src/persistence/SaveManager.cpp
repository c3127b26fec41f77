/*
 * Moves game state between the live managers and the preferences store through a bound record, one
 * group at a time. Awake prepares the lists and buttons, binds the record and then loads; pauses,
 * quits and erases come back through SaveData. A table of sections drives the full load, the full
 * save and WriteState, so a new group needs a row there. Reads run in two steps, from the store
 * into the fields and then from the fields into the world, the buttons and the screen; shop writes
 * go the other way, from the buttons' counters into the lists first.
 */
#include "persistence/SaveManager.h"

#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "eggs/UIManager.h"
#include "extras/Painter.h"
#include "extras/SettingsManager.h"
#include "extras/Toast.h"
#include "persistence/Backups.h"
#include "persistence/SaveDump.h"
#include "persistence/SaveRecordTable.h"
#include "persistence/SaveTransfer.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"
#include "rewards/AchievementManager.h"
#include "rewards/AdManager.h"
#include "shops/ShopEggButton.h"
#include "shops/ShopManager.h"
#include "shops/ShopUpgButton.h"

namespace qt {

namespace {

// A null object is ignored, so callers can pass scene references that may not be set without
// testing them first.
void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

void ShowPanel(Panel* p, bool on) {
  if (p) p->Show(on);
}

// One section of the record: its group read, its group write, and the dump sections both log of it.
struct Section {
  // May be null, and MoveRecord then passes over the whole section on a load, its dumps included.
  // The write beside it must be set, since WriteState calls it without a test.
  void (SaveManager::*get)();
  void (SaveManager::*set)();
  // Runs after the group has moved, so the log shows the fields as the read left them or as they
  // were written.
  std::vector<std::string> (*dumps)(const std::string& head, const SaveManager& s);
};

// The sections in the order the load reads them and the save writes them. The paints are read before the pool is
// built, so the load's pass skips them.
const Section kSections[] = {
    {&SaveManager::PrefsGetPlayer, &SaveManager::PrefsSetPlayer,
     [](const std::string& h, const SaveManager& s) { return std::vector{SaveDump::Player(h, *s.gameManager)}; }},
    {&SaveManager::PrefsGetCurrency, &SaveManager::PrefsSetCurrency,
     [](const std::string& h, const SaveManager& s) { return std::vector{SaveDump::Currency(h, s)}; }},
    // The save writes the dino group from a recount of the living dinos.
    {&SaveManager::PrefsGetDino, &SaveManager::CheckDinoNumbers,
     [](const std::string& h, const SaveManager& s) {
       return std::vector{SaveDump::Dinos(h, s), SaveDump::MergeStats(h, s), SaveDump::ShinyStats(h, s)};
     }},
    {&SaveManager::PrefsGetShop, &SaveManager::PrefsSetShop,
     [](const std::string& h, const SaveManager& s) {
       return std::vector{SaveDump::EggShop(h, s), SaveDump::UpgradeShop(h, s)};
     }},
    {&SaveManager::PrefsGetTime, &SaveManager::PrefsSetTime,
     [](const std::string& h, const SaveManager& s) { return std::vector{SaveDump::Time(h, s)}; }},
    {nullptr, &SaveManager::PrefsSetPainter,
     [](const std::string& h, const SaveManager&) { return std::vector{SaveDump::Paints(h)}; }},
    {&SaveManager::PrefsGetAchievements, &SaveManager::PrefsSetAchievements,
     [](const std::string& h, const SaveManager& s) { return std::vector{SaveDump::Achievements(h, s)}; }},
};

}  // namespace

Prefs& SaveManager::prefs() const { return *engine().prefs; }

void SaveManager::WriteLog(const std::string& section) { engine().log.Write(section); }

// The order matters: the shop buttons must exist before the upgrade list can be sized from them,
// and the record must be declared before LoadData reads through it. The shops, statistics and
// achievements are filled after the load because they show loaded values.
void SaveManager::Awake() {
  gameManager = GameManager::MyInstance();
  dino_M = gameManager->dino_M;
  ach_M = gameManager->ach_M;
  shop_M = gameManager->shop_M;
  const size_t rows = dino_M->dinoMaster.size();
  for (auto* list : {&dinoNumbers, &shinyDinoNumbers, &mergedStatNumbers, &shinyStatNumbers, &colorsSaved})
    list->assign(rows, 0);
  // One egg counter fewer than there are dino rows: 30 rows give 29 counters. The test for zero
  // matters because the size is unsigned, and 0 - 1 would wrap to a huge count.
  eggNumbers.assign(rows > 0 ? rows - 1 : 0, 0);
  timeNow = engine().clock->Now();
  timeNowStr = engine().locale.FormatDateTime(timeNow);
  shop_M->CreateShopButtons();
  upgNumbers.assign(shop_M->allUpgButtons.size(), 0);
  dino_M->InstantiateStats();
  ach_M->InstantiateAchievement();
  record = SaveRecordTable::Declare(*this);
  store_.Start();
  LoadData();
  shop_M->PopulateShops();
  PopulateStats();
  gameManager->CheckMoneyPerSec(0, "");
  AdManager::MyInstance()->RefreshUpgCoinsButton();
  if (dino_M->finalDino) dino_M->LoadFinalShopEggs();
  ach_M->SetAchievement();

  // Subscribing comes last, so a pause or quit delivered through these callbacks finds the record
  // bound and loaded. Both lambdas hold a bare `this`, which is why the destructor unsubscribes.
  engine().app.Subscribe(
      this, [this](bool paused) { OnApplicationPause(paused); }, [this] { OnApplicationQuit(); });
}

SaveManager::~SaveManager() { engine().app.Unsubscribe(this); }

// --- The cycle -----------------------------------------------------------------------------------------------------

void SaveManager::LoadData() {
  WriteLog("LOADING STARTING ------------------------------------------------");
  // While this flag is up, OnApplicationPause leaves the store alone, so a half-loaded world is
  // not written over the saved one.
  isLoading = true;
  // A non-empty path means the store was moved aside. The player is told where, and is offered the
  // newest backup if the scene has a SaveTransfer; the load then carries on with the store as it
  // stands.
  if (!prefs().movedAsideTo.empty()) {
    gameManager->ui->ShowStoreNotice(prefs().movedAsideTo);
    if (auto* transfer = engine().scene->FindObjectOfType<SaveTransfer>()) transfer->OfferNewestBackup();
  }
  PrefsGetPainter();
  // MoveRecord passes over the painter section on a load, so its dump has to be logged here.
  WriteLog(SaveDump::Paints("LOADED: "));
  // The record is the whole world: a second load replaces what the first one built.
  if (!gameManager->noPoolDebugOnly && gameManager->allDinos.empty()) gameManager->SpawnDinoPool();
  // A repeated load finds allDinos filled and spawns no second pool. The clearing has to come
  // before the dino group is read, because that read rebuilds from counts: 3 dinos left standing
  // plus 3 saved ones would make 6.
  world_.ClearWorld();
  // Comes before MoveRecord, whose time section runs the time step, so earnings that were still
  // waiting are back before new ones are worked out.
  offline_.RestoreWaiting();
  MoveRecord(false);
  WriteLog("LOADING ENDED ------------------------------------------------");
  ShowZoo();
  dino_M->UpdateIndexEntries();
  gameManager->ui->SihlouetteLoaded();
}

void SaveManager::SaveData() {
  {
    // Holds the writes of all sections in one transaction, so a kill during the save cannot leave
    // new balances beside old dino counts. The inner braces end it before the backup is
    // considered.
    PrefsGroup whole(prefs());
    WriteLog("SAVING STARTING ------------------------------------------------");
    MoveRecord(true);
    // What a full save leaves (a pause or a close may be the last the game sees) survives a lost power supply too.
    prefs().Sync();
    WriteLog("SAVING ENDED ------------------------------------------------");
    ShowZoo();
  }
  // The copy is of the store with this save in it, once the player's action around it has committed.
  if (engine().time.time - lastBackupAt_ < kBackupSeconds) return;
  // Full saves within 600 seconds of the last backup have already returned: after one at 100, a
  // save at 500 makes no copy and one at 700 does. The start value of -600 lets the first save
  // through. Stamping now, not when the copy is made, keeps further saves from queuing more copies
  // while this one waits for the store.
  lastBackupAt_ = engine().time.time;
  // The callback may run after this manager is destroyed. It holds a weak pointer because a shared
  // one would keep the token alive and make the test below succeed even then.
  const std::weak_ptr<int> alive = alive_;
  prefs().WhenWritten([this, alive] {
    if (alive.lock()) BackUp("");
  });
}

bool SaveManager::BackUp(const std::string& refused) {
  if (prefs().path.empty()) return true;
  // Stamped before the outcome is known, so after a failed copy the full saves also wait out the
  // interval instead of failing, and telling the player, at each save.
  lastBackupAt_ = engine().time.time;
  std::string why;
  const std::string made = Backups(prefs().path).Make(engine().clock->Now(), why);
  if (!made.empty()) return true;
  // Logged apart from the toast, since there may be no Toast instance to show it.
  WriteLog("SAVE: the backup could not be written (" + why + ")");
  const std::string told = "The backup could not be written: " + why;
  // With "Nothing was erased" passed in, the player reads "Nothing was erased. The backup could
  // not be written: " and the reason; with an empty text, the second sentence alone.
  if (Toast* toast = Toast::MyInstance()) toast->Show(refused.empty() ? told : refused + ". " + told);
  return false;
}

// Follows the write column of kSections, so the dino group goes through CheckDinoNumbers and is
// recounted first. It opens no transaction itself; a caller that needs the groups to land together
// wraps the call in AsOneWrite.
void SaveManager::WriteState() {
  // The save moment stays with the income tick and the full save: it decides what is paid offline.
  for (const Section& section : kSections)
    if (section.set != &SaveManager::PrefsSetTime) (this->*section.set)();
}

// Picks the read or the write column of kSections and runs it top to bottom. On a load the order
// carries meaning: the dino section rebuilds the world before the time section pays for the time
// away.
void SaveManager::MoveRecord(bool saving) {
  const std::string head = saving ? "SAVED: " : "LOADED: ";
  for (const Section& section : kSections) {
    void (SaveManager::*op)() = saving ? section.set : section.get;
    // Skips the dumps too, so a section without a read leaves no "LOADED: " line from here.
    if (!op) continue;
    (this->*op)();
    for (const std::string& dump : section.dumps(head, *this)) WriteLog(dump);
  }
}

void SaveManager::EraseData() {
  // The erase goes ahead only when the old record has been copied, or when the store has no file
  // to copy. A copy made here also stamps lastBackupAt_, so the SaveData further down does not
  // follow it with a backup of the emptied game.
  if (!BackUp("Nothing was erased")) return;
  // One transaction: a game killed half-way through an erase keeps its old record.
  PrefsGroup whole(prefs());
  PrefsDeletePlayer();
  PrefsDeleteCurrency();
  // PrefsDeleteDino removes just the shinies from the world, so the rest has to be cleared here.
  // Otherwise the SaveData below would recount the living dinos and write them back into the fresh
  // record.
  world_.ClearWorld();
  PrefsDeleteDino();
  world_.ResetDinoLevelNumbers();
  dino_M->ResetEnvironmentUI(true);
  dino_M->GetAllPopulation();
  PrefsDeleteShop();
  // Must precede PrefsSetTime, which stores the save moment together with what waits on the
  // offline panel; the other way round, old earnings would be written into the new game.
  offline_.ClearWaiting();
  PrefsSetTime();
  PrefsDeletePainter();
  PrefsDeleteAchievements();
  gameManager->settings->ResetSettings();
  dino_M->ResetEnvironmentUI(true);
  // A fresh game starts in the Zoo, wherever the player erased it from.
  dino_M->_EnterEnvironment("ZOO");
  // Writes the defaults out as a full record. Its own transaction opens inside the one above, so
  // the deletions and the fresh values commit together.
  SaveData();
  dino_M->UpdateIndexEntries();
}

// The save is finished before the quit is requested, so the record does not depend on the quit
// hook being called.
void SaveManager::_QuitGame() {
  SaveData();
  WriteLog("Saved Game");
  engine().app.Quit();
  WriteLog("Exit Game");
}

// The offline part is told of both the pause and the return, even when the save is skipped, so
// that it sees them in pairs.
void SaveManager::OnApplicationPause(bool paused) {
  if (!paused) {
    offline_.Resumed();
    return;
  }
  offline_.Paused();
  if (isLoading || AdManager::MyInstance()->watchingAd) return;
  // A time step is taken before the save, so that the step's results are part of what SaveData
  // writes.
  PrefsGetTime();
  SaveData();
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
  // Exactly 1 means no multiplier is running; any other value, such as 2, brings the panel up.
  ShowPanel(g.canvasMultiplier, g.currencyMultiplier != 1.f);
  // Keeps a loaded game at least 7 merges short of the advert threshold. With a threshold of 50, a
  // saved 45 becomes 43 (45 + 7 >= 50), while 20 stays as it is. The next line does the same for
  // clicks with a distance of 75.
  if (g.adMergeCounter + 7 >= g.defaultMergesForAd) g.adMergeCounter = g.defaultMergesForAd - 7;
  if (g.adClickDinoCounter + 75 >= g.defaultClicksForAd) g.adClickDinoCounter = g.defaultClicksForAd - 75;
  WriteLog(std::string("automerge is ") + (g.automergedToggle ? "True" : "False"));
  g.LoadAutomerge();
  g.UpdateCurrencies();
  g.UpdateSpecialEggClock();
  // A record with any dino past 0 counts as having the egg shop, even if its own flag says
  // otherwise. The tutorial panel appears only when neither condition holds.
  if (g.highestDinoUnlocked > 0)
    g.unlockedEggShop = true;
  else if (!g.unlockedEggShop)
    ui.ShowPanel(ui.canvasWatchTut);
  AdManager& ads = *AdManager::MyInstance();
  // A loaded cooldown can only switch an offer off here; an offer whose flag is clear is left as
  // the scene has it. StopCooldowns is what switches both back on.
  if (g.adRewardDisabled) ShowOffer(ads.readyAdReward, ads.buttonAdReward, false);
  if (g.eggShowerDisabled) ShowOffer(ads.readyEggShower, ads.buttonEggShower, false);
  // The button needs a highest dino of at least 11: at 10 it is still hidden.
  if (Painter* painter = g.painter) Show(painter->paintButton, g.highestDinoUnlocked > 10);
  Show(shop_M->corruptButton, g.unlockedCorrupted);
}

// Hides or shows the ready mark but leaves the button in view, changing just whether it can be
// pressed. Either pointer may be null.
void SaveManager::ShowOffer(GameObject* ready, Button* button, bool on) {
  Show(ready, on);
  if (button) button->interactable = on;
}

// The erase comes first because it puts the fields back to their defaults, and ResetPlayer redraws
// the balances and rates from those fields.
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

// Ends the three advert cooldowns on screen: the clocks are emptied and the buttons can be pressed
// again. The upgrade coins offer has no ready mark handled here, so its button is set directly.
void SaveManager::StopCooldowns() {
  AdManager& ads = *AdManager::MyInstance();
  for (Image* clock : {ads.eggShowerClock, ads.adRewardClock, ads.upgCoinsClock})
    if (clock) clock->fillAmount = 0;
  ShowOffer(ads.readyEggShower, ads.buttonEggShower, true);
  ShowOffer(ads.readyAdReward, ads.buttonAdReward, true);
  if (ads.buttonUpgCoins) ads.buttonUpgCoins->interactable = true;
  dino_M->StopEggShower();
}

// --- Currency statistics ---------------------------------------------------------------------------------------------

void SaveManager::PrefsSetCurrency() { record.Write(SaveGroup::Currency); }

void SaveManager::PrefsGetCurrency() { record.Read(SaveGroup::Currency); }

void SaveManager::PrefsDeleteCurrency() { record.Erase(SaveGroup::Currency); }

void SaveManager::SaveCurrency() {
  // Joins the three writes so that balances and save moment cannot drift apart. If coins earned up
  // to second 100 were stored beside a moment of 99, the next start would pay that second again.
  PrefsGroup group(prefs());
  PrefsSetCurrency();
  PrefsSetPlayer();
  PrefsSetTime();
}

// --- Dino group ------------------------------------------------------------------------------------------------------

void SaveManager::PrefsSetDino() { record.Write(SaveGroup::Dino); }

// The read fills the count lists and Rebuild turns them into dinos, so the two cannot be swapped.
// The world must be empty beforehand; LoadData clears it before it gets here.
void SaveManager::PrefsGetDino() {
  record.Read(SaveGroup::Dino);
  world_.Rebuild();
  if (dino_M->finalDinoLevelText) dino_M->finalDinoLevelText->text = std::to_string(dino_M->finalDinoLevel);
  // The time step that follows pays the offline seconds with the final dino's bonus, as the running game does.
  if (dino_M->finalDino) dino_M->CheckFinalLevel();
  dino_M->SetUpDinoIndexes();
}

// Erases the counts and takes the shinies out of the world, but leaves other living dinos
// standing. A caller that wants an empty world clears it as well, as EraseData does.
void SaveManager::PrefsDeleteDino() {
  record.Erase(SaveGroup::Dino);
  DeleteShinies();
  gameManager->ui->HidePanel(gameManager->ui->canvasUpgradeMini);
  if (dino_M->finalDinoLevelText) dino_M->finalDinoLevelText->text = "0";
}

// --- Rebuilding the world, the recount and the statistics rows -----------------------------------------------------

void SaveManager::LoadDinos(int levelDino, int numberOfDinos) { world_.LoadDinos(levelDino, numberOfDinos); }

void SaveManager::InstantiateDinos(int levelFed, int numberOfTimes) {
  world_.InstantiateDinos(levelFed, numberOfTimes);
}

// The transaction stays open until the action returns. Methods that open their own, such as
// PrefsSetShop and SaveData, can be called inside it and commit with it.
void SaveManager::AsOneWrite(const std::function<void()>& action) {
  PrefsGroup group(prefs());
  action();
}

void SaveManager::InstantiateShiny(int shinyNumber) { world_.InstantiateShiny(shinyNumber); }

// Brings the lists in line with the living dinos and then writes them. PrefsSetDino by itself
// writes the lists as they last stood, which may be behind the world.
void SaveManager::CheckDinoNumbers() {
  world_.Recount();
  PrefsSetDino();
}

void SaveManager::ResetDinoLevelNumbers() { world_.ResetDinoLevelNumbers(); }

void SaveManager::AddDinoCounter(bool iShiny, int dinoNumberFed) { world_.AddDinoCounter(iShiny, dinoNumberFed); }

// Names a single entry of the record instead of the dino group, so shinies can be removed without
// losing the ordinary counts. The store and the world are both changed; dropping one step would
// let the shinies return at the next load or the next recount.
void SaveManager::DeleteShinies() {
  record.Erase("shinyDinoNumbers{0}");
  world_.RemoveShinies();
}

void SaveManager::PopulateStats() { stats_.PopulateStats(); }

void SaveManager::_OpenStats() { PopulateStats(); }

void SaveManager::HideStatNames() { stats_.HideStatNames(); }

// --- Shop group ------------------------------------------------------------------------------------------------------

void SaveManager::PrefsSetShop() {
  // The buttons' timesBought counters are the live values and the lists are copies for the record,
  // so the copying has to come before each write. The shared transaction keeps the egg, upgrade
  // and shop groups in step.
  PrefsGroup group(prefs());
  CheckEggShopNumbers();
  // Stops at the shorter of the two: with 5 list entries and 4 buttons, entries 0 to 3 are copied
  // and entry 4 keeps its value.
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
  // Reading straight after the erase carries the emptied list into the buttons and works out again
  // which of them are visible; the reset that follows redraws them.
  PrefsGetEggShop();
  ResetEggBoughtValues();
  PrefsDeleteUpgShop();
  ResetUpgBoughtValues();
  record.Erase(SaveGroup::Shop);
}

void SaveManager::PrefsSetEggShop() { record.Write(SaveGroup::EggShop); }

// Besides reading, this pushes the counts into the buttons and sets their visibility, so it is
// also the way to refresh the egg shop after an erase.
void SaveManager::PrefsGetEggShop() {
  record.Read(SaveGroup::EggShop);
  auto& buttons = shop_M->allEggButtons;
  for (size_t i = 0; i < eggNumbers.size() && i < buttons.size(); ++i) buttons[i]->timesBought = eggNumbers[i];
  DisableEggButtons();
  EnableEggButtonsBelowHighest();
  // The first egg is shown whatever EggButtonUnlocked answered, so the shop has something on offer
  // before any dino has been unlocked.
  if (!buttons.empty()) Show(buttons.front()->gameObject, true);
}

void SaveManager::PrefsDeleteEggShop() { record.Erase(SaveGroup::EggShop); }

void SaveManager::PrefsSetUpgShop() { record.Write(SaveGroup::UpgShop); }

// Sets the counters without redrawing the buttons; at start-up Awake calls PopulateShops once the
// load is done.
void SaveManager::PrefsGetUpgShop() {
  record.Read(SaveGroup::UpgShop);
  auto& buttons = shop_M->allUpgButtons;
  for (size_t k = 0; k < upgNumbers.size() && k < buttons.size(); ++k) buttons[k]->timesBought = upgNumbers[k];
}

void SaveManager::PrefsDeleteUpgShop() { record.Erase(SaveGroup::UpgShop); }

// Also writes the egg group after copying the counters, so calling it is a save and not a mere
// check.
void SaveManager::CheckEggShopNumbers() {
  auto& buttons = shop_M->allEggButtons;
  for (size_t i = 0; i < eggNumbers.size() && i < buttons.size(); ++i) eggNumbers[i] = buttons[i]->timesBought;
  PrefsSetEggShop();
}

void SaveManager::DisableEggButtons() {
  for (ShopEggButton* b : shop_M->allEggButtons) Show(b->gameObject, false);
}

// Works in both directions: a button whose dino is still locked is hidden, not left as it was.
void SaveManager::EnableEggButtonsBelowHighest() {
  for (ShopEggButton* b : shop_M->allEggButtons) Show(b->gameObject, shop_M->EggButtonUnlocked(b->dinoNumber));
}

// Zeroes the live counters and redraws each button after its own is cleared. eggNumbers is not
// touched and keeps its values until the next copy from the buttons.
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
  // Automerge and the nest are switched off along with the counters, so their effect does not
  // outlast the purchases.
  GameManager& g = *gameManager;
  g.automerge = false;
  Show(g.nestObject, false);
}

void SaveManager::ResetShopBoughtValues() {
  ResetEggBoughtValues();
  ResetUpgBoughtValues();
}

// --- Painter and achievements ----------------------------------------------------------------------------------------

void SaveManager::PrefsSetPainter() { record.Write(SaveGroup::Painter); }

void SaveManager::PrefsGetPainter() { record.Read(SaveGroup::Painter); }

void SaveManager::PrefsDeletePainter() { record.Erase(SaveGroup::Painter); }

void SaveManager::PrefsSetAchievements() { record.Write(SaveGroup::Achievements); }

// The manager is notified after the read, when the loaded values are in place;
// PrefsDeleteAchievements keeps the same order of record first, manager second.
void SaveManager::PrefsGetAchievements() {
  record.Read(SaveGroup::Achievements);
  ach_M->AchievementsLoaded();
}

void SaveManager::PrefsDeleteAchievements() {
  record.Erase(SaveGroup::Achievements);
  ach_M->ResetAchievements();
}

// --- Time ------------------------------------------------------------------------------------------------------------

void SaveManager::PrefsSetTime() { offline_.SaveMoment(); }

void SaveManager::PrefsGetTime() { offline_.TimeStep(); }

void SaveManager::EggShowerTimer() { offline_.EggShowerTimer(); }

void SaveManager::AdCoinTimer() { offline_.AdCoinTimer(); }

void SaveManager::AdInstantTimer() { offline_.AdInstantTimer(); }

void SaveManager::UpdateEarningsText(float currency, Text* offlineText) {
  offline_.UpdateEarningsText(currency, offlineText);
}

void SaveManager::OfflineRewards(bool doubleAd) { offline_.OfflineRewards(doubleAd); }

bool SaveManager::OfflineEarningsWaiting() const { return offline_.Waiting(); }

// Registers fields, references and operations under text names. The names are separate strings, so
// renaming a member does not change what is looked up. Moments appear through their text copies,
// such as timeNowStr, and not as DateTime values.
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
  r.Field("latestSeenTimeStr", latestSeenTimeStr);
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
  // Scene objects go in as references, apart from the plain values above, since these members are
  // pointers that may be null.
  r.Ref("moneyEarnedOffline", moneyEarnedOffline);
  r.Ref("cosmodonsEarnedOffline", cosmodonsEarnedOffline);
  r.Ref("dinochronsEarnedOffline", dinochronsEarnedOffline);
  r.Ref("cosmodonsEarned", cosmodonsEarned);
  r.Ref("dinochronsEarned", dinochronsEarned);
  r.Ref("dinoParent", dinoParent);
  r.Ref("savingProblemText", savingProblemText);
  // Operations are bound to this instance, with or without arguments. AsOneWrite, which takes a
  // function, and the application hooks are not registered.
  r.Op("LoadData", this, &SaveManager::LoadData);
  r.Op("SaveData", this, &SaveManager::SaveData);
  r.Op("WriteState", this, &SaveManager::WriteState);
  r.Op("EraseData", this, &SaveManager::EraseData);
  r.Op("_QuitGame", this, &SaveManager::_QuitGame);
  r.Op("BackUp", this, &SaveManager::BackUp);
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
