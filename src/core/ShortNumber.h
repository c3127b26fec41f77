#pragma once
#include <optional>
#include <string>

namespace qt {

// The short number format shared by every amount label: below 1000 a variant's small form, then
// thousands, millions and billions with one decimal and "K", "M", "B" (no larger unit).
struct ShortFormat {
  enum class Small { General, F1, FloorGeneral };
  enum class Quotient { F1, General, F3 };
  Small small = Small::F1;
  std::string prefix;                 // "+ " for rewards
  std::string unitTail;               // "/" for rates: "12/", "1.5K/"
  Quotient thousands = Quotient::F1;  // quotient form for K and M
  Quotient billions = Quotient::F1;   // quotient form for B
};

// The text of `x`, or nothing when `x` is not a number (the label keeps its text).
std::optional<std::string> FormatShort(float x, const ShortFormat& f);
// A shop price: plain below 1000, then one decimal with "K", "M" or "B"; empty when it is not a number.
std::string ShortPrice(float price);

}  // namespace qt
