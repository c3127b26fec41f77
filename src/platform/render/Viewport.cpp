/*
 * Converts between surface pixels, whose y grows downward, and world units, whose y grows upward,
 * with the single scale that Fit derives.
 */
#include "platform/render/Viewport.h"

#include <algorithm>

#include "platform/render/Renderer.h"
#include "platform/ui/Ui.h"

namespace qt {

Viewport Viewport::Fit(Vec2 surface) {
  Viewport v;
  v.surface = surface;
  // The smaller ratio keeps the whole layout visible; the other axis gets equal margins.
  v.scale = std::min(surface.x / kReferenceSize.x, surface.y / kReferenceSize.y);
  v.origin = {(surface.x - kReferenceSize.x * v.scale) / 2, (surface.y - kReferenceSize.y * v.scale) / 2};
  return v;
}

// With a halfHeight of 5, 10 units span the scaled layout height; it must not be zero.
float Viewport::PixelsPerUnit(const Camera& cam) const { return kReferenceSize.y * scale / (cam.halfHeight * 2); }

Vec2 Viewport::ToWorld(Vec2 pixel, const Camera& cam) const {
  const float unitsPerPixel = 1 / PixelsPerUnit(cam);
  return {cam.center.x + (pixel.x - surface.x / 2) * unitsPerPixel,
          cam.center.y - (pixel.y - surface.y / 2) * unitsPerPixel};
}

Vec2 Viewport::ToPixel(Vec2 world, const Camera& cam) const {
  const float pixelsPerUnit = PixelsPerUnit(cam);
  return {surface.x / 2 + (world.x - cam.center.x) * pixelsPerUnit,
          surface.y / 2 - (world.y - cam.center.y) * pixelsPerUnit};
}

}  // namespace qt
