#pragma once
#include <string>
#include <vector>

#include "platform/random/Random.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace qt {

class GameManager;
class UIManager;
class Text;
class Image;

// The picture of the reveal screen: the roulette of silhouettes that lands on a hatched dino, and the flashes
// between a dino and its next level before the evolved one shows.
class RandomDinoImage : public Component {
 public:
  const char* ClassName() const override { return "RandomDinoImage"; }
  void Start() override;
  void Reflect(Reflector& r) override;

  // The roulette over the first `maxDino` numbers (at least six), landing on `unlocked`.
  void PlaySihlouetteAnimation(int maxDino, int unlocked);
  // The flashes from `dinoUnlocked` − 1 to `dinoUnlocked`, ending on it or on a shiny egg.
  void ChangeSpriteToUpgraded(int dinoUnlocked);
  void ChangeSpriteToShiny(int dinoFakeUnlock);
  // One roulette frame: a random one of the first `maxNumber` dinos as a silhouette a shade darker than a random
  // background.
  void GetRandomSprite(int maxNumber);
  // One flash: dino n in `dinoColor` on `backgroundColor`, with its name.
  void GetSprite(int dinoNumberFed, Color dinoColor, Color backgroundColor);

  GameManager* gameManager = nullptr;
  UIManager* ui = nullptr;
  Text* dinoName = nullptr;
  // Index = dino number: the plain sprite of each catalogue template.
  std::vector<std::string> dinoSprites;
  std::string shinyEggSprite = "egg_shiny";
  // A shadow under the creature, shown once a sequence has landed.
  Image* sihlouetteBlackImage = nullptr;
  Image* imageToChange = nullptr;
  Image* colorToChange = nullptr;
  float amountToDarkenBy = 0.1f;

 private:
  Routine SetRandomImage(int max, int unlocked);
  Routine SetEvoImage(int from, int to, bool shiny);
  // Shows dino sprite n on the picture; nothing for a number without one.
  void ShowSprite(int n);
  void SetName(const std::string& text, Color color);
  void Silhouette(bool on);
  void Background(Color c);
  void PlaySound(const char* name);
};

}  // namespace qt
