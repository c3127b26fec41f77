#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "shops/Upgrades.h"

namespace qt {

class GameManager;
class DinoManager;
class GameObject;
class Image;
class Text;
class Panel;
class ShopEggButton;
class ShopUpgButton;
class ShopCorrButton;
class Dino;
class ScrollGrid;

// The egg and upgrade shops: their rows, which egg rows the player has unlocked, the advert marker on the newest
// egg row, the upgrade shop's coin and DNA tabs and the purchase totals.
class ShopManager : public Component {
 public:
  const char* ClassName() const override { return "ShopManager"; }
  void Awake() override;
  void Start() override;
  void Reflect(Reflector& r) override;

  // Builds every row once, from the row templates: the egg rows, then the upgrade rows.
  void CreateShopButtons();
  void InstantiateEggButtons();
  void InstantiateUpgradeButtons();
  // Fills every egg row, then every upgrade row, in list order.
  void PopulateShops();
  // A new highest dino opens the egg row `defaultReverseUnlockNumber` numbers below it.
  void CheckIfEggShopUnlock(int dinoNumberFed);
  // Egg row i is shown once the best dino is `defaultReverseUnlockNumber` numbers above it; row 0 always.
  bool EggButtonUnlocked(int i) const;

  // The advert marker: on one egg row at most.
  void ActivateAdButtonOnHighest();
  void ShowAdButton(int toShow);
  void HideAdButtons();
  void ResetAdTimer();
  // The shiny market: a row for every opened shiny in the world, cleared and built again each time it opens; the
  // sell prompt's accept button sells the row asked about, and the sold shiny goes back to the pool as a shiny egg.
  void _InstantiateCorrButtons();
  void ClearCorrButtons();
  void _SellShinyNow();
  void ResetShinyDino(Dino* myShiny);
  void _ScrollCorrShop(int pages);
  // Counts one watched shop advert; true once the count has reached `maxAdWatchedNumber`.
  bool CountAdvert();

  // The upgrade shop's tabs: the prices shown ("COIN" or "DNA") and the currency paid (DNA or coins).
  void _ChangeUpgradeCurrency(const std::string& CUR);
  void _ToggleOnDNA(bool DNA);
  // A refilled row shows and charges coins: the shop pays in coins again, with the coin tab raised.
  void PayInCoins();
  // Purchases over all upgrade rows (true) or all egg rows (false).
  void TrackShopPurchases(bool upgrade);

  // The currency exchange over the egg shop: shown with every dial at zero, or hidden.
  void _ToggleExchange();

  // The page buttons of the two shops (negative: back).
  void _ScrollEggShop(int pages);
  void _ScrollUpgShop(int pages);

  GameManager* gameManager = nullptr;
  DinoManager* dino_M = nullptr;
  int defaultReverseUnlockNumber = 1;
  std::vector<ShopEggButton*> allEggButtons;
  std::vector<GameObject*> eggEmpties;
  GameObject* eggShopParent = nullptr;
  int numberOfEggBought = 0;
  // The row templates, from the layout.
  Prefab eggButtonTemplate;
  Prefab upgButtonTemplate;
  Prefab corrButtonTemplate;
  std::vector<Upgrades> upgradesMaster;
  GameObject* upgShopParent = nullptr;
  std::vector<ShopUpgButton*> allUpgButtons;
  std::vector<GameObject*> upgEmpties;
  bool showCoin = true;
  bool usingDNA = false;
  int numberOfUpgBought = 0;
  int maxAdWatchedNumber = 3;
  int currentAdNumber = 0;
  int resetAdTimerSec = 600;
  bool adCanReset = false;
  GameObject* corruptButton = nullptr;
  // Whole-number exchange rates, held as amounts: a cosmodon is worth more coins than a 32-bit count holds.
  float cosmodonToDinochron = 100;
  float coinToCosmodon = 1000000;
  int numberOfShinySold = 0;
  GameObject* corrShopParent = nullptr;
  ShopCorrButton* currentCorrButton = nullptr;
  std::vector<ShopCorrButton*> allCorrButtons;
  std::vector<GameObject*> corrEmpties;
  Text* corrPageText = nullptr;
  // The two tabs of the upgrade shop; the one in force is drawn raised.
  Image* coinTab = nullptr;
  Image* DNATab = nullptr;
  // "page / pages" under each shop's rows.
  Text* eggPageText = nullptr;
  Text* upgPageText = nullptr;
  Panel* canvasExchange = nullptr;

 private:
  void ShowTabs();
  // A market row leaves the registry and the grid at once.
  void RemoveRow(ShopCorrButton* b);
  // The authored period of the marker reset: start-up may clear `resetAdTimerSec` before the reset is scheduled.
  int resetAdPeriod_ = 0;
  ScrollGrid* eggGrid_ = nullptr;
  ScrollGrid* upgGrid_ = nullptr;
  ScrollGrid* corrGrid_ = nullptr;
};

}  // namespace qt
