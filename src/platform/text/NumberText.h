#pragma once
#include <string>

#include "platform/clock/Clock.h"

namespace qt {

// Number-to-text in the device's number conventions.
namespace numtext {
// The shortest plain decimal that reads back as the same float ("General").
std::string General(float x, const Locale& l);
// Fixed point with `decimals` decimals ("F1", "F3"), rounding half away from zero.
std::string Fixed(double x, int decimals, const Locale& l);
// Grouped thousands, no decimals ("n0").
std::string Grouped(double x, const Locale& l);
}  // namespace numtext

}  // namespace qt
