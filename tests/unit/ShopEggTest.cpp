// The egg shop: the price rule, the labels, purchases by environment and the refused purchases.
#include <gtest/gtest.h>

#include <functional>

#include "ShopWorld.h"

namespace qt::test {
namespace {

// Checks the egg rows at three levels: price and labels by setting a row's fields and calling
// UpdateShopTexts, the rows as built from the dino table, and purchases run through the
// _PurchaseEggDino command. A purchase must change nothing unless the balance, the room in the pen
// and the supply of idle dinos allow it; then it charges, places the dino, raises the counter and
// saves. The purchase loops build a new ShopWorld per case, because a purchase alters prices,
// counts and rosters.
TEST(ShopEgg, ThePriceRisesOnEverySecondPurchaseFromTheBase) {
  // Indexed by purchases already made. The first purchase leaves the price at 100; after that the
  // big steps fall on even counts (313 to 655 at 4) and odd counts add a small one (655 to 682 at
  // 5).
  const float expected[] = {100, 100, 299, 313, 655, 682, 1063, 1105, 1528, 1583, 2047};
  ShopWorld w;
  ShopEggButton& b = w.egg(0);
  b.shopDefaultCost = 100;
  for (int n = 0; n <= 10; ++n) {
    SCOPED_TRACE(n);
    b.timesBought = n;
    b.UpdateShopTexts();
    // Compared without tolerance, so the price must come out as a whole number, and the refreshed
    // row and the static function must agree on it.
    EXPECT_EQ(b.shopCurrentCost, expected[n]);
    EXPECT_EQ(ShopEggButton::PriceAfter(n, 100), expected[n]);
  }
  // A damaged count never makes the price negative, which would pay the player.
  EXPECT_EQ(ShopEggButton::PriceAfter(-3, 100), 100);
}

TEST(ShopEgg, LabelsShowTheCountAndTheShortPrice) {
  struct Case {
    int timesBought;
    float base;
    const char* count;
    const char* price;
  };
  ShopWorld w;
  ShopEggButton& b = w.egg(0);
  // A count of 1 takes the singular. Prices shorten from 1000 up, to one decimal: six purchases at
  // base 100 cost 1063, shown as 1.1K, while 299 stays in full.
  for (const Case c : {Case{0, 100, "- Bought 0 times", "100"}, Case{1, 100, "- Bought 1 time", "100"},
                       Case{2, 100, "- Bought 2 times", "299"}, Case{0, 1000, "- Bought 0 times", "1.0K"},
                       Case{6, 100, "- Bought 6 times", "1.1K"}, Case{0, 2.5e6f, "- Bought 0 times", "2.5M"}}) {
    SCOPED_TRACE(c.count);
    b.shopDefaultCost = c.base;
    b.timesBought = c.timesBought;
    b.UpdateShopTexts();
    EXPECT_EQ(b.timesBoughtText->text, c.count);
    EXPECT_EQ(b.shopCostText->text, c.price);
  }
}

TEST(ShopEgg, EachRowShowsItsRecordAndPricesInItsEnvironmentsCurrency) {
  struct Case {
    int row;
    const char* name;
    const char* earnings;
    const char* currency;
    float base;
  };
  ShopWorld w;
  const std::string coin = w.gm().moneySprite, cosmodon = w.gm().cosmodonSprite, dinochron = w.gm().dinochronSprite;
  // Rows 24 and 25, and 31 and 32, sit on either side of a currency change; 35 is the last row.
  // Large coin rates are shortened, while the rates per minute keep up to two decimals. A rate of
  // 1 takes the singular, 0.1 the plural.
  for (const Case c : {Case{0, "Zoo Egg", "- 1 dino coin per sec", "icon_coin", 3000},
                       Case{1, "Pebblit", "- 3 dino coins per sec", "icon_coin", 9450},
                       Case{17, "Planet Egg", "- 1.8M dino coins per sec", "icon_coin", 6623218800.f},
                       Case{24, "Orbitusk", "- 626.4M dino coins per sec", "icon_coin", 563772636000.f},
                       Case{25, "Nebulite", "- 1 cosmodon per min", "icon_cosmodon", 960},
                       Case{26, "Cometail", "- 2.3 cosmodons per min", "icon_cosmodon", 3312},
                       Case{31, "Galactitan", "- 148 cosmodons per min", "icon_cosmodon", 8882},
                       Case{32, "Haloceph", "- 0.1 dinochrons per min", "icon_dinochron", 288},
                       Case{35, "Empyrex", "- 1.22 dinochrons per min", "icon_dinochron", 11826}}) {
    SCOPED_TRACE(c.name);
    const ShopEggButton& b = w.egg(c.row);
    EXPECT_EQ(b.dinoNumber, c.row);
    EXPECT_EQ(b.shopName->text, c.name);
    EXPECT_EQ(b.shopEarnText->text, c.earnings);
    EXPECT_EQ(b.currencyImage->sprite, c.currency);
    EXPECT_EQ(b.shopDefaultCost, c.base);
    EXPECT_EQ(b.shopImage->sprite, w.dm().dinoMaster[static_cast<size_t>(c.row)].dinoFace);
  }
}

TEST(ShopEgg, TheFinalDinoNeverGetsARow) {
  ShopWorld w;
  const int finalDino = w.dm().FinalDinoNumber();
  ASSERT_EQ(w.shop().allEggButtons.size(), static_cast<size_t>(finalDino));
  for (int i = 0; i < finalDino; ++i) EXPECT_EQ(w.egg(i).dinoNumber, i);
  // Unlocking past the last row opens nothing and breaks nothing.
  w.shop().CheckIfEggShopUnlock(finalDino + w.shop().defaultReverseUnlockNumber);
  // The number passed in minus the reverse number gives 36, the final dino's own number and one
  // past the last row, 35.
  EXPECT_TRUE(w.engine.log.Contains("SHOP MANAGER: There is no egg shop button number 36"));
}

TEST(ShopEgg, APurchasePaysInTheEnvironmentsCurrencyAndPutsTheDinoThere) {
  struct Case {
    int row;
    float GameManager::*balance;
    const char* world;
  };
  for (const Case c : {Case{0, &GameManager::money, "ZOO"}, Case{6, &GameManager::money, "COUNTRY"},
                       Case{17, &GameManager::money, "PLANET"}, Case{25, &GameManager::cosmodons, "SPACE"},
                       Case{32, &GameManager::dinochrons, "DIVINE"}}) {
    SCOPED_TRACE(c.world);
    ShopWorld w;
    ShopEggButton& b = w.egg(c.row);
    // Exactly the price is enough; the other currencies stay untouched.
    w.gm().money = w.gm().cosmodons = w.gm().dinochrons = 0;
    w.gm().*c.balance = b.shopCurrentCost;
    w.Run("call ShopEggButton[" + std::to_string(c.row) + "]._PurchaseEggDino");
    const auto d = w.Dump();
    ASSERT_EQ(d["world"][c.world].size(), 1u);
    EXPECT_EQ(d["world"][c.world][0]["dinoNumber"], c.row);
    EXPECT_EQ(w.gm().money + w.gm().cosmodons + w.gm().dinochrons, 0);
    EXPECT_EQ(b.timesBought, 1);
    EXPECT_EQ(w.Stored("eggNumbers" + std::to_string(c.row)), 1) << "the counters are written at once";
    EXPECT_EQ(w.Stored("dinoNumbers" + std::to_string(c.row)), 1) << "the new dino is saved at once";
    EXPECT_TRUE(w.engine.log.Contains("TEST: SPAWNED"));
    EXPECT_EQ(b.timesBoughtText->text, "- Bought 1 time");
    EXPECT_FALSE(ShopWorld::Open(w.ui().canvasShopNoBuy));
  }
}

TEST(ShopEgg, ARefusedPurchaseChargesAndCountsNothing) {
  // setUp brings about one reason for refusal; told checks the sign of it, a popup or a log line.
  struct Case {
    const char* what;
    int row;
    std::function<void(ShopWorld&)> setUp;
    std::function<bool(ShopWorld&)> told;
  };
  auto noBuy = [](ShopWorld& w) { return ShopWorld::Open(w.ui().canvasShopNoBuy); };
  const Case cases[] = {
      {"one coin short", 0, [](ShopWorld& w) { w.gm().money = w.egg(0).shopCurrentCost - 1; }, noBuy},
      {"coins but no cosmodons", 25, [](ShopWorld& w) { w.gm().money = 1e9f; }, noBuy},
      {"the pen one place from its limit", 0,
       [](ShopWorld& w) {
         // Far above the price of row 0, so money cannot be what refuses the purchase.
         w.gm().money = 1e6f;
         // Fills the pen to one below dinoMaxNumber. The purchase is refused although one place is
         // still free, so the shop's effective limit is dinoMaxNumber - 1.
         w.gm().CheatSpawn(3, w.dm().dinoMaxNumber - 1);
       },
       [](ShopWorld& w) { return ShopWorld::Open(w.ui().canvasAreaFull) && w.ui().areaNumber == 0; }},
      {"a full Country", 6,
       [](ShopWorld& w) {
         w.gm().money = 1e6f;
         // Number 7 shares Country with row 6, so the pen fills with a different dino than the one
         // bought: the limit counts the area, not the number.
         w.gm().CheatSpawn(7, w.dm().dinoMaxNumber - 1);
       },
       [](ShopWorld& w) { return ShopWorld::Open(w.ui().canvasAreaFull) && w.ui().areaNumber == 1; }},
      {"no idle dino of the level", 1,
       [](ShopWorld& w) {
         w.gm().money = 1e6f;
         // Empties the idle list for number 1, which a purchase draws from; the refusal must come
         // before the price is taken.
         w.gm().dinos[1].clear();
       },
       [](ShopWorld& w) { return w.engine.log.Contains("EGG SHOP: No dino number 1 left to put into the world"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShopWorld w;
    c.setUp(w);
    // Recorded after setUp, which itself changes balances and may add dinos.
    const float money = w.gm().money, cosmodons = w.gm().cosmodons;
    const size_t roster = w.gm().dinosInPool.size();
    w.Run("call ShopEggButton[" + std::to_string(c.row) + "]._PurchaseEggDino");
    EXPECT_TRUE(c.told(w));
    EXPECT_EQ(w.gm().money, money);
    EXPECT_EQ(w.gm().cosmodons, cosmodons);
    EXPECT_EQ(w.gm().dinosInPool.size(), roster);
    EXPECT_EQ(w.egg(c.row).timesBought, 0);
    // Absent, or 0: the refused purchase is not counted.
    EXPECT_LE(w.Stored("eggNumbers" + std::to_string(c.row)), 0);
  }
}

TEST(ShopEgg, WithoutThePoolAPurchaseMakesTheDinoItself) {
  ShopWorld w;
  w.gm().noPoolDebugOnly = true;
  // No idle egg left: without the pool the purchase makes one.
  w.gm().dinos[0].clear();
  w.gm().money = w.egg(0).shopCurrentCost;
  const size_t zoo = w.dm().envZoo->ChildCount();
  w.Run("call ShopEggButton[0]._PurchaseEggDino");
  ASSERT_EQ(w.dm().envZoo->ChildCount(), zoo + 1);
  const Dino* d = w.dm().envZoo->Children().back()->GetComponent<Dino>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->dinoNumber, 0);
  // Row 0 earns 1 coin per second; a dino made on the spot must be given its number's rate, not
  // left at a default.
  EXPECT_EQ(d->dinoMoney, 1);
  EXPECT_TRUE(d->dinoUnlocked);
  EXPECT_EQ(w.gm().dinosInPool.back(), d) << "in the world roster, where its income is counted";
  EXPECT_EQ(w.gm().money, 0);
}

}  // namespace
}  // namespace qt::test
