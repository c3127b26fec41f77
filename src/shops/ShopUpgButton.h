#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "shops/Upgrades.h"

namespace qt {

class GameManager;
class DinoManager;
class ShopManager;
class UIManager;
class Image;
class Panel;
class Text;

// One upgrade-shop row: buys the next level of one upgrade kind and applies its effect to the world at once.
// The last two levels are paid in cosmodons and dinochrons; the shop can switch every row to DNA prices.
class ShopUpgButton : public Component {
 public:
  const char* ClassName() const override { return "ShopUpgButton"; }
  void Reflect(Reflector& r) override;

  // Copies its record: title, kind, bonus minutes, description, picture and both price lists (at build time).
  void Configure(const Upgrades& record);

  void PopulateUpgShop();
  void UpdateShopTexts();
  void UpdateLevelText();
  void _PurchaseUpgrade();
  void CheckUpgradeSelected();
  void ChangeCurrencyCanvas(Panel* panel);
  void _TriggerWatchAd();
  // Whether every level is owned (later presses buy nothing).
  bool AtMaxLevel() const;
  // What the next level costs in the currency the shop charges now; no currency when nothing is for sale.
  struct Price {
    const char* currency = nullptr;
    float amount = 0;
  };
  Price NextPrice() const;

  GameManager* gameManager = nullptr;
  DinoManager* dino_M = nullptr;
  ShopManager* shop_M = nullptr;
  UIManager* ui = nullptr;
  std::string upgradeName;
  int upgradeNumber = 0;
  std::string description;
  UpgradeType upgradeType = UpgradeType::AutoMerger;
  int instantBonusTime = 0;
  Text* shopName = nullptr;
  Text* shopLevel = nullptr;
  Text* shopDesc = nullptr;
  Image* shopImage = nullptr;
  Image* coinImage = nullptr;
  Panel* canvasCoin = nullptr;
  Panel* canvasDNA = nullptr;
  Panel* canvasAd = nullptr;
  Image* clock = nullptr;
  std::vector<float> dinoCoinsCost;
  std::vector<float> DNACosts;
  float shopCurrentCost = 0;
  int DNACurrentCost = 0;
  Text* shopCostText = nullptr;
  Text* DNACostText = nullptr;
  int timesBought = 0;
  bool onlyAd = false;

 private:
  // Levels of the price list (L); the last one is shown but never charged.
  int Levels() const { return static_cast<int>(dinoCoinsCost.size()); }
  // The owned level as a price index, kept inside the price list whatever a save held.
  size_t PriceIndex() const;
  // Pays the price and applies one level when the balance allows, else shows the cannot-buy panel.
  bool Buy(const Price& price);
  void OfferInstantBonus();
  void RestoreAutoMerger();
  std::string NextLevelText() const;
  // The catalogue name of dino number n; empty past either end.
  std::string DinoName(int n) const;
  std::string MaxLevelText() const;
};

}  // namespace qt
