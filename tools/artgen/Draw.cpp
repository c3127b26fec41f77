/*
 * Provides the geometry, path and painting helpers on top of cairo. Path builders such as Ellipse,
 * Star and Tube append a closed subpath without clearing or painting, so they can be combined
 * inside a Shape. Painters such as PaintGroup and FillShape clear the path, run the Shape and then
 * paint. Gradients from RadialShade and LinearShade belong to the caller until passed to
 * PaintGroup or PaintShape, which destroy them.
 */
#include "Draw.h"

#include <cmath>

Pt Lerp(Pt a, Pt b, double t) { return a + (b - a) * t; }

Pt Polar(Pt centre, double radius, double angle) {
  return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

// angle is the ellipse parameter, which matches the true direction from the centre only on the
// axes or when rx equals ry.
Pt PointOnEllipse(Pt centre, double rx, double ry, double angle) {
  return {centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle)};
}

void Ellipse(cairo_t* cr, Pt c, double rx, double ry, double angle) {
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_rotate(cr, angle);
  // The scale applies just while the path is built. cairo stores the points already transformed,
  // so after the restore a stroke keeps an even width. A zero radius would put the context into an
  // error state.
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side so the corners cannot overlap: 10 by 4 with r = 3
  // uses 2.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void Star(cairo_t* cr, Pt c, double outer, double inner, int points, double rotation) {
  std::vector<Pt> pts;
  for (int i = 0; i < points * 2; ++i) {
    // With rotation 0 the first outer tip points up; five points give ten corners, 36 degrees
    // apart.
    double angle = rotation - M_PI / 2 + i * M_PI / points;
    pts.push_back(Polar(c, i % 2 ? inner : outer, angle));
  }
  Polygon(cr, pts);
}

// Four points joined by inward curves: the classic twinkle.
void SparkleShape(cairo_t* cr, Pt c, double r) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, c.x, c.y - r);
  // Controls this close to the centre draw the sides deep inwards, to about 0.21r from it on both
  // axes.
  double k = r * 0.12;
  cairo_curve_to(cr, c.x + k, c.y - k, c.x + k, c.y - k, c.x + r, c.y);
  cairo_curve_to(cr, c.x + k, c.y + k, c.x + k, c.y + k, c.x, c.y + r);
  cairo_curve_to(cr, c.x - k, c.y + k, c.x - k, c.y + k, c.x - r, c.y);
  cairo_curve_to(cr, c.x - k, c.y - k, c.x - k, c.y - k, c.x, c.y - r);
  cairo_close_path(cr);
}

void HeartShape(cairo_t* cr, Pt c, double s) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, c.x, c.y + s * 0.9);
  cairo_curve_to(cr, c.x - s * 1.35, c.y + s * 0.05, c.x - s * 0.9, c.y - s * 1.05, c.x, c.y - s * 0.45);
  cairo_curve_to(cr, c.x + s * 0.9, c.y - s * 1.05, c.x + s * 1.35, c.y + s * 0.05, c.x, c.y + s * 0.9);
  cairo_close_path(cr);
}

void Polygon(cairo_t* cr, const std::vector<Pt>& points) {
  cairo_new_sub_path(cr);
  // After cairo_new_sub_path there is no current point, so the first cairo_line_to acts as a move.
  for (const Pt& p : points) cairo_line_to(cr, p.x, p.y);
  cairo_close_path(cr);
}

// Closed Catmull-Rom curve through the points, for blobby organic outlines.
void SmoothClosed(cairo_t* cr, const std::vector<Pt>& p) {
  size_t n = p.size();
  cairo_new_sub_path(cr);
  cairo_move_to(cr, p[0].x, p[0].y);
  for (size_t i = 0; i < n; ++i) {
    // Neighbours wrap around the list, and n is added before subtracting 1 so the unsigned index
    // cannot underflow at i = 0. The list must not be empty.
    Pt p0 = p[(i + n - 1) % n], p1 = p[i], p2 = p[(i + 1) % n], p3 = p[(i + 2) % n];
    Pt c1 = p1 + (p2 - p0) * (1.0 / 6.0);
    Pt c2 = p2 - (p3 - p1) * (1.0 / 6.0);
    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
  }
  cairo_close_path(cr);
}

std::vector<Pt> Bezier(Pt a, Pt b, Pt c, Pt d, int samples) {
  std::vector<Pt> out;
  // Returns samples + 1 points including both ends, evenly spaced in t rather than in length.
  // samples must be at least 1, as it is the divisor.
  for (int i = 0; i <= samples; ++i) {
    double t = static_cast<double>(i) / samples, u = 1 - t;
    out.push_back(a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t));
  }
  return out;
}

