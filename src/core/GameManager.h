#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Dinosaur.h"
#include "core/GameEvents.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace qt {

class Dino;
class DinoManager;
class SaveManager;
class ShopManager;
class AdManager;
class UIManager;
class TutorialManager;
class SettingsManager;
class Painter;
class AchievementManager;
class Text;
class Panel;
class Image;
class MergeEffect;
class Animator;
class AutoMerger;
class DevPanel;

// The hub: one per scene. It holds the other managers and the world state they share: currencies and income,
// the pool and roster of creatures, progress and pacing counters.
class GameManager : public Component {
 public:
  GameManager();
  ~GameManager() override;
  const char* ClassName() const override { return "GameManager"; }
  void Start() override;
  void Update(float dt) override;
  void Reflect(Reflector& r) override;

  // The scene's hub, found once and cached; nullptr when the scene has none.
  static GameManager* MyInstance();

  // Currencies and income.
  void ModifyCurrency(const std::string& OPERATION, const std::string& CURRENCY, float amount);
  // The balance of "COINS", "COSMODONS", "DINOCHRONS" or "DNA"; nullptr for any other name.
  float* BalanceOf(const std::string& CURRENCY);
  void AddMoneyPerSec();
  void CheckMoneyPerSec(float reduce, const std::string& reduceText);
  void UpdateCurrencies();
  void CheckCurrency(float currency, Text* currencyText);
  void UpdateCurrencyPerSec(float currency, Text* currencyText, const std::string& duration);
  void UpdateDNAEvolveCurrency();
  void UpdateSellCurrency(float sellCost, Text* sellText);
  void _CurrencyTracker();
  void RewardPercenageOfCurrency();
  void RewardInstaCoins(float money, float cosmodon, float dinochron);
  void RewardedCurrency(float goodsNumber, Text* goodsText);
  void UpdateMergeValues();
  // The special-egg label ("12/30") and clock follow the counter.
  void UpdateSpecialEggClock();
  // The automatic merger: on a fixed period a pair of Zoo eggs is lifted into the nest, where they merge once the
  // nesting animation has played (AutoMerger does the work).
  void AutomergeDino();
  void AutomergeMinAllowed(int pop);
  void _AutomergeToggle();
  // Applies the loaded automatic-merge switch.
  void LoadAutomerge();
  void PlayNestingFX();
  // The pair is let go: colliders back on, neither egg in place, no pair chosen.
  void ReleasePair();
  // A finger took `taken`, one of the eggs the merger chose: the carry ends and every other egg leaves the nest.
  void CancelAutomerge(Dino* taken);
  void CheckMergeCounters();
  void CheckClickCounters();
  // The income multiplier in force: the permanent one plus the final dino's bonus.
  float EffectiveMultiplier() const { return currencyMultiplier + finalDinoMultiplier; }

  // Pool and roster.
  void SpawnDinoPool();
  void SpawnDino(int levelFed, int numberOfTimes);
  // These three return the creature put into the world; nullptr when none was.
  Dino* MoveOutOfPool(Dino* dinoFed);
  Dino* UpdatePoolList(const std::string& activeOrInactive, Dino* dino, int dinoNumber, GameObject* envParent);
  Dino* AddWorldNow(GameObject* envParent, std::vector<Dino*>& listFed, bool shiny);
  void MoveBackIntoDinoList(Dino* dinoToGoHome);
  void SwitchLists(Dino* dinoToBeSwitched, std::vector<Dino*>& dinosOutOfPool);
  // The developer panel's dino cheat: `count` creatures of `dinoNumber` into the world from the pool.
  void CheatSpawn(int dinoNumber, int count);
  // The record of the catalogue template of a dino number (0 … 36, 99, 100); nullptr for other numbers.
  Dino* TemplateDino(int dinoNumber);
  // Whether putting a creature of the dino number into the world finds an instance: an idle one, or (without the
  // pool) the one the activation makes.
  bool HasIdle(int dinoNumber);
  // Merge effects.
  void PlayMergeFX(GameObject* transPos, bool isAuto);
  // A heart flies from where `transPos` shows to the heart counter; only while the Zoo can be touched.
  void PlayHeartFX(GameObject* transPos);

