// The cut-out overlay the tutorial darkens the screen with: what the drawer hands the renderer, and a press inside a
// hole reaching what is under it while the rest stays covered.
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/SceneDrawer.h"
#include "platform/ui/CutOutMaskUI.h"
#include "platform/ui/Ui.h"

namespace qt::test {
namespace {

// Draws nothing; keeps the cut-outs and every sprite and rectangle drawn outside them.
class CutOutRecorder : public Renderer {
 public:
  Vec2 Size() const override { return {540, 960}; }
  bool BeginFrame(Color) override { return true; }
  void DrawSprite(const SpriteDraw& d) override { sprites.push_back(d.sprite); }
  void DrawRect(Rect, Color, float, float) override { sprites.push_back("rect"); }
  void DrawText(const std::string&, Rect, float, Color, Align, bool, float) override {}
  void DrawCutOut(const SpriteDraw& image, const std::vector<SpriteDraw>& masks) override {
    cutImage = image;
    cutMasks = masks;
    ++cutOuts;
  }
  void EndFrame() override {}
  Vec2 SpriteSize(const std::string& s) const override { return s.empty() ? Vec2{} : Vec2{100, 100}; }
  Vec2 TextSize(const std::string&, float, bool) override { return {0, 0}; }
  std::vector<std::string> sprites;
  SpriteDraw cutImage;
  std::vector<SpriteDraw> cutMasks;
  int cutOuts = 0;
};

GameObject* Element(Scene& s, const char* name, GameObject* parent, Rect r) {
  GameObject* o = s.Create(name, parent);
  o->AddComponent<UIRect>(r.x, r.y, r.w, r.h);
  return o;
}

// A screen with two buttons under a darkening overlay whose one hole is over the first button.
struct Overlay {
  Overlay() {
    engine.MakeCurrent();
    engine.renderer = &renderer;
    Scene& s = engine.NewScene();
    GameObject* canvas = Element(s, "Canvas", nullptr, {0, 0, 1080, 1920});
    lit = Element(s, "Lit", canvas, {40, 1700, 200, 200})->AddComponent<Button>();
    lit->gameObject->AddComponent<Image>()->sprite = "ui_button";
    dark = Element(s, "Dark", canvas, {600, 1700, 200, 200})->AddComponent<Button>();
    shade = Element(s, "Shade", canvas, {0, 0, 1080, 1920});
    shade->AddComponent<Panel>();
    shade->AddComponent<Image>()->color = {0, 0, 0, 0.7f};
    cut = shade->AddComponent<CutOutMaskUI>();
    GameObject* hole = Element(s, "Hole", shade, {20, 1680, 240, 240});
    hole->AddComponent<Image>()->sprite = "tut_hole";
    s.Load();
  }
  void Draw() { SceneDrawer(engine.sortingLayers).Draw(*engine.scene, renderer, engine.camera, {}); }
  Vec2 Pixel(Vec2 ref) { return engine.pointer->View().FromReference(ref); }

  CutOutRecorder renderer;
  Engine engine;
  Button* lit = nullptr;
  Button* dark = nullptr;
  GameObject* shade = nullptr;
  CutOutMaskUI* cut = nullptr;
};

TEST(TutorialCutOut, TheOverlayIsDrawnWithItsMaskCutOutAndTheMaskIsNotDrawnItself) {
  Overlay o;
  o.Draw();
  ASSERT_EQ(o.renderer.cutOuts, 1);
  EXPECT_EQ(o.renderer.cutImage.sprite, "");
  EXPECT_EQ(o.renderer.cutImage.tint.a, 0.7f);
  // The surface is half the reference size.
  EXPECT_NEAR(o.renderer.cutImage.dst.w, 540, 1e-3);
  ASSERT_EQ(o.renderer.cutMasks.size(), 1u);
  EXPECT_EQ(o.renderer.cutMasks[0].sprite, "tut_hole");
  const Rect hole = o.renderer.cutMasks[0].dst;
  EXPECT_NEAR(hole.x, 10, 1e-3);
  EXPECT_NEAR(hole.y, 840, 1e-3);
  EXPECT_NEAR(hole.w, 120, 1e-3);
  // The lit button under the overlay is drawn as usual; the hole only as a mask.
  EXPECT_EQ(o.renderer.sprites, std::vector<std::string>{"ui_button"});
  EXPECT_EQ(o.cut->Holes().size(), 1u);
  // A hidden mask cuts nothing.
  o.shade->Child(0)->SetActive(false);
  o.Draw();
  EXPECT_TRUE(o.renderer.cutMasks.empty());
  EXPECT_TRUE(o.cut->Holes().empty());
}

TEST(TutorialCutOut, APressInTheHoleReachesWhatIsUnderItAndTheRestIsCovered) {
  Overlay o;
  EXPECT_TRUE(IsReachable(*o.lit));
  EXPECT_FALSE(IsReachable(*o.dark));
  PointerRouter& p = *o.engine.pointer;
  EXPECT_EQ(p.TargetAt(o.Pixel({140, 1800})).button, o.lit);
  const PointerTarget covered = p.TargetAt(o.Pixel({700, 1800}));
  EXPECT_EQ(covered.ui, o.shade);
  EXPECT_EQ(covered.button, nullptr);
  // In the hole but off the button: nothing under it takes the press, and the overlay does not either.
  EXPECT_EQ(p.TargetAt(o.Pixel({250, 1690})).ui, nullptr);
  // A hidden hole lets nothing through.
  o.shade->Child(0)->SetActive(false);
  EXPECT_FALSE(IsReachable(*o.lit));
  EXPECT_EQ(p.TargetAt(o.Pixel({140, 1800})).ui, o.shade);
}

}  // namespace
}  // namespace qt::test
