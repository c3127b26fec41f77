// What an animation changes on screen: the sprite frames it swaps, and the pose the drawer honours for world
// sprites and UI elements (with what they hold).
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "AnimWorld.h"
#include "platform/render/SceneDrawer.h"

namespace qt::test {
namespace {

// Draws nothing; keeps every call. Its font is half as wide as it is high, outline or not.
class RecordingRenderer : public Renderer {
 public:
  struct TextDraw {
    std::string text;
    Rect dst;
    float pixelSize, angle;
    Color color;
  };
  Vec2 Size() const override { return {540, 960}; }
  bool BeginFrame(Color) override {
    sprites.clear(), rects.clear(), texts.clear();
    return true;
  }
  void DrawSprite(const SpriteDraw& d) override { sprites.push_back(d); }
  void DrawRect(Rect dst, Color c, float, float angle) override { rects.push_back({"", dst, 0, angle, c}); }
  void DrawText(const std::string& t, Rect dst, float px, Color c, Align, bool, float angle) override {
    texts.push_back({t, dst, px, angle, c});
  }
  void EndFrame() override {}
  Vec2 SpriteSize(const std::string& s) const override { return s.empty() ? Vec2{} : Vec2{100, 200}; }
  bool SpriteOpaque(const std::string& s) const override { return opaque.count(s) > 0; }
  std::set<std::string> opaque;
  Vec2 TextSize(const std::string& t, float px, bool) override {
    return {0.5f * px * static_cast<float>(t.size()), px};
  }
  std::vector<SpriteDraw> sprites;
  std::vector<TextDraw> rects, texts;
};

void ExpectRect(Rect got, Rect want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
  EXPECT_NEAR(got.w, want.w, 1e-3);
  EXPECT_NEAR(got.h, want.h, 1e-3);
}

const char* kLibrary = R"({
  "clips": {
    "walk": {"length": 0.4, "loop": true,
             "keys": [{"time": 0, "sprite": "{sprite}_walk_0"}, {"time": 0.2, "sprite": "{sprite}_walk_1"}]},
    "pop": {"length": 1, "loop": false, "keys": [{"time": 0, "sprite": "fx_0"}, {"time": 0.5, "sprite": "fx_1"}]}
  },
  "controllers": {
    "Walker": {"triggers": ["STOP", "POP"], "entry": "Walk",
               "states": {"Walk": {"clip": "walk"}, "Stand": {}, "Pop": {"clip": "pop"}},
               "transitions": [{"from": "Walk", "to": "Stand", "trigger": "STOP"},
                               {"from": "any", "to": "Pop", "trigger": "POP"}]}
  }
})";

TEST(AnimSprite, FramesSwapOnTheObjectsOwnSpriteAndItComesBackWhenTheClipLetsGo) {
  AnimWorld world(kLibrary);
  Animator& walker = world.Sprite("Walker", "Walker", "dino_4");
  SpriteRenderer& sprite = *walker.gameObject->GetComponent<SpriteRenderer>();
  world.Load();
  world.Frames(1);
  EXPECT_EQ(sprite.sprite, "dino_4_walk_0");
  world.Frames(12);
  EXPECT_EQ(sprite.sprite, "dino_4_walk_1");
  // A recolour while walking: the walk follows the new sprite.
  sprite.sprite = "dino_4_color_2";
  world.Frames(12);
  EXPECT_EQ(sprite.sprite, "dino_4_color_2_walk_0");
  walker.SetTrigger("STOP");
  world.Frames(1);
  EXPECT_EQ(sprite.sprite, "dino_4_color_2");
  walker.SetTrigger("POP");
  world.Frames(31);
  EXPECT_EQ(sprite.sprite, "fx_1");
}

