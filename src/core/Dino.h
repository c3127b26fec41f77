#pragma once
#include <string>
#include <vector>

#include "core/Dinosaur.h"
#include "platform/registry/Reflect.h"
#include "platform/scene/Component.h"

namespace qt {

class GameManager;
class ClickReward;
class SpriteRenderer;

// The record on every creature instance: what it is, what it earns, what it sells for.
class Dino : public Component {
 public:
  const char* ClassName() const override { return "Dino"; }
  void Start() override;
  void Reflect(Reflector& r) override;

  // The tap reward of an ordinary dino or egg.
  void ClickedDino();

  GameManager* gameManager = nullptr;
  ClickReward* popup = nullptr;
  int dinoNumber = 0;
  std::string dinoName;
  std::string dinoFace;
  std::string dinoShinyFace;
  int dinoMoney = 0;
  float dinoCosmodon = 0;
  float dinoDinochron = 0;
  bool dinoUnlocked = false;
  Environment dinoEnvironment = Environment::None;
  bool beingAutomerged = false;
  bool makesMoney = false;
  bool makesCosmodons = false;
  bool makesDinochron = false;
  float rewardWhenClicked = 0;
  std::vector<std::string> dinoColors;
  bool isShiny = false;
  bool isEgg = false;
  std::vector<SpriteRenderer*> shinyStars;
  Sell sellerCurrency = Sell::None;
  float sellCost = 0;
  bool isFinalDino = false;
  bool noFlip = false;
};

}  // namespace qt
