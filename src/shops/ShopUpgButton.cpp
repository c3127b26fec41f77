/*
 * Runs one row of the upgrade shop: its level, its price, its texts and the effect of buying it.
 * timesBought is the level, and UpdateShopTexts turns it into the cached coin and DNA costs that
 * NextPrice then charges, so texts must be refreshed before a purchase can be priced correctly. A
 * purchase takes the price, applies the effect, subtracts the money, raises the level and then
 * refreshes and saves. The last two paid levels cost cosmodons and dinochrons instead of coins,
 * unless the shop is paying in DNA. Advert rows keep their level and their own canvas.
 */
#include "shops/ShopUpgButton.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/ShortNumber.h"
#include "eggs/DinoManager.h"
#include "eggs/UIManager.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/text/NumberText.h"
#include "rewards/AdManager.h"
#include "rewards/RewardedAdsButton.h"
#include "shops/ShopManager.h"

namespace qt {

namespace {

// The argument's type picks the overload: float values get locale formatting, while int values are
// written as plain digits.
std::string Num(float x) { return numtext::General(x, engine().locale); }
std::string Num(int x) { return std::to_string(x); }

// Accepts null, so parts that a layout leaves out need no check at each call.
void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

void SetSprite(Image* image, const std::string& sprite) {
  if (image) image->sprite = sprite;
}

// What a maxed row's buy buttons say in place of a price.
constexpr const char* kMaxed = "MAX";

// A buy button that can still buy, or a greyed one without its currency that takes no press.
void ShowBuyable(Panel* panel, bool on) {
  if (!panel) return;
  GameObject& o = *panel->gameObject;
  if (auto* b = o.GetComponent<Button>()) b->interactable = on;
  if (auto* im = o.GetComponent<Image>()) im->color = on ? Color{1, 1, 1, 1} : Color{0.6f, 0.6f, 0.6f, 1};
  Show(o.Find("Icon"), on);
}

}  // namespace

void ShopUpgButton::Configure(const Upgrades& record) {
  upgradeName = record.name;
  upgradeType = record.upgradeType;
  instantBonusTime = record.instantBonusTime;
  description = record.description;
  SetSprite(shopImage, record.upgradeSprite);
  dinoCoinsCost = record.dinoCoinsCost;
  // Surplus DNA prices are cut off to match the coin prices. Too few are allowed; UpdateShopTexts
  // then shows 0 for the levels without one.
  const size_t n = std::min(record.DNACosts.size(), dinoCoinsCost.size());
  DNACosts.assign(record.DNACosts.begin(), record.DNACosts.begin() + static_cast<std::ptrdiff_t>(n));
}

// Keeps a damaged or oversized count inside the price list: with 5 levels, -2 becomes 0 and 9
// becomes 4. The inner max matters when there are no levels, because std::clamp needs its upper
// bound to be no lower than its lower one.
size_t ShopUpgButton::PriceIndex() const {
  return static_cast<size_t>(std::clamp(timesBought, 0, std::max(0, Levels() - 1)));
}

// The last entry is the finished state, not something to buy: with 5 levels, counts 0 to 3 can
// still be upgraded and 4 is the maximum.
bool ShopUpgButton::AtMaxLevel() const { return timesBought >= Levels() - 1; }

void ShopUpgButton::PopulateUpgShop() {
  if (shopName) shopName->text = upgradeName;
  if (upgradeType == UpgradeType::InstantTimeBonus) {
    // Set before UpdateShopTexts below, which would otherwise be able to mark this row as maxed
    // and grey it out.
    onlyAd = true;
    if (shopDesc) shopDesc->text = "Get " + std::to_string(instantBonusTime) + " " + description;
    ChangeCurrencyCanvas(canvasAd);
    AdManager* ads = AdManager::MyInstance();
    // The advert manager holds one clock and one button, so if several rows had this type the last
    // one filled would be the one it uses.
    ads->upgCoinsClock = clock;
    ads->buttonUpgCoins = canvasAd ? canvasAd->gameObject->GetComponent<Button>() : nullptr;
  } else {
    Show(clock ? clock->gameObject : nullptr, false);
    if (shopDesc) shopDesc->text = description;
    // A refilled row is paid in coins again (below), so it shows its coin price.
    ChangeCurrencyCanvas(canvasCoin);
    if (upgradeType == UpgradeType::AutoMerger) RestoreAutoMerger();
  }
  UpdateShopTexts();
  // This sets the currency for the whole shop, not just this row, and keeps the charge in step
  // with the coin canvas shown above.
  shop_M->PayInCoins();
}

// Brings the auto-merge objects in line with timesBought. Unbought, everything is hidden and both
// flags are off; bought, the controls are shown and automerge follows automergedToggle, so a
// player who switched it off finds it still off.
void ShopUpgButton::RestoreAutoMerger() {
  GameManager& g = *gameManager;
  if (timesBought == 0) {
    Show(g.nestObject, false);
    Show(g.autoMergeToggler, false);
    g.automerge = g.automergedToggle = false;
    // The hidden toggle already wears its "on" picture, because the first purchase switches
    // merging on without touching the image.
    SetSprite(g.autoMergeImage, g.autoOn);
    return;
  }
  SetSprite(g.autoMergeImage, g.automergedToggle ? g.autoOn : g.autoOff);
  g.automerge = g.automergedToggle;
  Show(g.autoMergeToggler, true);
  Show(g.nestObject, true);
}

void ShopUpgButton::UpdateShopTexts() {
  engine().log.Write("UPGRADE UPDATE");
  // A row without prices has no entry to read, so its texts and buttons stay as they are.
  if (dinoCoinsCost.empty()) return;
  const size_t k = PriceIndex();
  const int L = Levels(), bought = static_cast<int>(k);
  const GameManager& g = *gameManager;
  shopCurrentCost = dinoCoinsCost[k];
  DNACurrentCost = k < DNACosts.size() ? static_cast<int>(DNACosts[k]) : 0;
  std::string cost = Num(shopCurrentCost);
  // The picture has to follow the same ladder as NextPrice. With 5 levels, counts 0 and 1 show
  // coins, 2 shows cosmodons, 3 shows dinochrons and 4 is the maximum. The two late prices are
  // written out in full, coin prices in the short format.
  if (L == bought + 3) {
    SetSprite(coinImage, g.cosmodonSprite);
  } else if (L == bought + 2) {
    SetSprite(coinImage, g.dinochronSprite);
  } else {
    cost = ShortPrice(shopCurrentCost);
    // A coin-paid level shows the coin again, also after the counters were reset; the maximum keeps its picture.
    if (bought + 1 < L) SetSprite(coinImage, g.moneySprite);
  }
  // An advert row does not count as maxed, however short its price list, so its buttons stay live.
  const bool maxed = AtMaxLevel() && !onlyAd;
  if (shopCostText) shopCostText->text = maxed ? kMaxed : cost;
  if (DNACostText)
    DNACostText->text = maxed                   ? kMaxed
                        : DNACurrentCost < 1000 ? Num(DNACurrentCost)
                                                : ShortPrice(static_cast<float>(DNACurrentCost));
  for (Panel* p : {canvasCoin, canvasDNA}) ShowBuyable(p, !maxed);
  UpdateLevelText();
}

void ShopUpgButton::UpdateLevelText() {
  if (shopLevel) shopLevel->text = AtMaxLevel() ? MaxLevelText() : NextLevelText();
}

// Shows the present value and the one after the next purchase. The steps written here (1 second, 2
// merges, 2 hours) must match those in CheckUpgradeSelected, or the row would promise something
// other than what it gives.
std::string ShopUpgButton::NextLevelText() const {
  const GameManager& g = *gameManager;
  auto name = [this](int n) { return DinoName(n); };
  switch (upgradeType) {
    case UpgradeType::AutoMerger:
      if (timesBought == 0) return Num(g.defaultAutomergeTimer) + "s";
      return Num(g.currentAutomergeTimer) + "s > " + Num(g.currentAutomergeTimer - 1) + "s";
    case UpgradeType::FasterEggs: return Num(g.currentEggSpawnTimer) + "s > " + Num(g.currentEggSpawnTimer - 1) + "s";
    // With eggMin at 3 this names dinos 4 and 5; after the purchase eggMin is 4 and the old
    // right-hand name moves to the left.
    case UpgradeType::BetterEggs: return name(g.eggMin + 1) + " > " + name(g.eggMin + 2);
    case UpgradeType::FasterSpecialEggs:
      return Num(g.currentMergesForSpecialEgg) + " > " + Num(g.currentMergesForSpecialEgg - 2);
    case UpgradeType::BetterSpecialEggs: return name(timesBought) + " > " + name(timesBought + 1);
    case UpgradeType::DNAMaker: return "0." + Num(g.currentDNAChance) + "% > 0." + Num(g.currentDNAChance + 1) + "% ";
    case UpgradeType::InstantTimeBonus: return "Instant Rewards!";
    case UpgradeType::OfflineEarnings:
      // The first purchase jumps from nothing to the default hours, and only later ones add 2.
      if (timesBought == 0) return "0h > " + Num(g.defaultMaxMoneyOfflineHours) + "h";
      return Num(g.currentMaxMoneyOfflineHours) + "h > " + Num(g.currentMaxMoneyOfflineHours + 2) + "h ";
  }
  return "";
}

std::string ShopUpgButton::MaxLevelText() const {
  const GameManager& g = *gameManager;
  auto name = [this](int n) { return DinoName(n); };
  switch (upgradeType) {
    case UpgradeType::AutoMerger: return "MAX: " + Num(g.currentAutomergeTimer) + "s";
    case UpgradeType::FasterEggs: return "MAX: " + Num(g.currentEggSpawnTimer) + "s";
    case UpgradeType::BetterEggs: return "MAX: " + name(g.eggMin + 1);
    case UpgradeType::FasterSpecialEggs: return "MAX: " + Num(g.currentMergesForSpecialEgg);
    // Uses the clamped index, so a count beyond the last level still names the dino of that level.
    case UpgradeType::BetterSpecialEggs: return "MAX: " + name(static_cast<int>(PriceIndex()));
    case UpgradeType::DNAMaker: return "MAX: 0." + Num(g.currentDNAChance) + "%";
    case UpgradeType::InstantTimeBonus: return "Instant Rewards!";
    case UpgradeType::OfflineEarnings: return "MAX: " + Num(g.currentMaxMoneyOfflineHours) + "h";
  }
  return "";
}

// Gives an empty name outside the catalogue, which lets the level texts ask for the dino after the
// last one.
std::string ShopUpgButton::DinoName(int n) const {
  const auto& m = dino_M->dinoMaster;
  return n >= 0 && n < static_cast<int>(m.size()) ? m[static_cast<size_t>(n)].name : std::string();
}

// Decides the currency by the distance from the last level and takes the amount from the last
// UpdateShopTexts. With 5 levels and coins in use, counts 0 and 1 cost coins, 2 cosmodons and 3
// dinochrons; at 4 the empty Price tells the caller there is nothing to buy. Paying in DNA applies
// to all four paid levels.
ShopUpgButton::Price ShopUpgButton::NextPrice() const {
  const int L = Levels(), k = static_cast<int>(PriceIndex());
  if (shop_M->usingDNA) return k < L - 1 ? Price{"DNA", static_cast<float>(DNACurrentCost)} : Price{};
  if (L == k + 3) return {"COSMODONS", shopCurrentCost};
  if (L == k + 2) return {"DINOCHRONS", shopCurrentCost};
  return k < L - 1 ? Price{"COINS", shopCurrentCost} : Price{};
}

void ShopUpgButton::_PurchaseUpgrade() {
  // Taken before UpdateShopTexts moves the cached costs to the next level, so the event below
  // carries the amount really paid.
  const Price price = NextPrice();
  const bool bought = price.currency && Buy(price);
  UpdateShopTexts();
  SaveManager& save = *gameManager->save_M;
  // Stops at the shorter of the two lists, so a save with fewer or more entries than the shop has
  // rows is not overrun. The counts are stored even when nothing was bought.
  for (size_t i = 0; i < save.upgNumbers.size() && i < shop_M->allUpgButtons.size(); ++i)
    save.upgNumbers[i] = shop_M->allUpgButtons[i]->timesBought;
  save.PrefsSetUpgShop();
  save.PrefsSetPlayer();
  if (bought)
    gameManager->events.Publish(Purchased{Shop::Upgrade, upgradeNumber, price.currency, price.amount, timesBought});
}

bool ShopUpgButton::Buy(const Price& price) {
  GameManager& g = *gameManager;
  const float balance = *g.BalanceOf(price.currency);
  const std::string currency = price.currency;
  // The two late levels say in the log whether the balance was enough.
  if (currency == "COSMODONS" || currency == "DINOCHRONS") {
    const bool enough = balance >= price.amount;
    engine().log.Write(std::string("UPGRADE: ") + (enough ? "Have enough " : "Not enough ") +
                       (currency == "COSMODONS" ? "cosmodons" : "dinochrons") + " " + Num(balance) +
                       (enough ? " > " : " < ") + Num(price.amount));
  }
  // An exact balance is enough. On refusal nothing has changed yet: no effect, no charge, no
  // level.
  if (balance < price.amount) {
    ui->ShowPanel(ui->canvasShopNoBuy);
    return false;
  }
  // Has to come before the count goes up, because the auto-merger's first purchase may be
  // recognised by timesBought still being 0.
  CheckUpgradeSelected();
  g.ModifyCurrency("SUB", currency, price.amount);
  g.UpdateCurrencies();
  // The instant bonus gains no level, so it can be bought again at the same price.
  if (upgradeType != UpgradeType::InstantTimeBonus) ++timesBought;
  if (AtMaxLevel()) engine().log.Write("UPGRADE: we reached max level so we should disable button");
  return true;
}

// Applies the effect only; charging and counting are left to Buy. A direct call, such as through
// its op, therefore changes the game values without payment or a new level.
void ShopUpgButton::CheckUpgradeSelected() {
  GameManager& g = *gameManager;
  switch (upgradeType) {
    case UpgradeType::AutoMerger:
      // The first purchase unlocks merging and leaves the timer at its present value; each later
      // one takes 1 second off. A hidden toggler marks the first purchase, which works because
      // RestoreAutoMerger hides it while the count is 0.
      if (g.autoMergeToggler ? !g.autoMergeToggler->ActiveSelf() : timesBought == 0) {
        Show(g.autoMergeToggler, true);
        g.automerge = g.automergedToggle = true;
        Show(g.nestObject, true);
      } else {
        g.currentAutomergeTimer -= 1;
      }
      break;
    case UpgradeType::FasterEggs: g.currentEggSpawnTimer -= 1; break;
    case UpgradeType::BetterEggs: ++g.eggMin; break;
    case UpgradeType::FasterSpecialEggs:
      g.currentMergesForSpecialEgg -= 2;
      g.UpdateSpecialEggClock();
      break;
    case UpgradeType::BetterSpecialEggs: ++g.eggSpecialMin; break;
    case UpgradeType::DNAMaker:
      ++g.currentDNAChance;
      engine().log.Write("UPGRADE BUTTON: DNA Maker has not been set up yet!");
      break;
    case UpgradeType::InstantTimeBonus: OfferInstantBonus(); break;
    case UpgradeType::OfflineEarnings:
      // With a default of 3 hours, successive purchases give 3, 5 and 7.
      g.currentMaxMoneyOfflineHours =
          g.currentMaxMoneyOfflineHours == 0 ? g.defaultMaxMoneyOfflineHours : g.currentMaxMoneyOfflineHours + 2;
      break;
  }
}

// The amount worked out here goes only to the log: 50 coins per second for 10 minutes reads as 50
// * 60 * 10 = 30000. The advert manager is told the reward type before the advert is shown, so
// that it is known by the time the advert runs.
void ShopUpgButton::OfferInstantBonus() {
  const float perSec = gameManager->moneyPerSec;
  engine().log.Write("UPGRADE BUTTON: We earn " + Num(perSec) + "/sec, we give " + Num(instantBonusTime) +
                     " minutes of coins, You get " + Num(perSec * 60 * static_cast<float>(instantBonusTime)));
  AdManager* ads = AdManager::MyInstance();
  ads->_RewardedAdType("INSTA");
  if (ads->rewAdButton) ads->rewAdButton->ShowAd();
}

// Hides all three canvases before showing the wanted one, so the previous currency does not stay
// visible beneath it.
void ShopUpgButton::ChangeCurrencyCanvas(Panel* panel) {
  for (Panel* p : {canvasAd, canvasDNA, canvasCoin}) ui->HidePanel(p);
  ui->ShowPanel(panel);
}

void ShopUpgButton::_TriggerWatchAd() {
  engine().log.Write("UPG SHOP BUTTON: Make sure to add something here where we play an ad");
  // Feeds the same count as the egg rows. The result is ignored, so reaching the limit here leaves
  // the egg marker up until an egg row's own advert is counted.
  shop_M->CountAdvert();
}

void ShopUpgButton::Reflect(Reflector& r) {
  r.Ref("gameManager", gameManager);
  r.Ref("dino_M", dino_M);
  r.Ref("shop_M", shop_M);
  r.Ref("ui", ui);
  r.Field("upgradeName", upgradeName);
  r.Field("upgradeNumber", upgradeNumber);
  r.Field("description", description);
  r.Field("upgradeType", upgradeType);
  r.Field("instantBonusTime", instantBonusTime);
  r.Ref("shopName", shopName);
  r.Ref("shopLevel", shopLevel);
  r.Ref("shopDesc", shopDesc);
  r.Ref("shopImage", shopImage);
  r.Ref("coinImage", coinImage);
  r.Ref("canvasCoin", canvasCoin);
  r.Ref("canvasDNA", canvasDNA);
  r.Ref("canvasAd", canvasAd);
  r.Ref("clock", clock);
  r.Field("dinoCoinsCost", dinoCoinsCost);
  r.Field("DNACosts", DNACosts);
  r.Field("shopCurrentCost", shopCurrentCost);
  r.Field("DNACurrentCost", DNACurrentCost);
  r.Ref("shopCostText", shopCostText);
  r.Ref("DNACostText", DNACostText);
  r.Field("timesBought", timesBought);
  r.Field("onlyAd", onlyAd);
  r.Op("PopulateUpgShop", this, &ShopUpgButton::PopulateUpgShop);
  r.Op("UpdateShopTexts", this, &ShopUpgButton::UpdateShopTexts);
  r.Op("UpdateLevelText", this, &ShopUpgButton::UpdateLevelText);
  r.Op("_PurchaseUpgrade", this, &ShopUpgButton::_PurchaseUpgrade);
  r.Op("CheckUpgradeSelected", this, &ShopUpgButton::CheckUpgradeSelected);
  r.Op("ChangeCurrencyCanvas", this, &ShopUpgButton::ChangeCurrencyCanvas);
  r.Op("_TriggerWatchAd", this, &ShopUpgButton::_TriggerWatchAd);
}

}  // namespace qt
