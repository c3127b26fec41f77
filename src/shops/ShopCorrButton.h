#pragma once
#include <string>

#include "core/Dinosaur.h"
#include "platform/scene/Component.h"

namespace qt {

class GameManager;
class ShopManager;
class UIManager;
class Dino;
class Image;
class Text;

// One shiny-market row: an opened shiny in the world, what the market pays for it and how often the player has
// found one of its number.
class ShopCorrButton : public Component {
 public:
  const char* ClassName() const override { return "ShopCorrButton"; }
  void Reflect(Reflector& r) override;

  // What the market pays for a shiny of a catalogue row: 6 hours of its plain coin income, 18 of cosmodons or
  // 36 of dinochrons, by the currency it sells for.
  static float SalePrice(const Dinosaur& row, Sell currency);
  // Fills the row for a shiny found `found` times.
  void Configure(Dino* shiny, const Dinosaur& row, int found);
  // Asks for confirmation of the sale.
  void _SellShiny();

  GameManager* gameManager = nullptr;
  ShopManager* shop_M = nullptr;
  UIManager* ui = nullptr;
  Dino* myShinyDino = nullptr;
  std::string shinyDinoName;
  int dinoNumber = 0;
  std::string description;
  Text* shopName = nullptr;
  Text* shopDesc = nullptr;
  Text* shopCostText = nullptr;
  Image* shopImage = nullptr;
  Image* currencyImage = nullptr;
  Sell sellCurrency = Sell::None;
  float shopBuyCost = 0;
};

}  // namespace qt
