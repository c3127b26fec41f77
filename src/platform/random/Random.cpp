/*
 * Draws integers, floats and colours from one shared generator, so the order of calls decides what
 * each gets.
 */
#include "platform/random/Random.h"

#include <cmath>

namespace qt {

// `max` is exclusive: (0, 3) gives 0, 1 or 2. An empty or reversed range returns `min` without
// advancing the generator.
int Random::Range(int min, int max) {
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(gen_);
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // Draw on a closed grid so both ends can come up.
  const uint64_t steps = 1u << 24;
  const uint64_t k = std::uniform_int_distribution<uint64_t>(0, steps)(gen_);
  return min + (max - min) * static_cast<float>(static_cast<double>(k) / steps);
}

Color Random::ColorHSV(float hMin, float hMax, float sMin, float sMax, float vMin, float vMax) {
  const float h = Range(hMin, hMax), s = Range(sMin, sMax), v = Range(vMin, vMax);
  // Hue 1 wraps to sector 0; hue 0.5 gives sector 3 with f = 0, so q equals v.
  const float hh = std::fmod(h * 6.0f, 6.0f);
  const int i = static_cast<int>(hh);
  const float f = hh - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

}  // namespace qt
