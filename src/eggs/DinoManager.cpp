#include "eggs/DinoManager.h"

#include "core/GameManager.h"
#include "platform/app/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"

namespace qt {

void DinoManager::Start() {
  if (indicatorEggSpawnTimer) indicatorEggSpawnTimer->fillAmount = 1;
  currentEnvironment = envZoo;
}

void DinoManager::Update(float) { NotBuilt("DinoManager.Update"); }

void DinoManager::SpawnEggSpecial() { NotBuilt("DinoManager.SpawnEggSpecial"); }
void DinoManager::InstantiateStats() { NotBuilt("DinoManager.InstantiateStats"); }
void DinoManager::LoadFinalShopEggs() { NotBuilt("DinoManager.LoadFinalShopEggs"); }
void DinoManager::UnlockNewEnvironment(int) { NotBuilt("DinoManager.UnlockNewEnvironment"); }
void DinoManager::EnableZooInteraction() { NotBuilt("DinoManager.EnableZooInteraction"); }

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
  r.Field("zooEnabled", zooEnabled);
  r.Field("finalDino", finalDino);
  r.Ref("indicatorEggSpawnTimer", indicatorEggSpawnTimer);
  r.Op("SpawnEggSpecial", this, &DinoManager::SpawnEggSpecial);
  r.Op("UnlockNewEnvironment", this, &DinoManager::UnlockNewEnvironment);
  r.Op("EnableZooInteraction", this, &DinoManager::EnableZooInteraction);
}

}  // namespace qt
