// The pointer router, as the window's mouse and the console's fingers both meet it: a button clicks only when the
// press is released over it, a short press is a tap and not a drag, a drag released over nothing gives the creature
// back to the pen, and what a finger could not reach stops a script with a message instead of reaching the game.
#include <fstream>

#include "CreatureWorld.h"
#include "GameProcess.h"
#include "platform/input/PointerRouter.h"

namespace qt::test {
namespace {

PointerRouter& Pointer(TestGame& g) { return *g.engine.pointer; }

// The surface pixel at the centre of a UI element.
Vec2 PixelOf(TestGame& g, const std::string& path) {
  const Rect r = g.engine.scene->FindPath(path)->GetComponent<UIRect>()->Absolute();
  return Pointer(g).View().FromReference(r.Center());
}

// The surface pixel over a creature's collider.
Vec2 PixelOf(TestGame& g, Dino* d) {
  const Vec2 at = d->gameObject->GetComponent<Collider2D>()->Bounds().Center();
  return Pointer(g).View().ToPixel(at, g.engine.camera);
}

TEST(PointerRouter, AButtonClicksOnlyWhenThePressIsReleasedOverIt) {
  TestGame g;
  g.Advance(4);
  g.Run("press Canvas/Sihlouette/Start");
  const Panel* offer = g.hub().ui->canvasWatchTut;
  ASSERT_TRUE(offer->IsOpen());
  ASSERT_FALSE(g.hub().unlockedEggShop);
  PointerRouter& p = Pointer(g);
  const Vec2 no = PixelOf(g, "Canvas/WatchTut/No"), yes = PixelOf(g, "Canvas/WatchTut/Yes");
  // Pressed on one button and released on the other: neither clicks.
  p.Press(no);
  p.Move(yes);
  p.Release(yes);
  EXPECT_TRUE(offer->IsOpen());
  // Released off every button.
  p.Press(no);
  p.Release(PixelOf(g, "Canvas/WatchTut/Title"));
  EXPECT_TRUE(offer->IsOpen());
  EXPECT_FALSE(g.hub().unlockedEggShop);
  // Drifting off and back before the release still clicks.
  p.Press(no);
  p.Move(yes);
  p.Move(no);
  p.Release(no);
  EXPECT_FALSE(offer->IsOpen());
  EXPECT_TRUE(g.hub().unlockedEggShop);
}

TEST(PointerRouter, APressThatHardlyMovesIsATapNotADrag) {
  CreatureWorld w;
  Dino* d = w.SpawnAt(3, {0, -1});
  w.Advance(1.0 / 60);
  PointerRouter& p = Pointer(w);
  const Vec2 at = PixelOf(w, d);
  const Vec2 where = d->gameObject->position;
  p.Press(at);
  p.Move(at + Vec2{p.dragThreshold / 2, 0});
  p.Release(at + Vec2{p.dragThreshold / 2, 0});
  EXPECT_EQ(w.gm().totalDinoClicks, 1);
  EXPECT_FALSE(w.engine.log.Contains("Dragging: Begin"));
  EXPECT_FALSE(w.engine.log.Contains("Dragging: End"));
  EXPECT_EQ(d->gameObject->position, where);
  EXPECT_FALSE(CreatureWorld::MergeOf(d).beingHeld);
  // Past the threshold the same press lifts it.
  p.Press(at);
  p.Move(at + Vec2{2 * p.dragThreshold, 0});
  EXPECT_TRUE(w.engine.log.Contains("Dragging: Begin"));
  EXPECT_EQ(d->gameObject->layer, "Being Held");
  p.Release(at + Vec2{2 * p.dragThreshold, 0});
  EXPECT_TRUE(w.engine.log.Contains("Dragging: End"));
  EXPECT_EQ(w.gm().totalDinoClicks, 2);
}

TEST(PointerRouter, ADragReleasedOverNothingGivesTheCreatureBackToThePen) {
  CreatureWorld w;
  Dino* d = w.SpawnAt(3, {0, -1});
  w.Advance(1.0 / 60);
  const Collider2D& pen = *w.dm().eggBounds;
  w.Run("drag dino 3 to 0 6");
  EXPECT_TRUE(w.engine.log.Contains("Dragging: End"));
  EXPECT_FALSE(w.engine.log.Contains("Dragging: Dropped"));
  EXPECT_EQ(w.InWorld(3), 1);
  // Let go over the sky: at once at the top of the pen, straight above where it was let go.
  EXPECT_NEAR(d->gameObject->position.x, 0, 0.05);
  EXPECT_NEAR(d->gameObject->position.y, pen.Bounds().y + pen.Bounds().h, 0.06);
  EXPECT_TRUE(pen.OverlapPoint(d->gameObject->position));
  // Half a second to merge, then it walks on.
  w.Advance(0.6);
  EXPECT_FALSE(CreatureWorld::MergeOf(d).beingHeld);
  EXPECT_TRUE(pen.OverlapPoint(d->gameObject->position));
  EXPECT_EQ(d->gameObject->layer, "Dinos Zoo");
}

TEST(PointerRouter, APanelInFrontOfACreatureTakesTheConsolesTap) {
  CreatureWorld w;
  w.SpawnAt(3, {0, -1});
  w.Run("frames 1\ncall UIManager._ToggleShop EGG");
  ASSERT_TRUE(w.ui().canvasShopEgg->IsOpen());
  const float money = w.gm().money;
  try {
    w.console->Run("tap dino 3", 7);
    ADD_FAILURE() << "the tap went through the shop";
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("line 7: 'dino 3' is behind Canvas/ShopEgg"), std::string::npos) << e.what();
  }
  EXPECT_EQ(w.gm().totalDinoClicks, 0);
  EXPECT_EQ(w.gm().money, money);
  // Closed again, the same tap lands.
  w.Run("call UIManager._ToggleShop EGG\ntap dino 3");
  EXPECT_EQ(w.gm().totalDinoClicks, 1);
}

TEST(PointerRouter, WhatAFingerCannotReachStopsTheScriptWithStatusTwo) {
  struct Case {
    const char* lines;
    const char* says;
  } cases[] = {
      {"spawn 3 1\nframes 1\ncall UIManager._ToggleShop EGG\ntap dino 3", "'dino 3' is behind Canvas/ShopEgg"},
      {"spawn 17 1\ntap dino 17", "'dino 17' is in PLANET, which is not on screen"},
      {"spawn 3 1\ntap dino 3", "'dino 3' is not awake yet"},
      {"spawn 3 1\nspawn 7 1\nframes 1\ndrag dino 3 onto dino 7", "'dino 7' is in COUNTRY, which is not on screen"},
      {"spawn 3 1\nframes 1\ndrag dino 3 to 0 40", "'0 40' is off screen"},
  };
  for (const auto& c : cases) {
    const std::string dir = TempDir();
    std::string err;
    const std::string past = "advance 4\npress Canvas/Sihlouette/Start\npress Canvas/WatchTut/No\n";
    EXPECT_EQ(RunScript(past + c.lines + "\n", dir, err), 2) << c.lines;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_FALSE(std::ifstream(dir + "/dump.json").good()) << "a stopped script writes no dump";
  }
}

}  // namespace
}  // namespace qt::test
