#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "persistence/OfflineEarnings.h"
#include "persistence/SaveRecord.h"
#include "persistence/StatisticsRows.h"
#include "persistence/StoreWatch.h"
#include "persistence/WorldRebuild.h"
#include "platform/clock/Clock.h"
#include "platform/scene/Component.h"

namespace qt {

class GameManager;
class DinoManager;
class AchievementManager;
class ShopManager;
class GameObject;
class Text;
class Dino;
class Prefs;
class Button;

// Drives start-up (it builds the rows, then loads the save) and moves the game between the live managers and the
// save record in the preferences store: group writes, the full save and load, the erase. The rebuild of the world
// from counts (WorldRebuild), the offline earnings and cooldowns (OfflineEarnings) and the statistics rows
// (StatisticsRows) are their own jobs; their operations are reached here under their names.
class SaveManager : public Component {
 public:
  const char* ClassName() const override { return "SaveManager"; }
  void Awake() override;
  ~SaveManager() override;
  void Reflect(Reflector& r) override;

  // The cycle.
  void LoadData();
  void SaveData();
  // Every group that mirrors play, without the save moment or the dumps: what each player action commits.
  void WriteState();
  void EraseData();
  void _QuitGame();
  // Copies the committed store into the backups beside it. When it cannot, the player is told `refused` (what did not
  // happen because of it) with the reason, and false comes back. A store without a file has nothing to copy.
  bool BackUp(const std::string& refused);

  // Group writes, reads and erases.
  void PrefsSetPlayer();
  void PrefsGetPlayer();
  void PrefsDeletePlayer();
  void PrefsSetCurrency();
  void PrefsGetCurrency();
  void PrefsDeleteCurrency();
  void PrefsSetDino();
  void PrefsGetDino();
  void PrefsDeleteDino();
  void PrefsSetShop();
  void PrefsGetShop();
  void PrefsDeleteShop();
  void PrefsSetEggShop();
  void PrefsGetEggShop();
  void PrefsDeleteEggShop();
  void PrefsSetUpgShop();
  void PrefsGetUpgShop();
  void PrefsDeleteUpgShop();
  void PrefsSetPainter();
  void PrefsGetPainter();
  void PrefsDeletePainter();
  void PrefsSetAchievements();
  void PrefsGetAchievements();
  void PrefsDeleteAchievements();
  void PrefsSetTime();
  void PrefsGetTime();
  // The income tick's write: the currency statistics with the balances and the save moment (with what waits on
  // the offline panel), so a killed game loses at most the last tick and pays no second twice.
  void SaveCurrency();
  // Runs a player action's writes as one transaction of the store: a kill in the middle keeps none of them.
  void AsOneWrite(const std::function<void()>& action);
  static int boolToInt(bool b) { return b ? 1 : 0; }
  static bool intToBool(int i) { return i != 0; }

  // Rebuilding the world from counts, and the recount.
  void LoadDinos(int levelDino, int numberOfDinos);
  void InstantiateDinos(int levelFed, int numberOfTimes);
  void InstantiateShiny(int shinyNumber);
  void CheckDinoNumbers();
  void ResetDinoLevelNumbers();
  void AddDinoCounter(bool iShiny, int dinoNumberFed);
  void DeleteShinies();
  void PopulateStats();
  void _OpenStats();
  void HideStatNames();

  // The shop group's counters and the egg buttons' visibility.
  void CheckEggShopNumbers();
  void DisableEggButtons();
  void EnableEggButtonsBelowHighest();
  void ResetEggBoughtValues();
  void ResetUpgBoughtValues();
  void ResetShopBoughtValues();

  // Offline earnings and the advert cooldowns carried across restarts.
  void EggShowerTimer();
  void AdCoinTimer();
  void AdInstantTimer();
  void UpdateEarningsText(float currency, Text* offlineText);
  void OfflineRewards(bool doubleAd);

  // Application hooks.
  void OnApplicationPause(bool paused);
  void OnApplicationQuit();

