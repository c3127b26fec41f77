#pragma once
#include <string>
#include <vector>

#include "core/Dinosaur.h"
#include "platform/scene/Component.h"

namespace qt {

class GameManager;
class Text;
class Image;
class GameObject;

// Eggs, environments and the census; it also holds the authored catalogue.
class DinoManager : public Component {
 public:
  DinoManager() { wantsUpdate = true; }
  const char* ClassName() const override { return "DinoManager"; }
  void Start() override;
  void Update(float dt) override;
  void Reflect(Reflector& r) override;

  // The special egg laid every `currentMergesForSpecialEgg` merges.
  void SpawnEggSpecial();
  // The VezeVaz statistics rows, built once at creation.
  void InstantiateStats();
  void LoadFinalShopEggs();
  void UnlockNewEnvironment(int highest);
  void EnableZooInteraction();
  // The number of the final dino: the last catalogue row.
  int FinalDinoNumber() const { return static_cast<int>(dinoMaster.size()) - 1; }

  GameManager* gameManager = nullptr;

  // Authored catalogue and companion fields.
  std::vector<Dinosaur> dinoMaster;
  int shinyDinoMultiplier = 3;
  int dinoMaxNumber = 22;
  std::string shinyEggFaceSprite = "face_egg_shiny";

  // Statistics labels written by the income tick.
  Text* coinsEarnedStats = nullptr;
  Text* cosmodonsEarnedStats = nullptr;
  Text* dinochronsEarnedStats = nullptr;

  // Environments.
  GameObject* envZoo = nullptr;
  GameObject* envCountry = nullptr;
  GameObject* envPlanet = nullptr;
  GameObject* envSpace = nullptr;
  GameObject* envDivine = nullptr;
  GameObject* currentEnvironment = nullptr;
  bool zooEnabled = false;
  bool finalDino = false;

  // Egg clock.
  Image* indicatorEggSpawnTimer = nullptr;
};

}  // namespace qt
