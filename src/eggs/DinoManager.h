#pragma once
#include <string>
#include <vector>

#include "core/Dinosaur.h"
#include "eggs/DinoIndexBook.h"
#include "eggs/Stat.h"
#include "platform/random/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Scene.h"
#include "platform/time/Routine.h"

namespace qt {

class GameManager;
class Text;
class Image;
class GameObject;
class Collider2D;
class Dino;
class Button;
class DinoIndex;
class ShareButton;
class ScrollGrid;

// Eggs, environments and the census; it also holds the authored catalogue.
class DinoManager : public Component {
 public:
  DinoManager() { wantsUpdate = true; }
  const char* ClassName() const override { return "DinoManager"; }
  void Start() override;
  void Update(float dt) override;
  void Reflect(Reflector& r) override;

  // Eggs: one ordinary egg into the Zoo when it has room; one egg of the egg shower.
  void SpawnEgg();
  void SpawnRandomEgg();
  // The egg shower: for `eggShowerDuration` seconds one extra egg a second, each maybe special or shiny. Its advert
  // starts it; another start while it runs is only logged.
  void StartEggShower();
  // Ends a running shower at once, its falling eggs with it (the game was erased).
  void StopEggShower();
  // A timed advert reward begins to rest: "FASTEGGS" (the egg shower), "GOODS" or "INSTA" (the instant coins).
  void StartAdvertRest(const std::string& allCAPS);
  // A random point of `bounds`, kept 0.05 inside every edge; x is drawn first.
  Vec2 RandomPointInBounds(const Collider2D* bounds) const;
  // The census: one environment by name ("ZOO" … "DIVINE"), or all five and then the roster recount.
  void DinoCensus(const std::string& ENVIRONMENT);
  void GetAllPopulation();
  // The environment's container, nullptr for None.
  GameObject* EnvironmentRoot(Environment e) const;
  // The environment's count of the last census; 0 for None.
  int Population(Environment e) const;
  // The creature's object layer of its environment ("Dinos Zoo"); unchanged for None.
  void ChangeToLayer(Dino* dinoFed);
  // Special eggs: laid every `currentMergesForSpecialEgg` egg merges (a shiny egg by chance); a tap opens one
  // into a dino held back below the best, which the player takes or evolves one level with DNA or an advert.
  void SpawnEggSpecial();
  void RandomSpecial();
  // The dino an opened special egg hatches into, for a first draw `drawn` (draws inside for tests 2 and 4).
  static int HeldBackDino(int drawn, int min, int reverse, int defaultMin);
  void EvolveSpecialEggDNA();
  void _EvolveDNA();
  void _PushSpecialEgg(bool upgraded);
  // The eight letters of the reveal's banner: "OpenEgg!", "NextEvo!" or "RareEvo!".
  void ChangeSpecialEggText(bool evolved, bool shiny, Color color);
  // Shinies: a tapped shiny egg opens in place into a shiny of a number below the best.
  void RandomShiny();
  void AddShinyStat(int currentDino);
  void OpenedFirstShiny();
  void _CheckFirstShiny();
  // Makes a creature the shiny of dino number n (rates, currency, sprite, environment and layers), or an unopened
  // shiny egg again that earns nothing.
  void TurnShiny(Dino* dino, int n);
  void TurnShinyEgg(Dino* dino);
  // The catalogue name of dino number n; empty for a number without a row.
  std::string NameOf(int n) const;
  // Entry n of the painter's shiny sprites; the plain sprite when the painter has none.
  std::string ShinySpriteOf(int n) const;
  // Environments: the bar shows those the best dino has opened; one environment is on screen at a time.
  void UnlockNewEnvironment(int highest);
  // Hides every environment button and highlight; with `zoo`, shows the Zoo's again.
  void ResetEnvironmentUI(bool zoo);
  // Shows the buttons up to the named environment and its highlight.
  void NewEnvironmentUI(const std::string& envCAPS);
  // Puts an environment on screen ("ZOO" … "DIVINE", "CURRENT").
  void _EnterEnvironment(const std::string& ENVIRONMENT);
  // Hides Country to Divine with their backgrounds and markers; the Zoo always stays.
  void ResetEnvs();
  void EnableEnvs();
  void EnableZooInteraction();
  void DisableZooInteraction();
  // Brings an environment's ambient animations in, or parks them off screen.
  void MoveCountryAnimations(bool finalPosition);
  void MovePlanetAnimations(bool finalPosition);
  // 0 Zoo … 4 Divine: the environment a dino number belongs to, by the unlock thresholds.
  int EnvironmentIndex(int dinoNumber) const;

