/*
 * Turns numbers into label text with the locale's separators: digits are produced with a plain '.'
 * and localised afterwards. Fixed and Grouped round with std::round before printing, so snprintf
 * has no tie left to settle its own way. NaN and infinities are answered first, in words, and
 * never reach the formatting.
 */
#include "platform/text/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace qt::numtext {

namespace {

std::string Localised(std::string s, const Locale& l) {
  for (char& c : s)
    if (c == '.') c = l.decimalSeparator;
  return s;
}

}  // namespace

std::string General(float x, const Locale& l) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  const float a = std::fabs(x);
  // Plain digits up to the float's range that a label can show; scientific beyond.
  const auto fmt = (a != 0 && (a < 1e-5f || a >= 1e15f)) ? std::chars_format::scientific : std::chars_format::fixed;
  auto r = std::to_chars(buf, buf + sizeof buf, x, fmt);
  std::string s(buf, r.ptr);
  if (s == "-0") s = "0";
  return Localised(s, l);
}

std::string Fixed(double x, int decimals, const Locale& l) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
  const double scale = std::pow(10.0, decimals);
  // Round from the float's own decimal value so 0.25f reads as 0.3 rather than drifting.
  double r = std::round(x * scale) / scale;
  // Negative zero equals 0, so this drops its sign: -0.04 with one decimal rounds to -0 and would
  // print as "-0.0".
  if (r == 0) r = 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
  return Localised(buf, l);
}

std::string Grouped(double x, const Locale& l) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
  double r = std::round(x);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", std::fabs(r));
  std::string digits(buf), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in when the digits left are a multiple of three: in 1234567, before the 2
    // and the 5.
    if (i && (digits.size() - i) % 3 == 0) out += l.groupSeparator;
    out += digits[i];
  }
  return (r < 0 ? "-" : "") + out;
}

}  // namespace qt::numtext
