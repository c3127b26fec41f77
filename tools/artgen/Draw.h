#pragma once
#include "Color.h"

#include <cairo.h>
#include <functional>
#include <vector>

struct Pt {
  double x = 0, y = 0;
  Pt operator+(Pt o) const { return {x + o.x, y + o.y}; }
  Pt operator-(Pt o) const { return {x - o.x, y - o.y}; }
  Pt operator*(double k) const { return {x * k, y * k}; }
};

Pt lerp(Pt a, Pt b, double t);
Pt polar(Pt centre, double radius, double angle);
Pt pointOnEllipse(Pt centre, double rx, double ry, double angle);

// A shape appends one closed sub-path to the current path.
using Shape = std::function<void(cairo_t*)>;

void ellipse(cairo_t* cr, Pt c, double rx, double ry, double angle = 0);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void star(cairo_t* cr, Pt c, double outer, double inner, int points, double rotation);
void sparkleShape(cairo_t* cr, Pt c, double r);
void heartShape(cairo_t* cr, Pt c, double size);
void polygon(cairo_t* cr, const std::vector<Pt>& points);
void smoothClosed(cairo_t* cr, const std::vector<Pt>& points);

std::vector<Pt> bezier(Pt a, Pt b, Pt c, Pt d, int samples);
// A tapered sausage along a spine, rounded at both ends; the workhorse for tails, necks and limbs.
void tube(cairo_t* cr, const std::vector<Pt>& spine, double w0, double w1);

cairo_pattern_t* radialShade(Color base, Pt light, double radius);
cairo_pattern_t* linearShade(Color top, Color bottom, Pt from, Pt to);

// Draws shapes as one silhouette: every outline first, then every fill, so overlaps show no seams.
void paintGroup(cairo_t* cr, const std::vector<Shape>& shapes, cairo_pattern_t* fill, Color outline, double lineWidth);
void paintShape(cairo_t* cr, const Shape& shape, cairo_pattern_t* fill, Color outline, double lineWidth);
void paintFlat(cairo_t* cr, const Shape& shape, Color fill, Color outline, double lineWidth);
void fillShape(cairo_t* cr, const Shape& shape, Color fill);

void glow(cairo_t* cr, Pt c, double radius, Color colour);
// An ellipse fading from the colour at its centre to nothing at its rim.
void softEllipse(cairo_t* cr, Pt c, double rx, double ry, double angle, Color centre);
void highlight(cairo_t* cr, Pt c, double rx, double ry, double angle, double strength);
void sparkle(cairo_t* cr, Pt c, double r, Color colour);