// One sprite turned a quarter, twice as large, half faded, lifted by one unit.
TEST(AnimPose, TheDrawerHonoursASpritesPoseAboutItsFeet) {
  Engine engine;
  Scene& scene = engine.NewScene();
  engine.camera.halfHeight = 9.6f;  // 50 pixels a unit on a 540 x 960 surface
  GameObject* o = scene.Create("Tree");
  o->position = {1, 0};
  auto* s = o->AddComponent<SpriteRenderer>();
  s->sprite = "tree";
  s->size = 2;
  s->color = {1, 1, 1, 0.8f};
  scene.Load();
  RecordingRenderer r;
  SceneDrawer drawer(engine.sortingLayers);
  drawer.Draw(scene, r, engine.camera, {});
  ASSERT_EQ(r.sprites.size(), 1u);
  ExpectRect(r.sprites[0].dst, {320 - 25, 480 - 100, 50, 100});
  EXPECT_EQ(r.sprites[0].angle, 0);

  s->pose = {{0, 1}, {2, 2}, 90, 0.5f};
  drawer.Draw(scene, r, engine.camera, {});
  const SpriteDraw& d = r.sprites[0];
  ExpectRect(d.dst, {320 - 50, 480 - 50 - 200, 100, 200});
  EXPECT_EQ(d.angle, -90) << "counter-clockwise on screen";
  EXPECT_EQ(d.pivot, (Vec2{0.5f, 1})) << "it turns about its feet";
  EXPECT_FLOAT_EQ(d.tint.a, 0.4f);

  s->pose.scale = {-1, 1};
  drawer.Draw(scene, r, engine.camera, {});
  EXPECT_TRUE(r.sprites[0].flipX) << "a negative width mirrors";
  EXPECT_GT(r.sprites[0].dst.w, 0);
}

// Under an opaque picture covering the whole screen nothing is drawn (another environment's backdrop under the
// current one's); a faded, turned or see-through cover, or one short of an edge, hides nothing.
TEST(AnimPose, NothingIsDrawnUnderAnOpaquePictureCoveringTheScreen) {
  Engine engine;
  Scene& scene = engine.NewScene();
  engine.camera.halfHeight = 9.6f;  // 50 pixels a unit on a 540 x 960 surface
  SpriteRenderer* layers[3] = {};
  const char* names[3] = {"bg_old", "bg_now", "dino_3"};
  for (int i = 0; i < 3; ++i) {
    GameObject* o = scene.Create(names[i]);
    o->position = {0, i < 2 ? -20.f : 0.f};
    layers[i] = o->AddComponent<SpriteRenderer>();
    layers[i]->sprite = names[i];
    layers[i]->sortingOrder = i;
    layers[i]->size = i < 2 ? 40 : 2;  // 1,000 x 2,000 pixels: past every edge
  }
  scene.Load();
  RecordingRenderer r;
  r.opaque = {"bg_old", "bg_now"};
  SceneDrawer drawer(engine.sortingLayers);
  auto drawn = [&] {
    drawer.Draw(scene, r, engine.camera, {});
    std::string seen;
    for (const SpriteDraw& d : r.sprites) seen += d.sprite + " ";
    return seen;
  };
  EXPECT_EQ(drawn(), "bg_now dino_3 ");
  layers[1]->color.a = 0.5f;
  EXPECT_EQ(drawn(), "bg_old bg_now dino_3 ") << "faded";
  layers[1]->color.a = 1;
  layers[1]->pose.rotation = 5;
  EXPECT_EQ(drawn(), "bg_old bg_now dino_3 ") << "turned";
  layers[1]->pose.rotation = 0;
  layers[1]->gameObject->position.x = 6;
  EXPECT_EQ(drawn(), "bg_old bg_now dino_3 ") << "its left edge inside the screen";
  layers[1]->gameObject->position.x = 0;
  r.opaque = {"bg_old"};
  EXPECT_EQ(drawn(), "bg_old bg_now dino_3 ") << "see-through";
}

