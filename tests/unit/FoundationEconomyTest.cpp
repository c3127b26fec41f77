// Currencies, income, the short number format, the pacing counters and the hub accessor.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestGame.h"
#include "core/ShortNumber.h"
#include "eggs/UIManager.h"
#include "persistence/SaveManager.h"
#include "platform/ui/Ui.h"

namespace qt {
namespace {

using test::TestGame;

// Each test gets a game of its own. The references reach into that game, so `game` has to stay
// declared before them: members are built in declaration order.
class EconomyTest : public ::testing::Test {
 protected:
  EconomyTest() : label(game.engine.scene->Create("Probe")->AddComponent<Text>()) {}
  TestGame game;
  GameManager& gm = game.hub();
  SaveManager& save = *game.hub().save_M;
  // The label belongs to the "Probe" object in the game's scene, so nothing here deletes it.
  Text* label;
};

// The unit is picked from the raw value before rounding: 999.96 stays under a thousand and reads
// "1000.0", and 999960000 reads "1000.0M". Billions are the last unit, so 2.5e12 reads "2500.0B".
TEST_F(EconomyTest, BalanceLabelsUseGeneralOnlyForTheCoinOrDnaBalance) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float money, value;
    const char* text;
  } cases[] = {
      {12, 12, "12"},    {0, 12, "12.0"},           {0, 999.96f, "1000.0"},
      {0, 1000, "1.0K"}, {0, 999960000, "1000.0M"}, {0, 2.5e12f, "2500.0B"},
      {0, 1e9f, "1.0B"}, {0, 999999, "1000.0K"},    {0.5f, 0.5f, "0.5"},
  };
  for (const auto& c : cases) {
    gm.money = c.money;
    // With DNA at 0, which no case asks for, the coin balance alone decides whether 12 reads "12"
    // or "12.0".
    gm.DNA = 0;
    gm.CheckCurrency(c.value, label);
    EXPECT_EQ(label->text, c.text) << c.value;
  }
  // The marker text shows that NaN leaves the label untouched instead of clearing it.
  label->text = "kept";
  gm.CheckCurrency(kNaN, label);
  EXPECT_EQ(label->text, "kept");
}

// A value of 12.7 equal to the coin rate loses its fraction and reads "12/sec"; with the coin rate
// at 0 it keeps it. From a thousand up the decimal stays even for the coin rate, as in "1.5K/sec".
TEST_F(EconomyTest, RateLabelsRoundTheCoinRateDownAndStopAtATrillion) {
  struct Case {
    float moneyPerSec, value;
    const char* unit;
    const char* text;
  } cases[] = {
      {12.7f, 12.7f, "sec", "12/sec"}, {0, 12.7f, "min", "12.7/min"},  {0, 0.5f, "min", "0.5/min"},
      {1500, 1500, "sec", "1.5K/sec"}, {0, 2.5e6f, "min", "2.5M/min"}, {0, 7e9f, "sec", "7.0B/sec"},
  };
  for (const auto& c : cases) {
    gm.moneyPerSec = c.moneyPerSec;
    gm.UpdateCurrencyPerSec(c.value, label, c.unit);
    EXPECT_EQ(label->text, c.text) << c.value;
  }
  label->text = "as it was";
  gm.UpdateCurrencyPerSec(2e12f, label, "sec");
  EXPECT_EQ(label->text, "as it was");
  gm.UpdateCurrencyPerSec(std::numeric_limits<float>::quiet_NaN(), label, "sec");
  EXPECT_EQ(label->text, "as it was");
}

// The label shortens 21600 to 21.6K, while the log line keeps the full number.
TEST_F(EconomyTest, RewardLabelsStartWithPlusAndLogTheAmount) {
  gm.extraMoneyGoodsNumber = 5;
  gm.RewardedCurrency(5, label);
  EXPECT_EQ(label->text, "+ 5");
  gm.RewardedCurrency(2.5f, label);
  EXPECT_EQ(label->text, "+ 2.5");
  gm.RewardedCurrency(21600, label);
  EXPECT_EQ(label->text, "+ 21.6K");
  EXPECT_TRUE(game.engine.log.Contains("AD REWARD: 21600 coins have been added!"));
}

TEST(ShortNumber, PriceAndExchangeVariants) {
  test::TestGame game;
  ShortFormat price;
  price.small = ShortFormat::Small::General;
  // The copy keeps the general form below a thousand and then changes the thousands and the
  // billions; millions keep the default single decimal.
  ShortFormat exchange = price;
  exchange.thousands = ShortFormat::Quotient::General;
  exchange.billions = ShortFormat::Quotient::F3;
  EXPECT_EQ(*FormatShort(299, price), "299");
  EXPECT_EQ(*FormatShort(1063, price), "1.1K");
  EXPECT_EQ(*FormatShort(1250, exchange), "1.25K");
  EXPECT_EQ(*FormatShort(3500000, exchange), "3.5M");
  // 1234500000 has no exact float. The nearest is 1234499968, which lies just under the half, so
  // three decimals give 1.234 and not 1.235.
  EXPECT_EQ(*FormatShort(1234500000, exchange), "1.234B");
  EXPECT_FALSE(FormatShort(std::nanf(""), exchange));
}

