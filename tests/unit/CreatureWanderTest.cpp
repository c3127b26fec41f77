// Wandering: the walk, facing, idle times, eggs standing still and the parking check.
#include "CreatureWorld.h"

#include <set>

#include "platform/input/PointerRouter.h"
#include "platform/render/Renderer.h"

namespace qt::test {
namespace {

TEST(CreatureWander, ASpeedOfTenWalksOneUnitASecondStraightOntoItsWaypoint) {
  CreatureWorld w;
  Dino* d = w.SpawnAt(3, {-4, 0});
  DinoBehaviour& b = CreatureWorld::WalkOf(d);
  w.Advance(1.0 / 60);
  b.speed = 10;
  b.arrived = false;
  b.waypoint = {4, 0};
  d->gameObject->position = {-4, 0};
  w.Advance(1);
  EXPECT_NEAR(d->gameObject->position.x, -3, 1e-3);
  EXPECT_EQ(d->gameObject->position.y, 0);
  EXPECT_FALSE(CreatureWorld::MergeOf(d).canMerge);
  EXPECT_TRUE(d->gameObject->GetComponent<Collider2D>()->isTrigger);
  // Seven more units take seven seconds; the idle that follows lasts at least two.
  w.Advance(6.9);
  EXPECT_FALSE(b.arrived);
  w.Advance(0.2);
  EXPECT_TRUE(b.arrived);
  EXPECT_EQ(d->gameObject->position, (Vec2{4, 0}));
  w.Advance(1.5);
  EXPECT_EQ(d->gameObject->position, (Vec2{4, 0}));
}

TEST(CreatureWander, IdleTimesAreWholeSecondsAroundIdleWait) {
  CreatureWorld w;
  Dino* d = w.SpawnAt(3, {0, 0});
  DinoBehaviour& b = CreatureWorld::WalkOf(d);
  w.Advance(1.0 / 60);
  b.idleWait = 5;
  std::set<float> seen;
  for (int i = 0; i < 300; ++i) {
    b.arrived = false;
    b.waypoint = d->gameObject->position;
    w.Advance(1.0 / 60);
    ASSERT_TRUE(b.arrived);
    seen.insert(b.finalIdleTime);
  }
  EXPECT_EQ(seen, (std::set<float>{2, 3, 4, 5, 6, 7}));
}

TEST(CreatureWander, AnIdlingDinoPicksItsNextWaypointWhenTheIdleTimeIsUsedUp) {
  CreatureWorld w;
  Dino* d = w.SpawnAt(3, {0, 0});
  DinoBehaviour& b = CreatureWorld::WalkOf(d);
  w.Advance(1.0 / 60);
  b.arrived = true;
  b.finalIdleTime = 1;
  const Vec2 target = b.waypoint;
  w.Advance(0.9);
  EXPECT_TRUE(b.arrived);
  EXPECT_EQ(b.waypoint, target);
  w.Advance(0.2);
  EXPECT_FALSE(b.arrived);
  EXPECT_TRUE(w.dm().eggBounds->OverlapPoint(b.waypoint));
}

TEST(CreatureWander, FacingFollowsTheWaypointUnlessTheTemplateForbidsFlipping) {
  for (bool noFlip : {false, true}) {
    CreatureWorld w;
    Dino* d = w.SpawnAt(3, {2, 0});
    d->noFlip = noFlip;
    DinoBehaviour& b = CreatureWorld::WalkOf(d);
    w.Advance(1.0 / 60);
    auto* sprite = d->gameObject->GetComponent<SpriteRenderer>();
    sprite->flipX = false;
    b.arrived = false;
    b.waypoint = {-3, 0};
    w.Advance(0.2);
    EXPECT_EQ(sprite->flipX, !noFlip);
    b.waypoint = {4, 0};
    w.Advance(0.2);
    EXPECT_FALSE(sprite->flipX);
  }
}

// A creature walking a long straight line at `speed`; records the sprite it shows every frame.
struct Walker {
  Walker(CreatureWorld& w, float y, float speed)
      : d(w.SpawnAt(3, {-4.5f, y})), b(CreatureWorld::WalkOf(d)), own(Sprite().sprite) {
    w.Advance(1.0 / 60);
    b.speed = speed;
    b.arrived = false;
    b.waypoint = {4.5f, y};
    d->gameObject->position = {-4.5f, y};
  }
  SpriteRenderer& Sprite() const { return *d->gameObject->GetComponent<SpriteRenderer>(); }
  // Frames since the last call on which a new picture came up.
  int Changes() {
    const std::string now = Sprite().sprite;
    const int n = changes;
    changes = 0;
    last = now;
    return n;
  }
  void Watch() {
    if (Sprite().sprite != last) ++changes, last = Sprite().sprite;
    seen.insert(last);
  }
  Dino* d;
  DinoBehaviour& b;
  const std::string own;
  std::string last;
  int changes = 0;
  std::set<std::string> seen;
};

void Watch(CreatureWorld& w, std::vector<Walker*> walkers, double seconds) {
  for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
    w.Advance(1.0 / 60);
    for (Walker* k : walkers) k->Watch();
  }
}

TEST(CreatureWalkCycle, AWalkerStepsThroughEveryWalkFrameInOrder) {
  CreatureWorld w;
  Walker k(w, 0, 8);
  std::vector<std::string> order;
  for (int f = 0; f < 600 && order.size() < 9; ++f) {
    w.Advance(1.0 / 60);
    if (order.empty() || order.back() != k.Sprite().sprite) order.push_back(k.Sprite().sprite);
  }
  ASSERT_EQ(order.size(), 9u);
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], k.own + "_walk_" + std::to_string(i % 4)) << i;
}

