/*
 * Runs one row of the egg shop, from its price curve to the sale itself. Configure loads the base
 * price, pictures and earnings line from the catalogue, and UpdateShopTexts turns the purchase
 * count into shopCurrentCost. That cached figure is both what the row shows and what a sale
 * charges, so it must be refreshed whenever the count or the base price changes. A sale passes
 * through _PurchaseEggDino, PopChecker and DinoMover: funds are checked first, then room, then the
 * dino is placed, paid for and counted. The later steps do not check the balance again.
 */
#include "shops/ShopEggButton.h"

#include <algorithm>
#include <cmath>

#include "core/Dino.h"
#include "core/GameManager.h"
#include "core/ShortNumber.h"
#include "eggs/DinoManager.h"
#include "eggs/UIManager.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/text/NumberText.h"
#include "shops/ShopManager.h"

namespace qt {

namespace {

// What an environment's dinos are priced in: cosmodons in Space, dinochrons in Divine, coins everywhere else.
struct PriceCurrency {
  // Points at a string literal, so the name stays valid after this struct is gone; DinoMover keeps
  // it and publishes it.
  const char* name;
  // A member pointer rather than a copy: the sprite name is read from the GameManager at the
  // moment Configure applies it.
  std::string GameManager::*sprite;
};

PriceCurrency PriceCurrencyOf(Environment e) {
  if (e == Environment::Space) return {"COSMODONS", &GameManager::cosmodonSprite};
  if (e == Environment::Divine) return {"DINOCHRONS", &GameManager::dinochronSprite};
  return {"COINS", &GameManager::moneySprite};
}

// The catalogue's base price in the environment's price currency (authored wider than a balance; the content
// check keeps it inside one).
float BasePrice(const Dinosaur& r) {
  if (r.env == Environment::Space) return static_cast<float>(r.cosmodonsCost);
  if (r.env == Environment::Divine) return static_cast<float>(r.dinochronCost);
  return static_cast<float>(r.eggCost);
}

// "- 3 dino coins per sec", "- 688.8M dino coins per sec": the rate in the short format (three figures below a
// thousand) with its unit, singular for exactly one.
std::string Rate(float rate, const char* unit, const char* per) {
  // The scale that leaves three significant figures after rounding: 12.345 has floor(log10) = 1,
  // so the scale is 10 and round(123.45) / 10 gives 12.3. A rate of zero or less takes 1, because
  // log10 has no finite value there.
  const float figures = rate > 0 ? std::pow(10.f, 2 - std::floor(std::log10(rate))) : 1;
  const std::string n =
      rate < 1000 ? numtext::General(std::round(rate * figures) / figures, engine().locale) : ShortPrice(rate);
  return "- " + n + " " + unit + (rate == 1.f ? "" : "s") + " per " + per;
}

std::string EarningsText(const Dinosaur& r) {
  if (r.money) return Rate(static_cast<float>(r.moneyPerSec), "dino coin", "sec");
  if (r.cosmodons) return Rate(r.cosmodonsPerMin, "cosmodon", "min");
  if (r.dinochron) return Rate(r.dinochronPerMin, "dinochron", "min");
  return "";
}

}  // namespace

// Holds the base price for the first two purchases, then climbs with n / 2 (whole-number division)
// and with n itself. With d = 10: n = 0 or 1 gives h = 0, so x is 0 and the price falls back to
// 10; n = 2 gives x = 23.1, floored to 23, times 1.3 and floored again to 29; n = 3 gives 24.15,
// then 31.
float ShopEggButton::PriceAfter(int timesBoughtFed, float d) {
  // A negative count (a damaged save) must not make a negative, paying price.
  const int n = std::max(0, timesBoughtFed);
  const float h = static_cast<float>(n / 2);
  const float x = (h * 1.05f) * ((2.f * d) * (1.f + 0.05f * static_cast<float>(n)));
  const float price = n == 1 ? std::floor(x) : std::floor(std::floor(x) * 1.3f);
  // Zero stands for "no rise yet" and also catches a tiny base price floored away to nothing;
  // either way the base is charged.
  return price == 0.f ? d : price;
}

void ShopEggButton::Configure(const Dinosaur& record, Dino* info) {
  const float base = BasePrice(record);
  // The built-in base price stays when the catalogue gives none: a dinosaur is never free.
  if (base > 0) shopDefaultCost = base;
  // Needs gameManager to be set already, so the row has to be wired before it is configured.
  if (currencyImage) currencyImage->sprite = gameManager->*PriceCurrencyOf(record.env).sprite;
  if (shopEarnText) shopEarnText->text = EarningsText(record);
  if (shopImage) shopImage->sprite = record.dinoFace;
  dinoInfo = info;
}

void ShopEggButton::PopulateEggShop() {
  const auto& master = dino_M->dinoMaster;
  if (shopName && dinoNumber >= 0 && dinoNumber < static_cast<int>(master.size()))
    shopName->text = master[static_cast<size_t>(dinoNumber)].name;
  UpdateShopTexts();
}

void ShopEggButton::UpdateShopTexts() {
  // The purchase compares the balance with this stored value and charges it, so a change to
  // timesBought or shopDefaultCost has no effect on a sale until this runs.
  shopCurrentCost = PriceAfter(timesBought, shopDefaultCost);
  if (timesBoughtText)
    timesBoughtText->text = "- Bought " + std::to_string(timesBought) + (timesBought == 1 ? " time" : " times");
  if (shopCostText) shopCostText->text = ShortPrice(shopCurrentCost);
}

void ShopEggButton::_PurchaseEggDino() {
  const auto& master = dino_M->dinoMaster;
  if (!dinoInfo || dinoNumber < 0 || dinoNumber >= static_cast<int>(master.size())) {
    engine().log.Write("EGG SHOP: This button sells no dino");
    return;
  }
  Log& log = engine().log;
  // The parent and its child count serve the log lines below; the sale itself goes by the
  // catalogue record's environment and by Population.
  parentTransform = dino_M->EnvironmentRoot(dinoInfo->dinoEnvironment);
  numberOfDino = parentTransform ? parentTransform->ChildCount() : 0;
  log.Write(std::string("EGG SHOP: Dino environment is ") + EnvironmentName(dinoInfo->dinoEnvironment));
  log.Write("EGG SHOP: Dino environment has " + std::to_string(numberOfDino) + " dinos");
  const Environment env = master[static_cast<size_t>(dinoNumber)].env;
  if (env == Environment::None) return;
  const int pop = dino_M->Population(env);
  // A balance equal to the price is enough. Funds are tested before room, so a player short on
  // both sees the no-buy panel and not the area prompt.
  if (*gameManager->BalanceOf(PriceCurrencyOf(env).name) < shopCurrentCost) {
    ui->ShowPanel(ui->canvasShopNoBuy);
    return;
  }
  PopChecker(pop, AreaOf(env));
}

void ShopEggButton::PopChecker(int pop, int area) {
  if (EnvironmentOfArea(area) == Environment::None) return;
  dino_M->GetAllPopulation();
  // A strict comparison: with dinoMaxNumber at 16, a pop of 14 goes on to the sale and a pop of 15
  // gets the area prompt.
  if (pop + 1 < dino_M->dinoMaxNumber) {
    DinoMover(area);
    engine().log.Write("TEST: SPAWNED");
  } else {
    ui->AreaPrompt(area);
    engine().log.Write("TEST: TOO MANY");
  }
}

void ShopEggButton::DinoMover(int area) {
  const Environment env = EnvironmentOfArea(area);
  if (env == Environment::None) return;
  GameManager& gm = *gameManager;
  // Nothing has been charged or counted yet, so a failed placement leaves the balance and the
  // price as they were.
  if (!PlaceDino()) return;
  // The new dino is counted and saved before it is paid for, so a purchase is never lost.
  dino_M->GetAllPopulation();
  if (env <= Environment::Planet) gm.CheckMoneyPerSec(0, "");
  const char* currency = PriceCurrencyOf(env).name;
  // Copied before UpdateShopTexts overwrites shopCurrentCost with the next price, so the event
  // below reports what was really paid.
  const float price = shopCurrentCost;
  gm.ModifyCurrency("SUB", currency, price);
  gm.CheckMoneyPerSec(0, "");
  gm.UpdateCurrencies();
  ++timesBought;
  gm.save_M->CheckEggShopNumbers();
  UpdateShopTexts();
  gm.events.Publish(Purchased{Shop::Egg, dinoNumber, currency, price, timesBought});
}

bool ShopEggButton::PlaceDino() {
  GameManager& gm = *gameManager;
  // The short circuit matters: MoveOutOfPool is tried only when an idle dino of this number
  // exists, and either failure ends in the log line and a false result.
  if (gm.HasIdle(dinoNumber) && gm.MoveOutOfPool(dinoInfo)) return true;
  engine().log.Write("EGG SHOP: No dino number " + std::to_string(dinoNumber) + " left to put into the world");
  return false;
}

void ShopEggButton::_TriggerWatchAd() {
  engine().log.Write("EGG SHOP BUTTON: Make sure to add something here where we play an ad");
  // CountAdvert comes first in the condition so that the advert is counted even on a row that has
  // no marker to hide.
  if (shop_M->CountAdvert() && shopAd) shopAd->SetActive(false);
}

// Ops call the methods directly, so DinoMover started from here skips the balance and room checks
// made in the steps before it.
void ShopEggButton::Reflect(Reflector& r) {
  r.Ref("gameManager", gameManager);
  r.Ref("dino_M", dino_M);
  r.Ref("shop_M", shop_M);
  r.Ref("ui", ui);
  r.Field("dinoNumber", dinoNumber);
  r.Ref("dinoInfo", dinoInfo);
  r.Ref("shopImage", shopImage);
  r.Ref("currencyImage", currencyImage);
  r.Ref("shopName", shopName);
  r.Ref("shopCostText", shopCostText);
  r.Ref("shopEarnText", shopEarnText);
  r.Ref("timesBoughtText", timesBoughtText);
  r.Field("shopDefaultCost", shopDefaultCost);
  r.Field("shopCurrentCost", shopCurrentCost);
  r.Field("timesBought", timesBought);
  r.Ref("shopAd", shopAd);
  r.Op("PopulateEggShop", this, &ShopEggButton::PopulateEggShop);
  r.Op("UpdateShopTexts", this, &ShopEggButton::UpdateShopTexts);
  r.Op("_PurchaseEggDino", this, &ShopEggButton::_PurchaseEggDino);
  r.Op("PopChecker", this, &ShopEggButton::PopChecker);
  r.Op("DinoMover", this, &ShopEggButton::DinoMover);
  r.Op("_TriggerWatchAd", this, &ShopEggButton::_TriggerWatchAd);
}

}  // namespace qt
