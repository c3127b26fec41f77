/*
 * Shortens a number to a K, M or B form, written by the engine's locale. The value's size picks
 * the divisor and the ShortFormat picks how the digits are written.
 */
#include "core/ShortNumber.h"

#include <cmath>

#include "platform/app/Engine.h"
#include "platform/text/NumberText.h"

namespace qt {

namespace {

std::string Quotient(float q, ShortFormat::Quotient form) {
  const Locale& l = engine().locale;
  switch (form) {
    case ShortFormat::Quotient::General: return numtext::General(q, l);
    case ShortFormat::Quotient::F3: return numtext::Fixed(q, 3, l);
    default: return numtext::Fixed(q, 1, l);
  }
}

}  // namespace

std::optional<std::string> FormatShort(float x, const ShortFormat& f) {
  // NaN fails every comparison below and would otherwise come out as billions.
  if (std::isnan(x)) return std::nullopt;
  const Locale& l = engine().locale;
  // Negative values of any size also end here, so -5000 gets no K.
  if (x < 1000.f) {
    std::string small;
    switch (f.small) {
      case ShortFormat::Small::General: small = numtext::General(x, l); break;
      case ShortFormat::Small::FloorGeneral: small = numtext::General(std::floor(x), l); break;
      default: small = numtext::Fixed(x, 1, l);
    }
    return f.prefix + small + f.unitTail;
  }
  if (x < 1e6f) return f.prefix + Quotient(x / 1000.f, f.thousands) + "K" + f.unitTail;
  // Millions share the thousands setting: with one fixed decimal, 2500000 gives 2.5 and an M.
  if (x < 1e9f) return f.prefix + Quotient(x / 1e6f, f.thousands) + "M" + f.unitTail;
  return f.prefix + Quotient(x / 1e9f, f.billions) + "B" + f.unitTail;
}

std::string ShortPrice(float price) {
  ShortFormat f;
  f.small = ShortFormat::Small::General;
  // A NaN price becomes an empty string.
  return FormatShort(price, f).value_or("");
}

}  // namespace qt
