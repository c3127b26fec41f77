#include "Color.h"

#include <stdexcept>

Color Color::hex(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') throw std::runtime_error("bad colour '" + text + "', want #RRGGBB");
  auto channel = [&](int at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0; };
  return {channel(1), channel(3), channel(5), 1.0};
}

Color Color::mix(const Color& o, double t) const {
  return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Color Color::lighter(double amount) const { return mix({1, 1, 1, a}, amount); }

// Shadows lean towards a deep violet rather than grey: it keeps shading warm and cartoon-like.
Color Color::darker(double amount) const {
  Color shade{r * 0.35 + 0.08, g * 0.25 + 0.03, b * 0.45 + 0.12, a};
  return mix(shade, amount);
}

Color Color::alpha(double value) const { return {r, g, b, value}; }

void setColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void addStop(cairo_pattern_t* pattern, double offset, const Color& c) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a);
}
