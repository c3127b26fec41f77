#include "app/NumberRange.h"

#include <cmath>
#include <cstdio>

namespace qt {

namespace {

std::string Shown(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

}  // namespace

bool InRange(const NumberRange& r, double v) {
  if (!std::isfinite(v) || v > r.max) return false;
  return r.aboveMin ? v > r.min : v >= r.min;
}

std::string NumberRange::Text() const {
  const double lowest = whole ? double{INT32_MIN} : double{-FLT_MAX};
  const double highest = whole ? double{INT32_MAX} : double{FLT_MAX};
  // A float's own limit is named too: 1e300 is "0 or more" but no float holds it.
  const std::string limit = whole ? "" : ", within what a float holds";
  if (min <= lowest && max >= highest) return limit;
  if (max >= highest) return (aboveMin ? " above " : " of ") + Shown(min) + (aboveMin ? "" : " or more") + limit;
  if (min <= lowest) return " of at most " + Shown(max);
  return (aboveMin ? " above " + Shown(min) + " and at most " : " from " + Shown(min) + " to ") + Shown(max);
}

}  // namespace qt