TEST(CreatureWalkCycle, TheCadenceFollowsTheSpeedSoTheFeetNeverSlide) {
  CreatureWorld w;
  Walker slow(w, -1, 4), fast(w, 1, 8);
  slow.Changes(), fast.Changes();
  // The same time: twice the speed shows about twice as many steps.
  Watch(w, {&slow, &fast}, 4);
  const int fastSteps = fast.Changes();
  int slowSteps = slow.Changes();
  EXPECT_GE(slowSteps, 4);
  EXPECT_NEAR(fastSteps, 2 * slowSteps, 2);
  // The same ground: the slow walker takes twice the time and as many steps.
  const float fastGround = fast.d->gameObject->position.x + 4.5f;
  Watch(w, {&slow}, 4);
  slowSteps += slow.Changes();
  EXPECT_NEAR(slow.d->gameObject->position.x + 4.5f, fastGround, 0.05f);
  EXPECT_NEAR(slowSteps, fastSteps, 1);
}

TEST(CreatureWalkCycle, AnIdlerBreathesAndAHeldOneShowsItsOwnSprite) {
  CreatureWorld w;
  Walker k(w, 0, 8);
  const std::string& own = k.own;
  k.b.waypoint = k.d->gameObject->position;
  w.Advance(1.0 / 60);
  ASSERT_TRUE(k.b.arrived);
  k.b.finalIdleTime = 1000;
  k.seen.clear();
  Watch(w, {&k}, 2 * WalkCycle::kBreathSeconds);
  EXPECT_EQ(k.seen, (std::set<std::string>{own, own + "_breath"}));
  // Between two breaths it is back to its own picture several times, never a walk frame.
  EXPECT_GE(k.Changes(), 3);
  CreatureWorld::MergeOf(k.d).beingHeld = true;
  w.Advance(1.0 / 60);
  EXPECT_EQ(k.Sprite().sprite, own);
}

TEST(CreatureWalkCycle, ANewSpriteBringsItsOwnFramesAndFacingStillMirrors) {
  CreatureWorld w;
  Walker k(w, 0, 8);
  w.Advance(0.5);
  k.Sprite().sprite = "dino_3_shiny";
  k.b.waypoint = {-4.5f, 0};
  w.Advance(0.5);
  EXPECT_EQ(k.Sprite().sprite.rfind("dino_3_shiny_walk_", 0), 0u) << k.Sprite().sprite;
  EXPECT_TRUE(k.Sprite().flipX);
}

TEST(CreatureWander, EggsNeverMoveByThemselves) {
  CreatureWorld w;
  std::vector<std::pair<Dino*, Vec2>> eggs;
  float x = -4;
  for (int n : {0, 17, kSpecialEggNumber, kShinyEggNumber}) {
    // Outside the egg area too: the parking check leaves eggs alone.
    for (float y : {0.f, 6.f}) {
      Dino* e = w.SpawnAt(n, {x, y});
      eggs.push_back({e, e->gameObject->position});
      x += 1.1f;
    }
  }
  std::vector<std::string> sprites;
  for (auto& [e, at] : eggs) sprites.push_back(e->gameObject->GetComponent<SpriteRenderer>()->sprite);
  w.Advance(25);
  for (size_t i = 0; i < eggs.size(); ++i) {
    EXPECT_EQ(eggs[i].first->gameObject->position, eggs[i].second) << eggs[i].first->dinoNumber;
    EXPECT_EQ(eggs[i].first->gameObject->GetComponent<SpriteRenderer>()->sprite, sprites[i]) << "eggs have no frames";
  }
}

