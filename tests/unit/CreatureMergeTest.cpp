// Merging: every outcome of a dropped pair, the room checks, the counters and the new-best branch.
#include "CreatureWorld.h"

#include "core/MergeEffect.h"

namespace qt::test {
namespace {

// Four units apart, so a pair does not touch until the test drops one on the other.
constexpr Vec2 kLeft{-2, -1}, kRight{2, -1};

TEST(CreatureMerge, ALevelThreePairBecomesOneLevelFourWhereItWasDropped) {
  CreatureWorld w;
  Dino* a = w.SpawnAt(3, kLeft);
  Dino* b = w.SpawnAt(3, kRight);
  const int merges = w.gm().totalNumberOfMerges;
  w.DropOnto(a, b);
  ASSERT_EQ(w.InWorld(4), 1);
  EXPECT_EQ(w.InWorld(3), 0);
  // Where it was dropped (it may have taken its first step since).
  EXPECT_LT(CreatureWorld::Distance(w.gm().dinosInPool.back()->gameObject->position, kRight), 0.05f);
  // The merged pair goes back to the idle list of its own level, at the end: the dragged one
  // first, then the one it was dropped on.
  const auto& idle = w.gm().dinos[3];
  EXPECT_EQ(idle[idle.size() - 2], a);
  EXPECT_EQ(idle.back(), b);
  EXPECT_EQ(w.gm().totalNumberOfMerges, merges + 1);
  EXPECT_EQ(w.gm().mergeAnimator->played, 1);
  EXPECT_EQ(w.gm().mergeFX->position, kRight);
  // Counted under the level that was merged, 3, not under the level that came out of it.
  EXPECT_EQ(w.save_M().mergedStatNumbers[3], 1);
  EXPECT_TRUE(w.PoolInvariant());
}

// With eggMin 2 the hatchling is a level 3: the pair is treated as if both were already of level
// eggMin, so the levels between are skipped.
TEST(CreatureMerge, AnEggPairHatchesOneAboveEggMin) {
  for (int eggMin : {0, 2}) {
    CreatureWorld w;
    w.gm().eggMin = eggMin;
    Dino* a = w.SpawnAt(0, kLeft);
    Dino* b = w.SpawnAt(0, kRight);
    w.DropOnto(a, b);
    EXPECT_EQ(w.InWorld(eggMin + 1), 1) << eggMin;
    EXPECT_EQ(w.InWorld(0), 0);
    EXPECT_TRUE(w.engine.log.Contains("MERGE: Skipped evolution? This dino is 0 and the next dino is " +
                                      std::to_string(eggMin + 1)));
    // The statistic follows the same rule: with eggMin 2 the merge is counted at index 2, not at 0
    // where the eggs were.
    EXPECT_EQ(w.save_M().mergedStatNumbers[static_cast<size_t>(eggMin)], 1);
    EXPECT_EQ(w.gm().highestDinoUnlocked, eggMin + 1);
    EXPECT_EQ(w.gm().specialEggCounter, 1);
    EXPECT_TRUE(w.PoolInvariant());
  }
}

TEST(CreatureMerge, AnEggPairNeedsRoomInTheHatchlingsEnvironment) {
  struct Case {
    int extraEggs;  // beyond the pair
    bool merges;
  };
  // With 20 more eggs the pen holds 22 and the pair still hatches; with 21 it holds 23 and is
  // refused, although the merge would leave one creature fewer. The two numbers are written out
  // and do not follow dinoMaxNumber.
  for (const Case c : {Case{20, true}, Case{21, false}}) {
    CreatureWorld w;
    Dino* a = w.SpawnAt(0, kLeft);
    Dino* b = w.SpawnAt(0, kRight);
    w.gm().CheatSpawn(0, c.extraEggs);
    w.DropOnto(a, b);
    EXPECT_EQ(w.InWorld(1), c.merges ? 1 : 0) << c.extraEggs;
    EXPECT_EQ(w.ui().canvasAreaFull->IsOpen(), !c.merges);
    if (!c.merges) {
      EXPECT_EQ(w.ui().areaNumber, 0);
    }
  }
}

TEST(CreatureMerge, TheLastLevelOfAnEnvironmentNeedsRoomInTheNext) {
  struct Case {
    int level, next, area;
  };
  // Each level is the last of its environment and the next one the first of the following: 5 to 6,
  // 16 to 17, 24 to 25 and 31 to 32. The area is the index of the full environment's picture.
  for (const Case c : {Case{5, 6, 1}, Case{16, 17, 2}, Case{24, 25, 3}, Case{31, 32, 4}}) {
    for (bool full : {true, false}) {
      CreatureWorld w;
      const int max = w.dm().dinoMaxNumber;
      // Fills the next environment with creatures one level above the expected result, so that a
      // count of c.next finds only what the merge made.
      w.gm().CheatSpawn(c.next + 1, full ? max : max - 1);
      Dino* a = w.SpawnAt(c.level, kLeft);
      Dino* b = w.SpawnAt(c.level, kRight);
      const int merges = w.gm().totalNumberOfMerges;
      w.DropOnto(a, b);
      const std::string what = std::to_string(c.level) + (full ? " full" : " room");
      EXPECT_EQ(w.InWorld(c.next), full ? 0 : 1) << what;
      EXPECT_EQ(w.InWorld(c.level), full ? 2 : 0) << what;
      EXPECT_EQ(w.gm().totalNumberOfMerges, merges + (full ? 0 : 1)) << what;
      EXPECT_TRUE(w.engine.log.Contains(full ? "TEST: NO SPACE" : "TEST: HAS SPACE")) << what;
      EXPECT_EQ(w.ui().canvasAreaFull->IsOpen(), full) << what;
      if (full) {
        EXPECT_EQ(w.ui().areaNumber, c.area);
        EXPECT_EQ(w.ui().areaImage->sprite, w.ui().areaSprites[static_cast<size_t>(c.area)]);
      } else {
        // The new dino must hang under the root of the next environment, whose enum value is one
        // more than the area index.
        EXPECT_EQ(w.gm().dinosInPool.back()->gameObject->Parent(), w.dm().EnvironmentRoot(Environment(c.area + 1)));
      }
      EXPECT_TRUE(w.PoolInvariant());
    }
  }
}

TEST(CreatureMerge, OtherLevelsMergeIntoTheNextNumber) {
  // None of these is the last level of an environment, so the result stays in the environment of
  // the pair. 6, 17 and 25 are the first levels after a border, and 34 leads to the last number
  // that an ordinary merge reaches.
  for (int n : {1, 6, 15, 17, 25, 33, 34}) {
    CreatureWorld w;
    Dino* a = w.SpawnAt(n, kLeft);
    Dino* b = w.SpawnAt(n, kRight);
    w.DropOnto(a, b);
    EXPECT_EQ(w.InWorld(n + 1), 1) << n;
    EXPECT_EQ(w.InWorld(n), 0) << n;
  }
}

// Without the final dino the pair stays in the world. With it both leave, yet no level 36 appears,
// and neither outcome counts as a merge, advances the advert counter or sets a new best.
TEST(CreatureMerge, TheLevelBelowTheFinalDinoRaisesItOnlyWithTheFinalDino) {
  for (bool finalDino : {false, true}) {
    CreatureWorld w;
    w.dm().finalDino = finalDino;
    Dino* a = w.SpawnAt(35, kLeft);
    Dino* b = w.SpawnAt(35, kRight);
    const int merges = w.gm().totalNumberOfMerges;
    const int ads = w.gm().adMergeCounter;
    const int highest = w.gm().highestDinoUnlocked;
    w.DropOnto(a, b);
    EXPECT_EQ(w.InWorld(35), finalDino ? 0 : 2);
    EXPECT_EQ(w.InWorld(36), 0);
    EXPECT_EQ(w.engine.log.Contains("MERGING: Cant combine further"), finalDino);
    EXPECT_EQ(w.gm().totalNumberOfMerges, merges);
    EXPECT_EQ(w.gm().adMergeCounter, ads);
    EXPECT_EQ(w.gm().highestDinoUnlocked, highest);
    EXPECT_EQ(w.save_M().mergedStatNumbers[35], 0);
    EXPECT_TRUE(w.PoolInvariant());
  }
}

TEST(CreatureMerge, RefusedPairsStayAsTheyAre) {
  struct Case {
    const char* what;
    int a, b;
    bool automergedTarget;
  };
  for (const Case c : {Case{"different numbers", 3, 4, false}, Case{"shinies", kShinyEggNumber, kShinyEggNumber, false},
                       Case{"chosen for the automatic merger", 3, 3, true}}) {
    CreatureWorld w;
    Dino* a = w.SpawnAt(c.a, kLeft);
    Dino* b = w.SpawnAt(c.b, kRight);
    // Only the creature that is dropped on carries the mark, so the choice of the target alone
    // must be enough to refuse.
    b->beingAutomerged = c.automergedTarget;
    // Both are turned into shinies of number 3, so the pair matches and only being shiny can stand
    // in the way.
    if (a->isShiny) {
      // Two opened shinies of one number.
      w.dm().TurnShiny(a, 3);
      w.dm().TurnShiny(b, 3);
      w.gm().CheckMoneyPerSec(0, "");
    }
    const float money = w.gm().moneyPerSec;
    w.DropOnto(a, b);
    // Runs on past the half second in which a drop may merge, so a merge that came late would show
    // up as well.
    w.Advance(1);
    // Opened shinies are kept in a list of their own, so both lists together must still hold the
    // pair.
    EXPECT_EQ(w.gm().dinosInPool.size() + w.gm().allShinyDinos.size(), 2u) << c.what;
    EXPECT_EQ(a->gameObject->ActiveSelf() && b->gameObject->ActiveSelf(), true) << c.what;
    EXPECT_EQ(w.gm().totalNumberOfMerges, 0) << c.what;
    EXPECT_EQ(w.gm().moneyPerSec, money) << c.what;
  }
}

// Counts a reveal by its sound, over all that has been played since the world was made, so a
// caller compares totals and not changes.
int Reveals(const CreatureWorld& w) {
  const auto& played = w.engine.audio->Played();
  return static_cast<int>(std::count(played.begin(), played.end(), "Collect Sound"));
}

TEST(CreatureMerge, ANewBestVibratesSavesAndRevealsOnce) {
  CreatureWorld w;
  // The order in which the two arguments are evaluated is not fixed, so nothing here may depend on
  // which of the pair is spawned first.
  w.DropOnto(w.SpawnAt(3, kLeft), w.SpawnAt(3, kRight));
  EXPECT_EQ(w.gm().highestDinoUnlocked, 4);
  EXPECT_EQ(w.engine.app.vibrations, 1);
  EXPECT_EQ(Reveals(w), 1);
  EXPECT_EQ(w.engine.prefs->GetInt("highestDinoUnlocked", 0), 4);
  // The same merge again: 4 is no longer a new best, so the vibration and the reveal stay at one
  // while both merge counters go on to two.
  w.DropOnto(w.SpawnAt(3, kLeft), w.SpawnAt(3, kRight));
  EXPECT_EQ(w.engine.app.vibrations, 1);
  EXPECT_EQ(Reveals(w), 1);
  EXPECT_EQ(w.gm().totalNumberOfMerges, 2);
  EXPECT_EQ(w.gm().adMergeCounter, 2);
}

TEST(CreatureMerge, TheIncomeLosesThePairAndGainsTheNewDino) {
  CreatureWorld w;
  w.DropOnto(w.SpawnAt(8, kLeft), w.SpawnAt(8, kRight));
  // The new dino is the only creature left, so the income must be exactly its own; anything still
  // counted for the two level 8s would show.
  EXPECT_EQ(w.gm().moneyPerSec, static_cast<float>(w.dm().dinoMaster[9].moneyPerSec));
}

}  // namespace
}  // namespace qt::test
