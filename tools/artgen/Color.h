#pragma once
#include <cairo.h>
#include <string>

struct Color {
  double r = 0, g = 0, b = 0, a = 1;

  static Color hex(const std::string& text);
  Color lighter(double amount) const;
  Color darker(double amount) const;
  Color mix(const Color& other, double t) const;
  Color alpha(double value) const;
};

void setColor(cairo_t* cr, const Color& c);
void addStop(cairo_pattern_t* pattern, double offset, const Color& c);