  // The developer panel, opened by tapping the four hidden buttons in the order `devSequence`; DevPanel does the
  // work.
  void _DevStep(int position);
  void Trick();
  void _Cheat();
  void _ChangeMoneyNumber(bool add);
  void _MoneyCheat(const std::string& CURRENCY);
  void _ChangeDinoNumber(bool add);
  void _DinoCheat();
  void _DinoShinyCheat();
  void _UnlockAllEggs();
  void _ResetRewardedAds();
  void _GuaranteedShiny();
  void _ClearShinyDinos();
  // The idle list of a dino number, nullptr for numbers without one.
  std::vector<Dino*>* LevelList(int dinoNumber);

  // What happens in this scene, for the features that follow it.
  GameEvents events;

  // Managers (authored references).
  DinoManager* dino_M = nullptr;
  SaveManager* save_M = nullptr;
  ShopManager* shop_M = nullptr;
  AdManager* ad_M = nullptr;
  UIManager* ui = nullptr;
  TutorialManager* tutorial_M = nullptr;
  SettingsManager* settings = nullptr;
  Painter* painter = nullptr;
  AchievementManager* ach_M = nullptr;

  // Currencies and rates.
  float money = 0;
  float DNA = 0;
  float cosmodons = 0;
  float dinochrons = 0;
  float moneyPerSec = 0;
  float cosmodonsPerMin = 0;
  float dinochronPerMin = 0;
  float currencyMultiplier = 1;
  float finalDinoMultiplier = 0;
  float maxDinoMultiplier = 8;
  int secondsToUpdateCurrency = 1;
  float extraMoneyGoodsNumber = 0;
  float extraCosmodonGoodsNumber = 0;
  float extraDinochronGoodsNumber = 0;
  int totalNumberOfMerges = 0;
  int totalDinoClicks = 0;
  int adMergeCounter = 0;
  int defaultMergesForAd = 25;
  int adClickDinoCounter = 0;
  int defaultClicksForAd = 3;

  // Labels, panels and sprites.
  Text* moneyText = nullptr;
  Text* dnaText = nullptr;
  Text* cosmodonsText = nullptr;
  Text* dinochronText = nullptr;
  Text* dnaEvolveText = nullptr;
  Text* moneyPerSecText = nullptr;
  Text* cosmodonsPerMinText = nullptr;
  Text* dinochronPerMinText = nullptr;
  Text* moneyMultiplierText = nullptr;
  Panel* canvasMultiplier = nullptr;
  Text* moneyTrackerText = nullptr;
  Text* moneyPerSecTrackerText = nullptr;
  Text* dnaTrackerText = nullptr;
  Text* cosmodonTrackerText = nullptr;
  Text* cosmodonPerMinTrackerText = nullptr;
  Text* dinochronTrackerText = nullptr;
  Text* dinochronPerMinTrackerText = nullptr;
  GameObject* cosmodonGood = nullptr;
  GameObject* dinochronGood = nullptr;
  std::string moneySprite = "icon_coin";
  std::string DNASprite = "icon_dna";
  std::string cosmodonSprite = "icon_cosmodon";
  std::string dinochronSprite = "icon_dinochron";

  // Pool and roster. Without the pool (debug switch) no instance is made at load: an activation makes the instance
  // it takes, which is filed like a pooled one when it leaves the world.
  bool noPoolDebugOnly = false;
  GameObject* poolParent = nullptr;
  GameObject* dinoExactPosition = nullptr;
  GameObject* dinoToMoveEnvironment = nullptr;
  std::vector<std::vector<Dino*>> dinos;  // dinos0 … dinos36: idle instances per level
  std::vector<Dino*> specialDino0;
  std::vector<Dino*> shinyDinos;
  std::vector<Dino*> dinosInPool;
  std::vector<Dino*> dinosOutOfPool;
  std::vector<Dino*> allDinos;
  std::vector<Dino*> allShinyDinos;

  // Progress.
  int highestDinoUnlocked = 0;
  int eggMin = 0;

  // Merge effects and the automatic merger's nest.
  GameObject* mergeFX = nullptr;
  MergeEffect* mergeAnimator = nullptr;
  GameObject* automergeFX = nullptr;
  MergeEffect* automergeAnimator = nullptr;
  GameObject* nestObject = nullptr;

  // Hearts: the template of a flying heart, the layer they fly in and the heart counter they fly to.
  Prefab heartPrefab;
  GameObject* heartParent = nullptr;
  GameObject* finalHeartPos = nullptr;

