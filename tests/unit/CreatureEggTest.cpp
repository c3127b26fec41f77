// The egg clock, laying eggs and the census.
#include "CreatureWorld.h"

#include "platform/ui/Ui.h"

namespace qt::test {
namespace {

// Number 0 is the plain egg, so special and shiny eggs are not counted here.
int Eggs(const CreatureWorld& w) { return w.InWorld(0); }

// The clock was already running when the test took over, so the first egg is due 3.9 seconds short
// of a period in the test's own time.
TEST(CreatureEgg, AnEggIsLaidEveryPeriodWhileThePenHasRoom) {
  CreatureWorld w(true);
  const double period = w.gm().currentEggSpawnTimer;
  const int start = Eggs(w);
  EXPECT_EQ(start, 0);
  w.Advance(period - 3.9);  // one period since the scene started
  EXPECT_EQ(Eggs(w), 1);
  EXPECT_TRUE(w.engine.log.Contains("DINO MANAGER: Getting Egg from Pool"));
  // Together with the first step this is two periods less 4.1 seconds, just too early for the
  // second egg. The next 0.4 seconds bring it to two periods less 3.7, just past the moment it is
  // due.
  w.Advance(period - 0.2);
  EXPECT_EQ(Eggs(w), 1);
  w.Advance(0.4);
  EXPECT_EQ(Eggs(w), 2);
  EXPECT_EQ(w.dm().popZoo, 2);
  EXPECT_EQ(w.gm().moneyPerSec, static_cast<float>(2 * w.dm().dinoMaster[0].moneyPerSec));
  // The clock drains from 1 towards 0 during a period, so shortly after an egg is laid it must be
  // nearly full again.
  EXPECT_GT(w.dm().eggClock->fillAmount, 0.9f);
  EXPECT_FALSE(w.dm().eggFull->gameObject->ActiveSelf());
}

TEST(CreatureEgg, AFullPenStopsAndEmptiesTheClock) {
  CreatureWorld w(true);
  w.gm().CheatSpawn(0, w.dm().dinoMaxNumber);
  w.Advance(60);
  EXPECT_EQ(Eggs(w), w.dm().dinoMaxNumber);
  EXPECT_FALSE(w.dm().startEggTimer);
  EXPECT_EQ(w.dm().eggClock->fillAmount, 0);
  EXPECT_TRUE(w.dm().eggFull->gameObject->ActiveSelf());
  // No refusal in the log shows that the timer stood still for the whole minute, instead of firing
  // and being turned down each time.
  EXPECT_FALSE(w.engine.log.Contains("DINO MANAGER: Too many eggs"));
  // Asked directly, the layer refuses too.
  w.dm().SpawnEgg();
  EXPECT_TRUE(w.engine.log.Contains("DINO MANAGER: Too many eggs"));
  EXPECT_EQ(Eggs(w), w.dm().dinoMaxNumber);
}

// Uses a fixed period of 10 seconds so that the fill and the moment of the next egg can be worked
// out.
TEST(CreatureEgg, WhenADinoLeavesAFullPenTheClockRestartsAtAFullPeriod) {
  CreatureWorld w(true);
  w.gm().currentEggSpawnTimer = 10;
  w.gm().CheatSpawn(0, w.dm().dinoMaxNumber);
  w.Advance(25);
  Dino* leaving = w.gm().dinosInPool.front();
  // Takes one creature out of the world; the recount that follows lets the manager see the free
  // place before the next frame.
  CreatureWorld::MergeOf(leaving).ResetPrefab(leaving);
  w.dm().GetAllPopulation();
  w.Advance(1.0 / 60);
  EXPECT_TRUE(w.dm().startEggTimer);
  EXPECT_FALSE(w.dm().eggFull->gameObject->ActiveSelf());
  // One frame takes 1/600 off a full clock, about 0.0017. The tolerance of 0.001 is smaller than
  // that, so a clock that has not started to move fails too.
  EXPECT_NEAR(w.dm().eggClock->fillAmount, 1 - (1.f / 60) / 10, 1e-3);
  // With the frame before it this makes about 9.92 seconds, still short of the period; the next
  // 0.2 seconds pass it.
  w.Advance(9.9);
  EXPECT_EQ(Eggs(w), w.dm().dinoMaxNumber - 1);
  w.Advance(0.2);
  EXPECT_EQ(Eggs(w), w.dm().dinoMaxNumber);
}

TEST(CreatureEgg, ShowerEggsFollowTheProgress) {
  struct Case {
    int highest;
    int specialChance, shinyChance;
    int number;  // what the shower lays
  };
  // With both chances at 100, progress alone decides: 3 gives a plain egg, 10 a special one and 16
  // a shiny one. The last case has the progress for a shiny egg but no special chance and gets a
  // plain egg, so the shiny chance counts only once the special one is won.
  for (const Case c : {Case{3, 100, 100, 0}, Case{10, 100, 100, kSpecialEggNumber}, Case{16, 100, 100, kShinyEggNumber},
                       Case{16, 0, 100, 0}}) {
    CreatureWorld w;
    w.gm().highestDinoUnlocked = c.highest;
    w.gm().showerSpecialChance = c.specialChance;
    w.gm().showerShinyChance = c.shinyChance;
    // A special egg that is not itself shiny.
    w.gm().currentShinyChance = 0;
    w.dm().SpawnRandomEgg();
    // Checks all three kinds, so the shower must lay the expected egg and no second one beside it.
    for (int n : {0, kSpecialEggNumber, kShinyEggNumber}) EXPECT_EQ(w.InWorld(n), n == c.number ? 1 : 0) << c.highest;
  }
}

// The pen is filled with plain eggs, a state in which SpawnEgg refuses; the shower's shiny egg
// does not obey that limit.
TEST(CreatureEgg, AShinyShowerEggIsLaidEvenInAFullPen) {
  CreatureWorld w;
  w.gm().CheatSpawn(0, w.dm().dinoMaxNumber);
  w.gm().highestDinoUnlocked = 20;
  w.gm().showerSpecialChance = 100;
  w.gm().showerShinyChance = 100;
  w.dm().SpawnRandomEgg();
  EXPECT_EQ(w.InWorld(kShinyEggNumber), 1);
  EXPECT_TRUE(w.engine.log.Contains("SPECIAL EGG: We have spawned a shiny"));
}

TEST(CreatureEgg, TheCensusCountsEachEnvironmentsCreatures) {
  CreatureWorld w;
  w.dm().GetAllPopulation();
  EXPECT_EQ(w.dm().popZoo, 0);
  w.gm().CheatSpawn(0, 2);
  w.gm().CheatSpawn(kShinyEggNumber, 1);
  w.gm().CheatSpawn(9, 3);
  w.gm().CheatSpawn(30, 1);
  // The two plain eggs and the unopened shiny egg all count for the zoo, which makes 3.
  EXPECT_EQ(w.dm().popZoo, 3);
  EXPECT_EQ(w.dm().popCountry, 3);
  EXPECT_EQ(w.dm().popPlanet, 0);
  EXPECT_EQ(w.dm().popSpace, 1);
  // An unknown name changes nothing.
  w.gm().CheatSpawn(9, 1);
  w.dm().DinoCensus("MOON");
  EXPECT_EQ(w.dm().popCountry, 4);
  // Puts in a wrong count on purpose: if the unknown name caused a recount, the 4 would come back.
  w.dm().popCountry = 0;
  w.dm().DinoCensus("MOON");
  EXPECT_EQ(w.dm().popCountry, 0);
  const auto dump = w.Dump()["DinoManager"];
  EXPECT_EQ(dump["popZoo"], 3);
  EXPECT_EQ(dump["popSpace"], 1);
}

}  // namespace
}  // namespace qt::test
