/*
 * Fills one market row from a shiny and its catalogue row, and starts the sale when pressed.
 * Configure takes the currency from the shiny, prices it with SalePrice and writes whichever
 * labels and pictures exist. The sale is only prompted for here, with the row left on the shop
 * manager as the current one.
 */
#include "shops/ShopCorrButton.h"

#include "core/Dino.h"
#include "core/GameManager.h"
#include "eggs/UIManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"
#include "shops/ShopManager.h"

namespace qt {

namespace {

// Hours of plain income the market pays, in the rate's own unit.
constexpr float kCoinSeconds = 6 * 3600;
constexpr float kCosmodonMinutes = 18 * 60;
constexpr float kDinochronMinutes = 36 * 60;

}  // namespace

float ShopCorrButton::SalePrice(const Dinosaur& row, Sell currency) {
  // At 10 cosmodons a minute the price is 10 * 1080 = 10800. Any currency other than these two,
  // including Sell::None, is priced in coins.
  if (currency == Sell::Cosmodon) return row.cosmodonsPerMin * kCosmodonMinutes;
  if (currency == Sell::Dinochron) return row.dinochronPerMin * kDinochronMinutes;
  // In floats: six hours of a late Country level's coins are already past a 32-bit integer.
  return static_cast<float>(row.moneyPerSec) * kCoinSeconds;
}

void ShopCorrButton::Configure(Dino* shiny, const Dinosaur& row, int found) {
  // gameManager must be set before this call, and shiny must not be null.
  GameManager& gm = *gameManager;
  myShinyDino = shiny;
  dinoNumber = shiny->dinoNumber;
  shinyDinoName = row.name;
  description = "- Found " + std::to_string(found) + (found == 1 ? " time" : " times");
  if (shopImage) shopImage->sprite = row.dinoShinyFace;
  sellCurrency = shiny->sellerCurrency;
  shopBuyCost = SalePrice(row, sellCurrency);
  if (currencyImage)
    currencyImage->sprite = sellCurrency == Sell::Cosmodon    ? gm.cosmodonSprite
                            : sellCurrency == Sell::Dinochron ? gm.dinochronSprite
                                                              : gm.moneySprite;
  if (shopName) shopName->text = "* " + shinyDinoName;
  if (shopDesc) shopDesc->text = description;
  gm.UpdateSellCurrency(shopBuyCost, shopCostText);
}

void ShopCorrButton::_SellShiny() {
  // Recorded before the prompt opens, so the shop manager already names this row by then.
  shop_M->currentCorrButton = this;
  ui->SellShinyPrompt(shopImage ? shopImage->sprite : std::string());
}

void ShopCorrButton::Reflect(Reflector& r) {
  r.Ref("myShinyDino", myShinyDino);
  r.Field("shinyDinoName", shinyDinoName);
  r.Field("dinoNumber", dinoNumber);
  r.Field("description", description);
  r.Ref("shopName", shopName);
  r.Ref("shopDesc", shopDesc);
  r.Ref("shopCostText", shopCostText);
  r.Ref("shopImage", shopImage);
  r.Ref("currencyImage", currencyImage);
  r.Field("sellCurrency", sellCurrency);
  r.Field("shopBuyCost", shopBuyCost);
  r.Op("_SellShiny", this, &ShopCorrButton::_SellShiny);
}

}  // namespace qt
