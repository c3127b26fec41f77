// The automatic merger: the pair it chooses, a whole cycle frame by frame, the switch, fingers on a chosen egg, the
// nest's keep-out area and the saved switch.
#include <algorithm>

#include "CreatureWorld.h"
#include "core/AutoMerger.h"
#include "core/MergeEffect.h"
#include "platform/anim/Animator.h"
#include "shops/ShopManager.h"
#include "shops/ShopUpgButton.h"

namespace qt::test {
namespace {

// The step of one engine frame at 60 a second. Tests that count frames rely on Advance(kFrame)
// running just one.
constexpr float kFrame = 1.f / 60;

class MergerWorld : public CreatureWorld {
 public:
  // Past the start screen and the tutorial offer, so a finger reaches the switch.
  MergerWorld() { Run("press Canvas/Sihlouette/Start\npress Canvas/WatchTut/No"); }
  // Buys the merger with exactly its price, as the upgrade row does; it is on from the next frame.
  void Buy() {
    // The row is found by its upgrade type, not by its place in the list. The money is
    // overwritten, not added to, so whatever a test earned before is gone after the purchase.
    for (ShopUpgButton* b : gm().shop_M->allUpgButtons)
      if (b->upgradeType == UpgradeType::AutoMerger) {
        gm().money = b->shopCurrentCost;
        b->_PurchaseUpgrade();
      }
  }
  // Returned in the order they were spawned. The merger takes the last egg first, so with two eggs
  // dinoToMerge1 is eggs[1] and dinoToMerge2 is eggs[0].
  std::vector<Dino*> Eggs(int n) {
    std::vector<Dino*> eggs;
    for (int i = 0; i < n; ++i) eggs.push_back(Spawn(0));
    return eggs;
  }
  void Frame() { Advance(kFrame); }
  Animator& Nest() const { return *gm().nestingFX; }
  // Counts from the start of the world, so a test that cares about one step takes the difference
  // of two calls.
  int Sounds(const std::string& name) const {
    const auto& played = engine.audio->Played();
    return static_cast<int>(std::count(played.begin(), played.end(), name));
  }
  Rect NestArea() const { return engine.scene->FindPath("Nest/Area")->GetComponent<Collider2D>()->Bounds(); }
  static Collider2D& Body(Dino* d) { return *d->gameObject->GetComponent<Collider2D>(); }
  // Zoo creatures the merger has chosen and not let go.
  int InTheNest() const {
    // Judged by the layer alone and not by beingAutomerged. An egg that was tapped loses the flag
    // but keeps the layer, and still counts here.
    int n = 0;
    for (GameObject* ch : dm().envZoo->Children()) n += ch->layer == kAutoMergerLayer;
    return n;
  }
  // Frames until the nest has been through its nesting state (at most ten seconds); a nest just shown takes a frame
  // or two to start.
  int PlayOutTheNesting() {
    // The result includes the frames spent waiting for the nest to start. Both loops are bounded,
    // so a nest that never starts gives back 3 and one that never ends gives back 600, and the
    // caller's checks fail instead of the test hanging.
    int frames = 0;
    while (Nest().StateName() != "Nesting" && frames < 3) {
      Frame();
      ++frames;
    }
    while (Nest().StateName() == "Nesting" && frames < 600) {
      Frame();
      ++frames;
    }
    return frames;
  }
};

// The merger is called directly, without buying it or running a frame, so only the choice itself
// is tested and no clock or animation plays a part.
TEST(AutomergeChoice, TheLastEggWithAPartnerGoesWithItsFirstPartner) {
  struct Layout {
    const char* name;
    std::vector<int> numbers;  // in child order
    std::vector<size_t> held;
    int first, second;  // indices into numbers; -1: no pair
    // When there is a pair, the sound comes once for each egg that is free to be chosen, not once
    // for each egg carried. Four free eggs give 4, and three eggs with one held give 2. Without a
    // pair there is no sound.
    int grabs;
  };
  const Layout layouts[] = {
      {"three eggs", {0, 0, 0}, {}, 2, 0, 3},
      {"four eggs", {0, 0, 0, 0}, {}, 3, 0, 4},
      {"a dino between", {0, 1, 0}, {}, 2, 0, 2},
      {"the last egg held", {0, 0, 0}, {2}, 1, 0, 2},
      {"the first egg held", {0, 0, 0}, {0}, 2, 1, 2},
      {"special and shiny eggs between", {0, 99, 100, 0}, {}, 3, 0, 2},
      {"one egg", {0}, {}, -1, -1, 0},
      {"dinos only", {1, 1, 2}, {}, -1, -1, 0},
      {"eggs of the Planet", {17, 17}, {}, -1, -1, 0},
      {"both eggs held", {0, 0}, {0, 1}, -1, -1, 0},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.name);
    MergerWorld w;
    std::vector<Dino*> d;
    // Spawned one after another, so an index into numbers is also the place in child order on
    // which the choice depends.
    for (int n : l.numbers) d.push_back(w.Spawn(n));
    for (size_t i : l.held) CreatureWorld::MergeOf(d[i]).beingHeld = true;
    // Set on every creature so that a change can be seen: the merger has to clear it on the two it
    // takes and leave it on the held ones.
    for (Dino* each : d) MergerWorld::Body(each).isTrigger = true;
    const int grabs = w.Sounds("Grab Sound");
    w.gm().AutomergeDino();
    EXPECT_EQ(w.Sounds("Grab Sound") - grabs, l.grabs);
    if (l.first < 0) {
      EXPECT_FALSE(w.gm().foundDinos);
      EXPECT_EQ(w.gm().dinoToMerge1, nullptr);
      EXPECT_EQ(w.InTheNest(), 0);
      // The indices are -1 here and must not reach the casts to size_t below.
      continue;
    }
    Dino* a = d[static_cast<size_t>(l.first)];
    Dino* b = d[static_cast<size_t>(l.second)];
    EXPECT_TRUE(w.gm().foundDinos);
    EXPECT_EQ(w.gm().dinoToMerge1, a);
    EXPECT_EQ(w.gm().dinoToMerge2, b);
    for (Dino* chosen : {a, b}) {
      EXPECT_TRUE(chosen->beingAutomerged);
      EXPECT_EQ(chosen->gameObject->layer, kAutoMergerLayer);
      EXPECT_FALSE(MergerWorld::Body(chosen).enabled);
      EXPECT_FALSE(MergerWorld::Body(chosen).isTrigger);
    }
    EXPECT_EQ(w.InTheNest(), 2);
    for (size_t i : l.held) EXPECT_TRUE(MergerWorld::Body(d[i]).isTrigger) << "a held egg is left alone";
  }
}

// In the Zoo the two eggs count towards the limit themselves: max - 2 others and 2 eggs make max,
// which passes, while max - 1 others make max + 1, which does not. In the Country only its own
// creatures count, and a single free place is not enough.
TEST(AutomergeChoice, APairIsChosenOnlyWhileWhatItHatchesIntoHasRoom) {
  struct Case {
    const char* name;
    int eggMin;
    int others;  // creatures besides the two eggs, in the hatch environment
    bool chosen;
  };
  // A world built only to read the limit, since the table needs it before the first case has a
  // world of its own.
  const int max = CreatureWorld().dm().dinoMaxNumber;
  const Case cases[] = {{"the Zoo at its limit", 0, max - 2, true},
                        {"the Zoo over its limit", 0, max - 1, false},
                        {"the Country with two places", 5, max - 2, true},
                        {"the Country with one place", 5, max - 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MergerWorld w;
    w.gm().eggMin = c.eggMin;
    w.Eggs(2);
    // The others get the number just above eggMin, 1 or 6, which puts them in the environment the
    // hatched creature would enter.
    w.gm().CheatSpawn(c.eggMin == 0 ? 1 : c.eggMin + 1, c.others);
    w.gm().AutomergeDino();
    EXPECT_EQ(w.gm().foundDinos, c.chosen);
    EXPECT_EQ(w.gm().minMergeAllowed, c.chosen);
  }
}

TEST(AutomergeCycle, APairIsCarriedNestedAndMergedFrameByFrame) {
  MergerWorld w;
  std::vector<DinosMerged> merged;
  // The event is recorded as well as the counters, because it is what tells an automatic merge
  // from one made by hand.
  w.gm().events.Subscribe<DinosMerged>([&](const DinosMerged& e) { merged.push_back(e); });
  // Bought and switched off at once, the nest's animations wake before the merger's first cycle.
  w.Buy();
  w.Run("press Canvas/AutoMerge\nframes 1");
  const std::vector<Dino*> eggs = w.Eggs(2);
  // Copied before the switch goes on, since the first frame moves both eggs and the hands are
  // expected where the eggs used to lie.
  const Vec2 lay1 = eggs[1]->gameObject->position, lay0 = eggs[0]->gameObject->position;
  w.Run("press Canvas/AutoMerge");
  ASSERT_TRUE(w.gm().automerge);

  // First frame: the pair is chosen (the clock starts at zero), both eggs are in the nest and the hands grab where
  // they lay; the nest starts nesting.
  w.Frame();
  GameManager& g = w.gm();
  ASSERT_TRUE(g.foundDinos);
  EXPECT_EQ(g.dinoToMerge1, eggs[1]);
  EXPECT_EQ(g.dinoToMerge2, eggs[0]);
  EXPECT_TRUE(g.dino1Arrived && g.dino2Arrived);
  EXPECT_EQ(eggs[1]->gameObject->position, g.egg1Transform->position);
  EXPECT_EQ(eggs[0]->gameObject->position, g.egg2Transform->position);
  EXPECT_EQ(g.dino1Grab->gameObject->position, lay1);
  EXPECT_EQ(g.dino2Grab->gameObject->position, lay0);
  EXPECT_EQ(g.dino1Grab->StateName(), "Grab");
  EXPECT_EQ(g.dino2Grab->StateName(), "Grab");
  EXPECT_EQ(w.Nest().StateName(), "Nesting");
  EXPECT_TRUE(w.Nest().GetFlag("NESTING"));
  // The choice winds the clock back to a full period. The wait for the next cycle at the end of
  // the test is measured from this frame.
  EXPECT_FLOAT_EQ(g.automergeCounter, g.currentAutomergeTimer);

  // Second frame: the nesting state gives its flag up at once, so the animation plays out just once.
  w.Frame();
  EXPECT_FALSE(w.Nest().GetFlag("NESTING"));
  EXPECT_FALSE(g.automergeTest);
  EXPECT_TRUE(w.engine.log.Contains("Nesting = false"));
  EXPECT_NE(w.engine.physics.PointerHit(eggs[0]->gameObject->position + Vec2{0, 0.4f}, nullptr), eggs[0]->gameObject)
      << "a finger cannot take an egg in the nest";

  const int frames = w.PlayOutTheNesting();
  // The nesting lasts a little over a second. The limits are loose enough for the frame or so the
  // nest needs to start, yet they catch an animation that is skipped or played twice.
  EXPECT_GT(frames, 60);
  EXPECT_LT(frames, 80);
  EXPECT_EQ(w.InWorld(0), 2) << "nothing merges before the nesting is over";
  EXPECT_TRUE(w.engine.log.Contains("Nesting = merging"));
  EXPECT_EQ(g.dinoToMerge1, nullptr);
  EXPECT_EQ(g.dinoToMerge2, nullptr);
  // The colliders were switched off for the carry. They have to be on again by now, because the
  // merge comes from the two eggs touching in the physics step.
  EXPECT_TRUE(MergerWorld::Body(eggs[0]).enabled && MergerWorld::Body(eggs[1]).enabled);
  EXPECT_EQ(g.automergeAnimator->played, 1);
  EXPECT_EQ(g.automergeFX->position, g.nestingFX->gameObject->position);

  // The eggs touch in the next physics step and merge through the ordinary merge.
  w.Frame();
  EXPECT_EQ(w.InWorld(0), 0);
  // Has to hold before the pool's last creature is read below, just as the size of merged has to
  // before its first entry is.
  ASSERT_EQ(w.InWorld(1), 1);
  EXPECT_FALSE(g.foundDinos);
  EXPECT_EQ(g.totalNumberOfMerges, 1);
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_TRUE(merged[0].automerged);
  EXPECT_EQ(merged[0].newDinoNumber, 1);
  EXPECT_TRUE(w.dm().eggBounds->OverlapPoint(g.dinosInPool.back()->gameObject->position));
  // The merged eggs are still read through their old pointers. Both marks of the carry must be
  // gone from them, or an egg used again would look as if the merger had already chosen it.
  for (Dino* e : eggs) {
    EXPECT_FALSE(e->beingAutomerged);
    EXPECT_EQ(e->gameObject->layer, "Dinos Zoo");
  }
  EXPECT_TRUE(w.PoolInvariant());

  // The next cycle comes one period after the first.
  w.Eggs(2);
  // Frames already spent since the merger was switched on: the choice, the frame after it, the
  // nesting and the merge. A nesting of 70 frames would give 2 + 70 + 1 = 73.
  int wait = 2 + frames + 1;
  while (!g.foundDinos && wait < 700) {
    w.Frame();
    ++wait;
  }
  // One frame of slack, since the clock is a sum of rounded frame times and may cross zero a frame
  // early or late.
  EXPECT_NEAR(wait, g.currentAutomergeTimer * 60, 1);
}

TEST(AutomergeCycle, WithoutAPairNothingMovesAndTheNestStaysIdle) {
  MergerWorld w;
  Dino* egg = w.Spawn(0);
  const Vec2 at = egg->gameObject->position;
  w.Buy();
  // Long enough for more than two periods, as the cycle test finds the next pair within 700
  // frames, under 12 seconds. The lone egg is therefore passed over several times and not just
  // once.
  w.Advance(25);
  EXPECT_FALSE(w.gm().foundDinos);
  EXPECT_EQ(egg->gameObject->position, at);
  EXPECT_EQ(egg->gameObject->layer, "Dinos Zoo");
  EXPECT_EQ(w.Nest().StateName(), "Idle");
  EXPECT_EQ(w.Sounds("Grab Sound"), 0);
}

TEST(AutomergeSwitch, OffWhileNestingLeavesThePairInTheNestUnmergedUntilItIsOnAgain) {
  MergerWorld w;
  EXPECT_FALSE(w.gm().autoMergeToggler->ActiveSelf()) << "no switch before the merger is bought";
  // The eggs are there before the purchase, so the very first frame with the merger on already
  // finds a pair.
  const std::vector<Dino*> eggs = w.Eggs(2);
  w.Buy();
  ASSERT_TRUE(w.gm().autoMergeToggler->ActiveSelf());
  w.Frame();
  ASSERT_TRUE(w.gm().foundDinos);
  const float counter = w.gm().automergeCounter;
  w.Run("press Canvas/AutoMerge");
  EXPECT_FALSE(w.gm().automerge);
  EXPECT_FALSE(w.gm().automergedToggle);
  EXPECT_EQ(w.gm().autoMergeImage->sprite, w.gm().autoOff);
  // The press only flips the switch. The pair is let go in the next frame, which is why foundDinos
  // is checked after it.
  w.Frame();
  EXPECT_FALSE(w.gm().foundDinos);
  EXPECT_EQ(w.gm().dinoToMerge1, nullptr);
  w.Advance(3);
  EXPECT_EQ(w.InWorld(0), 2);
  EXPECT_EQ(w.gm().totalNumberOfMerges, 0);
  for (Dino* e : eggs) {
    EXPECT_TRUE(MergerWorld::Body(e).enabled);
    // The eggs lie together with working colliders and still carry the flag, so only the switch
    // keeps them from merging. That is also why switching it on again is enough to finish the
    // merge.
    EXPECT_TRUE(e->beingAutomerged);
    EXPECT_TRUE(w.NestArea().Contains(e->gameObject->position)) << "the pair stays in the nest";
  }
  EXPECT_FLOAT_EQ(w.gm().automergeCounter, counter) << "the clock only runs while the merger is on";

  w.Run("press Canvas/AutoMerge");
  EXPECT_EQ(w.gm().autoMergeImage->sprite, w.gm().autoOn);
  w.Advance(3);
  EXPECT_EQ(w.InWorld(0), 0);
  EXPECT_EQ(w.InWorld(1), 1);
  EXPECT_EQ(w.gm().totalNumberOfMerges, 1);
}

TEST(AutomergeFinger, ATappedEggDoesNotMergeInTheNestButALaterCycleTakesThePairAgain) {
  MergerWorld w;
  const std::vector<Dino*> eggs = w.Eggs(2);
  w.Buy();
  w.Frame();
  // No finger reaches an egg in the nest (its collider is off); a press begun just before the choice lands on it.
  CreatureWorld::DragOf(eggs[0]).OnPointerDown({eggs[0]->gameObject->position, {}, nullptr});
  EXPECT_FALSE(eggs[0]->beingAutomerged);
  w.PlayOutTheNesting();
  w.Advance(1);
  EXPECT_EQ(w.InWorld(0), 2) << "no merge in the nest";
  EXPECT_EQ(w.InTheNest(), 2);
  // A whole period passes so that the clock runs out and the merger chooses again. The two eggs
  // are still in the nest, and the new choice marks the tapped one afresh.
  w.Advance(w.gm().currentAutomergeTimer);
  w.PlayOutTheNesting();
  // The nesting only brings the eggs together. The merge itself needs one more physics step.
  w.Frame();
  EXPECT_EQ(w.InWorld(0), 0) << "no egg stays in the nest for good";
  EXPECT_EQ(w.InWorld(1), 1);
}

TEST(AutomergeFinger, ADragTakingAChosenEggEndsTheCarryAndEmptiesTheNest) {
  MergerWorld w;
  const std::vector<Dino*> eggs = w.Eggs(2);
  w.Buy();
  w.Frame();
  w.Frame();
  // Kept in locals because starting the drag clears both pointers in the game manager.
  Dino* taken = w.gm().dinoToMerge1;
  Dino* left = w.gm().dinoToMerge2;
  Drag& finger = CreatureWorld::DragOf(taken);
  finger.OnPointerDown({taken->gameObject->position, {}, nullptr});
  finger.OnBeginDrag({taken->gameObject->position, {}, nullptr});
  EXPECT_FALSE(w.gm().foundDinos);
  EXPECT_EQ(w.gm().dinoToMerge1, nullptr);
  EXPECT_EQ(w.gm().dinoToMerge2, nullptr);
  EXPECT_EQ(w.InTheNest(), 0);
  EXPECT_FALSE(left->beingAutomerged);
  EXPECT_EQ(left->gameObject->layer, "Dinos Zoo");
  EXPECT_TRUE(MergerWorld::Body(left).enabled);
  EXPECT_FALSE(w.NestArea().Contains(left->gameObject->position));
  EXPECT_TRUE(w.dm().eggBounds->OverlapPoint(left->gameObject->position));
  // The state of any creature under a finger: it can be hit again, but as a trigger, so it does
  // not push others aside.
  EXPECT_TRUE(MergerWorld::Body(taken).enabled && MergerWorld::Body(taken).isTrigger);

  const Vec2 away{-3, -1};
  finger.OnDrag({away, {}, nullptr});
  finger.OnEndDrag({away, {}, nullptr});
  // Longer than the nesting, which takes under 80 frames, so a nest that still went on to merge
  // would have done so by now.
  w.Advance(2);
  EXPECT_EQ(w.InWorld(0), 2) << "the nest merges nothing once its pair is gone";
  EXPECT_EQ(w.gm().automergeAnimator->played, 0);

  // A merge by hand shows that the broken-off carry left neither egg in a state that keeps it from
  // merging.
  w.DropOnto(taken, left);
  EXPECT_EQ(w.InWorld(0), 0);
  EXPECT_EQ(w.InWorld(1), 1);
  EXPECT_EQ(w.gm().totalNumberOfMerges, 1);
  EXPECT_TRUE(w.PoolInvariant());
}

TEST(AutomergeFinger, APairWhoseRoomWentAwayIsLetGoWithoutAPrompt) {
  MergerWorld w;
  w.Eggs(2);
  // With the two eggs this fills the Zoo exactly to its limit, the fullest state in which a pair
  // is still chosen. The shiny egg added later brings it one over.
  w.gm().CheatSpawn(1, w.dm().dinoMaxNumber - 2);
  w.Buy();
  w.Frame();
  ASSERT_TRUE(w.gm().foundDinos);
  // A shower's shiny egg may come into a full pen while the pair is nesting.
  w.gm().CheatSpawn(kShinyEggNumber, 1);
  w.PlayOutTheNesting();
  w.Advance(1);
  EXPECT_EQ(w.InWorld(0), 2);
  EXPECT_FALSE(w.ui().canvasAreaFull->IsOpen()) << "the player did not drop these eggs";
  EXPECT_FALSE(w.gm().dinosInPool[0]->beingAutomerged);
}

TEST(AutomergeLocation, AZooDinoThatStepsIntoTheNestIsPutBackInTheEggArea) {
  MergerWorld w;
  w.Buy();
  const Rect nest = w.NestArea();
  Dino* walker = w.SpawnAt(2, nest.Center());
  // One frame is enough, so the nest is cleared at once and not on the merger's own clock.
  w.Frame();
  EXPECT_FALSE(nest.Contains(walker->gameObject->position));
  EXPECT_TRUE(w.dm().eggBounds->OverlapPoint(walker->gameObject->position));

  // One under the finger stays with it, and stays able to merge where it is dropped.
  Dino* held = w.SpawnAt(2, {-3, -1});
  Drag& finger = CreatureWorld::DragOf(held);
  finger.OnPointerDown({held->gameObject->position, {}, nullptr});
  finger.OnBeginDrag({held->gameObject->position, {}, nullptr});
  finger.OnDrag({nest.Center(), {}, nullptr});
  w.Frame();
  // Compared exactly: being put back would move it, and so would even a small push out of the
  // nest.
  EXPECT_EQ(held->gameObject->position, nest.Center());
  EXPECT_TRUE(MergerWorld::Body(held).isTrigger);
}

TEST(AutomergeLoad, TheSavedSwitchComesBackAndTheFirstCycleRunsOnTheFirstFrame) {
  MergerWorld w;
  w.Buy();
  w.Run("press Canvas/AutoMerge");
  // Made after the merger is switched off and before the restart, so the loaded game holds a ready
  // pair that only the saved switch leaves alone.
  w.Eggs(2);
  w.Run("restart");
  ASSERT_FALSE(w.gm().automergedToggle);
  EXPECT_FALSE(w.gm().automerge);
  EXPECT_EQ(w.gm().autoMergeImage->sprite, w.gm().autoOff);
  EXPECT_TRUE(w.gm().nestObject->ActiveSelf());
  w.Advance(2);
  EXPECT_EQ(w.InWorld(0), 2);

  // Flipped through the operation and not by a press, so the step does not depend on what covers
  // the button after a restart.
  w.Run("call GameManager._AutomergeToggle\nrestart");
  EXPECT_TRUE(w.gm().automerge);
  EXPECT_EQ(w.gm().autoMergeImage->sprite, w.gm().autoOn);
  // The time left until the next cycle does not hold the merger back after loading. A pair is
  // chosen in the first frame and not a period later.
  w.Frame();
  EXPECT_TRUE(w.gm().foundDinos);
  w.Advance(2);
  EXPECT_EQ(w.InWorld(0), 0);
  EXPECT_EQ(w.InWorld(1), 1);
}

TEST(AutomergeScript, BoughtAndSwitchedOnTheMergerHatchesTheZoosEggsByItself) {
  const nlohmann::json d = PlayScript("automerge.txt");
  // Stops here if the script gave no dump, since the lines below index into it.
  ASSERT_FALSE(d.is_null());
  std::vector<int> zoo;
  for (const auto& c : d["world"]["ZOO"]) zoo.push_back(c["dinoNumber"]);
  // Two creatures of number 1 come from four eggs in two merges. They stay two, because the merger
  // pairs eggs only and leaves hatched dinos alone.
  EXPECT_EQ(zoo, (std::vector<int>{1, 1}));
  EXPECT_EQ(d["GameManager"]["automerge"], true);
  EXPECT_EQ(d["GameManager"]["totalNumberOfMerges"], 2);
  EXPECT_EQ(d["prefs"]["upgNumbers0"], 1);
  int nested = 0;
  // The nest logs this line once at the end of each nesting, so the count must agree with the
  // number of merges above.
  for (const auto& line : d["log"]) nested += line == "Nesting = merging";
  EXPECT_EQ(nested, 2);
}

}  // namespace
}  // namespace qt::test
