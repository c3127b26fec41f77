#pragma once
#include <string>
#include <vector>

#include "platform/random/Random.h"
#include "platform/render/Pose.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/ui/Ui.h"

namespace qt {

// A sprite drawn in the world, sorted by layer name and order.
class SpriteRenderer final : public Component {
 public:
  const char* ClassName() const override { return "SpriteRenderer"; }
  std::string sprite;
  bool flipX = false;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  Color color{1, 1, 1, 1};
  bool visible = true;
  // Height in world units; width follows the sprite's aspect.
  float size = 1;
  // Drawn number label for placeholder art and debugging (empty: none).
  std::string label;
  // The animated pose, about the pivot at the bottom centre.
  Pose pose;
};

// The orthographic camera: `halfHeight` world units from the centre to the top of the view.
struct Camera {
  Vec2 center{0, 0};
  float halfHeight = 5;
  // A world point in the reference resolution of the UI (y down), the view filling its height.
  Vec2 WorldToReference(Vec2 world) const {
    const float perUnit = kReferenceSize.y / (halfHeight * 2);
    return {kReferenceSize.x / 2 + (world.x - center.x) * perUnit,
            kReferenceSize.y / 2 - (world.y - center.y) * perUnit};
  }
};

struct SpriteDraw {
  std::string sprite;
  Rect dst;  // pixels, y down
  bool flipX = false;
  Color tint{1, 1, 1, 1};
  float fill = 1;
  FillMethod fillMethod = FillMethod::None;
  bool silhouette = false;
  bool sliced = false;
  Vec2 uvOffset;
  float angle = 0;         // degrees, clockwise on screen
  Vec2 pivot{0.5f, 0.5f};  // what it turns about, as a fraction of `dst`
};

// Draws sprites and text into a frame; the window backend draws for real, the headless one draws nothing.
class Renderer {
 public:
  virtual ~Renderer() = default;
  // Size of the drawing surface in pixels.
  virtual Vec2 Size() const = 0;
  // Starts a frame cleared to `clear`; false when this backend draws nothing (the frame's drawing is skipped).
  virtual bool BeginFrame(Color clear) = 0;
  virtual void DrawSprite(const SpriteDraw& d) = 0;
  // A flat rectangle turned `angle` degrees clockwise about its centre.
  virtual void DrawRect(Rect dst, Color c, float radius, float angle) = 0;
  // Text laid out in `dst` as if upright, then turned `angle` degrees clockwise about the centre of `dst`.
  virtual void DrawText(const std::string& text, Rect dst, float pixelSize, Color c, Align align, bool outline,
                        float angle) = 0;
  // `image` with the shapes of `masks` cut out of it: where a mask is opaque, nothing of the image is drawn. An image
  // without a sprite is a flat rectangle of its tint, and so is a mask without one. A backend that cannot cut holes
  // draws the image whole.
  virtual void DrawCutOut(const SpriteDraw& image, const std::vector<SpriteDraw>& masks) {
    (void)masks;
    if (image.sprite.empty())
      DrawRect(image.dst, image.tint, 0, image.angle);
    else
      DrawSprite(image);
  }
  virtual void EndFrame() = 0;
  // Pixel size of a sprite, {0, 0} when unknown.
  virtual Vec2 SpriteSize(const std::string& sprite) const = 0;
  // Whether every pixel of the sprite is fully opaque (what it covers need not be drawn); false when unknown.
  virtual bool SpriteOpaque(const std::string& sprite) const {
    (void)sprite;
    return false;
  }
  // Pixel size of `text` on one line at `pixelSize`, outline included; {0, 0} when this backend has no font.
  virtual Vec2 TextSize(const std::string& text, float pixelSize, bool outline) = 0;
};

}  // namespace qt
