// The hidden developer panel: the four hidden buttons and their order, a panel no finger reaches before that, each of
// its operations pressed as a tester would, both dials going round, and an order the content cannot use.
#include <filesystem>
#include <fstream>

#include "SpecialWorld.h"
#include "app/Content.h"
#include "core/DevPanel.h"
#include "rewards/AdManager.h"
#include "shops/ShopEggButton.h"

namespace qt::test {
namespace {

// Drives the developer panel mostly through button presses and reads the results off the game
// managers. DevWorld supplies the tapping and the snapshots of balances; the unlock tests begin
// with the panel still shut, while the DevPanelOps fixture opens it first and presses its
// operations. Tapping the hidden buttons in the order held in devSequence moves devNumber from 0
// to 3, and the fourth right tap opens the panel and sets it back to 0. The last test starts games
// from altered copies of the content instead.
class DevWorld : public SpecialWorld {
 public:
  const std::vector<int>& Order() const { return gm().devSequence; }
  // A finger on the hidden button at `position`.
  void TapHidden(int position) { Run("press Canvas/CurrencyBar/DevStep" + std::to_string(position)); }
  // Needs a progress of 0: from any other point the first tap is a wrong one, and the rest then
  // fail to open the panel.
  void OpenPanel() {
    for (int position : Order()) TapHidden(position);
  }
  bool PanelOpen() const { return Open(gm().canvasDevMode); }
  void Press(const std::string& button) { Run("press Canvas/DevMode/" + button); }
  std::string Label(const Text* t) const { return t ? t->text : "(none)"; }
  std::string MoneyShown() const { return Label(gm().cheatMoneyNumberText); }
  std::string DinoShown() const { return Label(gm().cheatDinoNumberText); }
  struct Balances {
    float coins, cosmodons, dinochrons, dna;
  };
  Balances Now() const { return {gm().money, gm().cosmodons, gm().dinochrons, gm().DNA}; }
};

TEST(DevPanelUnlock, TheConfiguredOrderIsFourDistinctButtonsThatNeitherSweepsNorRepeats) {
  DevWorld w;
  EXPECT_EQ(DevPanel::SequenceFault(w.Order()), "");
  EXPECT_NE(w.Order(), (std::vector<int>{0, 1, 2, 3})) << "a sweep along the bar would open it";
  EXPECT_NE(w.Order(), (std::vector<int>{3, 2, 1, 0}));
}

// The steps are places in the configured order, not button numbers, so the table holds for
// whatever usable order the tuning sets. There is one progress entry per step.
struct Taps {
  const char* name;
  std::vector<int> steps;     // each tap names a step of the order
  std::vector<int> progress;  // devNumber after each tap
  bool opens;
};

// A wrong tap sets the count to 0 and is not itself taken as a new first step: 0, 1, 0 leaves 0,
// so the order must then begin again with another 0. The fourth right tap also leaves 0, which is
// why opening is checked separately.
TEST(DevPanelUnlock, RightTapsAdvanceAndAnyWrongTapStartsOver) {
  const Taps cases[] = {
      {"the four in order", {0, 1, 2, 3}, {1, 2, 3, 0}, true},
      {"the first repeated in the middle", {0, 1, 0, 1, 2, 3}, {1, 2, 0, 0, 0, 0}, false},
      {"started over after a wrong tap", {0, 1, 0, 0, 1, 2, 3}, {1, 2, 0, 1, 2, 3, 0}, true},
      {"a right button twice", {0, 0, 1, 2, 3}, {1, 0, 0, 0, 0}, false},
      {"the last one early", {0, 1, 3}, {1, 2, 0}, false},
      {"the order backwards", {3, 2, 1, 0}, {0, 0, 0, 1}, false},
  };
  for (const Taps& c : cases) {
    SCOPED_TRACE(c.name);
    DevWorld w;
    std::vector<int> progress;
    for (int step : c.steps) {
      w.TapHidden(w.Order()[static_cast<size_t>(step)]);
      progress.push_back(w.gm().devNumber);
    }
    EXPECT_EQ(progress, c.progress);
    EXPECT_EQ(w.PanelOpen(), c.opens);
  }
}

TEST(DevPanelUnlock, TheProgressIsNotSavedSoTapsAcrossARestartDoNotOpenIt) {
  DevWorld w;
  for (size_t i = 0; i < 3; ++i) w.TapHidden(w.Order()[i]);
  ASSERT_EQ(w.gm().devNumber, 3);
  // The restarted game is back at its loading screen, so the same steps as in the CreatureWorld
  // constructor bring it to play.
  w.Run("restart\nadvance 4\npress Canvas/Sihlouette/Start\npress Canvas/WatchTut/No");
  EXPECT_EQ(w.gm().devNumber, 0);
  w.TapHidden(w.Order()[3]);
  EXPECT_FALSE(w.PanelOpen());
  EXPECT_EQ(w.gm().devNumber, 0);
  w.OpenPanel();
  EXPECT_TRUE(w.PanelOpen()) << "the whole order still opens it after the restart";
}

TEST(DevPanelUnlock, NothingOnThePanelIsReachableBeforeTheOrderOpensIt) {
  DevWorld w;
  const DevWorld::Balances before = w.Now();
  const size_t roster = w.gm().dinosInPool.size();
  // Coins would give nothing here even if it were reached, as the money dial stands at 0;
  // AllCurrencies and the two dials are what would show that a press got through.
  for (const char* button : {"AllCurrencies", "Coins", "MoneyUp", "DinoUp", "PlaceDino", "PlaceShiny", "UnlockEggs",
                             "GuaranteedShiny", "ClearShinies"})
    w.Press(button);
  EXPECT_EQ(w.gm().money, before.coins);
  EXPECT_EQ(w.gm().DNA, before.dna);
  EXPECT_EQ(w.gm().cheatMoneyNumber, 0);
  EXPECT_EQ(w.gm().cheatDinoNumber, 0);
  EXPECT_EQ(w.gm().dinosInPool.size(), roster);
  EXPECT_FALSE(w.dm().addShinyEgg);
  w.OpenPanel();
  w.Press("Close");
  EXPECT_FALSE(w.PanelOpen());
  w.Press("AllCurrencies");
  EXPECT_EQ(w.gm().money, before.coins) << "closed again, it is out of reach again";
}

// A changed order that names a button twice, or a button that is not there, opens nothing.
TEST(DevPanelUnlock, AnUnusableOrderOrAnUnknownButtonDoesNothing) {
  DevWorld w;
  w.Run("set GameManager.devSequence [1,1,2,3]");
  for (int position : {1, 1, 2, 3}) w.TapHidden(position);
  EXPECT_FALSE(w.PanelOpen());
  EXPECT_TRUE(w.Logged("GAME MANAGER: The hidden buttons have no usable order"));
  // Button 2 is the first of the new order and brings the count to 1. An existing but wrong button
  // would put it back to 0; number 7 must not.
  w.Run("set GameManager.devSequence [2,0,3,1]\ncall GameManager._DevStep 2\ncall GameManager._DevStep 7");
  EXPECT_EQ(w.gm().devNumber, 1) << "a button that is not there leaves the progress alone";
  EXPECT_TRUE(w.Logged("GAME MANAGER: There is no hidden button 7"));
}

class DevPanelOps : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no operation is tried on a shut
  // panel.
  void SetUp() override {
    w.OpenPanel();
    ASSERT_TRUE(w.PanelOpen());
    ASSERT_EQ(w.gm().devNumber, 0);
  }
  // Must stay ahead of the two references, since members are initialised in the order they are
  // declared. After a reload the tests ask w.gm() again instead of using gm.
  DevWorld w;
  GameManager& gm = w.gm();
  DinoManager& dm = w.dm();
};

TEST_F(DevPanelOps, AllCurrenciesGivesEachItsAmountInOneGo) {
  const DevWorld::Balances b = w.Now();
  w.Press("AllCurrencies");
  // Floats of this size lie 1024 apart, so a small starting balance is rounded away: with 100
  // coins before, both the sum and this difference come to exactly 10000000000.
  EXPECT_EQ(gm.money - b.coins, 10000000000.f);
  EXPECT_EQ(gm.cosmodons - b.cosmodons, 999999.f);
  EXPECT_EQ(gm.dinochrons - b.dinochrons, 999.f);
  EXPECT_EQ(gm.DNA - b.dna, 99999.f);
  // The default of -1 makes a missing entry fail the comparison.
  EXPECT_FLOAT_EQ(w.engine.prefs->GetFloat("DNA", -1), gm.DNA) << "kept at once";
}

struct DialCase {
  const char* name;
  int start;
  std::vector<std::string> presses;
  int end;
};

// The dial goes round ten values, also from a start outside them: 42 up is 43 and shows 3; -7 down
// is -8 and shows 2, where the C++ remainder alone would give -8.
TEST_F(DevPanelOps, TheMoneyDialGoesRoundZeroToNineAndNeverLeavesIt) {
  const DialCase cases[] = {
      {"down from 0", 0, {"MoneyDown"}, 9},
      {"up from 9", 9, {"MoneyUp"}, 0},
      {"three up", 0, {"MoneyUp", "MoneyUp", "MoneyUp"}, 3},
      {"up and down", 4, {"MoneyUp", "MoneyDown", "MoneyDown"}, 3},
      {"up from a value set out of range", 42, {"MoneyUp"}, 3},
      {"down from a value set below it", -7, {"MoneyDown"}, 2},
  };
  for (const DialCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Written straight into the field, which is how a case reaches a value the buttons never leave
    // the dial at.
    gm.cheatMoneyNumber = c.start;
    for (const std::string& p : c.presses) w.Press(p);
    EXPECT_EQ(gm.cheatMoneyNumber, c.end);
    EXPECT_EQ(w.MoneyShown(), std::to_string(c.end));
  }
}

TEST_F(DevPanelOps, TheDinoDialGoesRoundTheWholeCatalogueAndNeverLeavesIt) {
  const int last = static_cast<int>(dm.dinoMaster.size()) - 1;
  // The cases below use 36 as a literal and go round 37 entries: 99 up is 100, and 100 - 74 is 26.
  ASSERT_EQ(last, 36);
  const DialCase cases[] = {
      {"down from 0", 0, {"DinoDown"}, 36},
      {"up from 36", 36, {"DinoUp"}, 0},
      {"up twice", 5, {"DinoUp", "DinoUp"}, 7},
      {"up from a value set out of range", 99, {"DinoUp"}, 26},
  };
  for (const DialCase& c : cases) {
    SCOPED_TRACE(c.name);
    gm.cheatDinoNumber = c.start;
    for (const std::string& p : c.presses) w.Press(p);
    EXPECT_EQ(gm.cheatDinoNumber, c.end);
    EXPECT_EQ(w.DinoShown(), std::to_string(c.end));
  }
}

// The balance is a pointer to member: before.*g.balance picks the one field of the snapshot that
// this button should change.
struct Gift {
  const char* button;
  float DevWorld::Balances::*balance;
  float perStep;
};

TEST_F(DevPanelOps, EachCurrencyButtonGivesItsStepTimesTheDial) {
  const Gift gifts[] = {{"Coins", &DevWorld::Balances::coins, 100000},
                        {"Cosmodons", &DevWorld::Balances::cosmodons, 1000000},
                        {"Dinochrons", &DevWorld::Balances::dinochrons, 1000000},
                        {"DNA", &DevWorld::Balances::dna, 10000}};
  // With the dial at 3 Coins gives 3 * 100000 = 300000. The round at 0 comes second and needs the
  // dial put back first.
  for (int presses : {3, 0}) {
    gm.cheatMoneyNumber = 0;
    for (int i = 0; i < presses; ++i) w.Press("MoneyUp");
    for (const Gift& g : gifts) {
      SCOPED_TRACE(std::string(g.button) + " at " + std::to_string(presses));
      gm.moneyText->text = gm.dnaText->text = "stale";
      const DevWorld::Balances before = w.Now();
      w.Press(g.button);
      EXPECT_EQ(w.Now().*g.balance - before.*g.balance, g.perStep * static_cast<float>(presses));
      EXPECT_NE(gm.moneyText->text, "stale") << "the labels are refreshed even when nothing is given";
      EXPECT_NE(gm.dnaText->text, "stale");
    }
  }
}

TEST_F(DevPanelOps, AnUnknownCurrencyGivesNothingAndTouchesNothing) {
  // A dial above 0, so that nothing given means the currency was refused and not that the amount
  // was zero.
  gm.cheatMoneyNumber = 5;
  gm.moneyText->text = "stale";
  const DevWorld::Balances before = w.Now();
  w.Run("call GameManager._MoneyCheat GOLD");
  EXPECT_EQ(w.Now().coins, before.coins);
  EXPECT_EQ(w.Now().cosmodons, before.cosmodons);
  EXPECT_EQ(w.Now().dinochrons, before.dinochrons);
  EXPECT_EQ(w.Now().dna, before.dna);
  EXPECT_EQ(gm.moneyText->text, "stale");
  EXPECT_TRUE(w.Logged("GAME MANAGER: There is no currency \"GOLD\" to give"));
}

TEST_F(DevPanelOps, PlaceDinoPutsOneOfTheDialsLevelIntoItsEnvironmentWhileTheIdleListLasts) {
  for (int i = 0; i < 5; ++i) w.Press("DinoUp");
  const float rate = gm.moneyPerSec;
  w.Press("PlaceDino");
  ASSERT_EQ(w.InWorld(5), 1);
  EXPECT_EQ(gm.dinosInPool.back()->gameObject->Parent(), dm.envZoo);
  EXPECT_GT(gm.moneyPerSec, rate) << "it earns at once";
  gm.cheatDinoNumber = 7;
  w.Press("PlaceDino");
  ASSERT_EQ(w.InWorld(7), 1);
  EXPECT_EQ(gm.dinosInPool.back()->gameObject->Parent(), dm.envCountry);
  // The final dino has a single instance: a second one finds its idle list empty.
  gm.cheatDinoNumber = 36;
  w.Press("PlaceDino");
  w.Press("PlaceDino");
  EXPECT_EQ(w.InWorld(36), 1);
  EXPECT_TRUE(w.Logged("GAME MANAGER: No idle dino left to put into the world"));
  EXPECT_TRUE(w.PoolInvariant());
}

TEST_F(DevPanelOps, PlaceShinyMakesAShinyAsALoadedOneIsMadeAndKeepsIt) {
  gm.cheatDinoNumber = 7;
  w.Press("PlaceShiny");
  w.Press("PlaceShiny");
  ASSERT_EQ(gm.allShinyDinos.size(), 2u);
  for (const Dino* d : gm.allShinyDinos) {
    EXPECT_TRUE(d->isShiny);
    EXPECT_EQ(d->dinoNumber, 7);
    EXPECT_EQ(d->gameObject->Parent(), dm.envCountry);
  }
  // The store keeps a count under a key that carries the number, so two shinies of 7 make one
  // entry of 2.
  EXPECT_EQ(w.Stored("shinyDinoNumbers7"), 2);
  w.Run("reload");
  EXPECT_EQ(w.gm().allShinyDinos.size(), 2u) << "they come back from the store";
}

TEST_F(DevPanelOps, ClearShiniesRemovesEveryLivingAndSavedShiny) {
  gm.cheatDinoNumber = 9;
  w.Press("PlaceShiny");
  // The second shiny comes out of a special egg, so the clearing is shown to reach more than those
  // the panel placed.
  w.OpenShiny();
  w.Run("press Canvas/RandomSpecialEgg/BackAndShare/Back");
  ASSERT_EQ(gm.allShinyDinos.size(), 2u);
  const float rate = gm.moneyPerSec;
  w.Press("ClearShinies");
  w.Advance(1.0 / 60);
  EXPECT_TRUE(gm.allShinyDinos.empty());
  EXPECT_LT(gm.moneyPerSec, rate) << "what they earned goes with them";
  EXPECT_LE(w.Stored("shinyDinoNumbers9"), 0);
  EXPECT_TRUE(w.PoolInvariant());
  w.Run("reload");
  EXPECT_TRUE(w.gm().allShinyDinos.empty());
}

TEST_F(DevPanelOps, UnlockAllEggsShowsEveryEggShopButton) {
  ShopManager& shop = w.shop();
  ASSERT_FALSE(shop.allEggButtons.empty());
  // Makes sure an egg button is hidden at first; otherwise the loop below could pass without the
  // press doing anything.
  ASSERT_FALSE(shop.allEggButtons.back()->gameObject->ActiveSelf());
  w.Press("UnlockEggs");
  for (const ShopEggButton* b : shop.allEggButtons) EXPECT_TRUE(b->gameObject->ActiveSelf());
}

TEST_F(DevPanelOps, EndAdvertRestsEndsEachRunningRestOnTheNextFrame) {
  for (const char* reward : {"FASTEGGS", "GOODS", "INSTA"}) w.Run(std::string("call DinoManager.StartAdvertRest ") + reward);
  ASSERT_TRUE(gm.eggShowerDisabled && gm.adRewardDisabled && gm.upgCoinsDisabled);
  // The press sets the delays to 0; the flags and the advert buttons are looked at after one more
  // frame has run.
  w.Press("ResetAdverts");
  EXPECT_EQ(gm.currentEggShowerDelay, 0);
  EXPECT_EQ(gm.currentAdRewardDelay, 0);
  EXPECT_EQ(gm.currentUpgCoinsDelay, 0);
  w.Advance(1.0 / 60);
  EXPECT_FALSE(gm.eggShowerDisabled);
  EXPECT_FALSE(gm.adRewardDisabled);
  EXPECT_FALSE(gm.upgCoinsDisabled);
  AdManager& ads = *AdManager::MyInstance();
  EXPECT_TRUE(ads.buttonEggShower->interactable);
  EXPECT_TRUE(ads.buttonAdReward->interactable);
  EXPECT_TRUE(ads.buttonUpgCoins->interactable);
}

// Pressed before the egg is opened, the promise outlives the egg's own roll.
TEST(DevPanelShiny, ShinyNextEvolveMakesTheNextEvolvedSpecialEggAShinyEgg) {
  for (bool promised : {false, true}) {
    SCOPED_TRACE(promised ? "promised" : "left to chance");
    DevWorld game;
    game.OpenPanel();
    // With all five entries at 0 the run without the promise gets no shiny, so the one in the
    // other run comes from the promise.
    game.dm().shinyEggChangeDNA = std::vector<int>(5, 0);
    game.gm().DNA = 100;
    if (promised) game.Press("GuaranteedShiny");
    EXPECT_EQ(game.dm().addShinyEgg, promised);
    game.Press("Close");
    game.OpenSpecial();
    game.dm()._EvolveDNA();
    EXPECT_EQ(game.InWorld(kShinyEggNumber), promised ? 1 : 0);
    EXPECT_EQ(game.Logged("SPECIAL EGG: We have spawned a shiny"), promised);
  }
}

// A tuning whose order of the hidden buttons cannot be tapped stops the start, naming the entry.
TEST(DevPanelContent, AnOrderThatIsNotTheFourButtonsOnceStopsTheStart) {
  namespace fs = std::filesystem;
  const std::pair<const char*, const char*> orders[] = {{"[0, 1, 2]", "expected the 4 hidden buttons"},
                                                        {"[0, 0, 1, 2]", "button 0 comes twice"},
                                                        {"[0, 1, 2, 4]", "button 4 is not one of the hidden buttons"},
                                                        {"[]", "expected the 4 hidden buttons"}};
  for (const auto& [order, why] : orders) {
    SCOPED_TRACE(order);
    const std::string dir = TempDir() + "/content";
    // Each order starts from a fresh copy: without an overwrite option fs::copy reports an error
    // when a file is already there.
    fs::remove_all(dir);
    fs::copy(ContentDir(), dir, fs::copy_options::recursive);
    nlohmann::ordered_json tuning;
    std::ifstream(dir + "/tuning.json") >> tuning;
    tuning["GameManager.devSequence"] = nlohmann::ordered_json::parse(order);
    // The temporary stream is destroyed at the end of the statement, which writes the file out
    // before TestGame reads it.
    std::ofstream(dir + "/tuning.json") << tuning.dump(1);
    // Stays empty if the start goes through, and both searches below then fail.
    std::string message;
    try {
      TestGame game({}, dir);
    } catch (const ContentError& e) {
      message = e.what();
    }
    EXPECT_NE(message.find("tuning.json: entry \"GameManager.devSequence\""), std::string::npos) << message;
    EXPECT_NE(message.find(why), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace qt::test
