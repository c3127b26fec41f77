#pragma once
#include <cstdint>

// SplitMix64: tiny, fast and identical on every platform, so generated assets never drift.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

  // Uniform integer in [lo, hi).
  int Below(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo)); }

 private:
  uint64_t state_;
};

// Stable seed from a name, so each asset's randomness depends only on what it is.
inline uint64_t SeedFrom(const char* text) {
  uint64_t h = 1469598103934665603ull;
  for (; *text; ++text) h = (h ^ static_cast<unsigned char>(*text)) * 1099511628211ull;
  return h;
}
