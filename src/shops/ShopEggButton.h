#pragma once
#include <string>

#include "core/Dinosaur.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace qt {

class GameManager;
class DinoManager;
class ShopManager;
class UIManager;
class GameObject;
class Image;
class Text;
class Dino;

// One egg-shop row: sells one more dinosaur of its number straight into that dinosaur's environment, at a price
// that rises with every second purchase.
class ShopEggButton : public Component {
 public:
  const char* ClassName() const override { return "ShopEggButton"; }
  void Reflect(Reflector& r) override;

  // The price of the purchase after `timesBought` purchases, from the base price `shopDefaultCost`.
  static float PriceAfter(int timesBought, float shopDefaultCost);
  // Takes its face, earnings, price currency and base price from its catalogue record (at build time).
  void Configure(const Dinosaur& record, Dino* info);

  void PopulateEggShop();
  void UpdateShopTexts();
  void _PurchaseEggDino();
  void PopChecker(int pop, int area);
  void DinoMover(int area);
  void _TriggerWatchAd();

  GameManager* gameManager = nullptr;
  DinoManager* dino_M = nullptr;
  ShopManager* shop_M = nullptr;
  UIManager* ui = nullptr;
  int dinoNumber = 0;
  Dino* dinoInfo = nullptr;
  Image* shopImage = nullptr;
  Image* currencyImage = nullptr;
  Text* shopName = nullptr;
  Text* shopCostText = nullptr;
  Text* shopEarnText = nullptr;
  Text* timesBoughtText = nullptr;
  float shopDefaultCost = 100;
  float shopCurrentCost = 0;
  int timesBought = 0;
  GameObject* shopAd = nullptr;

 private:
  // Puts one dinosaur of this number into its environment; false when none could be placed.
  bool PlaceDino();
  GameObject* parentTransform = nullptr;
  int numberOfDino = 0;
};

}  // namespace qt