// A panel turned a quarter about its centre carries its image, its label and a child with it.
TEST(AnimPose, AUiElementsPoseCarriesEverythingInIt) {
  Engine engine;
  Scene& scene = engine.NewScene();
  GameObject* canvas = scene.Create("Canvas");
  canvas->AddComponent<UIRect>(0, 0, 1080, 1920);
  GameObject* card = scene.Create("Card", canvas);
  auto* rect = card->AddComponent<UIRect>(340, 760, 400, 400);
  card->AddComponent<Image>()->color = {1, 0, 0, 1};
  card->AddComponent<Text>()->text = "Hi";
  GameObject* badge = scene.Create("Badge", card);
  badge->AddComponent<UIRect>(300, 0, 100, 100);  // the card's top-right corner
  badge->AddComponent<Image>()->sprite = "egg";
  scene.Load();
  RecordingRenderer r;
  SceneDrawer drawer(engine.sortingLayers);  // 540 x 960: half the reference size
  drawer.Draw(scene, r, engine.camera, {});
  ASSERT_EQ(r.rects.size(), 1u);
  ExpectRect(r.rects[0].dst, {170, 380, 200, 200});
  ExpectRect(r.sprites[0].dst, {332.5f, 380, 25, 50});  // the egg keeps its 1:2 aspect in its square

  rect->pose = {{0, 0}, {0.5f, 0.5f}, 90, 0.5f};
  drawer.Draw(scene, r, engine.camera, {});
  ExpectRect(r.rects[0].dst, {220, 430, 100, 100});
  EXPECT_EQ(r.rects[0].angle, -90);
  EXPECT_FLOAT_EQ(r.rects[0].color.a, 0.5f);
  ASSERT_EQ(r.texts.size(), 1u);
  EXPECT_EQ(r.texts[0].angle, -90);
  EXPECT_FLOAT_EQ(r.texts[0].pixelSize, 40 * 0.5f * 0.5f);
  // The badge's centre, 150 px right and 150 px up of the card's centre, turns to 150 px left and up, halved.
  const SpriteDraw& badgeDraw = r.sprites[0];
  EXPECT_NEAR(badgeDraw.dst.x + badgeDraw.dst.w / 2, (540 - 75) / 2.f, 1e-3);
  EXPECT_NEAR(badgeDraw.dst.y + badgeDraw.dst.h / 2, (960 - 75) / 2.f, 1e-3);
  EXPECT_EQ(badgeDraw.angle, -90);
  EXPECT_FLOAT_EQ(badgeDraw.tint.a, 0.5f);
}

// A label too long for its box shrinks until one line fits, never below the readable size (or wraps its words); one
// that would need to go smaller is drawn at the readable size and listed once, with its width and its box in reference
// pixels.
TEST(TextFit, ALongLabelShrinksToItsBoxDownToAReadableSizeAndOneStillTooLongIsListed) {
  const struct {
    size_t letters;
    bool words;
    float boxHeight, drawnAt;  // reference pixels; pixels on a half-size surface
    bool listed;
  } cases[] = {
      {5, false, 60, 20, false},   // fits: its own size, 40 reference pixels
      {20, false, 60, 20, false},  // exactly the box's width
      {25, false, 60, 16, false},  // shrunk to fit
      {40, false, 60, 14, true},   // would need 12.5: the readable 28 reference pixels, and listed
      {40, true, 120, 20, false},  // a box two lines high wraps words instead
      {40, false, 120, 14, true},  // but never breaks one word
  };
  for (const auto& c : cases) {
    Engine engine;
    Scene& scene = engine.NewScene();
    GameObject* canvas = scene.Create("Canvas");
    canvas->AddComponent<UIRect>(0, 0, 1080, 1920);
    GameObject* label = scene.Create("Label", canvas);
    label->AddComponent<UIRect>(100, 100, 400, c.boxHeight);
    std::string text(c.letters, 'm');
    for (size_t i = 5; c.words && i < text.size(); i += 6) text[i] = ' ';
    label->AddComponent<Text>()->text = text;
    scene.Load();
    RecordingRenderer r;
    SceneDrawer drawer(engine.sortingLayers);  // 540 x 960: a reference pixel is half a pixel
    drawer.Draw(scene, r, engine.camera, {});
    drawer.Draw(scene, r, engine.camera, {});
    ASSERT_EQ(r.texts.size(), 1u);
    EXPECT_FLOAT_EQ(r.texts[0].pixelSize, c.drawnAt) << c.letters << " letters";
    ASSERT_EQ(drawer.Unfit().size(), c.listed ? 1u : 0u) << c.letters << " letters";
    if (!c.listed) continue;
    EXPECT_EQ(drawer.Unfit()[0].path, "Canvas/Label");
    EXPECT_FLOAT_EQ(drawer.Unfit()[0].width, 560);
    EXPECT_FLOAT_EQ(drawer.Unfit()[0].box, 400);
  }
}

}  // namespace
}  // namespace qt::test
