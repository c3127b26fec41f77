#pragma once
#include <cstdint>
#include <random>

namespace qt {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

// The game's one random source; seeded by --seed so headless runs repeat.
class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  void Seed(uint64_t seed) { gen_.seed(seed); }
  // An integer in [min, max); min when the range is empty.
  int Range(int min, int max);
  // A float in [min, max], both ends included.
  float Range(float min, float max);
  // A colour with hue, saturation and value drawn from the given ranges (each in 0..1).
  Color ColorHSV(float hMin, float hMax, float sMin, float sMax, float vMin, float vMax);

 private:
  std::mt19937_64 gen_;
};

}  // namespace qt
