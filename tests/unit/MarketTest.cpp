// The shiny market: a row for every opened shiny in the world with its sale price, built afresh each time the
// market opens, and a sale that pays, turns the shiny back into a pooled shiny egg and recomputes the income.
#include "SpecialWorld.h"

#include "platform/render/Renderer.h"
#include "platform/text/NumberText.h"

namespace qt::test {
namespace {

class Market : public ::testing::Test {
 protected:
  SpecialWorld game;
  GameManager& gm = game.gm();
  DinoManager& dm = game.dm();
  ShopManager& shop = game.shop();

  // An opened shiny of number n in its environment, counted once as found.
  Dino* Shiny(int n) {
    Dino* d = game.Spawn(kShinyEggNumber);
    dm.TurnShiny(d, n);
    dm.AddShinyStat(n);
    gm.CheckMoneyPerSec(0, "");
    return d;
  }
  // The market's button, out since the first tap on an opened shiny.
  void OpenMarket() {
    dm.OpenedFirstShiny();
    game.Run("press Canvas/BottomShops/Shiny");
  }
  ShopCorrButton& Row(size_t i) const { return *shop.allCorrButtons.at(i); }
};

TEST_F(Market, OnlyOpenedShiniesAreListedEggNumbersAmongThem) {
  game.Spawn(kShinyEggNumber);
  Shiny(0);
  Shiny(kPlanetEggNumber);
  Shiny(9);
  OpenMarket();
  ASSERT_EQ(shop.allCorrButtons.size(), 3u);
  EXPECT_EQ(Row(0).dinoNumber, 0);
  EXPECT_EQ(Row(1).dinoNumber, kPlanetEggNumber);
  EXPECT_EQ(Row(2).dinoNumber, 9);
  EXPECT_EQ(Row(2).shopName->text, "* " + dm.NameOf(9));
  EXPECT_EQ(Row(2).shopImage->sprite, dm.dinoMaster[9].dinoShinyFace);
  EXPECT_TRUE(game.Logged("SHINIES FOUND"));
}

TEST_F(Market, TheDescriptionCountsHowOftenTheNumberWasFound) {
  Shiny(4);
  Shiny(6);
  Shiny(6);
  shop._InstantiateCorrButtons();
  EXPECT_EQ(Row(0).description, "- Found 1 time");
  EXPECT_EQ(Row(1).description, "- Found 2 times");
  EXPECT_EQ(Row(1).shopDesc->text, "- Found 2 times");
}

// Hours of the plain catalogue income, whatever the shiny's multiplier: 6 of coins, 18 of cosmodons, 36 of dinochrons.
TEST_F(Market, ThePriceIsHoursOfThePlainIncomeInTheShinysCurrency) {
  dm.shinyDinoMultiplier = 5;
  const struct {
    int n;
    Sell currency;
    float price;
    const char* sprite;
  } cases[] = {{2, Sell::Coin, 7.f * 21600, "icon_coin"},
               // Past what a 32-bit integer holds.
               {20, Sell::Coin, 22384641.f * 21600, "icon_coin"},
               {28, Sell::Cosmodon, 12.167f * 1080, "icon_cosmodon"},
               {33, Sell::Dinochron, 0.23f * 2160, "icon_dinochron"}};
  for (const auto& c : cases) Shiny(c.n);
  shop._InstantiateCorrButtons();
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Row(i).sellCurrency, cases[i].currency) << cases[i].n;
    EXPECT_FLOAT_EQ(Row(i).shopBuyCost, cases[i].price) << cases[i].n;
    EXPECT_EQ(Row(i).currencyImage->sprite, cases[i].sprite);
  }
  EXPECT_EQ(Row(0).shopCostText->text, "151.2K");
}

TEST_F(Market, ASalePaysReturnsTheShinyAsAnEggAndRecomputesTheIncome) {
  Dino* keep = Shiny(3);
  Dino* sold = Shiny(28);
  ASSERT_GT(gm.cosmodonsPerMin, 0);
  const size_t idle = gm.shinyDinos.size();
  OpenMarket();
  game.Run("press Canvas/Corrupted/Content/ShopCorrButton(Clone)/Sell");
  // The first row's button asks about the first row.
  EXPECT_EQ(shop.currentCorrButton, &Row(0));
  EXPECT_TRUE(SpecialWorld::Open(game.ui().canvasSellShiny));
  EXPECT_EQ(game.ui().shinyFaceImage->sprite, dm.dinoMaster[3].dinoShinyFace);
  game.Run("press Canvas/SellShiny/Keep");
  shop.currentCorrButton = &Row(1);
  const float price = Row(1).shopBuyCost;
  game.Run("call ShopManager._SellShinyNow");
  EXPECT_FLOAT_EQ(gm.cosmodons, price);
  EXPECT_TRUE(game.Logged("SOLD SHINY: Earned " + numtext::General(price, game.engine.locale) +
                          " COSMODONS by selling a Shiny " + dm.NameOf(28)));
  EXPECT_TRUE(game.Logged("SOLD SHINY: Resetting " + dm.NameOf(28) + " back to an egg"));
  EXPECT_FLOAT_EQ(gm.cosmodonsPerMin, 0);
  EXPECT_EQ(shop.allCorrButtons.size(), 1u);
  EXPECT_EQ(Row(0).myShinyDino, keep);
  EXPECT_EQ(game.Dump()["ShopCorrButton"].size(), 1u);
  // Back in the pool as an unopened shiny egg that earns nothing.
  EXPECT_EQ(gm.shinyDinos.size(), idle + 1);
  EXPECT_EQ(gm.shinyDinos.back(), sold);
  EXPECT_EQ(sold->dinoNumber, kShinyEggNumber);
  EXPECT_TRUE(sold->isEgg && sold->isShiny);
  EXPECT_EQ(sold->dinoEnvironment, Environment::Zoo);
  EXPECT_EQ(sold->sellerCurrency, Sell::None);
  EXPECT_EQ(sold->dinoCosmodon, 0);
  EXPECT_EQ(sold->gameObject->GetComponent<SpriteRenderer>()->sortingLayer, "Dinos Zoo");
  EXPECT_FALSE(sold->gameObject->ActiveSelf());
  EXPECT_EQ(shop.numberOfShinySold, 1);
  EXPECT_EQ(game.Stored("numberOfShinySold"), 1);
  EXPECT_EQ(game.Stored("shinyDinoNumbers28"), 0);
  EXPECT_TRUE(game.PoolInvariant());
  // A second accept with nothing chosen sells nothing.
  game.Run("call ShopManager._SellShinyNow");
  EXPECT_EQ(shop.numberOfShinySold, 1);
}

TEST_F(Market, EveryOpeningBuildsTheRowsAfresh) {
  Shiny(3);
  Shiny(5);
  for (int i = 0; i < 3; ++i) {
    OpenMarket();
    game.Advance(1.0 / 60);
    EXPECT_EQ(shop.allCorrButtons.size(), 2u);
    EXPECT_EQ(shop.corrShopParent->ChildCount(), 2);
    EXPECT_EQ(game.Dump()["ShopCorrButton"].size(), 2u);
    game.Run("press Canvas/Corrupted/Close");
  }
}

}  // namespace
}  // namespace qt::test
