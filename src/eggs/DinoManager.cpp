/*
 * Runs the laying of eggs, the egg shower, the opening of special eggs, the environment screens
 * and the final dino, drawing creatures from GameManager's pool. Update advances the egg clock,
 * the advert rests and the shower in turn. RandomSpecial draws what an opened egg holds and prices
 * its evolution; _EvolveDNA or _PushSpecialEgg then hatches it, and specialEggClicked marks the
 * egg in between. The population fields are a stored census of the environment containers, so code
 * that adds or removes creatures has to call GetAllPopulation before they are right again.
 */
#include "eggs/DinoManager.h"

#include <algorithm>
#include <cmath>

#include "core/Dino.h"
#include "core/DinoPrefab.h"
#include "core/Drag.h"
#include "core/GameManager.h"
#include "core/Merge.h"
#include "eggs/DinoIndex.h"
#include "eggs/UIManager.h"
#include "extras/Painter.h"
#include "extras/ShareButton.h"
#include "extras/TutorialManager.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/app/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Ui.h"
#include "rewards/AdManager.h"
#include "shops/ScrollGrid.h"
#include "shops/ShopManager.h"

namespace qt {

namespace {

// Eggs and walkers keep this far from the edges of the egg area.
constexpr float kEdge = 0.05f;

// Shower eggs are drawn by percent: 1 … 100 against a chance in percent.
constexpr int kPercentDraws = 101;

// Frame times subtracted in single precision fall a little short of a whole second after sixty frames: a clock
// this close to zero has run out, so a minute's shower lays its sixty eggs.
constexpr float kRunOut = 1e-4f;

// An environment's container, background and census count.
struct EnvironmentFields {
  GameObject* DinoManager::*root;
  GameObject* DinoManager::*background;
  int DinoManager::*population;
};

// In area order.
constexpr EnvironmentFields kEnvironmentFields[kEnvironmentCount] = {
    {&DinoManager::envZoo, &DinoManager::bgZoo, &DinoManager::popZoo},
    {&DinoManager::envCountry, &DinoManager::bgCountry, &DinoManager::popCountry},
    {&DinoManager::envPlanet, &DinoManager::bgPlanet, &DinoManager::popPlanet},
    {&DinoManager::envSpace, &DinoManager::bgSpace, &DinoManager::popSpace},
    {&DinoManager::envDivine, &DinoManager::bgDivine, &DinoManager::popDivine}};

// The fields of an environment; nullptr for None.
const EnvironmentFields* FieldsOf(Environment e) {
  const int area = AreaOf(e);
  return area >= 0 && area < kEnvironmentCount ? &kEnvironmentFields[area] : nullptr;
}

// The census counts the creatures an environment container holds, idle or not; its scenery is not counted.
int CreaturesIn(const GameObject* root) {
  if (!root) return 0;
  int n = 0;
  for (const GameObject* ch : root->Children())
    if (ch->GetComponent<Dino>()) ++n;
  return n;
}

void ShowObject(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

void Show(Image* image, bool on) {
  if (image) image->gameObject->SetActive(on);
}

// The egg area is wired by its object's path; its collider gives the bounds.
void ReflectBounds(Reflector& r, Collider2D*& bounds) {
  // The reflector binds an object rather than a collider, so the collider is turned into its
  // object and whatever object comes back is asked for its collider. An object without one leaves
  // the bounds null.
  GameObject* o = bounds ? bounds->gameObject : nullptr;
  r.Ref("eggBounds", o);
  bounds = o ? o->GetComponent<Collider2D>() : nullptr;
}

}  // namespace

void DinoManager::Start() {
  // This is the share of the wait that is left, not seconds: 1 means a whole wait lies ahead of
  // the first egg.
  indicatorEggSpawnTimer = 1;
  currentEnvironment = envZoo;
  currentBG = bgZoo;
  currentIndicator = environmentIndicator.empty() ? nullptr : environmentIndicator.front();
}

void DinoManager::Update(float dt) {
  EggClock(dt);
  AdvertRests(dt);
  ShowerClock(dt);
}

// Counts down the share of the wait left while the pen has room. With a wait of 10 s and frames of
// 0.05 s, a frame takes off 0.005 and an egg falls due after about 200 frames. Because a share is
// kept, a change of currentEggSpawnTimer alters the speed from the next frame on without a jump of
// the clock.
void DinoManager::EggClock(float dt) {
  if (popZoo < dinoMaxNumber) {
    Show(eggFull, false);
    // A stopped timer means the pen was full, so the wait starts over once there is room.
    if (!startEggTimer) indicatorEggSpawnTimer = 1;
    startEggTimer = true;
  } else {
    startEggTimer = false;
    indicatorEggSpawnTimer = 0;
    if (eggClock) eggClock->fillAmount = 0;
    Show(eggFull, true);
    return;
  }
  indicatorEggSpawnTimer -= dt / gameManager->currentEggSpawnTimer;
  if (eggClock) eggClock->fillAmount = indicatorEggSpawnTimer;
  if (indicatorEggSpawnTimer > 0) return;
  // The clock restarts at a whole wait and drops any overshoot, so one long frame lays a single
  // egg.
  indicatorEggSpawnTimer = 1;
  if (eggClock) eggClock->fillAmount = 1;
  SpawnEgg();
}

void DinoManager::SpawnEgg() {
  // popZoo may be out of date since the last census, so the pen is recounted before its limit is
  // checked.
  GetAllPopulation();
  if (popZoo >= dinoMaxNumber) {
    startEggTimer = false;
    engine().log.Write("DINO MANAGER: Too many eggs");
    return;
  }
  GameManager& gm = *gameManager;
  engine().log.Write(gm.noPoolDebugOnly ? "DINO MANAGER: Spawning Egg" : "DINO MANAGER: Getting Egg from Pool");
  Dino* egg = gm.MoveOutOfPool(gm.TemplateDino(0));
  // Counts the new egg in, before the income is worked out again.
  GetAllPopulation();
  gm.CheckMoneyPerSec(0, "");
  // The pool may have had nothing to give; the event is published only for an egg that exists.
  if (egg) gm.events.Publish(EggLaid{egg});
}

// Lays one egg of the shower. From dino 4 on it can be a special one, and from dino 16 on a shiny
// one. With showerSpecialChance at 20 and showerShinyChance at 10, about 2 in 100 are shiny, 18 go
// through SpawnEggSpecial and the rest are ordinary. SpawnEggSpecial makes a shiny roll of its
// own.
void DinoManager::SpawnRandomEgg() {
  GameManager& gm = *gameManager;
  Random& rng = engine().random;
  if (gm.highestDinoUnlocked >= 4 && rng.Range(1, kPercentDraws) <= gm.showerSpecialChance) {
    if (rng.Range(1, kPercentDraws) <= gm.showerShinyChance && gm.highestDinoUnlocked >= 16) {
      Dino* shiny = gm.UpdatePoolList("ACTIVE", nullptr, kShinyEggNumber, envZoo);
      engine().log.Write("SPECIAL EGG: We have spawned a shiny");
      if (shiny) gm.events.Publish(EggLaid{shiny});
    } else {
      SpawnEggSpecial();
    }
    return;
  }
  SpawnEgg();
}

// --- The egg shower and the rests of the timed advert rewards
// -----------------------------------------------------------

namespace {

// One timed advert reward's rest: its flag, length and time left, its controls, and the moments kept for restarts.
struct AdvertRest {
  // The exact, case-sensitive name by which StartAdvertRest finds the row.
  const char* reward;
  bool GameManager::*resting;
  int GameManager::*length;
  // Seconds left, counted down by AdvertRests.
  float GameManager::*left;
  Image* AdManager::*clock;
  Button* AdManager::*button;
  GameObject* AdManager::*ready;  // nullptr: the reward has no ready marker
  DateTime SaveManager::*start;
  std::string SaveManager::*startText;
  DateTime SaveManager::*next;
  std::string SaveManager::*nextText;
  // Record keys of the rest's end and of its flag, written as a pair.
  const char* nextKey;
  const char* restingKey;
};

// In the order the frame duty runs them.
const AdvertRest kAdvertRests[] = {
    {"FASTEGGS", &GameManager::eggShowerDisabled, &GameManager::defaultEggShowerDelay,
     &GameManager::currentEggShowerDelay, &AdManager::eggShowerClock, &AdManager::buttonEggShower,
     &AdManager::readyEggShower, &SaveManager::showerStartTime, &SaveManager::showerStartTimeText,
     &SaveManager::nextShowerTime, &SaveManager::nextShowerTimeText, "nextShowerTimeText", "eggShowerDisabled"},
    {"GOODS", &GameManager::adRewardDisabled, &GameManager::defaultAdRewardDelay, &GameManager::currentAdRewardDelay,
     &AdManager::adRewardClock, &AdManager::buttonAdReward, &AdManager::readyAdReward, &SaveManager::adRewardStartTime,
     &SaveManager::adRewardStartTimeText, &SaveManager::nextAdRewardTime, &SaveManager::nextAdRewardTimeText,
     "nextAdRewardTimeText", "adRewardDisabled"},
    {"INSTA", &GameManager::upgCoinsDisabled, &GameManager::defaultUpgCoinsDelay, &GameManager::currentUpgCoinsDelay,
     &AdManager::upgCoinsClock, &AdManager::buttonUpgCoins, nullptr, &SaveManager::upgCoinsStartTime,
     &SaveManager::upgCoinsStartTimeText, &SaveManager::nextUpgCoinsTime, &SaveManager::nextUpgCoinsTimeText,
     "nextUpgCoinsTimeText", "upgCoinsDisabled"}};

// Does nothing without an AdManager, so a rest can start and run out while there is none.
void ShowOffer(AdManager* ads, const AdvertRest& r, bool ready) {
  if (!ads) return;
  if (Button* b = ads->*r.button) b->interactable = ready;
  if (r.ready)
    if (GameObject* marker = ads->*r.ready) marker->SetActive(ready);
}

}  // namespace

void DinoManager::StartEggShower() { engine().scheduler.StartRoutine(this, EggShower()); }

// Runs as a routine for eggShowerDuration seconds and only sets the state; the eggs themselves are
// laid by ShowerClock, which looks at the eggShower flag in each frame. A second start during a
// shower ends at once and leaves the running one alone.
Routine DinoManager::EggShower() {
  if (eggShower) {
    engine().log.Write("AD REWARD: Egg shower already in progress, try again another time!");
    co_return;
  }
  eggShowerTimer = 1;
  eggShower = true;
  gameManager->save_M->watchedEggShower = true;
  // The rest begins with the shower, not after it, so its time already runs while eggs fall.
  StartAdvertRest("FASTEGGS");
  if (eggShowerFX) eggShowerFX->SetActive(true);
  co_await wait(eggShowerDuration);
  EndEggShower();
  gameManager->save_M->PrefsSetPlayer();
  co_await nextFrame();
}

// Stopping the routine means that the lines after its wait never run, so the shower's state has to
// be cleared here. The player record that a shower writes at its natural end is not written in
// this case.
void DinoManager::StopEggShower() {
  engine().scheduler.StopRoutines(this);
  EndEggShower();
}

void DinoManager::EndEggShower() {
  eggShower = false;
  eggShowerTimer = 0;
  if (eggShowerFX) eggShowerFX->SetActive(false);
}

// Starts the rest of one advert reward: it sets the flag, works out the end as now plus the length
// in seconds, and takes the offer away. A length of 300 started at 12:00:00 ends at 12:05:00. An
// unknown name is logged and changes nothing.
void DinoManager::StartAdvertRest(const std::string& allCAPS) {
  const AdvertRest* r = nullptr;
  for (const AdvertRest& each : kAdvertRests)
    if (allCAPS == each.reward) r = &each;
  if (!r) {
    engine().log.Write("DINO MANAGER: No advert reward \"" + allCAPS + "\" rests");
    return;
  }
  GameManager& g = *gameManager;
  SaveManager& s = *g.save_M;
  const Locale& l = engine().locale;
  // The fields are filled before the record is written below, because Write is given only a key
  // and not a value.
  g.*r->resting = true;
  s.*r->start = engine().clock->Now();
  s.*r->startText = l.FormatDateTime(s.*r->start);
  s.*r->next = (s.*r->start).AddSeconds(g.*r->length);
  s.*r->nextText = l.FormatDateTime(s.*r->next);
  g.*r->left = static_cast<float>(g.*r->length);
  {
    // The end and the flag together, so a crash neither loses the rest nor leaves it without its end.
    PrefsGroup one(*engine().prefs);
    s.record.Write(r->nextKey);
    s.record.Write(r->restingKey);
  }
  ShowOffer(AdManager::MyInstance(), *r, false);
}

// Counts down the rests that are running and gives an offer back when its time is up. The clock
// image shows the share left: 75 of 300 seconds fills it to 0.25.
void DinoManager::AdvertRests(float dt) {
  GameManager& g = *gameManager;
  AdManager* ads = AdManager::MyInstance();
  for (const AdvertRest& r : kAdvertRests) {
    if (!(g.*r.resting)) continue;
    const float length = static_cast<float>(g.*r.length);
    float& left = g.*r.left;
    // A time left no rest can have (the store's, or a clock set back): not a number has ended, and more than a
    // whole rest is one whole rest.
    if (std::isnan(left)) left = 0;
    // With a length of 300, a stored 1000 is cut to 300 before the frame time comes off, so no
    // rest outlasts its own length.
    left = std::min(left, length) - dt;
    Image* clock = ads ? ads->*r.clock : nullptr;
    // A rest of length 0 would divide by zero, so its clock is simply empty.
    if (clock) clock->fillAmount = length > 0 ? left / length : 0;
    if (left > 0) continue;
    ShowOffer(ads, r, true);
    // The last frame usually overshoots below zero; time and clock are set to exactly 0 before the
    // flag drops and this row is skipped from then on.
    left = 0;
    if (clock) clock->fillAmount = 0;
    g.*r.resting = false;
  }
}

// Lays one egg per second of a running shower. The timer is set to 1 when the shower starts, so
// the first egg comes after a second and not at once.
void DinoManager::ShowerClock(float dt) {
  if (!eggShower) return;
  eggShowerTimer -= dt;
  if (eggShowerTimer > kRunOut) return;
  eggShowerTimer = 1;
  SpawnRandomEgg();
}

// Draws a point at least kEdge inside the bounds: with x = -2 and a width of 4, x lies between
// -1.95 and 1.95. Without bounds the result is the default point. The x is drawn before the y, and
// swapping them would change which points a given random sequence yields.
Vec2 DinoManager::RandomPointInBounds(const Collider2D* bounds) const {
  if (!bounds) return {};
  const Rect b = bounds->Bounds();
  Random& rng = engine().random;
  const float x = rng.Range(b.x + kEdge, b.x + b.w - kEdge);
  const float y = rng.Range(b.y + kEdge, b.y + b.h - kEdge);
  return {x, y};
}

// Recounts a single environment. A name that stands for no environment changes nothing.
void DinoManager::DinoCensus(const std::string& ENVIRONMENT) {
  if (const EnvironmentFields* f = FieldsOf(EnvironmentFromName(ENVIRONMENT)))
    this->*f->population = CreaturesIn(this->*f->root);
}

// Takes the census of the environments first, then lets the save manager check the dino numbers,
// so that check sees fresh counts.
void DinoManager::GetAllPopulation() {
  for (Environment e : kEnvironments) DinoCensus(EnvironmentName(e));
  gameManager->save_M->CheckDinoNumbers();
}

// Returns the last census and does not count again; None gives 0.
int DinoManager::Population(Environment e) const {
  const EnvironmentFields* f = FieldsOf(e);
  return f ? this->*f->population : 0;
}

GameObject* DinoManager::EnvironmentRoot(Environment e) const {
  const EnvironmentFields* f = FieldsOf(e);
  return f ? this->*f->root : nullptr;
}

void DinoManager::ChangeToLayer(Dino* dinoFed) {
  if (dinoFed && dinoFed->dinoEnvironment != Environment::None)
    dinoFed->gameObject->layer = EnvironmentLayer(dinoFed->dinoEnvironment);
}

// --- Special eggs and shinies ----------------------------------------------------------------------------------------

namespace {

// DNA price of evolving an opened special egg, by the environment of its drawn dino (area order).
constexpr int kEvolvePriceDNA[kEnvironmentCount] = {5, 10, 15, 25, 50};

// The banner letters: "OpenEgg!" for an opened egg, "NextEvo!" after an evolution, "RareEvo!" for a shiny one.
constexpr const char* kOpenEgg = "OpenEgg!";
constexpr const char* kNextEvo = "NextEvo!";
constexpr const char* kRareEvo = "RareEvo!";
constexpr Color kWhite{1, 1, 1, 1};

// Turns a dino number into its catalogue row, or nullptr when it is out of range, so callers can
// pass the number after the last one.
const Dinosaur* RowOf(const std::vector<Dinosaur>& master, int n) {
  return n >= 0 && n < static_cast<int>(master.size()) ? &master[static_cast<size_t>(n)] : nullptr;
}

// The stars have renderers of their own, so they need the layer as well or they would be sorted
// apart from the body.
void SetSortingLayers(Dino& d, Environment e) {
  const char* layer = EnvironmentLayer(e);
  if (auto* s = d.gameObject->GetComponent<SpriteRenderer>()) s->sortingLayer = layer;
  for (SpriteRenderer* star : d.shinyStars)
    if (star) star->sortingLayer = layer;
}

void SetSprite(Dino& d, const std::string& sprite) {
  if (auto* s = d.gameObject->GetComponent<SpriteRenderer>()) s->sprite = sprite;
}

}  // namespace

// Lays a special or shiny egg, provided the player has reached lvlRequiredForSpecialEgg. With room
// in the pen the egg is simply added; in a full pen it takes the place of an ordinary egg, and if
// there is none, nothing is laid.
void DinoManager::SpawnEggSpecial() {
  GameManager& gm = *gameManager;
  Log& log = engine().log;
  if (gm.lvlRequiredForSpecialEgg > static_cast<float>(gm.highestDinoUnlocked)) {
    log.Write("DINO MANAGER: Add something here since we cant spawn special eggs");
    return;
  }
  Dino* egg = nullptr;
  log.Write("DINO MANAGER: Getting Egg from Pool");
  // With shinyNoChance at 1000 and currentShinyChance at 5, about 5 in 1000 of these eggs are
  // shiny.
  const bool shiny = engine().random.Range(0, gm.shinyNoChance) < gm.currentShinyChance;
  const int number = shiny ? kShinyEggNumber : kSpecialEggNumber;
  if (popZoo < dinoMaxNumber) {
    egg = gm.UpdatePoolList("ACTIVE", nullptr, number, envZoo);
    log.Write(shiny ? "DINO MANAGER: Added a shiny special egg" : "DINO MANAGER: Added a special egg");
  } else {
    // A full pen trades its first ordinary egg for the special one.
    auto& roster = gm.dinosInPool;
    // Number 0 is the ordinary egg, the same one that SpawnEgg lays.
    const auto ordinary = std::find_if(roster.begin(), roster.end(), [](const Dino* d) { return d->dinoNumber == 0; });
    if (ordinary != roster.end()) {
      Dino* replaced = *ordinary;
      // The old egg leaves before the new one is activated, which keeps the pen at its limit.
      // `ordinary` is still used for the erase after this call, so MoveBackIntoDinoList must not
      // change dinosInPool itself.
      gm.MoveBackIntoDinoList(replaced);
      roster.erase(ordinary);
      egg = gm.UpdatePoolList("ACTIVE", nullptr, number, envZoo);
      log.Write(shiny ? "DINO MANAGER: Replaced a normal egg with a shiny egg"
                      : "DINO MANAGER: Replaced a normal egg with a special egg");
    }
  }
  // The laid egg and the counter that laid it are kept together, so a restart never lays it twice.
  gm.save_M->AsOneWrite([&] {
    GetAllPopulation();
    gm.save_M->PrefsSetPlayer();
  });
  gm.CheckMoneyPerSec(0, "");
  if (egg) gm.events.Publish(EggLaid{egg});
}

// Moves a drawn dino `a` down by `rev` without letting it fall under `min`. With min 3, rev 4 and
// defaultMin 5, a draw of 10 gives 6, while 5 would give 1 and is drawn again as 3 or 4. Once min
// has risen above defaultMin, say to 8, a draw of 10 would give 6 and is drawn again from 8 or 9,
// a draw of 8 stays 8, and a draw below 8 is drawn again from itself up to 7.
int DinoManager::HeldBackDino(int a, int min, int rev, int defaultMin) {
  Random& rng = engine().random;
  Log& log = engine().log;
  if (min <= defaultMin) return a - rev >= min ? a - rev : rng.Range(min, defaultMin);
  if (a - rev >= min) {
    log.Write("Test 1");
    return a - rev;
  }
  if (a > min) {
    log.Write("Test 2");
    return rng.Range(min, a);
  }
  if (a == min) {
    log.Write("Test 3");
    return min;
  }
  log.Write("Test 4");
  return rng.Range(a, min);
}

// Decides what the open special egg holds. The dino is drawn first and then held back, and only
// after that is the evolution priced, because the price and the shiny chance depend on the final
// dinoToSpawn.
void DinoManager::RandomSpecial() {
  GameManager& gm = *gameManager;
  if (!SpecialEggOpen()) {
    engine().log.Write("SPECIAL EGG: There is no special egg to open");
    return;
  }
  const int min = gm.eggSpecialMin;
  // The upper end is not drawn, so with a best dino of 10 the draw gives 9 at most.
  dinoToSpawn = engine().random.Range(min, gm.highestDinoUnlocked);
  dinoToSpawn = HeldBackDino(dinoToSpawn, min, gm.currentReverseDinoUnlock, gm.defaultMinDinoUnlock);
  ChangeSpecialEggText(false, false, kWhite);
  EvolveSpecialEggDNA();
  gm.ui->ShowHatchedDino(gm.highestDinoUnlocked, dinoToSpawn);
}

// Prices the evolution by the area of the drawn dino: one from area 2 costs 15 DNA and the label
// reads "x15". A dino without a row or an environment keeps the previous price and makes no shiny
// roll.
void DinoManager::EvolveSpecialEggDNA() {
  const Dinosaur* row = RowOf(dinoMaster, dinoToSpawn);
  const int area = row ? AreaOf(row->env) : -1;
  if (area >= 0) {
    evolveCostDNA = kEvolvePriceDNA[area];
    const int chance =
        area < static_cast<int>(shinyEggChangeDNA.size()) ? shinyEggChangeDNA[static_cast<size_t>(area)] : 0;
    if (shinyChangeText) shinyChangeText->text = std::to_string(chance) + "%";
    // The roll is made now and only shown by an evolution. A won roll stays set until it is shown or the egg is
    // taken as it is; so does the developer panel's promise of a shiny for the next evolution.
    if (engine().random.Range(1, kPercentDraws) <= chance) addShinyEgg = true;
  }
  if (evolveCostText) evolveCostText->text = "x" + std::to_string(evolveCostDNA);
}

// True for the plain special egg only; an open shiny egg also sits in specialEggClicked but is
// handled by RandomShiny.
bool DinoManager::SpecialEggOpen() const {
  return specialEggClicked && specialEggClicked->dinoNumber == kSpecialEggNumber;
}

// Tells whether the next step can come out of the pool: dino 7 asks for an idle 8, and a won shiny
// roll asks for an idle shiny egg instead.
bool DinoManager::CanEvolve() const {
  const int n = addShinyEgg ? kShinyEggNumber : dinoToSpawn + 1;
  // The final dino is never hatched: it is earned by merging.
  if (n >= FinalDinoNumber() && n != kShinyEggNumber) return false;
  return gameManager->HasIdle(n);
}

// Buys the evolution of the open egg. Egg, DNA and the evolved dino are checked before anything is
// paid, so a refused evolution costs nothing.
void DinoManager::_EvolveDNA() {
  GameManager& gm = *gameManager;
  if (!SpecialEggOpen()) {
    engine().log.Write("SPECIAL EGG: There is no special egg to evolve");
    return;
  }
  if (gm.DNA < static_cast<float>(evolveCostDNA)) {
    gm.ui->_ShowCanvasOnTop(gm.ui->canvasShopNoBuy);
    return;
  }
  if (!CanEvolve()) {
    engine().log.Write("SPECIAL EGG: There is no evolution of " + NameOf(dinoToSpawn) + " to hatch");
    return;
  }
  // The DNA paid and the evolved dino are kept together: a kill between them loses neither.
  gm.save_M->AsOneWrite([&] {
    gm.ModifyCurrency("SUB", "DNA", static_cast<float>(evolveCostDNA));
    _PushSpecialEgg(true);
  });
}

// Takes dino `n` out of the pool at the place of the open egg. specialEggClicked must still be
// set, and dinoExactPosition is cleared afterwards so that later activations find their own place.
Dino* DinoManager::HatchAtEgg(int n) {
  GameManager& gm = *gameManager;
  GameObject* at = specialEggClicked->gameObject;
  // Only this activation lands on the egg: an egg laid while the reveal ran does not take its place.
  gm.dinoExactPosition = at;
  Dino* d = gm.MoveOutOfPool(gm.TemplateDino(n));
  gm.dinoExactPosition = nullptr;
  return d;
}

// Hatches the open egg and puts its shell back into the pool. A drawn 7 comes out as 7 when taken
// plainly, as 8 when evolved, or as a shiny egg when evolved with a won roll. It charges nothing
// itself; _EvolveDNA pays before calling it.
void DinoManager::_PushSpecialEgg(bool upgraded) {
  GameManager& gm = *gameManager;
  // Kept in a local, because the member is cleared before the egg goes back to the pool.
  Dino* egg = specialEggClicked;
  if (!SpecialEggOpen()) {
    engine().log.Write("SPECIAL EGG: There is no special egg open");
    return;
  }
  UIManager& ui = *gm.ui;
  // An evolution that cannot come out of the pool gives the drawn dino rather than nothing.
  if (upgraded && !CanEvolve()) upgraded = false;
  // addShinyEgg stays set in this branch: _CheckFirstShiny reads it later and clears it.
  if (addShinyEgg && upgraded) {
    ui.DisableSpecialButtons();
    ui.EnableSpecialButtons("EVOLVED SHINY");
    HatchAtEgg(kShinyEggNumber);
    ui.ShowUpgradedDino(dinoToSpawn + 1, true);
    engine().log.Write("SPECIAL EGG: We have spawned a shiny");
  } else {
    // A plain take gives the dino the reveal showed; a won shiny roll only ever paid out through an evolution.
    if (!upgraded) addShinyEgg = false;
    HatchAtEgg(upgraded ? dinoToSpawn + 1 : dinoToSpawn);
    if (upgraded) {
      ui.ShowUpgradedDino(dinoToSpawn + 1, false);
      ChangeSpecialEggText(true, false, kWhite);
      ++gm.save_M->specialEvolved;
    }
    engine().log.Write("SPECIAL EGG: We have spawned a '" + NameOf(dinoToSpawn) +
                       "' and if it was upgraded it is named '" + NameOf(dinoToSpawn + 1) + "'");
  }
  // The hatching above needs this pointer for its position. From here on SpecialEggOpen is false,
  // so another push cannot hatch the same egg twice.
  specialEggClicked = nullptr;
  // The egg leaves both the scene and the roster before the census, so it is no longer counted
  // beside its dino.
  gm.MoveBackIntoDinoList(egg);
  std::erase(gm.dinosInPool, egg);
  ui.ResetRevealPicture();
  GetAllPopulation();
  gm.CheckMoneyPerSec(0, "");
}

// Spreads the banner word over the labels, one letter each. Labels beyond the word's 8 letters
// keep their text, and `shiny` matters only together with `evolved`.
void DinoManager::ChangeSpecialEggText(bool evolved, bool shiny, Color color) {
  const char* word = !evolved ? kOpenEgg : shiny ? kRareEvo : kNextEvo;
  const size_t letters = std::char_traits<char>::length(word);
  for (size_t i = 0; i < textToChange.size() && i < letters; ++i)
    if (Text* t = textToChange[i]) {
      t->color = color;
      t->text = std::string(1, word[i]);
    }
}

// Gives an empty name for a number without a row, which lets the log lines ask for dinoToSpawn + 1
// at the end of the catalogue.
std::string DinoManager::NameOf(int n) const {
  const Dinosaur* row = RowOf(dinoMaster, n);
  return row ? row->name : std::string();
}

// Prefers the painter's shiny sprite and falls back to the dino's ordinary one when the painter or
// its entry is missing.
std::string DinoManager::ShinySpriteOf(int n) const {
  const Painter* p = gameManager->painter;
  if (p && n >= 0 && n < static_cast<int>(p->spriteShiny.size())) return p->spriteShiny[static_cast<size_t>(n)];
  const Dinosaur* row = RowOf(dinoMaster, n);
  return row ? row->prefab.sprite : std::string();
}

// Turns an existing creature into the shiny form of dino `n` in place, taking the row's values and
// multiplying its earnings. A row that makes 20 per second with a multiplier of 5 gives 100.
// Without a creature or a row, nothing changes.
void DinoManager::TurnShiny(Dino* d, int n) {
  const Dinosaur* row = RowOf(dinoMaster, n);
  if (!d || !row) return;
  const int m = shinyDinoMultiplier;
  d->dinoNumber = n;
  d->dinoName = row->name;
  d->dinoShinyFace = row->dinoShinyFace;
  d->isShiny = true;
  SetSprite(*d, ShinySpriteOf(n));
  d->dinoMoney = m * row->moneyPerSec;
  d->dinoCosmodon = row->cosmodonsPerMin * static_cast<float>(m);
  d->dinoDinochron = row->dinochronPerMin * static_cast<float>(m);
  // Exactly one currency is chosen, coins before cosmodons before dinochrons, and the creature is
  // sold for the same one. A row that makes none leaves the flags and the selling currency as they
  // were.
  if (row->money || row->cosmodons || row->dinochron) {
    d->makesMoney = row->money;
    d->makesCosmodons = !row->money && row->cosmodons;
    d->makesDinochron = !row->money && !row->cosmodons;
    d->sellerCurrency = d->makesMoney ? Sell::Coin : d->makesCosmodons ? Sell::Cosmodon : Sell::Dinochron;
  }
  d->rewardWhenClicked = row->rewardWhenClicked * static_cast<float>(m);
  d->isEgg = n == kZooEggNumber || n == kPlanetEggNumber;
  d->dinoEnvironment = row->env;
  // The new parent puts the creature into its environment's census. It does not move it, since
  // world positions do not follow a parent.
  if (GameObject* root = EnvironmentRoot(row->env)) d->gameObject->SetParent(root);
  ChangeToLayer(d);
  SetSortingLayers(*d, row->env);
  DinoPrefab::FitBody(*d->gameObject, shinyDinoPrefab, n);
}

// Makes a creature into an unopened shiny egg. The object may have lived as something else, so its
// earnings, sale values and merge state are reset here rather than taken as empty.
void DinoManager::TurnShinyEgg(Dino* d) {
  if (!d) return;
  d->dinoNumber = kShinyEggNumber;
  d->dinoName = shinyDinoPrefab.name;
  d->isShiny = d->isEgg = true;
  d->dinoShinyFace = shinyEggFaceSprite;
  SetSprite(*d, shinyDinoPrefab.sprite);
  d->dinoEnvironment = Environment::Zoo;
  ChangeToLayer(d);
  SetSortingLayers(*d, Environment::Zoo);
  d->sellerCurrency = Sell::None;
  d->sellCost = 0;
  d->dinoMoney = 0;
  d->dinoCosmodon = d->dinoDinochron = d->rewardWhenClicked = 0;
  d->beingAutomerged = d->makesMoney = d->makesCosmodons = d->makesDinochron = false;
  // A creature that was held or barred from merging before would otherwise keep that state as an
  // egg.
  if (auto* merge = d->gameObject->GetComponent<Merge>()) {
    merge->canMerge = true;
    merge->beingHeld = false;
  }
  DinoPrefab::FitBody(*d->gameObject, shinyDinoPrefab, kShinyEggNumber);
}

// Opens the shiny egg in place: the egg object itself becomes the shiny dino, so nothing is taken
// from the pool or put back. With a best dino of 10 the result is 0 to 9.
void DinoManager::RandomShiny() {
  Dino* egg = specialEggClicked;
  if (!egg || egg->dinoNumber != kShinyEggNumber) return;
  GameManager& gm = *gameManager;
  // The best dino itself never comes out of a shiny egg.
  const int n = engine().random.Range(0, gm.highestDinoUnlocked);
  egg->dinoNumber = n;
  // Recorded before UpdateIndexEntries below, which reads these counts to decide which shiny
  // entries are discovered.
  AddShinyStat(n);
  TurnShiny(egg, n);
  specialEggClicked = nullptr;
  UIManager& ui = *gm.ui;
  ui.ShowShinyDino(n);
  ui.DisableSpecialButtons();
  ui.EnableSpecialButtons("OPENED SHINY");
  UpdateIndexEntries();
  engine().log.Write("SHINY OPEN");
  gm.save_M->CheckDinoNumbers();
  gm.CheckMoneyPerSec(0, "");
}

// A number outside the saved list is ignored; otherwise the count goes up by one and the dino
// record is written at once.
void DinoManager::AddShinyStat(int n) {
  SaveManager& s = *gameManager->save_M;
  if (n < 0 || n >= static_cast<int>(s.shinyStatNumbers.size())) return;
  ++s.shinyStatNumbers[static_cast<size_t>(n)];
  s.PrefsSetDino();
}

// Does its work only once, as the flag it sets is also its guard. The flag is raised before it is
// recorded.
void DinoManager::OpenedFirstShiny() {
  GameManager& gm = *gameManager;
  if (gm.unlockedCorrupted) return;
  gm.unlockedCorrupted = true;
  ShowObject(gm.shop_M->corruptButton, true);
  gm.tutorial_M->RunTutorial(6);
  gm.save_M->record.Write("unlockedCorrupted");
}

// Settles a won shiny roll: the first one unlocks the shinies and runs their tutorial. The roll is
// cleared on every call, so it cannot carry over to the next egg.
void DinoManager::_CheckFirstShiny() {
  GameManager& gm = *gameManager;
  if (!gm.unlockedShiny && addShinyEgg) {
    gm.unlockedShiny = true;
    gm.tutorial_M->RunTutorial(5);
    gm.save_M->record.Write("shinyUnlocked");
  }
  addShinyEgg = false;
}

// --- The VezeVaz and the statistics rows -----------------------------------------------------------------------------

void DinoManager::SetUpDinoIndexes() { book_.SetUpDinoIndexes(); }

void DinoManager::UpdateIndexEntries() { book_.UpdateIndexEntries(); }

void DinoManager::InstantiateStats() { book_.InstantiateStats(); }

Stat* DinoManager::MakeSingleStat(GameObject* parent, const std::string& statString, Statistic statType) {
  return book_.MakeSingleStat(parent, statString, statType);
}

void DinoManager::_PageRows(ScrollGrid* rows, int pages) {
  if (rows) rows->_Page(pages);
}

// --- Environments and the final dino ---------------------------------------------------------------------------------

namespace {

// The entry `i` of an authored array of five, nullptr when the array is short.
template <class T>
T* Entry(const std::vector<T*>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : nullptr;
}

// Lets the environment loops pass a missing button or picker on to ShowObject, which ignores null.
GameObject* ObjectOf(Component* c) { return c ? c->gameObject : nullptr; }

// World positions do not follow a parent, so a group moves with everything under it.
void MoveGroup(GameObject* o, Vec2 delta) {
  // Children get the same shift rather than the same target, so the group keeps its shape: moved
  // by (10, 0), a child at (1, 0) lands on (11, 0).
  o->position = o->position + delta;
  for (GameObject* ch : o->Children()) MoveGroup(ch, delta);
}

// Brings a group to its environment or parks it at the hiding place. The shift is the distance
// still to go, so a repeated call moves it by zero. A group that is inactive is not parked.
void MoveAnimations(GameObject* group, const GameObject* home, const GameObject* hide, bool finalPosition) {
  if (!group) return;
  if (finalPosition) {
    if (!group->ActiveSelf()) group->SetActive(true);
    if (home) MoveGroup(group, home->position - group->position);
  } else if (group->ActiveSelf() && hide) {
    MoveGroup(group, hide->position - group->position);
  }
}

}  // namespace

// The limits must rise from country to divine, since the first one above the number wins. With
// limits of 8 and 16, dino 7 is in area 0, dinos 8 to 15 are in area 1 and 16 is in area 2.
int DinoManager::EnvironmentIndex(int dinoNumber) const {
  if (dinoNumber < countryUnlockAt) return 0;
  if (dinoNumber < planetUnlockAt) return 1;
  if (dinoNumber < spaceUnlockAt) return 2;
  if (dinoNumber < divineUnlockAt) return 3;
  return 4;
}

// Rebuilds the environment buttons for the dino `highest`, hiding them first because
// NewEnvironmentUI only switches things on. The final dino unlocks one step early: if its number
// is 40, reaching 39 is enough.
void DinoManager::UnlockNewEnvironment(int highest) {
  ResetEnvironmentUI(false);
  const char* name = EnvironmentName(EnvironmentOfArea(EnvironmentIndex(highest)));
  engine().log.Write("DINO MANAGER: Environments up to " + std::string(name) + " for dino " + std::to_string(highest) +
                     ", the highest is " + std::to_string(gameManager->highestDinoUnlocked));
  NewEnvironmentUI(name);
  if (highest >= FinalDinoNumber() - 1) UnlockFinalDino();
}

void DinoManager::ResetEnvironmentUI(bool zoo) {
  for (int i = 0; i < kEnvironmentCount; ++i) {
    ShowObject(ObjectOf(Entry(environmentButton, i)), false);
    ShowObject(ObjectOf(Entry(environmentPicker, i)), false);
  }
  if (zoo) NewEnvironmentUI("ZOO");
}

// Shows the buttons of every area up to the named one but only that area's picker: for area 2,
// buttons 0 to 2 and picker 2. A name without an area changes nothing.
void DinoManager::NewEnvironmentUI(const std::string& envCAPS) {
  const int k = AreaOf(EnvironmentFromName(envCAPS));
  if (k < 0) return;
  for (int i = 0; i <= k; ++i) ShowObject(ObjectOf(Entry(environmentButton, i)), true);
  ShowObject(ObjectOf(Entry(environmentPicker, k)), true);
}

// Switches the screen to a named environment, or with "CURRENT" shows the remembered one again.
// What was visible is cleared away first, and the animation groups are parked so that only the one
// belonging to the new screen comes back.
void DinoManager::_EnterEnvironment(const std::string& ENVIRONMENT) {
  ResetEnvs();
  // ResetEnvs starts at the second indicator, so the first is hidden here.
  ShowObject(Entry(environmentIndicator, 0), false);
  MoveCountryAnimations(false);
  MovePlanetAnimations(false);
  const Environment e = EnvironmentFromName(ENVIRONMENT);
  if (ENVIRONMENT == "CURRENT") {
    ShowCurrent();
  } else if (e != Environment::None) {
    // ShowCurrent reads these three fields, so they are set before it is called.
    currentEnvironment = EnvironmentRoot(e);
    currentBG = this->*FieldsOf(e)->background;
    currentIndicator = Entry(environmentIndicator, AreaOf(e));
    ShowCurrent();
    EnterScreen(AreaOf(e));
  }
  GetAllPopulation();
  if (e != Environment::None) gameManager->events.Publish(EnvironmentEntered{e});
}

// Shows whatever the current fields point to, and brings in the animation group when that is the
// country or the planet.
void DinoManager::ShowCurrent() {
  ShowObject(currentEnvironment, true);
  ShowObject(currentBG, true);
  ShowObject(currentIndicator, true);
  if (currentEnvironment == envCountry) {
    engine().log.Write("CURRENT COUNTRY MOVE");
    MoveCountryAnimations(true);
  } else if (currentEnvironment == envPlanet) {
    engine().log.Write("CURRENT PLANET MOVE");
    MovePlanetAnimations(true);
  }
}

// `k` must be an area from 0 to 4, as it indexes the array unchecked. The first three areas show
// the coin bar, space the cosmodons and divine the dinochrons.
void DinoManager::EnterScreen(int k) {
  UIManager& ui = *gameManager->ui;
  Panel* bars[] = {ui.canvasDinoCoins, ui.canvasDinoCoins, ui.canvasDinoCoins, ui.canvasCosmodons, ui.canvasDinochrons};
  ui._ChangeCurrencies(bars[k]);
  if (k == 0) {
    EnableZooInteraction();
    engine().log.Write("CURRENT ZOO");
  } else {
    DisableZooInteraction();
  }
  if (k == 1) engine().log.Write("CURRENT COUNTRY 2");
}

// The zoo and its background are not hidden here. The zoo therefore stays active behind the other
// screens, and EnterScreen turns its dragging off instead.
void DinoManager::ResetEnvs() {
  for (GameObject* o : {envCountry, envPlanet, envSpace, envDivine, bgCountry, bgPlanet, bgSpace, bgDivine})
    ShowObject(o, false);
  for (int i = 1; i < kEnvironmentCount; ++i) ShowObject(Entry(environmentIndicator, i), false);
}

// Switches on the containers alone; backgrounds and indicators stay as they are.
void DinoManager::EnableEnvs() {
  for (GameObject* o : {envZoo, envCountry, envPlanet, envSpace, envDivine}) ShowObject(o, true);
}

void DinoManager::EnableZooInteraction() { SetZooInteraction(true, "ZOO: Enabled"); }

void DinoManager::DisableZooInteraction() { SetZooInteraction(false, "ZOO: Disabled"); }

// Reaches the creatures that are in the zoo at the moment of the call. Scenery without a Drag is
// left alone.
void DinoManager::SetZooInteraction(bool on, const char* logLine) {
  zooEnabled = on;
  if (envZoo)
    for (GameObject* ch : envZoo->Children())
      if (auto* drag = ch->GetComponent<Drag>()) drag->enabled = on;
  engine().log.Write(logLine);
}

void DinoManager::MoveCountryAnimations(bool finalPosition) {
  MoveAnimations(animsCountry, envCountry, hideAnimsEnv, finalPosition);
}

void DinoManager::MovePlanetAnimations(bool finalPosition) {
  MoveAnimations(animsPlanet, envPlanet, hideAnimsEnv, finalPosition);
}

// The flag is set before the rest, which makes a second call return at once and lets the record
// written by the census below carry it.
void DinoManager::UnlockFinalDino() {
  if (finalDino) return;
  finalDino = true;
  engine().log.Write("DINO MANAGER: The final dino has been reached");
  GameManager& gm = *gameManager;
  gm.MoveOutOfPool(gm.TemplateDino(FinalDinoNumber()));
  // The census also writes the dino record, which keeps the flag.
  GetAllPopulation();
  LoadFinalShopEggs();
}

void DinoManager::SpecialMerge() {
  engine().log.Write("MERGING: Cant combine further");
  AddToFinalDino();
}

// Raises the level and its label only; the multiplier follows when CheckFinalLevel runs.
void DinoManager::AddToFinalDino() {
  ++finalDinoLevel;
  if (finalDinoLevelText) finalDinoLevelText->text = std::to_string(finalDinoLevel);
}

// Checks the shop for the three dinos below the final one, lowest first. With a final number of 40
// and a reverse number of 4, the shop is asked about 41, 42 and 43.
void DinoManager::LoadFinalShopEggs() {
  ShopManager& shop = *gameManager->shop_M;
  const int r = shop.defaultReverseUnlockNumber, last = FinalDinoNumber();
  for (int below = 3; below >= 1; --below) {
    engine().log.Write("DINO MANAGER: 1 Our final number is " + std::to_string(last - below));
    shop.CheckIfEggShopUnlock(r + last - below);
  }
  CheckFinalLevel();
}

// A tenth of the level is added to the currency multiplier, up to maxDinoMultiplier: level 25 with
// a currency multiplier of 2 shows "x4.5" when the limit is at least 2.5.
void DinoManager::CheckFinalLevel() {
  GameManager& gm = *gameManager;
  gm.finalDinoMultiplier = std::min(static_cast<float>(finalDinoLevel) / 10.f, gm.maxDinoMultiplier);
  const float total = gm.currencyMultiplier + gm.finalDinoMultiplier;
  if (gm.moneyMultiplierText) gm.moneyMultiplierText->text = "x" + numtext::Fixed(total, 1, engine().locale);
  gm.ui->ShowPanel(gm.canvasMultiplier);
}

// The strings are the names that fields and operations are reached by from outside, so renaming a
// member must leave its string alone unless whatever uses the name changes too.
void DinoManager::Reflect(Reflector& r) {
  r.Field("shinyDinoMultiplier", shinyDinoMultiplier);
  r.Field("dinoMaxNumber", dinoMaxNumber);
  r.Field("shinyEggFaceSprite", shinyEggFaceSprite);
  r.Ref("envZoo", envZoo);
  r.Ref("envCountry", envCountry);
  r.Ref("envPlanet", envPlanet);
  r.Ref("envSpace", envSpace);
  r.Ref("envDivine", envDivine);
  r.Ref("currentEnvironment", currentEnvironment);
  r.Ref("bgZoo", bgZoo);
  r.Ref("bgCountry", bgCountry);
  r.Ref("bgPlanet", bgPlanet);
  r.Ref("bgSpace", bgSpace);
  r.Ref("bgDivine", bgDivine);
  r.Ref("currentBG", currentBG);
  r.Ref("currentIndicator", currentIndicator);
  r.Ref("animsCountry", animsCountry);
  r.Ref("animsPlanet", animsPlanet);
  r.Ref("hideAnimsEnv", hideAnimsEnv);
  r.RefList("environmentButton", environmentButton);
  r.RefList("environmentPicker", environmentPicker);
  r.RefList("environmentIndicator", environmentIndicator);
  r.Field("countryUnlockAt", countryUnlockAt);
  r.Field("planetUnlockAt", planetUnlockAt);
  r.Field("spaceUnlockAt", spaceUnlockAt);
  r.Field("divineUnlockAt", divineUnlockAt);
  r.Field("zooEnabled", zooEnabled);
  r.Field("finalDino", finalDino);
  r.Field("corruptedDino", corruptedDino);
  r.Field("eggShower", eggShower);
  r.Field("eggShowerDuration", eggShowerDuration);
  r.Field("eggShowerTimer", eggShowerTimer);
  r.Ref("eggShowerFX", eggShowerFX);
  r.Field("finalDinoLevel", finalDinoLevel);
  r.Ref("finalDinoLevelText", finalDinoLevelText);
  r.Ref("specialEggClicked", specialEggClicked);
  r.Field("dinoToSpawn", dinoToSpawn);
  r.Field("evolveCostDNA", evolveCostDNA);
  r.Ref("evolveCostText", evolveCostText);
  r.Field("shinyEggChangeDNA", shinyEggChangeDNA);
  r.Ref("shinyChangeText", shinyChangeText);
  r.Field("addShinyEgg", addShinyEgg);
  r.RefList("textToChange", textToChange);
  // Bound through its object, unlike the plain references around it.
  ReflectBounds(r, eggBounds);
  r.Field("popZoo", popZoo);
  r.Field("popCountry", popCountry);
  r.Field("popPlanet", popPlanet);
  r.Field("popSpace", popSpace);
  r.Field("popDivine", popDivine);
  r.Ref("eggClock", eggClock);
  r.Ref("eggFull", eggFull);
  r.Field("startEggTimer", startEggTimer);
  r.Field("indicatorEggSpawnTimer", indicatorEggSpawnTimer);
  r.Op("SpawnEgg", this, &DinoManager::SpawnEgg);
  r.Op("SpawnRandomEgg", this, &DinoManager::SpawnRandomEgg);
  r.Op("StartEggShower", this, &DinoManager::StartEggShower);
  r.Op("StartAdvertRest", this, &DinoManager::StartAdvertRest);
  r.Op("DinoCensus", this, &DinoManager::DinoCensus);
  r.Op("GetAllPopulation", this, &DinoManager::GetAllPopulation);
  r.Op("SpawnEggSpecial", this, &DinoManager::SpawnEggSpecial);
  r.Op("RandomSpecial", this, &DinoManager::RandomSpecial);
  r.Op("EvolveSpecialEggDNA", this, &DinoManager::EvolveSpecialEggDNA);
  r.Op("_EvolveDNA", this, &DinoManager::_EvolveDNA);
  r.Op("_PushSpecialEgg", this, &DinoManager::_PushSpecialEgg);
  r.Op("RandomShiny", this, &DinoManager::RandomShiny);
  r.Op("AddShinyStat", this, &DinoManager::AddShinyStat);
  r.Op("OpenedFirstShiny", this, &DinoManager::OpenedFirstShiny);
  r.Op("_CheckFirstShiny", this, &DinoManager::_CheckFirstShiny);
  r.Op("UnlockNewEnvironment", this, &DinoManager::UnlockNewEnvironment);
  r.Op("EnableZooInteraction", this, &DinoManager::EnableZooInteraction);
  r.Op("DisableZooInteraction", this, &DinoManager::DisableZooInteraction);
  r.Op("NewEnvironmentUI", this, &DinoManager::NewEnvironmentUI);
  r.Op("ResetEnvs", this, &DinoManager::ResetEnvs);
  r.Op("EnableEnvs", this, &DinoManager::EnableEnvs);
  r.Op("MoveCountryAnimations", this, &DinoManager::MoveCountryAnimations);
  r.Op("MovePlanetAnimations", this, &DinoManager::MovePlanetAnimations);
  r.Op("UnlockFinalDino", this, &DinoManager::UnlockFinalDino);
  r.Op("SpecialMerge", this, &DinoManager::SpecialMerge);
  r.Op("AddToFinalDino", this, &DinoManager::AddToFinalDino);
  r.Op("CheckFinalLevel", this, &DinoManager::CheckFinalLevel);
  r.Op("LoadFinalShopEggs", this, &DinoManager::LoadFinalShopEggs);
  r.Op("_EnterEnvironment", this, &DinoManager::_EnterEnvironment);
  r.Op("ResetEnvironmentUI", this, &DinoManager::ResetEnvironmentUI);
  r.Op("SetUpDinoIndexes", this, &DinoManager::SetUpDinoIndexes);
  ReflectIndex(r);
}

// Binds the fields that DinoIndexBook works on. The names of the containers must stay equal to the
// texts in its list tables, from which Containers builds names such as "DinoManager.dexZooParent".
void DinoManager::ReflectIndex(Reflector& r) {
  r.RefList("allDinoIndexes", allDinoIndexes);
  r.RefList("allShinyIndexes", allShinyIndexes);
  r.Ref("dexZooParent", dexZooParent);
  r.Ref("dexCountryParent", dexCountryParent);
  r.Ref("dexPlanetParent", dexPlanetParent);
  r.Ref("dexSpaceParent", dexSpaceParent);
  r.Ref("dexDivineParent", dexDivineParent);
  r.Ref("dexShinyParent", dexShinyParent);
  r.Field("dexZooEntries", dexZooEntries);
  r.Field("dexCountryEntries", dexCountryEntries);
  r.Field("dexPlanetEntries", dexPlanetEntries);
  r.Field("dexSpaceEntries", dexSpaceEntries);
  r.Field("dexDivineEntries", dexDivineEntries);
  r.Field("dexShinyEntries", dexShinyEntries);
  r.Field("dexZooUnlockedEntries", dexZooUnlockedEntries);
  r.Field("dexCountryUnlockedEntries", dexCountryUnlockedEntries);
  r.Field("dexPlanetUnlockedEntries", dexPlanetUnlockedEntries);
  r.Field("dexSpaceUnlockedEntries", dexSpaceUnlockedEntries);
  r.Field("dexDivineUnlockedEntries", dexDivineUnlockedEntries);
  r.Field("dexShinyUnlockedEntries", dexShinyUnlockedEntries);
  r.Field("dexCompleted", dexCompleted);
  r.Ref("dexZooEntriesText", dexZooEntriesText);
  r.Ref("dexCountryEntriesText", dexCountryEntriesText);
  r.Ref("dexPlanetEntriesText", dexPlanetEntriesText);
  r.Ref("dexSpaceEntriesText", dexSpaceEntriesText);
  r.Ref("dexDivineEntriesText", dexDivineEntriesText);
  r.Ref("dexShinyEntriesText", dexShinyEntriesText);
  r.RefList("allDinoBoughtStats", allDinoBoughtStats);
  r.RefList("allDinoMergedStats", allDinoMergedStats);
  r.RefList("allDinoShinyStats", allDinoShinyStats);
  r.Ref("specialEggClickedStats", specialEggClickedStats);
  r.Ref("specialEggEvolvedStats", specialEggEvolvedStats);
  r.Ref("specialShinyClicked", specialShinyClicked);
  r.Ref("specialShinySold", specialShinySold);
  r.Ref("specialDinoClicked", specialDinoClicked);
  r.Ref("coinsEarnedStats", coinsEarnedStats);
  r.Ref("coinsSpentStats", coinsSpentStats);
  r.Ref("cosmodonsEarnedStats", cosmodonsEarnedStats);
  r.Ref("cosmodonsSpentStats", cosmodonsSpentStats);
  r.Ref("dinochronsEarnedStats", dinochronsEarnedStats);
  r.Ref("dinochronsSpentStats", dinochronsSpentStats);
  r.Ref("dnaEarnedStats", dnaEarnedStats);
  r.Ref("dnaSpentStats", dnaSpentStats);
  r.Ref("statBoughtParent", statBoughtParent);
  r.Ref("statMergedParent", statMergedParent);
  r.Ref("statShinyParent", statShinyParent);
  r.Ref("statSpecialEggParent", statSpecialEggParent);
  r.Ref("statDinoCoinParent", statDinoCoinParent);
  r.Ref("statCosmodonsParent", statCosmodonsParent);
  r.Ref("statDinochronsParent", statDinochronsParent);
  r.Ref("statDNAParent", statDNAParent);
  ShareButton::ReflectField(r, "dexShare", dexShare);
  r.Ref("dexShinyPageText", dexShinyPageText);
  r.Ref("statBoughtPageText", statBoughtPageText);
  r.Ref("statMergedPageText", statMergedPageText);
  r.Ref("statShinyPageText", statShinyPageText);
  r.Op("UpdateIndexEntries", this, &DinoManager::UpdateIndexEntries);
  r.Op("_PageRows", this, &DinoManager::_PageRows);
}

}  // namespace qt
