// The upgrade shop: which currency pays each level, every kind's effect and level label, the DNA prices, the
// instant bonus, the maximum level, refused purchases, and the authored records.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "GameProcess.h"
#include "ShopWorld.h"
#include "app/Content.h"
#include "platform/text/NumberText.h"
#include "rewards/AdManager.h"

namespace qt::test {
namespace {

// Gives the row a price list of its own and every currency in plenty.
void Prices(ShopWorld& w, ShopUpgButton& b, std::vector<float> prices) {
  // The list is copied into the coin prices first and only then moved into the DNA prices; in the
  // other order the coin list would receive an emptied vector. Both lists end up with the same
  // entries.
  b.dinoCoinsCost = prices;
  b.DNACosts = std::move(prices);
  b.timesBought = 0;
  // The row's current price and labels are refreshed from the new lists and the zeroed count.
  // Without this call the row would go on showing and charging what it held before.
  b.UpdateShopTexts();
  // 1000 of each balance covers the small prices used here, but not a price such as 1500, so a
  // test with one must raise that balance itself.
  w.gm().money = w.gm().cosmodons = w.gm().dinochrons = w.gm().DNA = 1000;
}

// The currency a purchase took, "" when none.
std::string Paid(ShopWorld& w, ShopUpgButton& b, float& amount) {
  GameManager& g = w.gm();
  // All four balances are compared around one purchase, and the names of those that changed are
  // joined. A purchase that wrongly took two currencies would give "COINSDNA" and match no
  // expected name. The caller's amount is written only when some balance changed.
  const float before[] = {g.money, g.cosmodons, g.dinochrons, g.DNA};
  // The row is addressed by its number, which is also its position in the shop's list of rows.
  w.Run("call ShopUpgButton[" + std::to_string(b.upgradeNumber) + "]._PurchaseUpgrade");
  const float after[] = {g.money, g.cosmodons, g.dinochrons, g.DNA};
  const char* names[] = {"COINS", "COSMODONS", "DINOCHRONS", "DNA"};
  std::string paid;
  for (int i = 0; i < 4; ++i)
    if (after[i] != before[i]) {
      paid += names[i];
      amount = before[i] - after[i];
    }
  return paid;
}

// A list of L prices allows L - 1 purchases, because its last entry stands for the maximum level.
// Counting k from 0, purchase L - 3 takes cosmodons, L - 2 takes dinochrons and earlier ones take
// coins. With L = 5 that is coins at 0 and 1, cosmodons at 2, dinochrons at 3 and nothing at 4.
// Shorter lists lose their coin levels first, and a single price leaves nothing to buy.
TEST(ShopUpgrade, TheLastTwoLevelsArePaidInCosmodonsAndDinochrons) {
  struct Case {
    std::vector<float> prices;
    std::vector<std::string> paid;  // by purchase k, then one more that buys nothing
  };
  const Case cases[] = {
      {{10, 20, 30, 40, 50}, {"COINS", "COINS", "COSMODONS", "DINOCHRONS", ""}},
      {{10, 20, 30}, {"COSMODONS", "DINOCHRONS", ""}},
      {{10, 20}, {"DINOCHRONS", ""}},
      {{10}, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("L = " + std::to_string(c.prices.size()));
    ShopWorld w;
    ShopUpgButton& b = w.upg(UpgradeType::FasterEggs);
    Prices(w, b, c.prices);
    for (size_t k = 0; k < c.paid.size(); ++k) {
      SCOPED_TRACE("k = " + std::to_string(k));
      // Stays 0 when nothing is charged, and is compared only for purchases that are expected to
      // take something.
      float amount = 0;
      EXPECT_EQ(Paid(w, b, amount), c.paid[k]);
      if (!c.paid[k].empty()) {
        EXPECT_EQ(amount, c.prices[k]) << "the price is always entry k";
      }
    }
    // The extra press must leave the count at L - 1: four for five prices, zero for a single one.
    EXPECT_EQ(b.timesBought, static_cast<int>(c.prices.size()) - 1);
    // A press at the maximum is not a shortage of money, so it must not open the panel that says
    // the player cannot buy.
    EXPECT_FALSE(ShopWorld::Open(w.ui().canvasShopNoBuy));
  }
}

TEST(ShopUpgrade, ThePriceLabelCarriesThePictureOfItsCurrency) {
  ShopWorld w;
  ShopUpgButton& b = w.upg(UpgradeType::FasterEggs);
  // Five prices put coins at entries 0 and 1, cosmodons at entry 2 and dinochrons at entry 3, so
  // three purchases walk the label through three pictures. The 1500 also exercises the shortened
  // form "1.5K".
  Prices(w, b, {1500, 20, 30, 40, 50});
  w.gm().money = 1e6f;
  EXPECT_EQ(b.shopCostText->text, "1.5K");
  EXPECT_EQ(b.coinImage->sprite, w.gm().moneySprite);
  // Two purchases at once, since both are paid in coins; the label then stands at entry 2, priced
  // 30.
  w.Run("call ShopUpgButton[1]._PurchaseUpgrade\ncall ShopUpgButton[1]._PurchaseUpgrade");
  EXPECT_EQ(b.shopCostText->text, "30");
  EXPECT_EQ(b.coinImage->sprite, w.gm().cosmodonSprite);
  w.Run("call ShopUpgButton[1]._PurchaseUpgrade");
  EXPECT_EQ(b.coinImage->sprite, w.gm().dinochronSprite);
  // Counters reset by an erase: the first level is paid in coins again, and says so.
  b.timesBought = 0;
  // Assigning the count redraws nothing by itself, so the row has to be told to refresh before its
  // picture is read.
  b.UpdateShopTexts();
  EXPECT_EQ(b.coinImage->sprite, w.gm().moneySprite);
}

TEST(ShopUpgrade, EachKindChangesTheWorldAndLabelsTheNextLevel) {
  struct Case {
    UpgradeType kind;
    // Puts the world into a known state before the labels are refreshed and the first value is
    // read.
    std::function<void(GameManager&)> before;
    // Renders whatever the kind affects as one string, so kinds with very different effects share
    // one comparison.
    std::function<std::string(const GameManager&)> value;
    std::vector<std::string> values;  // before, after one and after two purchases
    // Indexed like the values: entry i is the label after i purchases, and it usually shows the
    // step the next purchase would make.
    std::vector<std::string> labels;
  };
  // Cuts the fraction off rather than rounding, so a timer of 9.9 would read "9".
  auto f = [](float x) { return std::to_string(static_cast<int>(x)); };
  const Case cases[] = {
      {UpgradeType::AutoMerger,
       [](GameManager&) {},
       [f](const GameManager& g) {
         // The first purchase turns merging on, with its switch and nest, but leaves the timer at
         // 10; only the second shortens it to 9. That is why the first label is a bare "10s" and
         // the second already reads "10s > 9s".
         return f(g.currentAutomergeTimer) + (g.automerge ? " on" : " off") + (g.automergedToggle ? " switched" : "") +
                (g.autoMergeToggler->ActiveSelf() ? " switch" : "") + (g.nestObject->ActiveSelf() ? " nest" : "");
       },
       {"10 off", "10 on switched switch nest", "9 on switched switch nest"},
       {"10s", "10s > 9s", "9s > 8s"}},
      {UpgradeType::FasterEggs,
       [](GameManager& g) { g.currentEggSpawnTimer = 10; },
       [f](const GameManager& g) { return f(g.currentEggSpawnTimer); },
       {"10", "9", "8"},
       {"10s > 9s", "9s > 8s", "8s > 7s"}},
      {UpgradeType::BetterEggs,
       [](GameManager&) {},
       [](const GameManager& g) { return std::to_string(g.eggMin); },
       {"0", "1", "2"},
       {"Pebblit > Nubbin", "Nubbin > Snoutlet", "Snoutlet > Frillopup"}},
      {UpgradeType::FasterSpecialEggs,
       [](GameManager& g) {
         // With 7 merges counted, the clock must show 7/28 = 0.25 after one purchase and 7/26 =
         // 0.269231 after two. A purchase therefore has to redraw the counter against the new
         // target without resetting the count.
         g.specialEggCounter = 7;
         // The main screen's special-egg counter: a label and a clock.
         GameObject* o = engine().scene->Create("SpecialEggCounter");
         g.specialEggText = o->AddComponent<Text>();
         g.specialEggClock = o->AddComponent<Image>();
       },
       [](const GameManager& g) {
         // Before any purchase the new label is empty and the new image is full, hence the two
         // adjoining spaces and the 1.000000 in the first expected value.
         return std::to_string(g.currentMergesForSpecialEgg) + " " + g.specialEggText->text + " " +
                std::to_string(g.specialEggClock->fillAmount);
       },
       {"30  1.000000", "28 7/28 0.250000", "26 7/26 0.269231"},
       {"30 > 28", "28 > 26", "26 > 24"}},
      {UpgradeType::BetterSpecialEggs,
       [](GameManager&) {},
       [](const GameManager& g) { return std::to_string(g.eggSpecialMin); },
       {"0", "1", "2"},
       {"Zoo Egg > Pebblit", "Pebblit > Nubbin", "Nubbin > Snoutlet"}},
      {UpgradeType::DNAMaker,
       [](GameManager&) {},
       [](const GameManager& g) { return std::to_string(g.currentDNAChance); },
       {"0", "1", "2"},
       {"0.0% > 0.1% ", "0.1% > 0.2% ", "0.2% > 0.3% "}},
      {UpgradeType::OfflineEarnings,
       [](GameManager& g) { g.currentMaxMoneyOfflineHours = 0; },
       [](const GameManager& g) { return std::to_string(g.currentMaxMoneyOfflineHours); },
       {"0", "2", "4"},
       {"0h > 2h", "2h > 4h ", "4h > 6h "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UpgradeTypeName(c.kind));
    ShopWorld w;
    // The offline earnings case depends on this default: its first purchase lifts the hours from 0
    // to 2. If the default changed, the test should stop here rather than fail on a label.
    ASSERT_EQ(w.gm().defaultMaxMoneyOfflineHours, 2);
    ShopUpgButton& b = w.upg(c.kind);
    c.before(w.gm());
    // The labels are built from the state that was just set up; the faster eggs row would
    // otherwise still describe the stopped egg clock of ShopWorld.
    b.UpdateShopTexts();
    // Only coins are topped up, which is enough because the first two levels are paid in coins.
    // That holds for price lists of at least five entries.
    w.gm().money = 1e9f;
    for (size_t i = 0; i < c.values.size(); ++i) {
      // Round 0 checks the untouched state, and each later round buys once before checking, so
      // round i sees i purchases.
      if (i > 0) w.Run("call ShopUpgButton[" + std::to_string(b.upgradeNumber) + "]._PurchaseUpgrade");
      EXPECT_EQ(c.value(w.gm()), c.values[i]) << "after " << i;
      EXPECT_EQ(b.shopLevel->text, c.labels[i]) << "after " << i;
    }
    EXPECT_EQ(b.timesBought, 2);
    EXPECT_EQ(w.Stored("upgNumbers" + std::to_string(b.upgradeNumber)), 2) << "the counters are written at once";
  }
}

TEST(ShopUpgrade, EveryAuthoredLevelKeepsItsEffectInRangeAndTheLastSaysMax) {
  struct Case {
    UpgradeType kind;
    const char* max;
  };
  // With the steps seen in the previous test these maxima tell how many purchases were made.
  // Special eggs go from 30 to 16 merges in seven steps of 2, and offline hours go from 0 to 14 in
  // seven steps of 2. The auto merger also needs seven, since its first purchase leaves the timer
  // at 10 and six more bring it to 4.
  const Case cases[] = {{UpgradeType::AutoMerger, "MAX: 4s"},
                        {UpgradeType::FasterEggs, "MAX: 14s"},
                        {UpgradeType::BetterEggs, "MAX: Trundlehorn"},
                        {UpgradeType::FasterSpecialEggs, "MAX: 16"},
                        {UpgradeType::BetterSpecialEggs, "MAX: Trundlehorn"},
                        {UpgradeType::DNAMaker, "MAX: 0.9%"},
                        {UpgradeType::OfflineEarnings, "MAX: 14h"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(UpgradeTypeName(c.kind));
    ShopWorld w;
    w.gm().currentMaxMoneyOfflineHours = 0;
    // ShopWorld stops the egg clock with a huge timer; the default is restored so that the final
    // label and the range check below describe real values.
    w.gm().currentEggSpawnTimer = w.gm().defaultEggSpawnTimer;
    ShopUpgButton& b = w.upg(c.kind);
    const int levels = static_cast<int>(b.dinoCoinsCost.size());
    // One press more than there are prices: levels - 1 of them buy, and the last two find the row
    // at its maximum.
    for (int k = 0; k < levels + 1; ++k) {
      // Refilled before each press, so that a late, expensive level cannot be refused for lack of
      // money. DNA is left out because the rows charge their coin prices here.
      w.gm().money = w.gm().cosmodons = w.gm().dinochrons = 1e15f;
      w.Run("call ShopUpgButton[" + std::to_string(b.upgradeNumber) + "]._PurchaseUpgrade");
    }
    EXPECT_EQ(b.timesBought, levels - 1);
    EXPECT_TRUE(b.AtMaxLevel());
    EXPECT_EQ(b.shopLevel->text, c.max);
    // Two presses meet the maximum, yet the line appears once: it marks reaching the last level,
    // not each refusal.
    EXPECT_EQ(w.engine.log.CountPrefix("UPGRADE: we reached max level so we should disable button"), 1);
    // These three values shrink with each level, so a longer price list could drive them to zero
    // or below. The checks tie the number of authored prices to the size of a step.
    EXPECT_GT(w.gm().currentEggSpawnTimer, 0);
    EXPECT_GT(w.gm().currentAutomergeTimer, 0);
    EXPECT_GT(w.gm().currentMergesForSpecialEgg, 0);
    EXPECT_LT(w.gm().eggMin, w.dm().countryUnlockAt - 1) << "eggs hatch inside the Zoo";
    EXPECT_LT(w.gm().eggSpecialMin, w.dm().FinalDinoNumber());
    // The maximum is never charged: a press there takes nothing.
    const float money = w.gm().money, cosmodons = w.gm().cosmodons, dinochrons = w.gm().dinochrons;
    w.Run("call ShopUpgButton[" + std::to_string(b.upgradeNumber) + "]._PurchaseUpgrade");
    EXPECT_EQ(w.gm().money + w.gm().cosmodons + w.gm().dinochrons, money + cosmodons + dinochrons);
  }
}

// A maxed row shows no price in either currency and its buy buttons cannot be pressed; a refill after an erase
// brings the price and the buttons back.
TEST(ShopUpgrade, AMaxedRowShowsNoPriceAndCannotBePressed) {
  ShopWorld w;
  ShopUpgButton& b = w.upg(UpgradeType::FasterEggs);
  // With two prices the first purchase is already the last one, so a single press brings the row
  // to its maximum.
  Prices(w, b, {10, 20});
  // The shop has to be open first, because the press below does nothing when the button cannot be
  // reached.
  w.Run("call UIManager._ToggleShop UPG");
  // As a finger does: the rows share their names, so the console's path would find the first row.
  Button& buy = *b.canvasCoin->gameObject->GetComponent<Button>();
  auto press = [&] {
    // Calling Click directly would skip the question of whether a player could press the button at
    // all, which is what this test is about.
    if (IsReachable(buy)) buy.Click();
  };
  press();
  ASSERT_EQ(b.timesBought, 1);
  for (Panel* p : {b.canvasCoin, b.canvasDNA}) {
    SCOPED_TRACE(p->gameObject->name);
    // Both panels are checked although only one currency tab is showing, so switching tabs cannot
    // bring a price back.
    const Text* cost = p == b.canvasCoin ? b.shopCostText : b.DNACostText;
    EXPECT_EQ(cost->text, "MAX");
    EXPECT_FALSE(p->gameObject->GetComponent<Button>()->interactable);
    EXPECT_FALSE(p->gameObject->Find("Icon")->ActiveSelf()) << "no currency beside a price that is not there";
  }
  // The log line serves as a trace of handled presses: an unchanged count shows that the second
  // press did not reach the purchase code.
  const int presses = w.engine.log.CountPrefix("UPGRADE UPDATE");
  press();
  EXPECT_EQ(w.engine.log.CountPrefix("UPGRADE UPDATE"), presses) << "the maxed button took the press";
  w.Run("call SaveManager.EraseData");
  EXPECT_EQ(b.timesBought, 0);
  // The erase puts the authored prices back in place of the two test prices, so only the absence
  // of "MAX" is checked, not a particular number.
  EXPECT_NE(b.shopCostText->text, "MAX");
  EXPECT_TRUE(b.canvasCoin->gameObject->GetComponent<Button>()->interactable);
  EXPECT_TRUE(b.coinImage->gameObject->ActiveSelf());
}

TEST(ShopUpgrade, AStoredCountPastTheLastLevelStillNamesTheMaximum) {
  // A store may hold a count beyond the authored levels: the row names the last level, not an empty name.
  ShopWorld w;
  ShopUpgButton& b = w.upg(UpgradeType::BetterSpecialEggs);
  b.timesBought = 40;
  b.UpdateShopTexts();
  EXPECT_EQ(b.shopLevel->text, "MAX: Trundlehorn");
}

// DNA prices lose their fraction both on the label and in the charge: 2.7 is shown and taken as 2,
// and 3.9 as 3. From 10 DNA the purchases leave 8 and then 5, after which 1500 is out of reach.
TEST(ShopUpgrade, TheDNATabShowsAndChargesTruncatedDNAPrices) {
  ShopWorld w;
  ShopUpgButton& b = w.upg(UpgradeType::FasterEggs);
  b.DNACosts = {2.7f, 3.9f, 1500, 4, 5, 6, 7, 8};
  // The currency is switched after the prices are replaced, so that the row picks up the new list
  // when it is redrawn.
  w.Run("call ShopManager._ChangeUpgradeCurrency DNA\ncall ShopManager._ToggleOnDNA true");
  EXPECT_EQ(b.DNACurrentCost, 2);
  EXPECT_EQ(b.DNACostText->text, "2");
  w.gm().DNA = 10;
  // Plenty of coins are at hand, so an unchanged balance shows that the DNA tab charges DNA alone.
  w.gm().money = 1e6f;
  w.Run("call ShopUpgButton[1]._PurchaseUpgrade");
  EXPECT_EQ(w.gm().DNA, 8);
  EXPECT_EQ(w.gm().money, 1e6f);
  EXPECT_EQ(b.timesBought, 1);
  EXPECT_EQ(b.DNACostText->text, "3");
  w.Run("call ShopUpgButton[1]._PurchaseUpgrade");
  EXPECT_EQ(w.gm().DNA, 5);
  EXPECT_EQ(b.DNACostText->text, "1.5K");
  w.Run("call ShopUpgButton[1]._PurchaseUpgrade");
  EXPECT_EQ(w.gm().DNA, 5);
  EXPECT_TRUE(ShopWorld::Open(w.ui().canvasShopNoBuy));
}

// An erase refills the rows with their coin prices: the tabs follow, so what is highlighted is what is charged.
TEST(ShopUpgrade, AfterAnEraseWithTheDNATabChosenTheTabsAndPricesAgree) {
  ShopWorld w;
  w.Run("call UIManager._ToggleShop UPG\npress Canvas/ShopUpg/DNATab");
  // Stops the test if the tab did not switch; the checks after the erase would otherwise pass
  // without proving anything.
  ASSERT_FALSE(w.shop().showCoin);
  w.Run("call SaveManager.EraseData");
  const ShopManager& shop = w.shop();
  EXPECT_TRUE(shop.showCoin);
  EXPECT_FALSE(shop.usingDNA);
  EXPECT_EQ(shop.coinTab->sprite, "ui_tab_active");
  EXPECT_EQ(shop.DNATab->sprite, "ui_tab");
  for (const ShopUpgButton* b : shop.allUpgButtons) {
    // The advert row shows neither currency panel, so the rule about the tabs does not apply to
    // it.
    if (b->onlyAd) continue;
    EXPECT_TRUE(ShopWorld::Open(b->canvasCoin)) << b->upgradeName;
    EXPECT_FALSE(ShopWorld::Open(b->canvasDNA)) << b->upgradeName;
  }
  // Both balances are filled after the erase and can each pay, so the one that drops shows which
  // currency is really charged.
  w.gm().money = 1e6f;
  w.gm().DNA = 1e6f;
  w.Run("call ShopUpgButton[1]._PurchaseUpgrade");
  EXPECT_EQ(w.gm().DNA, 1e6f);
  EXPECT_EQ(w.gm().money, 1e6f - w.upg(1).dinoCoinsCost[0]);
}

TEST(ShopUpgrade, NotEnoughOfThePayingCurrencyShowsTheCannotBuyPanelAndChangesNothing) {
  ShopWorld w;
  ShopUpgButton& b = w.upg(UpgradeType::FasterEggs);
  // One coin short of the price, the nearest whole amount that must still be refused.
  w.gm().money = b.shopCurrentCost - 1;
  w.Run("call ShopUpgButton[1]._PurchaseUpgrade");
  EXPECT_TRUE(ShopWorld::Open(w.ui().canvasShopNoBuy));
  EXPECT_EQ(w.gm().currentEggSpawnTimer, 1e9f);
  EXPECT_EQ(w.gm().money, b.shopCurrentCost - 1);
  EXPECT_EQ(b.timesBought, 0);
  EXPECT_EQ(w.Stored("upgNumbers1"), 0) << "the counters are written unchanged";
  // A late level says which balance fell short.
  b.timesBought = static_cast<int>(b.dinoCoinsCost.size()) - 3;
  b.UpdateShopTexts();
  // Copied now because the row's current price moves on to the next level once the purchase
  // succeeds.
  const float late = b.shopCurrentCost;
  // The log writes numbers in the game's locale, so the expected text is made with the same
  // formatter instead of being typed in.
  const std::string price = numtext::General(late, w.engine.locale);
  w.gm().cosmodons = 3;
  w.Run("call ShopUpgButton[1]._PurchaseUpgrade");
  EXPECT_TRUE(w.engine.log.Contains("UPGRADE: Not enough cosmodons 3 < " + price));
  // A balance equal to the price is enough, even though the log line words it with ">", and the
  // purchase leaves exactly 0.
  w.gm().cosmodons = late;
  w.Run("call ShopUpgButton[1]._PurchaseUpgrade");
  EXPECT_TRUE(w.engine.log.Contains("UPGRADE: Have enough cosmodons " + price + " > " + price));
  EXPECT_EQ(w.gm().cosmodons, 0);
}

TEST(ShopUpgrade, ASavedCountPastTheLastLevelIsTreatedAsTheMaximum) {
  ShopWorld w;
  ShopUpgButton& b = w.upg(UpgradeType::FasterEggs);
  w.gm().currentEggSpawnTimer = 10;
  b.timesBought = 50;
  b.UpdateShopTexts();
  // The price falls back to the last entry instead of reading past the end of the list.
  EXPECT_EQ(b.shopCurrentCost, b.dinoCoinsCost.back());
  // The label takes its seconds from the egg timer set above, not from the stored count.
  EXPECT_EQ(b.shopLevel->text, "MAX: 10s");
  w.gm().money = w.gm().cosmodons = w.gm().dinochrons = 1e9f;
  w.Run("call ShopUpgButton[1]._PurchaseUpgrade");
  // The stored count is left as it was found: neither raised by the press nor cut back to the last
  // level.
  EXPECT_EQ(b.timesBought, 50);
  EXPECT_EQ(w.gm().money, 1e9f);
}

TEST(ShopUpgrade, TheInstantBonusOnlyOffersItsAdvertAndIsNeverLevelled) {
  ShopWorld w;
  ShopUpgButton& b = w.upg(UpgradeType::InstantTimeBonus);
  EXPECT_TRUE(b.onlyAd);
  EXPECT_EQ(b.shopDesc->text, "Get 30 minutes of income");
  EXPECT_EQ(b.shopLevel->text, "Instant Rewards!");
  EXPECT_TRUE(ShopWorld::Open(b.canvasAd));
  EXPECT_FALSE(ShopWorld::Open(b.canvasCoin));
  EXPECT_TRUE(b.clock->gameObject->ActiveSelf());
  AdManager& ads = *AdManager::MyInstance();
  // The advert manager holds this row's own clock and button, so what it does to them shows in the
  // shop.
  EXPECT_EQ(ads.upgCoinsClock, b.clock);
  EXPECT_EQ(ads.buttonUpgCoins, b.canvasAd->gameObject->GetComponent<Button>());
  w.gm().moneyPerSec = 12;
  for (int i = 0; i < 2; ++i) w.Run("call ShopUpgButton[" + std::to_string(b.upgradeNumber) + "]._PurchaseUpgrade");
  // 12 coins a second over 30 minutes of 60 seconds is 21600. Each of the two presses logs the
  // offer.
  EXPECT_EQ(w.engine.log.CountPrefix("UPGRADE BUTTON: We earn 12/sec, we give 30 minutes of coins, You get 21600"), 2);
  // The press chose the instant reward and asked for the rewarded advert.
  EXPECT_TRUE(ads.instaCoins);
  EXPECT_TRUE(ads.watchingAd);
  EXPECT_EQ(b.timesBought, 0);
  EXPECT_EQ(b.shopLevel->text, "Instant Rewards!");
  // The other rows' kinds keep their clock out of sight.
  EXPECT_FALSE(w.upg(UpgradeType::FasterEggs).clock->gameObject->ActiveSelf());
}

TEST(ShopUpgrade, APurchaseSavesTheCountersAndThePlayerAtOnce) {
  ShopWorld w;
  // Exactly the price of the first level, so the purchase goes through and leaves nothing over.
  w.gm().money = w.upg(UpgradeType::FasterEggs).shopCurrentCost;
  w.Run("call ShopUpgButton[1]._PurchaseUpgrade");
  // Read straight from the store with no save requested in between, so the purchase itself must
  // have written it.
  EXPECT_EQ(w.Stored("upgNumbers1"), 1);
  EXPECT_EQ(w.engine.prefs->GetFloat("currentEggSpawnTimer", 0), 1e9f - 1);
  EXPECT_EQ(w.gm().money, 0);
}

// --- The authored records -------------------------------------------------------------------------------------------

nlohmann::json Record(const char* type) {
  // The JSON library turns a braced list into an object when each element is a pair starting with
  // a string, and into an array otherwise. The outer braces thus give an object, and {1, 2} gives
  // a list of prices.
  return {{"name", "X"},         {"upgradeType", type},     {"instantBonusTime", 0},
          {"description", "d"},  {"dinoCoinsCost", {1, 2}}, {"DNACosts", {1, 2}},
          {"upgradeSprite", "s"}};
}

nlohmann::json AllKinds() {
  nlohmann::json list = nlohmann::json::array();
  // Entry k holds kind k, so each kind occurs exactly once, and the entry numbers in the expected
  // messages match the index that was spoiled.
  for (int k = 0; k < kUpgradeTypes; ++k) list.push_back(Record(UpgradeTypeName(static_cast<UpgradeType>(k))));
  return {{"upgrades", list}};
}

TEST(ShopUpgradeContent, EachFaultNamesTheFileTheEntryAndTheField) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> spoil;
    // Pieces that must all occur in the message, in any order. A fault of the list as a whole,
    // such as a kind left out, names "upgrades" and no entry.
    std::vector<std::string> message;
  };
  const Case cases[] = {
      {"missing field", [](auto& j) { j["upgrades"][2].erase("DNACosts"); }, {"entry 2", "\"DNACosts\"", "missing"}},
      {"unknown kind", [](auto& j) { j["upgrades"][1]["upgradeType"] = "Faster"; }, {"entry 1", "\"upgradeType\""}},
      {"a kind twice", [](auto& j) { j["upgrades"][3]["upgradeType"] = "AutoMerger"; }, {"entry 3", "\"upgradeType\""}},
      {"a kind missing", [](auto& j) { j["upgrades"].erase(7); }, {"\"upgrades\"", "OfflineEarnings"}},
      {"short DNA prices",
       [](auto& j) { j["upgrades"][4]["DNACosts"] = {1}; },
       {"entry 4", "\"DNACosts\"", "at least 2"}},
      {"no price",
       [](auto& j) { j["upgrades"][5]["dinoCoinsCost"] = nlohmann::json::array(); },
       {"entry 5", "\"dinoCoinsCost\""}},
      {"negative price",
       [](auto& j) {
         j["upgrades"][0]["dinoCoinsCost"] = {-1, 2};
       },
       {"entry 0", "\"dinoCoinsCost\""}},
      {"wrong type",
       [](auto& j) { j["upgrades"][6]["instantBonusTime"] = "half an hour"; },
       {"entry 6", "\"instantBonusTime\"", "integer"}},
      {"not a list", [](auto& j) { j["upgrades"] = 3; }, {"\"upgrades\""}},
  };
  // The unspoiled list has to parse first; otherwise each case below could be failing for a reason
  // of its own shared base.
  EXPECT_EQ(ParseUpgrades(AllKinds(), "upgrades.json").size(), static_cast<size_t>(kUpgradeTypes));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json j = AllKinds();
    c.spoil(j);
    // Stays empty when nothing is thrown, which the assertion below reports as "accepted". An
    // exception of another type is not caught here and fails the test.
    std::string message;
    try {
      ParseUpgrades(j, "upgrades.json");
    } catch (const ContentError& e) {
      message = e.what();
    }
    ASSERT_FALSE(message.empty()) << "accepted";
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // message begins with the file name.
    EXPECT_EQ(message.rfind("upgrades.json", 0), 0u) << message;
    for (const std::string& piece : c.message) EXPECT_NE(message.find(piece), std::string::npos) << message;
  }
}

TEST(ShopUpgradeContent, ABadFileStopsTheProgramWithStatusTwo) {
  // The record has nothing but a name, and the expected message names the kind as the missing
  // field.
  const std::string dir = ContentWith("upgrades.json", R"({"upgrades": [{"name": "Auto Merger"}]})");
  std::string err;
  EXPECT_EQ(RunScript("advance 1\n", TempDir(), err, {"--content", dir}), 2);
  EXPECT_NE(err.find("upgrades.json: entry 0: field \"upgradeType\": missing"), std::string::npos) << err;
}

TEST(ShopUpgradeContent, TheRowsFollowTheAuthoredRecordsInOrder) {
  ShopWorld w;
  const auto& records = w.content.upgrades;
  // Must hold before the loop, since asking for a row beyond the end of the list throws.
  ASSERT_EQ(w.shop().allUpgButtons.size(), records.size());
  for (size_t k = 0; k < records.size(); ++k) {
    const ShopUpgButton& b = w.upg(static_cast<int>(k));
    EXPECT_EQ(b.upgradeNumber, static_cast<int>(k));
    EXPECT_EQ(b.upgradeName, records[k].name);
    EXPECT_EQ(b.shopName->text, records[k].name);
    EXPECT_EQ(b.upgradeType, records[k].upgradeType);
    EXPECT_EQ(b.dinoCoinsCost, records[k].dinoCoinsCost);
    // One count selects the level in both price lists, so they have to be equally long.
    EXPECT_EQ(b.DNACosts.size(), b.dinoCoinsCost.size());
    EXPECT_EQ(b.shopImage->sprite, records[k].upgradeSprite);
  }
  // The tutorial's first upgrade is the cheap faster eggs.
  EXPECT_EQ(w.upg(1).upgradeType, UpgradeType::FasterEggs);
}

}  // namespace
}  // namespace qt::test