TEST(CreatureWander, TheParkingCheckSendsAStrayBackIntoTheEggArea) {
  CreatureWorld w;
  Dino* d = w.SpawnAt(3, {0, 0});
  DinoBehaviour& b = CreatureWorld::WalkOf(d);
  w.Advance(1.0 / 60);
  d->gameObject->position = {0, 7};
  b.waypoint = {0, 7};
  b.arrived = true;
  b.finalIdleTime = 1000;
  w.Advance(10.5);
  EXPECT_FALSE(b.arrived);
  EXPECT_TRUE(w.dm().eggBounds->OverlapPoint(b.waypoint));
  w.Advance(30);
  EXPECT_TRUE(w.dm().eggBounds->OverlapPoint(d->gameObject->position));
}

// A creature or an egg let go over the sky, beside the pen or under the bars is put at once at the nearest point
// inside the pen, where a finger reaches it again; one let go inside stays where it was dropped.
TEST(CreatureWander, ACreatureDroppedOutsideThePenIsPutBackAtTheNearestPointInside) {
  CreatureWorld w;
  const Rect pen = w.dm().eggBounds->Bounds();
  const float top = pen.y + pen.h - 0.05f, bottom = pen.y + 0.05f, right = pen.x + pen.w - 0.05f;
  const struct {
    int dinoNumber;
    Vec2 to, want;
    const char* where;
  } cases[] = {
      {3, {0.5f, 7.5f}, {0.5f, top}, "over the sky"},           {0, {-1, 7.5f}, {-1, top}, "an egg over the sky"},
      {0, {1.5f, -9}, {1.5f, bottom}, "an egg under the bars"}, {4, {8, -7}, {right, bottom}, "beyond a corner"},
      {5, {1, -1}, {1, -1}, "inside: where it was dropped"},
  };
  for (const auto& c : cases) {
    Dino* d = w.SpawnAt(c.dinoNumber, {0, 0});
    ASSERT_TRUE(d) << c.where;
    w.Advance(1.0 / 60);
    w.Drop(d, c.to);
    EXPECT_EQ(d->gameObject->position, c.want) << c.where;
    EXPECT_TRUE(w.dm().eggBounds->OverlapPoint(d->gameObject->position)) << c.where;
    w.Advance(1);
  }
  EXPECT_TRUE(w.engine.log.Contains("DINO BEH: Out of bounds"));
}

// A walking creature stands still while the pointer rests over it, so it is easy to pick up, and walks on once
// the pointer moves away.
TEST(CreatureWander, ACreatureUnderThePointerStandsStill) {
  CreatureWorld w;
  Dino* d = w.SpawnAt(3, {-3, -1});
  DinoBehaviour& b = CreatureWorld::WalkOf(d);
  w.Advance(1.0 / 60);
  b.waypoint = {3, -1};
  b.arrived = false;
  PointerRouter& p = *w.engine.pointer;
  const Vec2 over = p.View().ToPixel(d->gameObject->GetComponent<Collider2D>()->Bounds().Center(), w.engine.camera);
  p.Move(over);
  const Vec2 held = d->gameObject->position;
  w.Advance(1);
  EXPECT_EQ(d->gameObject->position, held) << "it waits under the pointer";
  p.Move(p.View().ToPixel({0, 6}, w.engine.camera));
  w.Advance(0.5);
  EXPECT_GT(d->gameObject->position.x, held.x) << "it walks on";
  p.Move(over);
  p.Leave();
  const Vec2 walking = d->gameObject->position;
  w.Advance(0.5);
  EXPECT_GT(d->gameObject->position.x, walking.x) << "the pointer left the window";
}

TEST(CreatureWander, RandomPointsKeepClearOfTheEdges) {
  CreatureWorld w;
  const Rect b = w.dm().eggBounds->Bounds();
  for (int i = 0; i < 5000; ++i) {
    const Vec2 p = w.dm().RandomPointInBounds(w.dm().eggBounds);
    ASSERT_GE(p.x, b.x + 0.05f - 1e-4f);
    ASSERT_LE(p.x, b.x + b.w - 0.05f + 1e-4f);
    ASSERT_GE(p.y, b.y + 0.05f - 1e-4f);
    ASSERT_LE(p.y, b.y + b.h - 0.05f + 1e-4f);
  }
}

}  // namespace
}  // namespace qt::test