// An operation other than the exact "ADD" takes the amount away, so "add" COINS turns 100 into 95
// and counts 5 as spent. A currency name that does not match exactly changes no balance and no
// total.
TEST_F(EconomyTest, ModifyCurrencyMatchesNamesExactly) {
  struct Case {
    const char* op;
    const char* currency;
    float money, cosmodons, dinochrons, dna, earnedCoins, spentCoins, spentDna;
  } cases[] = {
      {"ADD", "COINS", 105, 10, 10, 10, 105, 0, 0},      {"ADD", "COSMODONS", 100, 15, 10, 10, 100, 0, 0},
      {"ADD", "DINOCHRONS", 100, 10, 15, 10, 100, 0, 0}, {"ADD", "DNA", 100, 10, 10, 15, 100, 0, 0},
      {"SUB", "COINS", 95, 10, 10, 10, 100, 5, 0},       {"add", "COINS", 95, 10, 10, 10, 100, 5, 0},
      {"SUB", "DNA", 100, 10, 10, 5, 100, 0, 5},         {"ADD", "coins", 100, 10, 10, 10, 100, 0, 0},
      {"ADD", "GOLD", 100, 10, 10, 10, 100, 0, 0},       {"ADD", "", 100, 10, 10, 10, 100, 0, 0},
  };
  // The cases share one game, so every balance and total is put back before each call.
  for (const auto& c : cases) {
    gm.money = 100;
    gm.cosmodons = gm.dinochrons = gm.DNA = 10;
    save.totEarnCoins = 100;
    save.spentCoins = save.spentDNA = 0;
    gm.moneyText->text = "stale";
    gm.ModifyCurrency(c.op, c.currency, 5);
    SCOPED_TRACE(std::string(c.op) + " " + c.currency);
    EXPECT_EQ(gm.money, c.money);
    EXPECT_EQ(gm.cosmodons, c.cosmodons);
    EXPECT_EQ(gm.dinochrons, c.dinochrons);
    EXPECT_EQ(gm.DNA, c.dna);
    EXPECT_EQ(save.totEarnCoins, c.earnedCoins);
    EXPECT_EQ(save.spentCoins, c.spentCoins);
    EXPECT_EQ(save.spentDNA, c.spentDna);
    EXPECT_NE(gm.moneyText->text, "stale") << "labels refresh even for unknown names";
  }
  EXPECT_EQ(save.dinoEarnedDNA, 0) << "DNA earned is counted by the tap lottery only";
}

// The factor is 1 + 0.5 = 1.5. Coins earn 3 x 1.5 = 4.5; the rates per minute are first divided by
// 60, so cosmodons earn 6 / 60 x 1.5 = 0.15 and dinochrons 1.2 / 60 x 1.5 = 0.03.
TEST_F(EconomyTest, IncomeTickCreditsOneSecondTimesTheEffectiveMultiplier) {
  gm.money = gm.cosmodons = gm.dinochrons = 0;
  gm.moneyPerSec = 3;
  gm.cosmodonsPerMin = 6;
  gm.dinochronPerMin = 1.2f;
  gm.currencyMultiplier = 1;
  gm.finalDinoMultiplier = 0.5f;
  gm.AddMoneyPerSec();
  EXPECT_FLOAT_EQ(gm.money, 4.5f);
  EXPECT_FLOAT_EQ(gm.cosmodons, 0.15f);
  EXPECT_FLOAT_EQ(gm.dinochrons, 0.03f);
  EXPECT_EQ(gm.moneyText->text, "4.5");
}

TEST_F(EconomyTest, LifetimeEarningsKeepGrowingPastAHundredBillion) {
  // A late store already holds more than a hundred billion earned: the income tick adds to it, never lowers it.
  gm.moneyPerSec = 1e10f;
  // 6e12 a minute is 1e11 a second, which takes the stored 2e11 to 3e11.
  gm.cosmodonsPerMin = 6e12f;
  gm.dinochronPerMin = 6e12f;
  gm.currencyMultiplier = 1;
  // Together with a currency multiplier of 1 this makes the factor exactly 1, so the tick adds the
  // bare rates.
  gm.finalDinoMultiplier = 0;
  save.totEarnCoins = 9.87e13f;
  save.totEarnCosmodons = save.totEarnDinochrons = 2e11f;
  gm.AddMoneyPerSec();
  EXPECT_FLOAT_EQ(save.totEarnCoins, 9.871e13f);
  EXPECT_FLOAT_EQ(save.totEarnCosmodons, 3e11f);
  EXPECT_FLOAT_EQ(save.totEarnDinochrons, 3e11f);
  gm.ModifyCurrency("ADD", "COINS", 1e10f);
  EXPECT_FLOAT_EQ(save.totEarnCoins, 9.872e13f);
}

