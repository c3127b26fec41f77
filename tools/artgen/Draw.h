#pragma once
#include "Color.h"

#include <cairo.h>
#include <functional>
#include <initializer_list>
#include <vector>

struct Pt {
  double x = 0, y = 0;
  Pt operator+(Pt o) const { return {x + o.x, y + o.y}; }
  Pt operator-(Pt o) const { return {x - o.x, y - o.y}; }
  Pt operator*(double k) const { return {x * k, y * k}; }
};

Pt Lerp(Pt a, Pt b, double t);
Pt Polar(Pt centre, double radius, double angle);
Pt PointOnEllipse(Pt centre, double rx, double ry, double angle);

// A shape appends one closed sub-path to the current path.
using Shape = std::function<void(cairo_t*)>;

void Ellipse(cairo_t* cr, Pt c, double rx, double ry, double angle = 0);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Star(cairo_t* cr, Pt c, double outer, double inner, int points, double rotation);
void SparkleShape(cairo_t* cr, Pt c, double r);
void HeartShape(cairo_t* cr, Pt c, double size);
void Polygon(cairo_t* cr, const std::vector<Pt>& points);
void SmoothClosed(cairo_t* cr, const std::vector<Pt>& points);

std::vector<Pt> Bezier(Pt a, Pt b, Pt c, Pt d, int samples);
// A tapered sausage along a spine, rounded at both ends; the workhorse for tails, necks and limbs.
void Tube(cairo_t* cr, const std::vector<Pt>& spine, double w0, double w1);

cairo_pattern_t* RadialShade(Color base, Pt light, double radius);
cairo_pattern_t* LinearShade(Color top, Color bottom, Pt from, Pt to);

// Draws shapes as one silhouette: every outline first, then every fill, so overlaps show no seams.
void PaintGroup(cairo_t* cr, const std::vector<Shape>& shapes, cairo_pattern_t* fill, Color outline, double lineWidth);
void PaintShape(cairo_t* cr, const Shape& shape, cairo_pattern_t* fill, Color outline, double lineWidth);
void PaintFlat(cairo_t* cr, const Shape& shape, Color fill, Color outline, double lineWidth);
void FillShape(cairo_t* cr, const Shape& shape, Color fill);

void Glow(cairo_t* cr, Pt c, double radius, Color colour);
// An ellipse fading from the colour at its centre to nothing at its rim.
void SoftEllipse(cairo_t* cr, Pt c, double rx, double ry, double angle, Color centre);
void Highlight(cairo_t* cr, Pt c, double rx, double ry, double angle, double strength);
void Sparkle(cairo_t* cr, Pt c, double r, Color colour);
// A round-capped polyline.
void Line(cairo_t* cr, std::initializer_list<Pt> pts, double width, Color colour);
