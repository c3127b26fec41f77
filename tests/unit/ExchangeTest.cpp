// The currency exchange: the dials and the cost label, the largest affordable amount at the float boundaries, the
// exchange itself and what a shortfall does, and the panels' buttons.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "TestGame.h"
#include "eggs/UIManager.h"
#include "persistence/SaveManager.h"
#include "platform/ui/Ui.h"
#include "shops/ExchangeRate.h"
#include "shops/ShopManager.h"

namespace qt::test {
namespace {

// Exercises the two exchange panels, mostly by calling their handlers directly and once through
// real button presses. ExchangeWorld starts the game on a content copy with fixed rates; Dial
// feeds button names to a panel, and Digits and Cost read the result back from a fresh dump.
// Trades are then judged by the balances on GameManager, the log and the stored values. Tests that
// need another rate set it on the shop before they dial, because the cost label is worked out as
// the dials move.
const char* const kCoins = "Canvas/ShopEgg/Exchange/Cosmodons";

// The repository's content with the exchange rates these cases are written for: five million coins a cosmodon, a
// hundred cosmodons a dinochron.
std::string ContentWithTheseRates() {
  // A local static runs its initializer once, so the content is copied on the first call and every
  // later world shares that directory.
  static const std::string dir = [] {
    namespace fs = std::filesystem;
    const std::string d = TempDir() + "/content";
    fs::copy(ContentDir(), d, fs::copy_options::recursive);
    nlohmann::ordered_json tuning;
    {
      // The block closes the reader before the same file is opened for writing.
      std::ifstream in(d + "/tuning.json");
      tuning = nlohmann::ordered_json::parse(in);
    }
    tuning["ShopManager.coinToCosmodon"] = 5000000;
    tuning["ShopManager.cosmodonToDinochron"] = 100;
    // The temporary stream is destroyed at the end of this statement, which flushes the file
    // before the path is returned.
    std::ofstream(d + "/tuning.json") << tuning.dump(1);
    return d;
  }();
  return dir;
}

class ExchangeWorld : public TestGame {
 public:
  // The base is constructed first, so the game loads with the fixed rates already in place. The
  // time step and the two presses then get past the opening screens.
  ExchangeWorld() : TestGame({}, ContentWithTheseRates()) {
    Advance(4);
    Run("press Canvas/Sihlouette/Start\npress Canvas/WatchTut/No");
  }
  GameManager& g() const { return hub(); }
  ShopManager& shop() const { return *hub().shop_M; }
  // Panel 0 turns coins into cosmodons, panel 1 cosmodons into dinochrons.
  ExchangeRate& Panel(int i) const {
    // The cast is unchecked, so the index must name a registered panel, 0 or 1.
    return *static_cast<ExchangeRate*>(engine.registry.Resolve("ExchangeRate[" + std::to_string(i) + "]"));
  }
  std::string Field(int panel, const char* field) const {
    const nlohmann::ordered_json d = Dump()["ExchangeRate"][static_cast<size_t>(panel)];
    // A label is dumped as an object holding its text; any other field comes back as raw JSON, in
    // which a string would keep its quotes.
    return d[field].is_object() ? d[field]["text"].get<std::string>() : d[field].dump();
  }
  std::string Cost(int panel) const { return Field(panel, "finalNumberText"); }
  void Dial(int panel, const std::string& buttons) {
    // Calls the handler once per word, in order, without needing the shop to be open.
    for (const std::string& b : SplitWords(buttons)) Panel(panel)._UpdateCounter(b);
  }
  std::vector<int> Digits(int panel) const {
    std::vector<int> out;
    // The dump is held in a local because the loop walks references into it; looping over a
    // temporary's inner element could leave them dangling.
    const nlohmann::ordered_json d = Dump();
    for (const auto& t : d["ExchangeRate"][static_cast<size_t>(panel)]["digitsText"])
      out.push_back(std::stoi(t["text"].get<std::string>()));
    return out;
  }
};

TEST(ExchangeDials, EachDialStaysWithinZeroAndNineAndTheCostFollows) {
  struct Case {
    const char* buttons;
    int rate;
    std::vector<int> digits;
    const char* cost;
  };
  // Each dial stops at its own end with no carry or borrow: eleven ADD1 presses give 9, and SUB1
  // at zero stays at zero. A name that matches no dial, ADD2, changes nothing, so 101 at rate 10
  // costs 1010, shown as "1.01K".
  const Case cases[] = {
      {"ADD1 ADD1 ADD1", 10, {0, 0, 0, 3}, "30"},
      {"ADD1000", 10, {1, 0, 0, 0}, "10K"},
      {"ADD1000 ADD100 ADD100 ADD10 ADD10 ADD10 ADD1 ADD1 ADD1 ADD1", 1, {1, 2, 3, 4}, "1.234K"},
      {"ADD1000 ADD100 ADD100 ADD100 ADD100 ADD100", 1, {1, 5, 0, 0}, "1.5K"},
      {"ADD1 ADD1 ADD1 ADD1 ADD1 ADD1 ADD1 ADD1 ADD1 ADD1 ADD1", 10, {0, 0, 0, 9}, "90"},
      {"SUB1000 SUB1", 10, {0, 0, 0, 0}, "0"},
      {"ADD10 SUB10 SUB10", 10, {0, 0, 0, 0}, "0"},
      {"ADD100 ADD2 ADD1", 10, {0, 1, 0, 1}, "1.01K"},
      {"ADD1", 5000000, {0, 0, 0, 1}, "5M"},
      {"ADD100 ADD100 ADD10 ADD10 ADD10 ADD10 ADD10", 5000000, {0, 2, 5, 0}, "1.250B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons);
    ExchangeWorld w;
    // Set before dialling, so the label is computed with this row's rate.
    w.shop().coinToCosmodon = c.rate;
    w.Dial(0, c.buttons);
    EXPECT_EQ(w.Digits(0), c.digits);
    EXPECT_EQ(w.Cost(0), c.cost);
  }
}

TEST(ExchangeMax, TheLargestAffordableAmountIsWhatTheExchangeAccepts) {
  struct Case {
    const char* name;
    float coins;
    int rate;
    int amount;
    const char* cost;
  };
  const int big = 5000000;
  // The true product, 38,885,000,000, has no exact float; the nearest is 38,884,999,168. A balance
  // of that value must still buy 7777, so affordability has to agree with the rounded cost.
  // Whole-number division of the balance would give 7776.
  const float exact = 7777.f * static_cast<float>(big);
  // Four dials cap the amount: 250,000 coins at 10 would buy 25,000, but the answer is 9999. The
  // nextafter rows lower the balance by a single float step, which must cost exactly one unit.
  const Case cases[] = {
      {"25 000 coins at 10", 25000, 10, 2500, "25K"},
      {"250 000 coins at 10", 250000, 10, 9999, "99.99K"},
      {"less than one", 9, 10, 0, "0"},
      {"exactly one", 10, 10, 1, "10"},
      {"a balance equal to the cost", exact, big, 7777, "38.885B"},
      {"one float step short of the cost", std::nextafter(exact, 0.f), big, 7776, "38.880B"},
      {"just short of 9999 at the rate", std::nextafter(9999.f * big, 0.f), big, 9998, "49.990B"},
      {"no coins at all", 0, 10, 0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExchangeWorld w;
    w.shop().coinToCosmodon = c.rate;
    w.g().money = c.coins;
    w.Panel(0)._SetMax();
    const std::vector<int> d = w.Digits(0);
    // The digits come most significant first, so 2500 is read as 2, 5, 0, 0.
    EXPECT_EQ(d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3], c.amount);
    EXPECT_EQ(w.Cost(0), c.cost);
    // One more does not buy, and the jump does.
    if (c.amount < 9999) {
      // Adding one needs no carry in these rows, since no amount below the cap ends in 9. At 9999
      // there is no higher setting to try, hence the condition.
      w.Panel(0)._UpdateCounter("ADD1");
      w.Panel(0)._Exchange();
      EXPECT_TRUE(w.g().ui->canvasShopNoBuy->IsOpen());
      EXPECT_EQ(w.g().cosmodons, 0);
      // The card must be closed again, or the check after the successful exchange would see the
      // one left from this refusal.
      w.g().ui->HidePanel(w.g().ui->canvasShopNoBuy);
    }
    // Jumps again because the failed attempt left the dials one too high.
    w.Panel(0)._SetMax();
    w.Panel(0)._Exchange();
    EXPECT_FALSE(w.g().ui->canvasShopNoBuy->IsOpen());
    EXPECT_EQ(w.g().cosmodons, c.amount);
    // Guards the rows where cost and balance nearly coincide: rounding must not push the balance
    // below zero.
    EXPECT_GE(w.g().money, 0);
  }
}

TEST(ExchangeMax, TheJumpIsLoggedWithTheWholeQuotient) {
  ExchangeWorld w;
  w.shop().coinToCosmodon = 10;
  w.g().money = 250000;
  w.Panel(0)._SetMax();
  // The log carries the uncapped quotient, 25000 with its five digits, although the dials can show
  // no more than 9999.
  EXPECT_TRUE(w.engine.log.Contains("LENGTH = 5, TEXT = 25000"));
}

TEST(ExchangeTrade, AnExchangePaysTheAmountForTheCostAndCountsTheCoins) {
  struct Case {
    int panel;
    const char* buttons;
    float paid;
    const char* log;
  };
  const Case cases[] = {
      {0, "ADD10 ADD1 ADD1", 12 * 5000000.f, "EXCHANGE: Purchased 12 cosmodons for 60000000 dinocoins"},
      {1, "ADD10 ADD1 ADD1", 1200, "EXCHANGE: Purchased 12 dinochrons for 1200 cosmodons"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    ExchangeWorld w;
    GameManager& g = w.g();
    // These balances and the costs are all exact as floats, so the results can be compared with
    // EXPECT_EQ: 100,000,000 less 60,000,000, or 2000 less 1200.
    g.money = 1e8f;
    g.cosmodons = 2000;
    const float coins = g.money, cosmodons = g.cosmodons;
    w.Dial(c.panel, c.buttons);
    w.Panel(c.panel)._Exchange();
    EXPECT_TRUE(w.engine.log.Contains(c.log));
    if (c.panel == 0) {
      EXPECT_EQ(g.money, coins - c.paid);
      EXPECT_EQ(g.cosmodons, cosmodons + 12);
      EXPECT_EQ(g.save_M->currencyExchanged, c.paid) << "the coins paid are counted";
    } else {
      EXPECT_EQ(g.cosmodons, cosmodons - c.paid);
      EXPECT_EQ(g.dinochrons, 12);
      EXPECT_EQ(g.save_M->currencyExchanged, 0) << "cosmodons are no coins";
    }
    EXPECT_EQ(w.Digits(c.panel), (std::vector<int>{0, 0, 0, 0})) << "the dials start over";
    EXPECT_EQ(w.Cost(c.panel), "0");
    // The test issues no save, so the trade itself must have brought the stored values up to date.
    // std::get also requires that they were stored as floats.
    EXPECT_EQ(std::get<float>(*w.engine.prefs->Get("currencyExchanged")), g.save_M->currencyExchanged);
    EXPECT_EQ(std::get<float>(*w.engine.prefs->Get("money")), g.money);
  }
}

TEST(ExchangeTrade, NothingDialledExchangesNothingAndSucceeds) {
  ExchangeWorld w;
  w.g().money = 123;
  // Zero dials cost zero, which any balance covers, so no refusal card appears even though nothing
  // is bought.
  w.Panel(0)._Exchange();
  EXPECT_EQ(w.g().money, 123);
  EXPECT_EQ(w.g().cosmodons, 0);
  EXPECT_FALSE(w.g().ui->canvasShopNoBuy->IsOpen());
}

TEST(ExchangeTrade, AShortfallShowsTheCannotBuyCardAndChangesNothing) {
  ExchangeWorld w;
  GameManager& g = w.g();
  // One cosmodon short of 9999 times 100, which is 999,900. Both numbers are small enough to be
  // exact as floats.
  g.cosmodons = 999899;
  // Ten presses per dial are one more than needed; the tenth must leave the 9 in place without
  // carrying.
  w.Dial(1, "ADD1000 ADD1000 ADD1000 ADD1000 ADD1000 ADD1000 ADD1000 ADD1000 ADD1000 ADD1000");
  w.Dial(1, "ADD100 ADD100 ADD100 ADD100 ADD100 ADD100 ADD100 ADD100 ADD100 ADD100");
  w.Dial(1, "ADD10 ADD10 ADD10 ADD10 ADD10 ADD10 ADD10 ADD10 ADD10 ADD10");
  w.Dial(1, "ADD1 ADD1 ADD1 ADD1 ADD1 ADD1 ADD1 ADD1 ADD1 ADD1");
  // An ASSERT, because the shortfall of one only holds if all four dials reached 9.
  ASSERT_EQ(w.Digits(1), (std::vector<int>{9, 9, 9, 9}));
  w.Panel(1)._Exchange();
  EXPECT_TRUE(g.ui->canvasShopNoBuy->IsOpen());
  EXPECT_EQ(g.cosmodons, 999899);
  EXPECT_EQ(g.dinochrons, 0);
  EXPECT_EQ(w.Digits(1), (std::vector<int>{9, 9, 9, 9})) << "the dials keep what was asked";
  EXPECT_TRUE(w.engine.log.Contains("EXCHANGE: You need 999900 cosmodons to purchase 9999 dinochrons"));
}

TEST(ExchangeTrade, ARateThatIsNoPositiveWholeNumberTradesNothing) {
  ExchangeWorld w;
  w.shop().cosmodonToDinochron = 0;
  w.g().cosmodons = 50;
  w.Dial(1, "ADD1");
  w.Panel(1)._Exchange();
  // The jump is tried as well as the exchange, since finding the largest amount means dividing by
  // the rate, here zero.
  w.Panel(1)._SetMax();
  EXPECT_EQ(w.g().cosmodons, 50);
  EXPECT_EQ(w.g().dinochrons, 0);
  EXPECT_TRUE(w.engine.log.Contains("EXCHANGE: The rate 0 is not a positive whole number; nothing changes"));
}

TEST(ExchangePanel, ItsButtonsDialJumpResetAndExchangeAndItShowsTheBalances) {
  ExchangeWorld w;
  GameManager& g = w.g();
  // Twelve million coins at five million each buy 2 whole cosmodons for 10M and leave 2M, the
  // figures expected below.
  g.money = 12e6f;
  // The egg shop has to be open before its exchange button can be pressed.
  w.Run("call UIManager._ToggleShop EGG\npress Canvas/ShopEgg/ExchangeButton");
  ASSERT_TRUE(w.shop().canvasExchange->IsOpen());
  EXPECT_EQ(w.Field(0, "sourceBalanceText"), "12.0M");
  EXPECT_EQ(w.Field(0, "rateText"), "5M coins = 1 cosmodon");
  EXPECT_EQ(w.Field(1, "rateText"), "100 cosmodons = 1 dinochron");
  const std::string p = kCoins;
  w.Run("press " + p + "/Up1\npress " + p + "/Up1\npress " + p + "/Up10\npress " + p + "/Down1");
  EXPECT_EQ(w.Digits(0), (std::vector<int>{0, 0, 1, 1}));
  w.Run("press " + p + "/Reset");
  EXPECT_EQ(w.Digits(0), (std::vector<int>{0, 0, 0, 0}));
  w.Run("press " + p + "/Max");
  EXPECT_EQ(w.Digits(0), (std::vector<int>{0, 0, 0, 2}));
  EXPECT_EQ(w.Cost(0), "10M");
  w.Run("press " + p + "/Exchange");
  EXPECT_EQ(g.cosmodons, 2);
  EXPECT_EQ(w.Field(0, "sourceBalanceText"), "2.0M");
  EXPECT_EQ(w.Field(0, "targetBalanceText"), "2.0");
  // Cosmodons are the first panel's target and the second panel's source, so one trade must
  // refresh the labels of both.
  EXPECT_EQ(w.Field(1, "sourceBalanceText"), "2.0") << "the other panel follows";
  w.Run("press Canvas/ShopEgg/Exchange/Close");
  EXPECT_FALSE(w.shop().canvasExchange->IsOpen());
}

}  // namespace
}  // namespace qt::test
