// Wandering: the walk, facing, idle times, eggs standing still and the parking check.
#include "CreatureWorld.h"

#include <set>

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
  w.Advance(25);
  for (auto& [e, at] : eggs) EXPECT_EQ(e->gameObject->position, at) << e->dinoNumber;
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

TEST(CreatureWander, ADinoDroppedOutsideWalksBackInAfterTheDropWindow) {
  CreatureWorld w;
  Dino* d = w.SpawnAt(3, {0, 0});
  w.Advance(1.0 / 60);
  w.Drop(d, {0, 7.5f});
  EXPECT_TRUE(w.engine.log.Contains("DINO BEH: Out of bounds"));
  w.Advance(0.45);
  EXPECT_EQ(d->gameObject->position, (Vec2{0, 7.5f}));
  w.Advance(0.2);
  EXPECT_LT(d->gameObject->position.y, 7.5f);
  w.Advance(20);
  EXPECT_TRUE(w.dm().eggBounds->OverlapPoint(d->gameObject->position));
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
