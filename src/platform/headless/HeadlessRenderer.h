#pragma once
#include "platform/render/Renderer.h"

namespace qt {

// Drawing for headless runs: a portrait surface of fixed size on which nothing is drawn. The pointer maps onto
// its pixels as it would onto a window of that size.
class HeadlessRenderer : public Renderer {
 public:
  Vec2 Size() const override { return {540, 960}; }
  bool BeginFrame(Color) override { return false; }
  void DrawSprite(const SpriteDraw&) override {}
  void DrawRect(Rect, Color, float, float) override {}
  void DrawText(const std::string&, Rect, float, Color, Align, bool, float) override {}
  void EndFrame() override {}
  Vec2 SpriteSize(const std::string&) const override { return {0, 0}; }
  Vec2 TextSize(const std::string&, float, bool) override { return {0, 0}; }
};

}  // namespace qt
