/*
 * Declares a plain RGBA value whose helpers return new colours, plus two functions that pass one
 * to cairo.
 */
#pragma once
#include <cairo.h>
#include <string>

struct Color {
  double r = 0, g = 0, b = 0, a = 1;

  static Color Hex(const std::string& text);
  Color Lighter(double amount) const;
  Color Darker(double amount) const;
  Color Mix(const Color& other, double t) const;
  Color Alpha(double value) const;
};

void SetColor(cairo_t* cr, const Color& c);
void AddStop(cairo_pattern_t* pattern, double offset, const Color& c);