// Each call counts the rate afresh and then takes the reduction off, so reductions do not pile up:
// after the COINS call lowers the rate by 2, the call with an unknown name gives the full rate
// again.
TEST_F(EconomyTest, RatesAreRecomputedFromTheRosterAndReducedByName) {
  gm.currencyMultiplier = 1.5f;
  gm.finalDinoMultiplier = 0.2f;
  gm.CheckMoneyPerSec(0, "");
  EXPECT_EQ(gm.moneyMultiplierText->text, "x1.7");
  const float base = gm.moneyPerSec;
  gm.CheckMoneyPerSec(2, "COINS");
  EXPECT_EQ(gm.moneyPerSec, base - 2);
  gm.CheckMoneyPerSec(2, "GOLD");
  EXPECT_EQ(gm.moneyPerSec, base);
}

TEST_F(EconomyTest, MergeCountersLayASpecialEggAndPaceAdverts) {
  gm.defaultMergesForAd = 25;
  gm.defaultClicksForAd = 3;
  // One short of the limit: this merge makes 25, which brings the advert and starts the count
  // again.
  gm.adMergeCounter = 24;
  gm.adClickDinoCounter = 2;
  gm.currentMergesForSpecialEgg = 30;
  gm.specialEggCounter = 29;
  const int merges = gm.totalNumberOfMerges;
  gm.UpdateMergeValues();
  EXPECT_EQ(gm.totalNumberOfMerges, merges + 1);
  EXPECT_EQ(gm.adMergeCounter, 0);
  EXPECT_EQ(gm.adClickDinoCounter, 0) << "with at most 75 taps per advert every merge resets the tap counter";
  EXPECT_EQ(gm.specialEggCounter, 29) << "the merge itself raises the special counter, not this routine";
  // The counter now equals currentMergesForSpecialEgg, so the routine resets it and the progress
  // percentage with it.
  gm.specialEggCounter = 30;
  gm.UpdateMergeValues();
  EXPECT_EQ(gm.specialEggCounter, 0);
  EXPECT_FLOAT_EQ(gm.specialPercentage, 0);

  gm.defaultClicksForAd = 100;
  gm.adClickDinoCounter = 40;
  gm.UpdateMergeValues();
  // 100 - 75 = 25, down from 40.
  EXPECT_EQ(gm.adClickDinoCounter, 25) << "above 75 the counter drops to the limit minus 75";
}

// Below 3 taps nothing changes. At 3 or more the tap counter restarts and the merge counter is cut
// to at most 18, seven short of its limit of 25: 20 and 24 both become 18, while 10 stays.
TEST_F(EconomyTest, TapCountersOpenAnAdvertAndHoldBackTheMergeAdvert) {
  gm.defaultClicksForAd = 3;
  gm.defaultMergesForAd = 25;
  struct Case {
    int clicks, merges, clicksAfter, mergesAfter;
  } cases[] = {{2, 20, 2, 20}, {3, 20, 0, 18}, {3, 10, 0, 10}, {5, 24, 0, 18}};
  for (const auto& c : cases) {
    gm.adClickDinoCounter = c.clicks;
    gm.adMergeCounter = c.merges;
    gm.CheckClickCounters();
    EXPECT_EQ(gm.adClickDinoCounter, c.clicksAfter);
    EXPECT_EQ(gm.adMergeCounter, c.mergesAfter);
  }
}

TEST_F(EconomyTest, GoodsRewardWithNoCosmodonsCreditsNothingOfThemButWritesTheirLabels) {
  gm.money = 1000;
  gm.cosmodons = gm.dinochrons = 0;
  gm.RewardPercenageOfCurrency();
  // The reward is drawn at random, so the test checks its bounds, 10% and 30% of the 1000 coins
  // held, and then that exactly the drawn amount was paid.
  EXPECT_GE(gm.extraMoneyGoodsNumber, 100);
  EXPECT_LE(gm.extraMoneyGoodsNumber, 300);
  EXPECT_EQ(gm.money, 1000 + gm.extraMoneyGoodsNumber);
  EXPECT_EQ(gm.cosmodons, 0);
  EXPECT_EQ(gm.ui->cosmodonFromGoodsAd->text, "+ 0.0");
  EXPECT_EQ(gm.ui->dinochronFromGoodsAd->text, "+ 0.0");
}

TEST(Hub, MyInstanceFindsCachesAndForgetsADestroyedHub) {
  Engine engine;
  Scene& scene = engine.NewScene();
  EXPECT_EQ(GameManager::MyInstance(), nullptr) << "never creates a hub";
  GameManager* first = scene.Create("GameManager")->AddComponent<GameManager>();
  EXPECT_EQ(GameManager::MyInstance(), first);
  EXPECT_EQ(GameManager::MyInstance(), first);
  scene.Destroy(first->gameObject);
  // Destruction is deferred, and no frame runs here to carry it out, so the test flushes it by
  // hand.
  scene.FlushDestroyed();
  EXPECT_EQ(GameManager::MyInstance(), nullptr);
  // The object has another name on purpose: the hub is found by its component, not by what its
  // object is called.
  GameManager* second = scene.Create("Another hub")->AddComponent<GameManager>();
  EXPECT_EQ(GameManager::MyInstance(), second);
}

}  // namespace
}  // namespace qt
