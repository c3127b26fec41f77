/*
 * Chooses where the window opens and keeps a placement as one line of text. Read turns away
 * unusable values, while Opening fits a saved placement to the display areas it is given.
 * Rectangles are a top-left corner plus a size throughout.
 */
#include "platform/app/WindowPlacement.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace qt {

namespace {

// The smallest drawing area a placement may ask for: smaller, no label can be read.
constexpr float kMinWidth = 180, kMinHeight = 320;

float Overlap(Rect a, Rect b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  // Both extents must be positive: for rectangles apart on both axes, two negatives would multiply
  // into a false overlap.
  return w > 0 && h > 0 ? w * h : 0;
}

bool Inside(Rect r, Rect area) {
  return r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w && r.y + r.h <= area.y + area.h;
}

// `r` shrunk to fit `area` and moved onto it.
Rect Within(Rect r, Rect area) {
  // Shrinking comes before moving, since std::clamp needs a lower bound no greater than its upper
  // one.
  r.w = std::min(r.w, area.w);
  r.h = std::min(r.h, area.h);
  r.x = std::clamp(r.x, area.x, area.x + area.w - r.w);
  r.y = std::clamp(r.y, area.y, area.y + area.h - r.h);
  return r;
}

}  // namespace

Rect WindowPlacement::LargestPortrait(Rect area) {
  // For a 1920x1080 area the height stays 1080, the width is 607.5 rounded to 608, and x is offset
  // by 656.
  const float h = std::floor(std::min(area.h, area.w * 16 / 9));
  const float w = std::min(area.w, std::round(h * 9 / 16));
  return {area.x + std::floor((area.w - w) / 2), area.y + std::floor((area.h - h) / 2), w, h};
}

WindowPlacement WindowPlacement::Opening(const std::vector<Rect>& usable, const std::optional<WindowPlacement>& saved) {
  if (usable.empty()) return {saved ? saved->rect : Rect{0, 0, 540, 960}, saved && saved->fullscreen};
  if (!saved) return {LargestPortrait(usable.front()), false};
  for (const Rect& area : usable)
    if (Inside(saved->rect, area)) return *saved;
  // A display that went away or shrank: the window comes back onto the one it overlapped most.
  const auto most = std::max_element(usable.begin(), usable.end(),
                                     [&](Rect a, Rect b) { return Overlap(saved->rect, a) < Overlap(saved->rect, b); });
  // With no overlap anywhere all areas tie at 0, and max_element returns the first.
  return {Within(saved->rect, *most), saved->fullscreen};
}

std::optional<WindowPlacement> WindowPlacement::Read(const std::string& path) {
  std::ifstream in(path);
  WindowPlacement p;
  int fullscreen = 0;
  if (!(in >> p.rect.x >> p.rect.y >> p.rect.w >> p.rect.h >> fullscreen)) return std::nullopt;
  // The negated comparisons also reject NaN, which would pass a plain `<` test.
  if (!std::isfinite(p.rect.x) || !std::isfinite(p.rect.y) || !(p.rect.w >= kMinWidth) || !(p.rect.h >= kMinHeight) ||
      p.rect.w > 1e5f || p.rect.h > 1e5f)
    return std::nullopt;
  p.fullscreen = fullscreen == 1;
  return p;
}

bool WindowPlacement::Write(const std::string& path) const {
  std::ofstream out(path, std::ios::trunc);
  out << rect.x << ' ' << rect.y << ' ' << rect.w << ' ' << rect.h << ' ' << (fullscreen ? 1 : 0) << '\n';
  // Flushing here lets a failed write show in the result instead of being lost in the destructor.
  return static_cast<bool>(out.flush());
}

}  // namespace qt