  // The final dino: first owning the last ordinary Divine level brings it in; every later pair of that level
  // raises its level, and every ten levels add one to the income multiplier.
  void UnlockFinalDino();
  void SpecialMerge();
  void AddToFinalDino();
  void CheckFinalLevel();
  void LoadFinalShopEggs();
  // The number of the final dino: the last catalogue row.
  int FinalDinoNumber() const { return static_cast<int>(dinoMaster.size()) - 1; }

  GameManager* gameManager = nullptr;

  // Authored catalogue and companion fields.
  std::vector<Dinosaur> dinoMaster;
  int shinyDinoMultiplier = 3;
  int dinoMaxNumber = 22;
  std::string shinyEggFaceSprite = "face_egg_shiny";

  // Environments.
  GameObject* envZoo = nullptr;
  GameObject* envCountry = nullptr;
  GameObject* envPlanet = nullptr;
  GameObject* envSpace = nullptr;
  GameObject* envDivine = nullptr;
  GameObject* currentEnvironment = nullptr;
  GameObject* bgZoo = nullptr;
  GameObject* bgCountry = nullptr;
  GameObject* bgPlanet = nullptr;
  GameObject* bgSpace = nullptr;
  GameObject* bgDivine = nullptr;
  GameObject* currentBG = nullptr;
  GameObject* currentIndicator = nullptr;
  GameObject* animsCountry = nullptr;
  GameObject* animsPlanet = nullptr;
  GameObject* hideAnimsEnv = nullptr;
  // The environment bar, index 0 Zoo … 4 Divine: buttons, the newest one's highlight, the on-screen marker.
  std::vector<Button*> environmentButton;
  std::vector<Image*> environmentPicker;
  std::vector<GameObject*> environmentIndicator;
  // First dino number of the Country, Planet, Space and Divine lines.
  int countryUnlockAt = 6;
  int planetUnlockAt = 17;
  int spaceUnlockAt = 25;
  int divineUnlockAt = 32;
  bool zooEnabled = false;
  bool finalDino = false;
  // The hidden "Corruption" achievement's feat.
  bool corruptedDino = false;
  // An egg shower is running, how long one lasts, and the seconds to its next egg.
  bool eggShower = false;
  float eggShowerDuration = 60;
  float eggShowerTimer = 0;
  // The eggs falling over the pen while a shower runs.
  GameObject* eggShowerFX = nullptr;

  // Templates of the special and the shiny egg.
  DinoTemplate specialDinoPrefab;
  DinoTemplate shinyDinoPrefab;
  // The final dino's level and its label.
  int finalDinoLevel = 0;
  Text* finalDinoLevelText = nullptr;
  // The egg being opened by a tap.
  Dino* specialEggClicked = nullptr;
  // The open special egg: its evolution price and label, the shiny chance per environment (0 Zoo … 4 Divine, in
  // percent) and its label, whether its shiny roll won, and the banner letters of the reveal.
  int evolveCostDNA = 5;
  Text* evolveCostText = nullptr;
  std::vector<int> shinyEggChangeDNA{0, 0, 0, 0, 0};
  Text* shinyChangeText = nullptr;
  bool addShinyEgg = false;
  std::vector<Text*> textToChange;

  // The egg area: eggs are laid and dinos walk inside its bounds.
  Collider2D* eggBounds = nullptr;
  // Population census of the five environments.
  int popZoo = 0;
  int popCountry = 0;
  int popPlanet = 0;
  int popSpace = 0;
  int popDivine = 0;

  // Egg clock: its image empties over one egg period; the pen-full marker shows while the Zoo is at its limit.
  Image* eggClock = nullptr;
  Image* eggFull = nullptr;
  bool startEggTimer = true;

  // The VezeVaz: an entry per catalogue number in its environment's section and one in the shiny section, each
  // section counting what has been discovered out of its total; and the statistics page's rows.
  // Builds every entry once (while the save's dinos are loaded), then refreshes them.
  void SetUpDinoIndexes();
  // Names or hides every entry, counts each section and shows the section buttons that have something to show.
  void UpdateIndexEntries();
  // The statistics rows, built once at creation.
  void InstantiateStats();
  // One statistics row under `parent`, named `statString`.
  Stat* MakeSingleStat(GameObject* parent, const std::string& statString, Statistic statType);
  // The page buttons of the index and statistics lists (negative: back).
  void _PageRows(ScrollGrid* rows, int pages);