  // The developer panel: the order of the hidden buttons (a setting; not saved, nor is the progress through it), the
  // progress, and the two dials with their labels.
  std::vector<int> devSequence;
  Panel* canvasDevMode = nullptr;
  int devNumber = 0;
  int cheatDinoNumber = 0;
  Text* cheatDinoNumberText = nullptr;
  int cheatMoneyNumber = 0;
  Text* cheatMoneyNumberText = nullptr;

  // Special eggs (counters raised by merging, shown by the income code).
  Text* specialEggText = nullptr;
  float specialPercentage = 0;
  Image* specialEggClock = nullptr;
  int specialEggCounter = 0;
  int currentMergesForSpecialEgg = 30;
  int defaultMergesForSpecialEgg = 30;
  // No special egg is laid before this best dino; the fallback draw of a hatched dino stays below this number.
  float lvlRequiredForSpecialEgg = 4;
  int defaultMinDinoUnlock = 4;

  // Shiny chance of a new special egg: `currentShinyChance` in `shinyNoChance`, reset at every start.
  int defaultShinyChance = 100;
  int currentShinyChance = 100;
  int shinyNoChance = 1000;

  // Offline earnings cap.
  int defaultMaxMoneyOfflineHours = 2;
  int currentMaxMoneyOfflineHours = 2;

  // Saved with the player record; each is driven by its own feature.
  bool automerge = false;
  bool automergedToggle = false;
  // The automatic merger's switch (shown once the upgrade is owned), its image and the on and off pictures.
  GameObject* autoMergeToggler = nullptr;
  Image* autoMergeImage = nullptr;
  std::string autoOn = "ui_auto_on";
  std::string autoOff = "ui_auto_off";
  float defaultAutomergeTimer = 10;
  float currentAutomergeTimer = 10;
  // Seconds to the next cycle; not saved, so the first cycle runs on the first frame.
  float automergeCounter = 0;
  bool minMergeAllowed = false;
  std::vector<Dino*> dinosInEnvironment;
  // A pair is on its way to the nest or in it; each egg is in place once it arrived.
  bool foundDinos = false;
  Dino* dinoToMerge1 = nullptr;
  Dino* dinoToMerge2 = nullptr;
  bool dino1Arrived = false;
  bool dino2Arrived = false;
  // The two places in the nest, the grabbing hands (trigger "GRABBED") and the nest animation (flag "NESTING").
  GameObject* egg1Transform = nullptr;
  GameObject* egg2Transform = nullptr;
  Animator* dino1Grab = nullptr;
  Animator* dino2Grab = nullptr;
  Animator* nestingFX = nullptr;
  // Set by every cycle, taken by the nesting state to release its flag.
  bool automergeTest = false;
  float defaultEggSpawnTimer = 10;
  float currentEggSpawnTimer = 10;
  int defaultReverseDinoUnlock = 8;
  int currentReverseDinoUnlock = 8;
  int eggSpecialMin = 0;
  int currentDNAChance = 0;
  bool _playAds = true;
  // Shows whether adverts are on ("Ads: ON", "Ads: OFF").
  Text* adToggleText = nullptr;
  bool unlockedEggShop = false;
  bool unlockedUpgradeShop = false;
  bool unlockedCountry = false;
  bool unlockedSpace = false;
  bool unlockedDivine = false;
  bool unlockedShiny = false;
  bool unlockedCorrupted = false;
  // Advert cooldowns: resting flag, rest length and seconds left.
  bool eggShowerDisabled = false;
  int showerSpecialChance = 10;
  int showerShinyChance = 10;
  int defaultEggShowerDelay = 600;
  float currentEggShowerDelay = 0;
  bool adRewardDisabled = false;
  int defaultAdRewardDelay = 600;
  float currentAdRewardDelay = 0;
  bool upgCoinsDisabled = false;
  int defaultUpgCoinsDelay = 600;
  float currentUpgCoinsDelay = 0;

 private:
  void BuildTemplates();
  Dino* Instantiate(const DinoTemplate& t, int dinoNumber, Environment env);
  void FileNew(Dino* d);
  // One idle special (99) or shiny (100) egg.
  void SpawnPoolEgg(int dinoNumber);
  // The painter's colour for a creature entering the world: the saved choice of its level, else a random one.
  void PaintOnEntry(Dino& d);
  static Handle<GameManager> instance;
  std::unique_ptr<AutoMerger> merger_;
  std::unique_ptr<DevPanel> devPanel_;
  // Records of the catalogue templates (0 … 36), then the special and the shiny egg.
  std::vector<std::unique_ptr<Dino>> templates_;
};

}  // namespace qt
