#pragma once
#include "platform/scene/Math.h"

namespace qt {

struct Camera;

// How the reference layout of the UI and the camera's view map onto a drawing surface: the layout is scaled to fit the
// surface and centred on it; the camera's height fills the layout's height.
struct Viewport {
  Vec2 surface;  // pixels
  float scale = 1;
  Vec2 origin;  // pixel of the layout's top-left corner

  // The mapping for a surface of this pixel size.
  static Viewport Fit(Vec2 surface);
  // Pixel to reference coordinates and back.
  Vec2 ToReference(Vec2 pixel) const { return {(pixel.x - origin.x) / scale, (pixel.y - origin.y) / scale}; }
  Vec2 FromReference(Vec2 ref) const { return {origin.x + ref.x * scale, origin.y + ref.y * scale}; }
  // Pixel to world coordinates through the camera, and back.
  Vec2 ToWorld(Vec2 pixel, const Camera& cam) const;
  Vec2 ToPixel(Vec2 world, const Camera& cam) const;
  // Pixels a world unit takes on the surface.
  float PixelsPerUnit(const Camera& cam) const;
  // Whether a pixel lies on the surface.
  bool OnSurface(Vec2 pixel) const {
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x < surface.x && pixel.y < surface.y;
  }
};

}  // namespace qt
