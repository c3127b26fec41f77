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
  const double lowest = whole ? INT32_MIN : -FLT_MAX;
  const double highest = whole ? INT32_MAX : FLT_MAX;
  if (min <= lowest && max >= highest) return "";
  if (max >= highest) return (aboveMin ? " above " : " of ") + Shown(min) + (aboveMin ? "" : " or more");
  if (min <= lowest) return " of at most " + Shown(max);
  return (aboveMin ? " above " + Shown(min) + " and at most " : " from " + Shown(min) + " to ") + Shown(max);
}

}  // namespace qt
