#include "eggs/DinoManager.h"

#include <algorithm>

#include "core/Dino.h"
#include "core/Drag.h"
#include "core/GameManager.h"
#include "core/NotBuilt.h"
#include "eggs/UIManager.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/app/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Ui.h"
#include "shops/ShopManager.h"

namespace qt {

namespace {

// Eggs and walkers keep this far from the edges of the egg area.
constexpr float kEdge = 0.05f;

// Shower eggs are drawn by percent: 1 … 100 against a chance in percent.
constexpr int kPercentDraws = 101;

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

void Show(Image* image, bool on) {
  if (image) image->gameObject->SetActive(on);
}

// The egg area is wired by its object's path; its collider gives the bounds.
void ReflectBounds(Reflector& r, Collider2D*& bounds) {
  GameObject* o = bounds ? bounds->gameObject : nullptr;
  r.Ref("eggBounds", o);
  bounds = o ? o->GetComponent<Collider2D>() : nullptr;
}

}  // namespace

void DinoManager::Start() {
  indicatorEggSpawnTimer = 1;
  currentEnvironment = envZoo;
  currentBG = bgZoo;
  currentIndicator = environmentIndicator.empty() ? nullptr : environmentIndicator.front();
}

void DinoManager::Update(float dt) { EggClock(dt); }

void DinoManager::EggClock(float dt) {
  if (popZoo < dinoMaxNumber) {
    Show(eggFull, false);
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
  indicatorEggSpawnTimer = 1;
  if (eggClock) eggClock->fillAmount = 1;
  SpawnEgg();
}

void DinoManager::SpawnEgg() {
  GetAllPopulation();
  if (popZoo >= dinoMaxNumber) {
    startEggTimer = false;
    engine().log.Write("DINO MANAGER: Too many eggs");
    return;
  }
  GameManager& gm = *gameManager;
  Dino* egg = nullptr;
  if (!gm.noPoolDebugOnly) {
    engine().log.Write("DINO MANAGER: Getting Egg from Pool");
    egg = gm.MoveOutOfPool(gm.TemplateDino(0));
  } else {
    engine().log.Write("DINO MANAGER: Spawning Egg");
    egg = gm.MakeWithoutPool(0, envZoo, RandomPointInBounds(eggBounds));
  }
  GetAllPopulation();
  gm.CheckMoneyPerSec(0, "");
  if (egg) gm.events.Publish(EggLaid{egg});
}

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

Vec2 DinoManager::RandomPointInBounds(const Collider2D* bounds) const {
  if (!bounds) return {};
  const Rect b = bounds->Bounds();
  Random& rng = engine().random;
  const float x = rng.Range(b.x + kEdge, b.x + b.w - kEdge);
  const float y = rng.Range(b.y + kEdge, b.y + b.h - kEdge);
  return {x, y};
}

void DinoManager::DinoCensus(const std::string& ENVIRONMENT) {
  if (const EnvironmentFields* f = FieldsOf(EnvironmentFromName(ENVIRONMENT)))
    this->*f->population = CreaturesIn(this->*f->root);
}

void DinoManager::GetAllPopulation() {
  for (Environment e : kEnvironments) DinoCensus(EnvironmentName(e));
  gameManager->save_M->CheckDinoNumbers();
}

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

void DinoManager::SpawnEggSpecial() { NotBuilt("DinoManager.SpawnEggSpecial"); }
void DinoManager::RandomSpecial() { NotBuilt("DinoManager.RandomSpecial"); }
void DinoManager::RandomShiny() { NotBuilt("DinoManager.RandomShiny"); }
void DinoManager::_PushSpecialEgg(bool) { NotBuilt("DinoManager._PushSpecialEgg"); }
void DinoManager::StartEggShower() { NotBuilt("DinoManager.StartEggShower"); }
void DinoManager::OpenedFirstShiny() { NotBuilt("DinoManager.OpenedFirstShiny"); }
void DinoManager::UpdateIndexEntries() { NotBuilt("DinoManager.UpdateIndexEntries"); }
void DinoManager::InstantiateStats() { NotBuilt("DinoManager.InstantiateStats"); }
void DinoManager::SetUpDinoIndexes() { NotBuilt("DinoManager.SetUpDinoIndexes"); }

// --- Environments and the final dino ---------------------------------------------------------------------------------

namespace {

void ShowObject(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

// The entry `i` of an authored array of five, nullptr when the array is short.
template <class T>
T* Entry(const std::vector<T*>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : nullptr;
}

GameObject* ObjectOf(Component* c) { return c ? c->gameObject : nullptr; }

// World positions do not follow a parent, so a group moves with everything under it.
void MoveGroup(GameObject* o, Vec2 delta) {
  o->position = o->position + delta;
  for (GameObject* ch : o->Children()) MoveGroup(ch, delta);
}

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

int DinoManager::EnvironmentIndex(int dinoNumber) const {
  if (dinoNumber < countryUnlockAt) return 0;
  if (dinoNumber < planetUnlockAt) return 1;
  if (dinoNumber < spaceUnlockAt) return 2;
  if (dinoNumber < divineUnlockAt) return 3;
  return 4;
}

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

void DinoManager::NewEnvironmentUI(const std::string& envCAPS) {
  const int k = AreaOf(EnvironmentFromName(envCAPS));
  if (k < 0) return;
  for (int i = 0; i <= k; ++i) ShowObject(ObjectOf(Entry(environmentButton, i)), true);
  ShowObject(ObjectOf(Entry(environmentPicker, k)), true);
}

void DinoManager::_EnterEnvironment(const std::string& ENVIRONMENT) {
  ResetEnvs();
  ShowObject(Entry(environmentIndicator, 0), false);
  MoveCountryAnimations(false);
  MovePlanetAnimations(false);
  const Environment e = EnvironmentFromName(ENVIRONMENT);
  if (ENVIRONMENT == "CURRENT") {
    ShowCurrent();
  } else if (e != Environment::None) {
    currentEnvironment = EnvironmentRoot(e);
    currentBG = this->*FieldsOf(e)->background;
    currentIndicator = Entry(environmentIndicator, AreaOf(e));
    ShowCurrent();
    EnterScreen(AreaOf(e));
  }
  GetAllPopulation();
  if (e != Environment::None) gameManager->events.Publish(EnvironmentEntered{e});
}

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

void DinoManager::ResetEnvs() {
  for (GameObject* o : {envCountry, envPlanet, envSpace, envDivine, bgCountry, bgPlanet, bgSpace, bgDivine})
    ShowObject(o, false);
  for (int i = 1; i < kEnvironmentCount; ++i) ShowObject(Entry(environmentIndicator, i), false);
}

void DinoManager::EnableEnvs() {
  for (GameObject* o : {envZoo, envCountry, envPlanet, envSpace, envDivine}) ShowObject(o, true);
}

void DinoManager::EnableZooInteraction() { SetZooInteraction(true, "ZOO: Enabled"); }

void DinoManager::DisableZooInteraction() { SetZooInteraction(false, "ZOO: Disabled"); }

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

void DinoManager::UnlockFinalDino() {
  if (finalDino) return;
  finalDino = true;
  engine().log.Write("DINO MANAGER: The final dino has been reached");
  GameManager& gm = *gameManager;
  const int n = FinalDinoNumber();
  if (gm.noPoolDebugOnly)
    gm.MakeWithoutPool(n, envDivine, RandomPointInBounds(eggBounds));
  else
    gm.MoveOutOfPool(gm.TemplateDino(n));
  // The census also writes the dino record, which keeps the flag.
  GetAllPopulation();
  LoadFinalShopEggs();
}

void DinoManager::SpecialMerge() {
  engine().log.Write("MERGING: Cant combine further");
  AddToFinalDino();
}

void DinoManager::AddToFinalDino() {
  ++finalDinoLevel;
  if (finalDinoLevelText) finalDinoLevelText->text = std::to_string(finalDinoLevel);
}

void DinoManager::LoadFinalShopEggs() {
  ShopManager& shop = *gameManager->shop_M;
  const int r = shop.defaultReverseUnlockNumber, last = FinalDinoNumber();
  for (int below = 3; below >= 1; --below) {
    engine().log.Write("DINO MANAGER: 1 Our final number is " + std::to_string(last - below));
    shop.CheckIfEggShopUnlock(r + last - below);
  }
  CheckFinalLevel();
}

void DinoManager::CheckFinalLevel() {
  GameManager& gm = *gameManager;
  gm.finalDinoMultiplier = std::min(static_cast<float>(finalDinoLevel) / 10.f, gm.maxDinoMultiplier);
  const float total = gm.currencyMultiplier + gm.finalDinoMultiplier;
  if (gm.moneyMultiplierText) gm.moneyMultiplierText->text = "x" + numtext::Fixed(total, 1, engine().locale);
  gm.ui->ShowPanel(gm.canvasMultiplier);
}

void DinoManager::Reflect(Reflector& r) {
  r.Field("shinyDinoMultiplier", shinyDinoMultiplier);
  r.Field("dinoMaxNumber", dinoMaxNumber);
  r.Field("shinyEggFaceSprite", shinyEggFaceSprite);
  r.Ref("coinsEarnedStats", coinsEarnedStats);
  r.Ref("cosmodonsEarnedStats", cosmodonsEarnedStats);
  r.Ref("dinochronsEarnedStats", dinochronsEarnedStats);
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
  r.Field("finalDinoLevel", finalDinoLevel);
  r.Ref("finalDinoLevelText", finalDinoLevelText);
  r.Ref("specialEggClicked", specialEggClicked);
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
  r.Op("DinoCensus", this, &DinoManager::DinoCensus);
  r.Op("GetAllPopulation", this, &DinoManager::GetAllPopulation);
  r.Op("SpawnEggSpecial", this, &DinoManager::SpawnEggSpecial);
  r.Op("_PushSpecialEgg", this, &DinoManager::_PushSpecialEgg);
  r.Op("StartEggShower", this, &DinoManager::StartEggShower);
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
}

}  // namespace qt
