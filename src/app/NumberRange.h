#pragma once
#include <cfloat>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace qt {

// The values a number of authored content may take. A value is checked against it before it becomes a float or
// an int, so no authored number can overflow what holds it.
struct NumberRange {
  double min = -FLT_MAX;
  double max = FLT_MAX;
  bool aboveMin = false;  // the minimum itself is refused
  bool whole = false;     // integers only

  // Whether the JSON value is a number of this range (finite; whole when `whole`).
  template <class Json>
  bool Holds(const Json& v) const;
  // The range in words for messages, after a noun: "", " of 0 or more", " above 0", " from 0 to 1".
  std::string Text() const;
};

// Common ranges.
constexpr NumberRange kAnyNumber{};
constexpr NumberRange kNonNegative{0};
constexpr NumberRange kPositive{0, FLT_MAX, true};
constexpr NumberRange kFraction{0, 1};
constexpr NumberRange kAnyInt{INT32_MIN, INT32_MAX, false, true};
constexpr NumberRange kNonNegativeInt{0, INT32_MAX, false, true};
// A whole number from `min` to `max`.
constexpr NumberRange WholeRange(double min, double max = INT32_MAX) { return {min, max, false, true}; }

// How far from the origin authored world positions and sizes may reach, in world units (the view is 19.2 tall).
constexpr double kWorldReach = 10000;
// The same for rectangles of the UI, in reference pixels (the layout is 1080 x 1920).
constexpr double kReferenceReach = 100000;
// A world size, and a place in the world.
constexpr NumberRange kWorldSize{0, kWorldReach, true};
constexpr NumberRange kWorldPlace{-kWorldReach, kWorldReach};

// Whether a finite number lies in the range.
bool InRange(const NumberRange& r, double v);

template <class Json>
bool NumberRange::Holds(const Json& v) const {
  if (whole) {
    // Unsigned values above INT64_MAX would wrap when read as signed.
    if (v.is_number_unsigned())
      return v.template get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX) &&
             InRange(*this, static_cast<double>(v.template get<int64_t>()));
    return v.is_number_integer() && InRange(*this, static_cast<double>(v.template get<int64_t>()));
  }
  return v.is_number() && InRange(*this, v.template get<double>());
}

}  // namespace qt