  GameManager* gameManager = nullptr;
  DinoManager* dino_M = nullptr;
  AchievementManager* ach_M = nullptr;
  ShopManager* shop_M = nullptr;

  bool isLoading = false;
  // Every key of the store bound to its field.
  SaveRecord record;

  // Record lists, index = dino number (egg and upgrade lists: button index).
  std::vector<int> dinoNumbers;
  std::vector<int> shinyDinoNumbers;
  std::vector<int> mergedStatNumbers;
  std::vector<int> shinyStatNumbers;
  std::vector<int> eggNumbers;
  std::vector<int> upgNumbers;
  std::vector<int> colorsSaved;
  int level99 = 0;
  int level100 = 0;
  int specialClicked = 0;
  int shinyClicked = 0;
  int specialEvolved = 0;
  bool quillopFound = false;
  bool watchedEggShower = false;

  // Lifetime totals.
  float totEarnCoins = 0;
  float totEarnCosmodons = 0;
  float totEarnDinochrons = 0;
  float dinoEarnedDNA = 0;
  float spentCoins = 0;
  float spentCosmodons = 0;
  float spentDinochrons = 0;
  float spentDNA = 0;
  float currencyExchanged = 0;

  // The time step.
  DateTime timeNow;
  std::string timeNowStr;
  std::string savedTimeStr;
  DateTime savedTime;
  // The latest wall-clock moment the game has seen, which never moves back: offline time and rests count from it.
  DateTime latestSeenTime;
  std::string latestSeenTimeStr;
  double timePassed = 0;
  int timePassedInSeconds = 0;
  // Whole coins, held as an amount: a late game earns more offline than a 32-bit count holds.
  float finalCoinsEarned = 0;
  float finalCosmodonsEarned = 0;
  float finalDinochronsEarned = 0;

  // Cooldowns: start and end moments with their texts, what was left at the restore, in seconds.
  DateTime showerStartTime, nextShowerTime;
  std::string showerStartTimeText, nextShowerTimeText;
  double timeEggShowerPassed = 0;
  int timePassedEggShowerInSeconds = 0;
  DateTime adRewardStartTime, nextAdRewardTime;
  std::string adRewardStartTimeText, nextAdRewardTimeText;
  double timeAdRewardPassed = 0;
  int timePassedAdRewardInSeconds = 0;
  DateTime upgCoinsStartTime, nextUpgCoinsTime;
  std::string upgCoinsStartTimeText, nextUpgCoinsTimeText;
  double timeUpgCoinsPassed = 0;
  int timePassedUpgCoinsInSeconds = 0;

  // The offline-earnings panel's rows.
  Text* moneyEarnedOffline = nullptr;
  Text* cosmodonsEarnedOffline = nullptr;
  Text* dinochronsEarnedOffline = nullptr;
  GameObject* cosmodonsEarned = nullptr;
  GameObject* dinochronsEarned = nullptr;

  // Parent chosen for the dinos being rebuilt.
  GameObject* dinoParent = nullptr;
  // The line that tells the player the store refuses writes.
  Text* savingProblemText = nullptr;

  // Coins, cosmodons or dinochrons earned offline wait on the panel.
  bool OfflineEarningsWaiting() const;

 private:
  // Every section of the record in order, read (the load) or written (the save), each logged as it goes.
  void MoveRecord(bool saving);
  void ApplyPlayer();
  void ResetPlayer();
  void StopCooldowns();
  void ShowOffer(GameObject* ready, Button* button, bool on);
  void ShowZoo();
  void WriteLog(const std::string& section);
  Prefs& prefs() const;
  // Frame time of this scene's last backup; a full save backs up at most once per `kBackupSeconds`.
  static constexpr double kBackupSeconds = 600;
  double lastBackupAt_ = -kBackupSeconds;
  // What the store is asked to call back later stops calling once this manager is gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  WorldRebuild world_{*this};
  OfflineEarnings offline_{*this};
  StatisticsRows stats_{*this};
  StoreWatch store_{*this};
};

}  // namespace qt
