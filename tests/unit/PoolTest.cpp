// The pool: sizes built at load, activation order, the position marker, lists without idle instances.
#include "CreatureWorld.h"

namespace qt::test {
namespace {

// Nothing is spawned before the counts are read, so the idle lists still hold every instance and
// both world lists are empty.
TEST(Pool, BuiltOnceAtTheSizesOfThePopulationLimit) {
  CreatureWorld w;
  GameManager& g = w.gm();
  const int max = w.dm().dinoMaxNumber;
  for (int n = 0; n < 36; ++n) EXPECT_EQ(static_cast<int>(g.dinos[static_cast<size_t>(n)].size()), max + 4) << n;
  EXPECT_EQ(g.dinos[36].size(), 1u);
  EXPECT_TRUE(g.dinos[36].front()->isFinalDino);
  EXPECT_EQ(static_cast<int>(g.specialDino0.size()), max);
  EXPECT_EQ(g.shinyDinos.size(), 101u);
  EXPECT_TRUE(g.dinosInPool.empty());
  EXPECT_TRUE(g.dinosOutOfPool.empty());
  // With a limit of 20 this gives 36 * 24 + 1 + 20 + 101 = 986.
  const int total = 36 * (max + 4) + 1 + max + 101;
  EXPECT_EQ(static_cast<int>(g.allDinos.size()), total);
  EXPECT_TRUE(w.engine.log.Contains("GAME MANAGER: " + std::to_string(total) + " dinos were instantiated"));
  EXPECT_TRUE(w.PoolInvariant());
  // The dump shows the same idle counts.
  const auto pool = w.Dump()["pool"];
  EXPECT_EQ(pool["dinos0"], max + 4);
  EXPECT_EQ(pool["dinos36"], 1);
  EXPECT_EQ(pool["specialDino0"], max);
  EXPECT_EQ(pool["shinyDinos"], 101);
}

TEST(Pool, InstancesAreFilledFromTheirCatalogueRow) {
  CreatureWorld w;
  const auto& master = w.dm().dinoMaster;
  // The sample mixes the two egg numbers, 0 and 17, with three hatched ones, so the isEgg check
  // below is tried both ways.
  for (int n : {0, 6, 17, 25, 32}) {
    const Dino* d = w.gm().dinos[static_cast<size_t>(n)].front();
    const Dinosaur& row = master[static_cast<size_t>(n)];
    EXPECT_EQ(d->dinoNumber, n);
    EXPECT_EQ(d->dinoName, row.name);
    EXPECT_EQ(d->dinoEnvironment, row.env);
    EXPECT_EQ(d->dinoMoney, row.moneyPerSec);
    EXPECT_EQ(d->rewardWhenClicked, row.rewardWhenClicked);
    EXPECT_EQ(d->isEgg, n == 0 || n == 17);
    EXPECT_EQ(d->gameObject->name, row.prefab.name + "(Clone)");
    EXPECT_EQ(d->gameObject->layer, EnvironmentLayer(row.env));
    EXPECT_FALSE(d->dinoUnlocked);
  }
  EXPECT_TRUE(w.gm().shinyDinos.front()->isShiny);
  EXPECT_EQ(w.gm().shinyDinos.front()->dinoShinyFace, w.dm().shinyEggFaceSprite);
  EXPECT_TRUE(w.gm().specialDino0.front()->isEgg);
}

// Each idle list works as a queue: activation takes from the front, ResetPrefab appends at the
// back.
TEST(Pool, ActivationTakesTheOldestAndAReturnGoesToTheEnd) {
  CreatureWorld w;
  GameManager& g = w.gm();
  auto& idle = g.dinos[3];
  // Both pointers are taken before the activations, because idle refers to the live list and its
  // front changes with each one.
  Dino* first = idle[0];
  Dino* second = idle[1];
  // The template only names the number wanted; the instance that enters the world is the front of
  // the idle list.
  g.MoveOutOfPool(g.TemplateDino(3));
  g.MoveOutOfPool(g.TemplateDino(3));
  ASSERT_EQ(g.dinosInPool.size(), 2u);
  EXPECT_EQ(g.dinosInPool[0], first);
  EXPECT_EQ(g.dinosInPool[1], second);
  EXPECT_EQ(first->gameObject->Parent(), w.dm().envZoo);
  EXPECT_TRUE(first->gameObject->ActiveSelf());
  CreatureWorld::MergeOf(first).ResetPrefab(first);
  EXPECT_EQ(idle.back(), first);
  EXPECT_EQ(g.dinosInPool.size(), 1u);
  EXPECT_FALSE(first->gameObject->ActiveSelf());
  EXPECT_EQ(first->gameObject->Parent(), g.poolParent);
  EXPECT_TRUE(w.PoolInvariant());
}

// The parent object in the scene shows where a creature was filed: 6 under Country, 20 under
// Planet, 36 under Divine.
TEST(Pool, ActivationGoesToItsEnvironment) {
  CreatureWorld w;
  EXPECT_EQ(w.Spawn(6)->gameObject->Parent(), w.dm().envCountry);
  EXPECT_EQ(w.Spawn(20)->gameObject->Parent(), w.dm().envPlanet);
  EXPECT_EQ(w.Spawn(36)->gameObject->Parent(), w.dm().envDivine);
  // Special eggs always go to the Zoo.
  w.gm().UpdatePoolList("ACTIVE", nullptr, kSpecialEggNumber, w.dm().envSpace);
  // The call above asked for envSpace, so this shows that the environment passed in is overridden
  // for special eggs.
  EXPECT_EQ(w.gm().dinosInPool.back()->gameObject->Parent(), w.dm().envZoo);
}

// The first activation lands on the marker and clears the pointer, so the second has to find its
// own place inside the pen. The marker object stays in the scene, which is why its position can
// still be read afterwards.
TEST(Pool, ThePositionMarkerIsUsedOnce) {
  CreatureWorld w;
  GameObject* marker = w.engine.scene->Create("Marker");
  marker->position = {1.25f, -2.5f};
  w.gm().dinoExactPosition = marker;
  Dino* a = w.Spawn(2);
  Dino* b = w.Spawn(2);
  EXPECT_EQ(a->gameObject->position, marker->position);
  EXPECT_NE(b->gameObject->position, marker->position);
  EXPECT_EQ(w.gm().dinoExactPosition, nullptr);
  EXPECT_TRUE(w.dm().eggBounds->OverlapPoint(b->gameObject->position));
}

TEST(Pool, ShinyEggsGoToTheShinyRoster) {
  CreatureWorld w;
  Dino* s = w.Spawn(kShinyEggNumber);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isShiny);
  EXPECT_EQ(s->gameObject->Parent(), w.dm().envZoo);
  // A shiny leaves the idle roster, 101 down to 100, without entering dinosInPool; code that looks
  // for it among the ordinary creatures of the world will not find it.
  EXPECT_TRUE(w.gm().dinosInPool.empty());
  EXPECT_EQ(w.gm().shinyDinos.size(), 100u);
  EXPECT_TRUE(w.PoolInvariant());
}

// One creature is already out, so a bad number that disturbed the world or an idle list would show
// up as a difference between the dumps. 50 lies past the last list and -1 before the first.
TEST(Pool, ANumberWithoutAListChangesNothing) {
  CreatureWorld w;
  w.Spawn(4);
  const auto before = w.Dump();
  w.gm().UpdatePoolList("ACTIVE", nullptr, 50, w.dm().envZoo);
  w.gm().UpdatePoolList("ACTIVE", nullptr, -1, w.dm().envZoo);
  const auto after = w.Dump();
  EXPECT_EQ(before["world"], after["world"]);
  EXPECT_EQ(before["pool"], after["pool"]);
  EXPECT_TRUE(w.PoolInvariant());
}

// Number 36 has a single instance, so one spawn drains its list and the second finds nothing to
// place.
TEST(Pool, AnEmptyListLeavesTheWorldAndOtherListsAlone) {
  CreatureWorld w;
  GameManager& g = w.gm();
  w.Run("spawn 36");
  ASSERT_TRUE(g.dinos[36].empty());
  GameObject* marker = w.engine.scene->Create("Marker");
  // Set after the first spawn, which would otherwise have used it up.
  g.dinoExactPosition = marker;
  const auto before = w.Dump();
  w.Run("spawn 36");
  const auto after = w.Dump();
  EXPECT_EQ(before["world"], after["world"]);
  EXPECT_EQ(before["pool"], after["pool"]);
  EXPECT_TRUE(w.engine.log.Contains("GAME MANAGER: No idle dino left to put into the world"));
  // The marker is spent: the next creature does not land on it.
  EXPECT_EQ(g.dinoExactPosition, nullptr);
  EXPECT_TRUE(w.PoolInvariant());
}

// Asking for 100 exceeds the supply only while dinoMaxNumber + 4 stays below 100; a larger limit
// needs a larger request here.
TEST(Pool, ACheatForMoreThanThePoolHoldsPlacesWhatItHas) {
  CreatureWorld w;
  const int max = w.dm().dinoMaxNumber;
  w.Run("spawn 7 100");
  EXPECT_EQ(w.InWorld(7), max + 4);
  EXPECT_TRUE(w.gm().dinos[7].empty());
  EXPECT_EQ(w.Dump()["world"]["COUNTRY"].size(), static_cast<size_t>(max + 4));
  // The population counts the creatures placed, not the number asked for.
  EXPECT_EQ(w.dm().popCountry, max + 4);
  EXPECT_TRUE(w.PoolInvariant());
}

TEST(Pool, ZooCreaturesCannotBeDraggedWhileZooInteractionIsOff) {
  CreatureWorld w;
  // Switched off before the spawns, because the drag component's state is checked right after a
  // creature enters. The Country creature shows that the switch reaches the Zoo alone.
  w.dm().zooEnabled = false;
  Dino* egg = w.SpawnAt(0, {0, 0});
  Dino* country = w.SpawnAt(6, {3, 0});
  EXPECT_FALSE(CreatureWorld::DragOf(egg).enabled);
  EXPECT_TRUE(CreatureWorld::DragOf(country).enabled);
  // The frame lets the new egg wake first; the console refuses a creature that is not awake yet.
  w.Run("frames 1\ndrag dino 0 to 2 1");
  EXPECT_EQ(egg->gameObject->position, (Vec2{0, 0}));
  EXPECT_EQ(w.gm().totalDinoClicks, 0);
  w.dm().zooEnabled = true;
  // Checked on a fresh egg: the test says nothing about the one spawned while the switch was off.
  EXPECT_TRUE(CreatureWorld::DragOf(w.Spawn(0)).enabled);
}

}  // namespace
}  // namespace qt::test