  std::vector<DinoIndex*> allDinoIndexes;
  std::vector<DinoIndex*> allShinyIndexes;
  GameObject* dexZooParent = nullptr;
  GameObject* dexCountryParent = nullptr;
  GameObject* dexPlanetParent = nullptr;
  GameObject* dexSpaceParent = nullptr;
  GameObject* dexDivineParent = nullptr;
  GameObject* dexShinyParent = nullptr;
  int dexZooEntries = 0;
  int dexCountryEntries = 0;
  int dexPlanetEntries = 0;
  int dexSpaceEntries = 0;
  int dexDivineEntries = 0;
  int dexShinyEntries = 0;
  int dexZooUnlockedEntries = 0;
  int dexCountryUnlockedEntries = 0;
  int dexPlanetUnlockedEntries = 0;
  int dexSpaceUnlockedEntries = 0;
  int dexDivineUnlockedEntries = 0;
  int dexShinyUnlockedEntries = 0;
  // Every dino entry of the five environments is discovered (the shiny section aside).
  bool dexCompleted = false;
  Text* dexZooEntriesText = nullptr;
  Text* dexCountryEntriesText = nullptr;
  Text* dexPlanetEntriesText = nullptr;
  Text* dexSpaceEntriesText = nullptr;
  Text* dexDivineEntriesText = nullptr;
  Text* dexShinyEntriesText = nullptr;
  std::vector<Stat*> allDinoBoughtStats;
  std::vector<Stat*> allDinoMergedStats;
  std::vector<Stat*> allDinoShinyStats;
  Stat* specialEggClickedStats = nullptr;
  Stat* specialEggEvolvedStats = nullptr;
  Stat* specialShinyClicked = nullptr;
  Stat* specialShinySold = nullptr;
  Stat* specialDinoClicked = nullptr;
  // The currency rows; the income tick writes the three earned ones.
  Stat* coinsEarnedStats = nullptr;
  Stat* coinsSpentStats = nullptr;
  Stat* cosmodonsEarnedStats = nullptr;
  Stat* cosmodonsSpentStats = nullptr;
  Stat* dinochronsEarnedStats = nullptr;
  Stat* dinochronsSpentStats = nullptr;
  Stat* dnaEarnedStats = nullptr;
  Stat* dnaSpentStats = nullptr;
  GameObject* statBoughtParent = nullptr;
  GameObject* statMergedParent = nullptr;
  GameObject* statShinyParent = nullptr;
  GameObject* statSpecialEggParent = nullptr;
  GameObject* statDinoCoinParent = nullptr;
  GameObject* statCosmodonsParent = nullptr;
  GameObject* statDinochronsParent = nullptr;
  GameObject* statDNAParent = nullptr;
  // Shown once every dino has been discovered: it shares the completed VezeVaz.
  ShareButton* dexShare = nullptr;
  // "page / pages" under the lists that page.
  Text* dexShinyPageText = nullptr;
  Text* statBoughtPageText = nullptr;
  Text* statMergedPageText = nullptr;
  Text* statShinyPageText = nullptr;
  // The entry and row templates, from the layout.
  Prefab dinoIndexTemplate;
  Prefab statTemplate;

 private:
  void ReflectIndex(Reflector& r);
  DinoIndexBook book_{*this};
  void EggClock(float dt);
  Routine EggShower();
  void EndEggShower();
  // The rests of the three timed advert rewards, then the shower's own clock.
  void AdvertRests(float dt);
  void ShowerClock(float dt);
  // Shows the current environment, its background and marker, with its animation group.
  void ShowCurrent();
  // The currency bar and Zoo dragging of environment k on screen.
  void EnterScreen(int k);
  void SetZooInteraction(bool on, const char* logLine);
  // A special egg is being opened.
  bool SpecialEggOpen() const;
  // The evolved dino of the open egg (or its shiny egg) has an idle instance to come out of the pool.
  bool CanEvolve() const;
  // Puts a dino of number n out of the pool at the open egg's place.
  Dino* HatchAtEgg(int n);
  float indicatorEggSpawnTimer = 1;
  // The dino number drawn for the open special egg.
  int dinoToSpawn = 0;
};

}  // namespace qt