void Tube(cairo_t* cr, const std::vector<Pt>& spine, double w0, double w1) {
  size_t n = spine.size();
  std::vector<Pt> left, right;
  for (size_t i = 0; i < n; ++i) {
    // Takes the direction from the neighbours on both sides, or from the one available at an end.
    // Coinciding neighbours fall back to a fixed normal. The spine needs two or more points.
    Pt d = spine[std::min(i + 1, n - 1)] - spine[i == 0 ? 0 : i - 1];
    double len = std::hypot(d.x, d.y);
    Pt normal = len > 0 ? Pt{-d.y / len, d.x / len} : Pt{0, 1};
    double t = static_cast<double>(i) / (n - 1);
    double w = (w0 + (w1 - w0) * t) / 2;
    left.push_back(spine[i] + normal * w);
    right.push_back(spine[i] - normal * w);
  }
  Pt d0 = spine[1] - spine[0], d1 = spine[n - 1] - spine[n - 2];
  double a0 = std::atan2(d0.y, d0.x), a1 = std::atan2(d1.y, d1.x);
  cairo_new_sub_path(cr);
  // Traces the left side forwards, the end cap, the right side backwards and the start cap. The
  // negative arcs pass through the outward direction at either end, so the caps bulge away from
  // the tube.
  for (const Pt& p : left) cairo_line_to(cr, p.x, p.y);
  cairo_arc_negative(cr, spine[n - 1].x, spine[n - 1].y, w1 / 2, a1 + M_PI / 2, a1 - M_PI / 2);
  for (size_t i = n; i-- > 0;) cairo_line_to(cr, right[i].x, right[i].y);
  cairo_arc_negative(cr, spine[0].x, spine[0].y, w0 / 2, a0 - M_PI / 2, a0 - 1.5 * M_PI);
  cairo_close_path(cr);
}

cairo_pattern_t* RadialShade(Color base, Pt light, double radius) {
  // The pure base colour sits at 0.45 of the way out. Beyond radius cairo extends the last stop,
  // so the rest of a shape stays at the darkest shade.
  cairo_pattern_t* p = cairo_pattern_create_radial(light.x, light.y, radius * 0.05, light.x, light.y, radius);
  AddStop(p, 0.0, base.Lighter(0.38));
  AddStop(p, 0.45, base);
  AddStop(p, 1.0, base.Darker(0.32));
  return p;
}

cairo_pattern_t* LinearShade(Color top, Color bottom, Pt from, Pt to) {
  cairo_pattern_t* p = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
  AddStop(p, 0, top);
  AddStop(p, 1, bottom);
  return p;
}

void PaintGroup(cairo_t* cr, const std::vector<Shape>& shapes, cairo_pattern_t* fill, Color outline, double lw) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, outline);
  // Strokes at double width first, then fills over the inner half, so lw remains visible outside
  // the shape. Since the strokes precede all the fills, outlines inside overlapping shapes
  // disappear. A translucent fill lets the inner half show through.
  cairo_set_line_width(cr, lw * 2);
  for (const Shape& s : shapes) {
    cairo_new_path(cr);
    s(cr);
    cairo_stroke(cr);
  }
  cairo_set_source(cr, fill);
  for (const Shape& s : shapes) {
    cairo_new_path(cr);
    s(cr);
    cairo_fill(cr);
  }
  // Takes over the caller's reference, so a pattern passed in must not be used again without one
  // of its own.
  cairo_pattern_destroy(fill);
}

void PaintShape(cairo_t* cr, const Shape& shape, cairo_pattern_t* fill, Color outline, double lw) {
  PaintGroup(cr, {shape}, fill, outline, lw);
}

void PaintFlat(cairo_t* cr, const Shape& shape, Color fill, Color outline, double lw) {
  PaintGroup(cr, {shape}, cairo_pattern_create_rgba(fill.r, fill.g, fill.b, fill.a), outline, lw);
}

void FillShape(cairo_t* cr, const Shape& shape, Color fill) {
  cairo_new_path(cr);
  shape(cr);
  SetColor(cr, fill);
  cairo_fill(cr);
}

void Glow(cairo_t* cr, Pt c, double radius, Color colour) {
  cairo_pattern_t* p = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, radius);
  AddStop(p, 0, colour);
  // Keeps 45% of the opacity at 0.45 of the radius, a little less than a straight fade would.
  AddStop(p, 0.45, colour.Alpha(colour.a * 0.45));
  AddStop(p, 1, colour.Alpha(0));
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, radius, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void SoftEllipse(cairo_t* cr, Pt c, double rx, double ry, double angle, Color centre) {
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  AddStop(p, 0, centre);
  AddStop(p, 1, centre.Alpha(0));
  cairo_new_path(cr);
  // Fills a unit circle while the transform is still active, so the gradient stretches with the
  // ellipse. As in Ellipse, rx and ry must not be zero.
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void Highlight(cairo_t* cr, Pt c, double rx, double ry, double angle, double strength) {
  SoftEllipse(cr, c, rx, ry, angle, Color{1, 1, 1, strength});
}

void Sparkle(cairo_t* cr, Pt c, double r, Color colour) {
  Glow(cr, c, r * 1.1, colour.Alpha(0.35));
  FillShape(
      cr, [&](cairo_t* k) { SparkleShape(k, c, r); }, colour);
  // The white core is the same shape at 0.45 of the size, so a coloured rim stays visible around
  // it.
  FillShape(
      cr, [&](cairo_t* k) { SparkleShape(k, c, r * 0.45); }, Color{1, 1, 1, 0.9});
}

void Line(cairo_t* cr, std::initializer_list<Pt> pts, double width, Color colour) {
  cairo_new_path(cr);
  for (Pt p : pts) cairo_line_to(cr, p.x, p.y);
  // Width, caps and joins stay set on the context afterwards, since nothing is saved here.
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, colour);
  cairo_stroke(cr);
}
