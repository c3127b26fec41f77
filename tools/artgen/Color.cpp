/*
 * Parses #RRGGBB text into colour channels from 0 to 1, derives tints and shades by linear mixing,
 * and hands colours to cairo as sources or gradient stops.
 */
#include "Color.h"

#include <stdexcept>

Color Color::Hex(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') throw std::runtime_error("bad colour '" + text + "', want #RRGGBB");
  // Two hex digits map 0..255 onto 0..1, so "80" gives 128 / 255, about 0.502.
  auto channel = [&](int at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0; };
  return {channel(1), channel(3), channel(5), 1.0};
}

// Alpha is mixed too, and t is not clamped: 0 keeps this colour, 1 gives o.
Color Color::Mix(const Color& o, double t) const {
  return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Color Color::Lighter(double amount) const { return Mix({1, 1, 1, a}, amount); }

// Shadows lean towards a deep violet rather than grey: it keeps shading warm and cartoon-like.
Color Color::Darker(double amount) const {
  Color shade{r * 0.35 + 0.08, g * 0.25 + 0.03, b * 0.45 + 0.12, a};
  return Mix(shade, amount);
}

Color Color::Alpha(double value) const { return {r, g, b, value}; }

void SetColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void AddStop(cairo_pattern_t* pattern, double offset, const Color& c) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a);
}
