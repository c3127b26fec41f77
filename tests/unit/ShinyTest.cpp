// Shinies: a tapped shiny egg opens in place into a shiny of a number below the best, moves to that number's
// environment and earns the multiplied rates; the first tap on an opened shiny brings out the market; counts and
// flags survive a restart.
#include "SpecialWorld.h"

#include "platform/render/Renderer.h"

namespace qt::test {
namespace {

// Drives a small game world through spawns, taps and scripted commands, then compares the dino,
// the managers and the stored values. Where a fixed outcome is needed TurnShiny is called with a
// number; elsewhere a tap or OpenShiny lets the number vary, and highestDinoUnlocked is set first
// to narrow it. The manager references are bound once, when the fixture is built, so the restart
// test asks the world for its managers again.
class Shinies : public ::testing::Test {
 protected:
  SpecialWorld game;
  GameManager& gm = game.gm();
  DinoManager& dm = game.dm();
  UIManager& ui = game.ui();
};

// What opening makes of a shiny egg, for numbers of each kind: the two egg numbers stay eggs.
TEST_F(Shinies, AShinyTakesItsNumbersRatesTimesTheMultiplierInItsEnvironment) {
  const int m = dm.shinyDinoMultiplier;
  for (int n : {0, 2, kPlanetEggNumber, 20, 28, 33}) {
    Dino* d = game.Spawn(kShinyEggNumber);
    dm.TurnShiny(d, n);
    const Dinosaur& row = dm.dinoMaster[static_cast<size_t>(n)];
    EXPECT_EQ(d->dinoNumber, n);
    EXPECT_EQ(d->dinoName, row.name);
    EXPECT_TRUE(d->isShiny);
    EXPECT_EQ(d->isEgg, n == 0 || n == kPlanetEggNumber) << n;
    EXPECT_EQ(d->dinoShinyFace, row.dinoShinyFace);
    EXPECT_EQ(d->dinoMoney, row.moneyPerSec * m) << n;
    EXPECT_FLOAT_EQ(d->dinoCosmodon, row.cosmodonsPerMin * static_cast<float>(m));
    EXPECT_FLOAT_EQ(d->dinoDinochron, row.dinochronPerMin * static_cast<float>(m));
    EXPECT_FLOAT_EQ(d->rewardWhenClicked, row.rewardWhenClicked * static_cast<float>(m));
    // The flags are read in this order: a money row sells for coins, a row without it but with
    // cosmodons sells for cosmodons, and what is left counts as dinochron.
    const Sell sells = row.money ? Sell::Coin : row.cosmodons ? Sell::Cosmodon : Sell::Dinochron;
    EXPECT_EQ(d->sellerCurrency, sells) << n;
    EXPECT_EQ(d->makesCosmodons, sells == Sell::Cosmodon) << n;
    EXPECT_EQ(d->dinoEnvironment, row.env);
    // Parent, object layer and sprite sorting layer are separate settings that must move together;
    // checking one would not show a dino left behind on another.
    EXPECT_EQ(d->gameObject->Parent(), dm.EnvironmentRoot(row.env));
    EXPECT_EQ(d->gameObject->layer, EnvironmentLayer(row.env));
    EXPECT_EQ(d->gameObject->GetComponent<SpriteRenderer>()->sortingLayer, EnvironmentLayer(row.env));
    EXPECT_EQ(d->gameObject->GetComponent<SpriteRenderer>()->sprite, "dino_" + std::to_string(n) + "_shiny");
  }
}

TEST_F(Shinies, AShinyOfADinoEarningSevenCoinsEarnsTwentyOne) {
  dm.shinyDinoMultiplier = 3;
  // Guards the fixed 21 below, which is 7 coins times 3; if the table changes, the test stops
  // here.
  ASSERT_EQ(dm.dinoMaster[2].moneyPerSec, 7);
  Dino* d = game.Spawn(kShinyEggNumber);
  gm.CheckMoneyPerSec(0, "");
  // Taken with the unopened egg already in the world, so a rise of exactly 21 also shows that the
  // egg itself added no coins.
  const float before = gm.moneyPerSec;
  dm.TurnShiny(d, 2);
  gm.CheckMoneyPerSec(0, "");
  EXPECT_EQ(d->dinoMoney, 21);
  EXPECT_FLOAT_EQ(gm.moneyPerSec, before + 21);
}

TEST_F(Shinies, ATappedShinyEggOpensBelowTheBestInPlaceAndIsCountedAndSaved) {
  // The opened number varies, so thirty eggs are opened to try the range; the strict upper bound
  // means the best number itself must not come out.
  for (int i = 0; i < 30; ++i) {
    Dino* egg = game.Spawn(kShinyEggNumber);
    const Vec2 at = egg->gameObject->position;
    SpecialWorld::Tap(egg);
    EXPECT_LT(egg->dinoNumber, gm.highestDinoUnlocked);
    EXPECT_GE(egg->dinoNumber, 0);
    EXPECT_LT(SpecialWorld::Distance(egg->gameObject->position, at), 0.01f);
    EXPECT_TRUE(game.Logged("SHINY OPEN"));
    game.Run("press Canvas/RandomSpecialEgg/BackAndShare/Back");
  }
  const auto& stats = game.save_M().shinyStatNumbers;
  int counted = 0;
  for (size_t n = 0; n < stats.size(); ++n) {
    counted += stats[n];
    EXPECT_EQ(game.Stored("shinyStatNumbers" + std::to_string(n)), stats[n]);
    EXPECT_EQ(game.Stored("shinyDinoNumbers" + std::to_string(n)), stats[n]);
  }
  EXPECT_EQ(counted, 30);
  EXPECT_EQ(game.Stored("shinyClicked"), 30);
  EXPECT_EQ(game.Stored("level100"), 0);
  // No position marker is left behind: the next egg is laid at a random point.
  EXPECT_EQ(gm.dinoExactPosition, nullptr);
  EXPECT_TRUE(game.PoolInvariant());
}

TEST_F(Shinies, ABestOfOneOnlyEverOpensTheZooEgg) {
  // Numbers run from 0 to one below the best, so a best of 1 leaves 0 as the sole result.
  gm.highestDinoUnlocked = 1;
  Dino* d = game.OpenShiny();
  EXPECT_EQ(d->dinoNumber, 0);
  EXPECT_TRUE(d->isEgg);
}

TEST_F(Shinies, ASpaceShinyLivesInSpaceOnItsLayer) {
  // Gives numbers 0 to 29, a range that reaches into Space, where number 25 lives.
  gm.highestDinoUnlocked = 30;
  Dino* d = nullptr;
  // A few openings until one comes out in Space.
  for (int i = 0; i < 60 && !(d && d->dinoEnvironment == Environment::Space); ++i) d = game.OpenShiny();
  ASSERT_EQ(d->dinoEnvironment, Environment::Space);
  EXPECT_EQ(d->gameObject->Parent(), dm.envSpace);
  EXPECT_EQ(d->gameObject->layer, "Dinos Space");
  EXPECT_EQ(d->gameObject->GetComponent<SpriteRenderer>()->sortingLayer, "Dinos Space");
  // No recount is called in this test, so opening the egg must itself have brought the cosmodon
  // total up to date.
  EXPECT_GT(gm.cosmodonsPerMin, 0);
}

TEST_F(Shinies, TheFirstTapOnAnOpenedShinyBringsOutTheMarketLaterTapsOnlyPlayASound) {
  gm.highestDinoUnlocked = 4;
  Dino* d = game.OpenShiny();
  game.Run("press Canvas/RandomSpecialEgg/BackAndShare/Back");
  ASSERT_FALSE(SpecialWorld::Shown(game.shop().corruptButton));
  const int opened = game.save_M().shinyClicked;
  // Compared again after both taps: opening fills in rewardWhenClicked, yet tapping the shiny must
  // not pay it out.
  const float money = gm.money;
  SpecialWorld::Tap(d);
  EXPECT_TRUE(gm.unlockedCorrupted);
  EXPECT_TRUE(SpecialWorld::Shown(game.shop().corruptButton));
  EXPECT_EQ(game.Stored("unlockedCorrupted"), 1);
  SpecialWorld::Tap(d);
  EXPECT_FLOAT_EQ(gm.money, money);
  EXPECT_EQ(game.save_M().shinyClicked, opened);
  EXPECT_EQ(gm.totalDinoClicks, 0);
  EXPECT_LT(d->dinoNumber, 4);
  // It is never opened again.
  EXPECT_EQ(game.engine.log.CountPrefix("SHINY OPEN"), 1);
}

TEST_F(Shinies, CheckingTheFirstShinyWithoutAWonRollUnlocksNothing) {
  dm.addShinyEgg = false;
  dm._CheckFirstShiny();
  EXPECT_FALSE(gm.unlockedShiny);
  EXPECT_EQ(game.Stored("shinyUnlocked"), 0);
}

TEST_F(Shinies, ATapWhileDivineIsFullShowsOnlyItsMarkerAndTheEggStaysClosed) {
  game.Fill(game.FirstOf(Environment::Divine));
  dm.GetAllPopulation();
  Dino* egg = game.Spawn(kShinyEggNumber);
  SpecialWorld::Tap(egg);
  EXPECT_EQ(egg->dinoNumber, kShinyEggNumber);
  EXPECT_TRUE(SpecialWorld::Open(ui.canvasAreaSpecialFull));
  // Index 3 is Divine's marker; looking at all four images catches a second marker left on.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(ui.areaSpecialImage[i]->gameObject->ActiveSelf(), i == 3) << i;
}

TEST_F(Shinies, OpenedShiniesTheirCountsAndFlagsSurviveARestart) {
  gm.highestDinoUnlocked = 20;
  Dino* d = game.OpenShiny();
  const int n = d->dinoNumber;
  SpecialWorld::Tap(d);
  game.Run("close\nrestart");
  GameManager& g = game.gm();
  // The saved shiny must come back, and not twice. The assert also keeps front() from being called
  // on an empty list.
  ASSERT_EQ(g.allShinyDinos.size(), 1u);
  const Dino* back = g.allShinyDinos.front();
  EXPECT_EQ(back->dinoNumber, n);
  EXPECT_TRUE(back->isShiny);
  EXPECT_EQ(back->gameObject->Parent(), game.dm().EnvironmentRoot(game.dm().dinoMaster[static_cast<size_t>(n)].env));
  EXPECT_EQ(game.save_M().shinyStatNumbers[static_cast<size_t>(n)], 1);
  // Rebuilding the saved shiny must not count as another opening.
  EXPECT_EQ(game.save_M().shinyClicked, 1);
  EXPECT_TRUE(g.unlockedCorrupted);
  EXPECT_TRUE(SpecialWorld::Shown(game.gm().shop_M->corruptButton));
}

}  // namespace
}  // namespace qt::test
