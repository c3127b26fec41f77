// Special eggs: laid by egg merges, opened into a dino held back below the best, taken or evolved with DNA or an
// advert, and what a pen at its limit, too little DNA or a restart with an egg open do to them.
#include "SpecialWorld.h"

#include "shops/ShopUpgButton.h"

namespace qt::test {
namespace {

class SpecialEggs : public ::testing::Test {
 protected:
  SpecialWorld game;
  GameManager& gm = game.gm();
  DinoManager& dm = game.dm();
  UIManager& ui = game.ui();

  // Two eggs merged by the player with the Zoo on screen; the hatched dino is taken away so the pen keeps room.
  void MergeEggs() {
    Dino* a = game.SpawnAt(0, {0, -2});
    Dino* b = game.SpawnAt(0, {0.2f, -2});
    game.DropOnto(a, b);
    for (Dino* d : gm.dinosInPool)
      if (d->dinoNumber == 1) {
        game.Remove(d);
        break;
      }
  }
  // An egg whose drawn dino is `n`: the draw range holds only n and `eggSpecialMin` is n, so the test of an equal
  // draw holds it there; below the held-back floor the draw is random up to it, so a floor just above n leaves n.
  Dino* OpenDrawing(int n) {
    gm.eggSpecialMin = n;
    gm.highestDinoUnlocked = n + 1;
    if (n < gm.defaultMinDinoUnlock) gm.defaultMinDinoUnlock = n + 1;
    return game.OpenSpecial();
  }
  int SpecialEggsInWorld() const { return game.InWorld(kSpecialEggNumber); }
};

TEST_F(SpecialEggs, TheThirtiethEggMergeInTheZooLaysOneAndTheLabelStartsAgain) {
  ASSERT_EQ(gm.currentMergesForSpecialEgg, 30);
  gm.currentShinyChance = 0;
  for (int i = 0; i < 29; ++i) MergeEggs();
  EXPECT_EQ(SpecialEggsInWorld(), 0);
  EXPECT_EQ(gm.specialEggText->text, "29/30");
  MergeEggs();
  EXPECT_EQ(SpecialEggsInWorld(), 1);
  EXPECT_EQ(gm.specialEggText->text, "0/30");
  EXPECT_FLOAT_EQ(gm.specialEggClock->fillAmount, 0);
  EXPECT_TRUE(game.Logged("DINO MANAGER: Added a special egg"));
  // The counter that laid it is saved with the egg, so a restart does not lay it again.
  EXPECT_EQ(game.Stored("specialEggCounter"), 0);
  EXPECT_EQ(game.Stored("level99"), 1);
}

// The label and clock on the main screen show the saved counter after a restart and follow the upgrade.
TEST_F(SpecialEggs, TheLabelShowsTheSavedCounterAndFollowsTheUpgrade) {
  game.Run("store set specialEggCounter int 7\nreload");
  GameManager& g = game.gm();
  EXPECT_EQ(g.specialEggText->text, "7/30");
  EXPECT_NEAR(g.specialEggClock->fillAmount, 7.f / 30, 1e-6);
  g.money = 1e9f;
  for (ShopUpgButton* b : g.shop_M->allUpgButtons)
    if (b->upgradeType == UpgradeType::FasterSpecialEggs) b->_PurchaseUpgrade();
  EXPECT_EQ(g.specialEggText->text, "7/28");
  EXPECT_NEAR(g.specialEggClock->fillAmount, 7.f / 28, 1e-6);
}

TEST_F(SpecialEggs, EggMergesWhileAnotherEnvironmentIsShownDoNotCount) {
  dm._EnterEnvironment("COUNTRY");
  dm.zooEnabled = true;
  for (int i = 0; i < 3; ++i) MergeEggs();
  EXPECT_EQ(gm.specialEggCounter, 0);
  EXPECT_EQ(gm.specialEggText->text, "0/30");
}

TEST_F(SpecialEggs, NoneIsLaidBeforeTheFourthDino) {
  gm.highestDinoUnlocked = 3;
  dm.SpawnEggSpecial();
  EXPECT_EQ(SpecialEggsInWorld(), 0);
  EXPECT_TRUE(game.Logged("DINO MANAGER: Add something here since we cant spawn special eggs"));
}

TEST_F(SpecialEggs, TheShinyRollOfANewEggIsTheChanceInTheRollsSize) {
  gm.currentShinyChance = gm.shinyNoChance;
  dm.SpawnEggSpecial();
  EXPECT_EQ(game.InWorld(kShinyEggNumber), 1);
  EXPECT_TRUE(game.Logged("DINO MANAGER: Added a shiny special egg"));
  gm.currentShinyChance = 0;
  dm.SpawnEggSpecial();
  EXPECT_EQ(SpecialEggsInWorld(), 1);
}

TEST_F(SpecialEggs, AFullPenTradesItsFirstOrdinaryEggAndWithoutOneLaysNothing) {
  game.Fill(1);
  dm.GetAllPopulation();
  dm.SpawnEggSpecial();
  EXPECT_EQ(SpecialEggsInWorld(), 0);
  // The first creature in play that is an ordinary egg makes way.
  Dino* first = gm.dinosInPool.front();
  gm.MoveBackIntoDinoList(first);
  std::erase(gm.dinosInPool, first);
  Dino* egg = game.Spawn(0);
  dm.GetAllPopulation();
  ASSERT_EQ(dm.popZoo, dm.dinoMaxNumber);
  dm.SpawnEggSpecial();
  EXPECT_EQ(SpecialEggsInWorld(), 1);
  EXPECT_FALSE(egg->gameObject->ActiveSelf());
  EXPECT_EQ(dm.popZoo, dm.dinoMaxNumber);
  EXPECT_TRUE(game.Logged("DINO MANAGER: Replaced a normal egg with a special egg"));
  EXPECT_TRUE(game.PoolInvariant());
}

// The four tests of a held-back dino when the lowest number is above the fallback range, and the fallback itself.
TEST(HeldBackDino, EachTestGivesItsResult) {
  SpecialWorld game;
  const struct {
    int drawn, min, reverse, low, high;  // result in [low, high]
    const char* line;
  } cases[] = {
      {20, 6, 8, 12, 12, "Test 1"},  // far enough above the lowest: held back by the offset
      {10, 6, 8, 6, 9, "Test 2"},    // above the lowest but too close: a draw between them
      {6, 6, 8, 6, 6, "Test 3"},     // the lowest itself
      {4, 6, 8, 4, 5, "Test 4"},     // below the lowest: a draw up to it
      {20, 0, 8, 12, 12, nullptr},   // fallback: held back by the offset
      {5, 0, 8, 0, 3, nullptr},      // fallback: one of the first four
      {7, 4, 8, 4, 4, nullptr},      // fallback with nothing left to draw from: the lowest
  };
  for (const auto& c : cases)
    for (int k = 0; k < 20; ++k) {
      game.engine.log.Clear();
      const int n = DinoManager::HeldBackDino(c.drawn, c.min, c.reverse, 4);
      EXPECT_GE(n, c.low) << c.drawn << " " << c.min;
      EXPECT_LE(n, c.high) << c.drawn << " " << c.min;
      if (c.line) {
        EXPECT_TRUE(game.Logged(c.line)) << c.line;
      }
      for (const char* other : {"Test 1", "Test 2", "Test 3", "Test 4"})
        if (!c.line || std::string(other) != c.line) {
          EXPECT_FALSE(game.Logged(other)) << c.drawn << " " << other;
        }
    }
}

TEST_F(SpecialEggs, WithTheDefaultsABestOfFiveHatchesOneOfTheFirstFour) {
  gm.highestDinoUnlocked = 5;
  for (int i = 0; i < 25; ++i) {
    game.OpenSpecial();
    const int n = game.Dump()["DinoManager"]["dinoToSpawn"];
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 3);
    dm._PushSpecialEgg(false);
    dm._CheckFirstShiny();
  }
}

TEST_F(SpecialEggs, AFirstDrawEqualToTheLowestNumberHatchesIt) {
  gm.currentReverseDinoUnlock = 8;
  OpenDrawing(6);
  EXPECT_TRUE(game.Logged("Test 3"));
  EXPECT_EQ(game.Dump()["DinoManager"]["dinoToSpawn"], 6);
}

// The DNA price by the drawn dino's environment; the shiny chance of that environment shows beside it.
TEST_F(SpecialEggs, TheEvolutionPriceFollowsTheDrawnDinosEnvironment) {
  const struct {
    Environment env;
    int price;
  } cases[] = {{Environment::Zoo, 5},
               {Environment::Country, 10},
               {Environment::Planet, 15},
               {Environment::Space, 25},
               {Environment::Divine, 50}};
  dm.shinyEggChangeDNA = {1, 2, 3, 4, 6};
  for (const auto& c : cases) {
    // The last number of each environment, so the lowest is above the fallback range.
    int n = game.FirstOf(c.env) + 1;
    OpenDrawing(n);
    EXPECT_EQ(dm.evolveCostDNA, c.price) << n;
    EXPECT_EQ(dm.evolveCostText->text, "x" + std::to_string(c.price));
    EXPECT_EQ(dm.shinyChangeText->text, std::to_string(dm.shinyEggChangeDNA[AreaOf(c.env)]) + "%");
    dm._PushSpecialEgg(false);
  }
}

TEST_F(SpecialEggs, AShinyChanceOfNoneNeverWinsAndOfAHundredAlwaysDoes) {
  for (int chance : {0, 100})
    for (int i = 0; i < 10; ++i) {
      dm.shinyEggChangeDNA = std::vector<int>(5, chance);
      game.OpenSpecial();
      EXPECT_EQ(dm.addShinyEgg, chance == 100);
      dm._PushSpecialEgg(false);
    }
}

TEST_F(SpecialEggs, ATakeHatchesTheDrawnDinoOnTheEggAndReturnsTheEgg) {
  const size_t idle = gm.specialDino0.size();
  Dino* egg = game.Spawn(kSpecialEggNumber);
  const Vec2 at{1.5f, -3};
  egg->gameObject->position = at;
  SpecialWorld::Tap(egg);
  // An egg laid while the reveal runs does not take the opened egg's place.
  Dino* laid = game.Spawn(0);
  EXPECT_GT(SpecialWorld::Distance(laid->gameObject->position, at), 0.01f);
  game.Advance(SpecialWorld::kRoulette);
  const int n = game.Dump()["DinoManager"]["dinoToSpawn"];
  const int before = game.InWorld(n);
  game.Run("press Canvas/RandomSpecialEgg/TakeAndShare/Take");
  EXPECT_EQ(game.InWorld(n), before + 1);
  const Dino* hatched = gm.dinosInPool.back();
  EXPECT_EQ(hatched->dinoNumber, n);
  EXPECT_LT(SpecialWorld::Distance(hatched->gameObject->position, at), 0.01f);
  EXPECT_FALSE(egg->gameObject->ActiveSelf());
  EXPECT_EQ(gm.specialDino0.size(), idle);
  EXPECT_EQ(gm.dinoExactPosition, nullptr);
  EXPECT_FALSE(SpecialWorld::Open(ui.canvasRandomSpecialEgg));
  EXPECT_FALSE(SpecialWorld::Open(ui.eggSihlouette));
  // The income counts the new dino at once.
  EXPECT_GE(gm.moneyPerSec, static_cast<float>(hatched->dinoMoney));
  EXPECT_EQ(game.Stored("clickedSpecial"), 1);
  EXPECT_TRUE(game.PoolInvariant());
  // The egg is finished: another take gives nothing.
  const size_t roster = gm.dinosInPool.size();
  dm._PushSpecialEgg(false);
  EXPECT_EQ(gm.dinosInPool.size(), roster);
}

TEST_F(SpecialEggs, EvolvingWithExactlyThePriceLeavesNoDNAAndHatchesTheNextLevel) {
  dm.shinyEggChangeDNA = std::vector<int>(5, 0);
  gm.DNA = 5;
  OpenDrawing(2);
  game.Run("press Canvas/RandomSpecialEgg/EvolveDNA");
  EXPECT_FLOAT_EQ(gm.DNA, 0);
  EXPECT_EQ(game.InWorld(3), 1);
  EXPECT_EQ(game.InWorld(2), 0);
  EXPECT_EQ(game.save_M().specialEvolved, 1);
  EXPECT_EQ(game.Stored("specialEvolved"), 1);
  EXPECT_TRUE(game.Logged("SPECIAL EGG: We have spawned a '" + dm.NameOf(2) + "' and if it was upgraded it is named '" +
                          dm.NameOf(3) + "'"));
}

TEST_F(SpecialEggs, WithoutEnoughDNATheCannotAffordCardShowsAndTheEggCanStillBeTaken) {
  gm.DNA = 4;
  Dino* egg = OpenDrawing(2);
  // The evolve button pressed as a finger would, though the DNA falls short.
  ui.evolveDNA->SetActive(true);
  game.Run("press Canvas/RandomSpecialEgg/EvolveDNA");
  EXPECT_TRUE(SpecialWorld::Open(ui.canvasShopNoBuy));
  // The card is asked for from the reveal and shows over it.
  EXPECT_GT(ui.canvasShopNoBuy->gameObject->SiblingIndex(), ui.canvasRandomSpecialEgg->gameObject->SiblingIndex());
  EXPECT_FLOAT_EQ(gm.DNA, 4);
  EXPECT_EQ(dm.specialEggClicked, egg);
  EXPECT_TRUE(egg->gameObject->ActiveSelf());
  game.Run("press Canvas/ShopNoBuy/Ok\npress Canvas/RandomSpecialEgg/TakeAndShare/Take");
  EXPECT_EQ(game.InWorld(2), 1);
  EXPECT_EQ(game.InWorld(3), 0);
}

TEST_F(SpecialEggs, EvolvingTheLastZooLevelBringsTheFirstCountryDinoIntoTheCountry) {
  gm.DNA = 5;
  dm.shinyEggChangeDNA = std::vector<int>(5, 0);
  OpenDrawing(kLastZoo);
  dm._EvolveDNA();
  ASSERT_EQ(game.InWorld(kLastZoo + 1), 1);
  EXPECT_EQ(gm.dinosInPool.back()->gameObject->Parent(), dm.envCountry);
}

TEST_F(SpecialEggs, AWonRollEvolvesIntoAShinyEggAndTheFirstOneOpensTheShinySection) {
  dm.shinyEggChangeDNA = std::vector<int>(5, 100);
  gm.DNA = 10;
  OpenDrawing(3);
  ASSERT_TRUE(dm.addShinyEgg);
  dm._EvolveDNA();
  EXPECT_EQ(game.InWorld(kShinyEggNumber), 1);
  EXPECT_EQ(game.InWorld(4), 0);
  EXPECT_TRUE(game.Logged("SPECIAL EGG: We have spawned a shiny"));
  game.Advance(SpecialWorld::kEvolution);
  EXPECT_FALSE(gm.unlockedShiny);
  game.Run("press Canvas/RandomSpecialEgg/BackAndShare/Back");
  EXPECT_TRUE(gm.unlockedShiny);
  EXPECT_FALSE(dm.addShinyEgg);
  EXPECT_EQ(game.Stored("shinyUnlocked"), 1);
}

// A plain take after a won roll gives the dino the roulette showed: the roll only ever paid through an evolution.
TEST_F(SpecialEggs, APlainTakeAfterAWonRollGivesTheDrawnDino) {
  dm.shinyEggChangeDNA = std::vector<int>(5, 100);
  OpenDrawing(3);
  ASSERT_TRUE(dm.addShinyEgg);
  game.Run("press Canvas/RandomSpecialEgg/TakeAndShare/Take");
  EXPECT_EQ(game.InWorld(3), 1);
  EXPECT_EQ(game.InWorld(kShinyEggNumber), 0);
  EXPECT_FALSE(dm.addShinyEgg);
  EXPECT_FALSE(gm.unlockedShiny);
}

// The advert button offers the advert over the reveal; watched to the end, it evolves the egg without DNA.
TEST_F(SpecialEggs, AWatchedAdvertEvolvesWithoutDNA) {
  dm.shinyEggChangeDNA = std::vector<int>(5, 0);
  OpenDrawing(2);
  game.Run("press Canvas/RandomSpecialEgg/EvolveAd/Evolve");
  Panel* offer = game.engine.scene->FindPath("Canvas/AdOffer")->GetComponent<Panel>();
  ASSERT_TRUE(SpecialWorld::Open(offer));
  EXPECT_GT(offer->gameObject->SiblingIndex(), ui.canvasRandomSpecialEgg->gameObject->SiblingIndex());
  game.Run("press Canvas/AdOffer/Watch");
  game.Advance(9);
  EXPECT_EQ(game.InWorld(3), 1);
  EXPECT_EQ(game.InWorld(2), 0);
  EXPECT_FLOAT_EQ(gm.DNA, 0);
  EXPECT_EQ(game.save_M().specialEvolved, 1);
  game.Advance(SpecialWorld::kEvolution);
  EXPECT_TRUE(SpecialWorld::Shown(ui.backAndShare));
}

// The final dino is earned by merging: an egg whose next level would be it is taken as drawn, and no DNA is paid.
TEST_F(SpecialEggs, AnEggBelowTheFinalDinoDoesNotEvolveIntoIt) {
  gm.DNA = 100;
  dm.shinyEggChangeDNA = std::vector<int>(5, 0);
  const int last = dm.FinalDinoNumber() - 1;
  OpenDrawing(last);
  dm._EvolveDNA();
  EXPECT_FLOAT_EQ(gm.DNA, 100);
  EXPECT_EQ(dm.specialEggClicked != nullptr, true);
  dm._PushSpecialEgg(true);
  EXPECT_EQ(game.InWorld(last), 1);
  EXPECT_EQ(game.InWorld(last + 1), 0);
}

TEST_F(SpecialEggs, ATapWithAnOuterEnvironmentFullOpensNothingAndCountsNothing) {
  game.Fill(game.FirstOf(Environment::Planet));
  dm.GetAllPopulation();
  Dino* egg = game.Spawn(kSpecialEggNumber);
  SpecialWorld::Tap(egg);
  EXPECT_TRUE(SpecialWorld::Open(ui.canvasAreaSpecialFull));
  const std::vector<bool> shown = {false, true, false, false};
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(ui.areaSpecialImage[i]->gameObject->ActiveSelf(), shown[i]);
  EXPECT_FALSE(SpecialWorld::Open(ui.canvasRandomSpecialEgg));
  EXPECT_EQ(dm.specialEggClicked, nullptr);
  EXPECT_EQ(game.save_M().specialClicked, 0);
  EXPECT_TRUE(egg->gameObject->ActiveSelf());
}

// Closed, or killed, with the reveal open: nothing was paid, so the egg is there again to open.
TEST_F(SpecialEggs, AGameEndedWithAnEggOpenHasTheEggAgain) {
  for (const char* end : {"close\nrestart", "reload"}) {
    game.OpenSpecial();
    game.Run(end);
    EXPECT_EQ(game.InWorld(kSpecialEggNumber), 1) << end;
    game.dm().GetAllPopulation();
    // Opened again, it plays and hatches like any egg.
    game.gm().highestDinoUnlocked = 12;
    game.Advance(4);
    game.Run("press Canvas/Sihlouette/Start");
    SpecialWorld::Tap(game.gm().dinosInPool.back());
    game.Advance(SpecialWorld::kRoulette);
    game.Run("press Canvas/RandomSpecialEgg/TakeAndShare/Take");
    EXPECT_EQ(game.InWorld(kSpecialEggNumber), 0) << end;
  }
}

// A killed game right after paying DNA keeps both the payment and the evolved dino, never one without the other.
TEST_F(SpecialEggs, AKillRightAfterAnEvolutionKeepsTheEvolvedDino) {
  gm.DNA = 5;
  dm.shinyEggChangeDNA = std::vector<int>(5, 0);
  OpenDrawing(2);
  dm._EvolveDNA();
  game.Run("reload");
  EXPECT_FLOAT_EQ(game.gm().DNA, 0);
  EXPECT_EQ(game.InWorld(3), 1);
  EXPECT_EQ(game.InWorld(kSpecialEggNumber), 0);
}

}  // namespace
}  // namespace qt::test
