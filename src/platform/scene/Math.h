#pragma once
#include <cmath>

namespace qt {

struct Vec2 {
  float x = 0, y = 0;
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // x, y: lower-left corner
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 Center() const { return {x + w / 2, y + h / 2}; }
};

inline float MoveTowards(float a, float b, float step) {
  return std::fabs(b - a) <= step ? b : a + (b > a ? step : -step);
}

// Straight from `from` towards `to` by at most `step`, landing on `to` exactly when closer.
inline Vec2 MoveTowards(Vec2 from, Vec2 to, float step) {
  const Vec2 d = to - from;
  const float len = d.Length();
  if (len <= step || len == 0) return to;
  return from + d * (step / len);
}

}  // namespace qt
