/*
 * Builds the shape-based features of a creature, such as horns, wings and tail tips, from JSON
 * options. AddShapeFeatures registers a painter under each feature name, together with its layers.
 * A painter reads its options with defaults, takes anchor points and sizes from Anatomy, builds
 * Shape closures and hands them to PaintPart or to the painters of Draw. Painters that act
 * differently by layer compare the layer argument, so those tests and the table must agree. Horns
 * and wing pairs are painted last to first, which leaves item 0 on top.
 */
#include "Features.h"

#include <cmath>

using nlohmann::json;

Pt Unit(Pt v) {
  double l = std::hypot(v.x, v.y);
  // A zero-length vector has no direction, so up is returned instead of dividing by zero.
  return l > 0 ? v * (1 / l) : Pt{0, -1};
}

// A quarter turn, clockwise on screen because y points down: the upward (0, -1) becomes (1, 0), to
// the right.
Pt Perpendicular(Pt v) { return {-v.y, v.x}; }

Pt Outward(const Anatomy& a, double angle) {
  // Estimates the tangent from two points 0.02 radians apart and turns it a quarter. The result
  // points away from the body as long as OnBody moves clockwise on screen with a growing angle: at
  // the rightmost point the tangent (0, 1) becomes (1, 0).
  Pt t = a.OnBody(angle + 0.01) - a.OnBody(angle - 0.01);
  return Unit({t.y, -t.x});
}

Shape HornShape(Pt base, double angle, double len, double width, double curve) {
  Pt dir{std::cos(angle), std::sin(angle)}, side = Perpendicular(dir);
  // curve shifts the tip sideways by that share of len. For a horn pointing up, side is to the
  // right, so a curve of -0.15 moves the tip left by 0.15 * len.
  Pt tip = base + dir * len + side * (curve * len);
  Pt l = base + side * (width / 2), r = base - side * (width / 2);
  Pt bend = side * (curve * len * 0.45);
  // Captures by copy, because the closure runs after these locals are gone.
  return [=](cairo_t* cr) {
    // The controls next to the tip lie just 0.08 * width either side of its axis, which keeps the
    // point narrow. Those nearer the base carry 0.45 of the sideways shift, so the horn bends
    // gradually.
    Pt c1 = l + dir * (len * 0.5) + bend, c2 = tip - dir * (len * 0.2) + side * (width * 0.08);
    Pt c3 = tip - dir * (len * 0.2) - side * (width * 0.08), c4 = r + dir * (len * 0.45) + bend;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, l.x, l.y);
    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, tip.x, tip.y);
    cairo_curve_to(cr, c3.x, c3.y, c4.x, c4.y, r.x, r.y);
    cairo_close_path(cr);
  };
}

Shape LeafShape(Pt base, double angle, double len, double width) {
  Pt dir{std::cos(angle), std::sin(angle)}, side = Perpendicular(dir) * (width / 2);
  Pt tip = base + dir * len;
  return [=](cairo_t* cr) {
    // Both edges start and end on the axis, so the leaf is pointed at base and tip. Controls at
    // 1.2 and 1.1 half widths pull an edge out to only about 0.86 of a half width, so the drawn
    // leaf is slimmer than width.
    Pt a1 = base + side * 1.2 + dir * (len * 0.15), a2 = base + side * 1.1 + dir * (len * 0.65);
    Pt b1 = base - side * 1.1 + dir * (len * 0.65), b2 = base - side * 1.2 + dir * (len * 0.15);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, base.x, base.y);
    cairo_curve_to(cr, a1.x, a1.y, a2.x, a2.y, tip.x, tip.y);
    cairo_curve_to(cr, b1.x, b1.y, b2.x, b2.y, base.x, base.y);
    cairo_close_path(cr);
  };
}

// light is the centre of the brightest spot and reach the distance at which the shade is darkest.
// The gradient created here is released by PaintShape.
void PaintPart(Ctx& c, const Shape& s, Color colour, Pt light, double reach, double lineScale) {
  PaintShape(c.cr, s, RadialShade(colour, light, reach), c.look.Outline(colour), c.LineWidth() * lineScale);
}

// Without a head, a point on the body at the upward angle plus 0.25 radians stands in, so crown
// features still have an anchor.
Pt CrownPoint(const Anatomy& a) { return a.hasHead ? a.HeadTop() : a.OnBody(-M_PI / 2 + 0.25); }

double CrownRadius(const Anatomy& a) { return a.hasHead ? a.headR : a.faceR; }

namespace {

// Horns grow from the nose, the brow or the top of the head; top horns sit behind the skull.
void Horns(Ctx& c, const json& f, Layer layer) {
  std::string at = f.value("at", "nose");
  // Head horns are painted in the BehindHead pass and the others in the remaining pass, so a
  // feature registered for both layers is painted once.
  if ((at == "head") != (layer == Layer::BehindHead)) return;
  const Anatomy& a = c.a;
  double R = CrownRadius(a), len = f.value("size", 0.5) * R, curve = f.value("curve", -0.15);
  int count = f.value("count", 1);
  Color col = c.ColorOf(f, "color", "horn");
  for (int i = count - 1; i >= 0; --i) {
    Pt base;
    double angle, k = 1.0;
    if (at == "nose") {
      base = a.snout + Pt{a.snoutRx * (0.62 - 0.45 * i), -a.snoutRy * (0.72 + 0.1 * i)};
      angle = -M_PI / 2 + 0.3;
      // Nose horns shrink along the row: 1, then 0.65, then 0.3 of the full length.
      k = 1.0 - 0.35 * i;
    } else if (at == "brow") {
      base = a.face + Pt{R * (0.62 - 0.55 * i), -R * (0.62 + 0.1 * i)};
      angle = -M_PI / 2 + 0.75 - 0.25 * i;
    } else {
      // Two head horns start 0.25R to either side of the crown point and 0.25R below it. Any place
      // name other than nose and brow ends up here too.
      base = CrownPoint(a) + Pt{R * (0.25 - 0.5 * i), R * 0.25};
      angle = -M_PI / 2 - 0.55 - 0.15 * i;
    }
    Color shade = i > 0 && at != "nose" ? col.Darker(0.15) : col;
    PaintPart(c, HornShape(base, angle, len * k, len * k * 0.42, curve), shade, base + Pt{-0.05, -len * 0.5}, len);
  }
}

void Frill(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  double R = CrownRadius(a), size = f.value("size", 1.0) * R * 1.55;
  Pt centre = a.face + Pt{-R * 0.4, -R * 0.05};
  int points = f.value("points", 7);
  // The fan sweeps from just below the left horizontal, over the top, to the upper right. That is
  // 0.82 pi in all, or about 21 degrees for each of seven points.
  double from = -M_PI * 1.02, to = -M_PI * 0.2;
  Shape fan = [=](cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, centre.x, centre.y);
    for (int i = 0; i < points; ++i) {
      double a0 = from + (to - from) * i / points, a1 = from + (to - from) * (i + 1) / points;
      Pt p0 = Polar(centre, size, a0), p1 = Polar(centre, size, a1), mid = Polar(centre, size * 1.18, (a0 + a1) / 2);
      cairo_line_to(cr, p0.x, p0.y);
      // Both controls share one point outside the rim, which rounds the lobe. A cubic gets three
      // quarters of the way to such a point, so with seven points a lobe peaks at about 1.13 *
      // size.
      cairo_curve_to(cr, mid.x, mid.y, mid.x, mid.y, p1.x, p1.y);
    }
    cairo_close_path(cr);
  };
  Color col = c.ColorOf(f, "color", "accent");
  PaintPart(c, fan, col, centre, size * 1.2, 1.0);
  Color spot = c.ColorOf(f, "spots", "belly");
  for (int i = 0; i < points; ++i) {
    // The half step puts a spot on the middle line of its lobe.
    Pt p = Polar(centre, size * 0.78, from + (to - from) * (i + 0.5) / points);
    PaintFlat(
        c.cr, [&](cairo_t* k) { Ellipse(k, p, size * 0.09, size * 0.09); }, spot, c.look.Outline(spot),
        c.LineWidth() * 0.4);
  }
}

void CrestSpikes(Ctx& c, const json& f, double R, Color col) {
  int count = f.value("count", 3);
  double size = f.value("size", 0.5) * R;
  std::string style = f.value("style", "fin");
  Pt centre = c.a.hasHead ? c.a.head : c.a.body;
  double radius = c.a.hasHead ? R * 0.9 : c.a.ry;
  for (int i = 0; i < count; ++i) {
    // A single spike takes the middle of the arc, which also avoids dividing by zero.
    double t = count == 1 ? 0.5 : static_cast<double>(i) / (count - 1);
    double angle = -M_PI * (0.82 - 0.42 * t);
    Pt base = Polar(centre, radius, angle);
    // Feathers are longest at t = 0.4 and shorten to either side. Fins follow a sine, from 0.75 at
    // the ends to 1 in the middle.
    double k = style == "feathers" ? 1.0 - 0.25 * std::abs(t - 0.4) : 0.75 + 0.25 * std::sin(t * M_PI);
    // Subtracting from the angle leans the spike to the left, away from the face.
    Shape s = style == "feathers" ? LeafShape(base, angle - 0.5, size * 1.4 * k, size * 0.45 * k)
                                  : HornShape(base, angle - 0.35, size * k, size * 0.75 * k, -0.2);
    PaintPart(c, s, col, base, size * 1.2);
  }
}

void Comb(Ctx& c, const json& f, double R, Color col) {
  const Anatomy& a = c.a;
  double size = f.value("size", 0.5) * R;
  std::vector<Shape> lobes;
  for (int i = 0; i < 3; ++i) {
    Pt p = Polar(a.head, R * 0.95, -M_PI * (0.7 - 0.16 * i));
    lobes.push_back([=](cairo_t* k) { Ellipse(k, p + Pt{0, -size * 0.2}, size * 0.38, size * 0.5, -0.3 + 0.2 * i); });
  }
  // Painting the lobes as one group leaves a single outline around the three, with no lines where
  // they overlap.
  PaintGroup(c.cr, lobes, RadialShade(col, a.HeadTop(), size * 1.5), c.look.Outline(col), c.LineWidth() * 0.8);
}

void Crest(Ctx& c, const json& f, Layer layer) {
  double R = CrownRadius(c.a);
  Color col = c.ColorOf(f, "color", "accent");
  std::string style = f.value("style", "fin");
  // A comb has two parts: the lobes go behind the head, and the other pass hangs an ellipse below
  // the snout if there is a head. The remaining styles paint in the BehindHead pass alone, so
  // their second pass does nothing.
  if (style == "comb") {
    if (layer == Layer::BehindHead)
      Comb(c, f, R, col);
    else if (c.a.hasHead) {
      Pt w = c.a.snout + Pt{c.a.snoutRx * 0.1, c.a.snoutRy * 1.05};
      PaintPart(
          c, [=](cairo_t* k) { Ellipse(k, w, R * 0.16, R * 0.24); }, col, w, R * 0.4);
    }
    return;
  }
  if (layer == Layer::BehindHead) CrestSpikes(c, f, R, col);
}

void SpikeAt(Ctx& c, Pt base, Pt n, double s, const std::string& style, Color col) {
  Pt side = Perpendicular(n);
  // A leftward push before normalising tips the spike away from the face. n should have unit
  // length, or the push would weigh more or less than intended.
  Pt lean = Unit(n + Pt{-0.35, 0});
  Shape shape;
  // A style not tested here, including the default "triangle" of Spikes, becomes a short horn.
  if (style == "round")
    shape = [=](cairo_t* k) { Ellipse(k, base + n * (s * 0.3), s * 0.5, s * 0.6, std::atan2(n.y, n.x)); };
  else if (style == "plate")
    shape = [=](cairo_t* k) {
      SmoothClosed(k, {base + side * (s * 0.4), base + side * (s * 0.5) + lean * (s * 0.55), base + lean * (s * 1.05),
                       base - side * (s * 0.5) + lean * (s * 0.55), base - side * (s * 0.4)});
    };
  else if (style == "petal")
    shape = LeafShape(base - n * (s * 0.2), std::atan2(lean.y, lean.x), s * 1.2, s * 0.7);
  else if (style == "crystal")
    shape = [=](cairo_t* k) {
      Polygon(k, {base + side * (s * 0.22), base + side * (s * 0.3) + lean * (s * 0.7), base + lean * (s * 1.25),
                  base - side * (s * 0.3) + lean * (s * 0.7), base - side * (s * 0.22)});
    };
  else
    shape = HornShape(base, std::atan2(lean.y, lean.x), s, s * 0.8, -0.1);
  PaintPart(c, shape, col, base + lean * (s * 0.6) + side * (s * 0.2), s * 1.1);
  if (style == "crystal")
    Highlight(c.cr, base + lean * (s * 0.6) + side * (s * 0.08), s * 0.08, s * 0.3,
              std::atan2(lean.y, lean.x) + M_PI / 2, 0.8);
}

void Spikes(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  int count = f.value("count", 5);
  double size = f.value("size", 0.3), from = f.value("from", 0.1), to = f.value("to", 0.85);
  std::string style = f.value("style", "triangle");
  Color col = c.ColorOf(f, "color", "accent");
  if (f.value("tail", false) && a.hasTail) {
    const auto& sp = a.tailSpine;
    for (int i = 4; i >= 1; --i) {
      // Picks points at four sixths down to one sixth of the spine: 24 points give 16, 12, 8 and
      // 4. Four or more points keep sp[at + 1] in range. The factor on size grows from 0.36 to 0.6
      // towards the root of the tail.
      size_t at = sp.size() * i / 6;
      Pt n = Unit(Perpendicular(sp[at + 1] - sp[at]) * -1);
      SpikeAt(c, sp[at], n, size * (0.45 + 0.1 * (4 - i)) * 0.8, style, col);
    }
  }
  for (int i = 0; i < count; ++i) {
    double t = from + (to - from) * (count == 1 ? 0.5 : static_cast<double>(i) / (count - 1));
    // The row swells in the middle: five spikes get factors of 0.6, 0.88, 1, 0.88 and 0.6.
    double k = 0.6 + 0.4 * std::sin((t - from) / (to - from) * M_PI);
    double angle = a.BackAngle(t);
    Color shade = i % 2 ? col : col.Lighter(0.08);
    SpikeAt(c, a.OnBody(angle, 0.93), Outward(a, angle), size * k * a.rx, style, shade);
  }
}

struct WingPose {
  Pt root;
  // scale is the wing span in drawing units. turn rotates the wing about its root in radians,
  // clockwise on screen when positive.
  double scale, turn;
  Color colour;
};

// Wing space: u runs backwards, v upwards, both in wing spans from the root.
Pt WingPoint(const WingPose& w, double u, double v) {
  // The minus signs below convert to y-down drawing space before the rotation. With turn 0, u = 1
  // and v = 1 lie one span to the left of the root and one span above it.
  double c = std::cos(w.turn), sn = std::sin(w.turn);
  double x = -u * w.scale, y = -v * w.scale;
  return w.root + Pt{x * c - y * sn, x * sn + y * c};
}

// Points along a cubic in wing space.
std::vector<Pt> WingCurve(const WingPose& w, const double (&uv)[4][2], int samples) {
  return Bezier(WingPoint(w, uv[0][0], uv[0][1]), WingPoint(w, uv[1][0], uv[1][1]), WingPoint(w, uv[2][0], uv[2][1]),
                WingPoint(w, uv[3][0], uv[3][1]), samples);
}

// A leading edge, then a trailing edge of rounded feather tips bulging away from the wing.
Shape ScallopedWing(const WingPose& w, const double (&lead)[4][2], const double (&trail)[4][2], int feathers,
                    double bulge) {
  // trail must begin where lead ends, because the path runs on from the front samples and back[0]
  // is skipped. Sampling trail in as many steps as there are feathers gives one rounded tip per
  // step.
  auto front = WingCurve(w, lead, 16), back = WingCurve(w, trail, feathers);
  Pt centre = WingPoint(w, 0.3, 0.6);
  return [=](cairo_t* cr) {
    cairo_new_sub_path(cr);
    for (const Pt& p : front) cairo_line_to(cr, p.x, p.y);
    for (size_t i = 1; i < back.size(); ++i) {
      Pt mid = Lerp(back[i - 1], back[i], 0.5);
      // Pushes the control point away from a fixed point inside the wing, so the tips bulge
      // outwards whichever way the wing is turned.
      Pt out = mid + Unit(mid - centre) * (w.scale * bulge);
      cairo_curve_to(cr, out.x, out.y, out.x, out.y, back[i].x, back[i].y);
    }
    cairo_close_path(cr);
  };
}

void FeatherLines(Ctx& c, const WingPose& w, Color line) {
  static const double quills[][4] = {
      {0.36, 0.8, 0.62, 0.98}, {0.36, 0.62, 0.82, 0.7}, {0.3, 0.4, 0.72, 0.36}, {0.2, 0.2, 0.45, 0.1}};
  // The path is not cleared here: it relies on the preceding paint call ending in cairo_fill,
  // which empties it.
  cairo_set_line_width(c.cr, c.LineWidth() * 0.5);
  cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
  SetColor(c.cr, line);
  for (const auto& q : quills) {
    Pt a = WingPoint(w, q[0], q[1]), b = WingPoint(w, q[2], q[3]);
    cairo_move_to(c.cr, a.x, a.y);
    cairo_line_to(c.cr, b.x, b.y);
    cairo_stroke(c.cr);
  }
}

void FeatherWing(Ctx& c, const WingPose& w, Color inner) {
  static const double lead[4][2] = {{0, 0}, {-0.12, 0.62}, {0.22, 1.08}, {0.78, 1.02}};
  static const double trail[4][2] = {{0.78, 1.02}, {0.98, 0.62}, {0.55, 0.08}, {0.05, -0.05}};
  static const double coverLead[4][2] = {{0, 0}, {-0.08, 0.45}, {0.06, 0.78}, {0.3, 0.85}};
  static const double coverTrail[4][2] = {{0.3, 0.85}, {0.36, 0.5}, {0.22, 0.12}, {0.02, -0.02}};
  Color o = c.look.Outline(w.colour);
  Pt light = WingPoint(w, 0.1, 0.9);
  PaintShape(c.cr, ScallopedWing(w, lead, trail, 5, 0.1), RadialShade(w.colour, light, w.scale * 1.3), o,
             c.LineWidth());
  // The short cover lies over the root of the main wing, so it has to be painted second, and the
  // quill lines after both.
  PaintShape(c.cr, ScallopedWing(w, coverLead, coverTrail, 3, 0.06), RadialShade(inner, light, w.scale), o.Alpha(0.55),
             c.LineWidth() * 0.4);
  FeatherLines(c, w, o.Alpha(0.45));
  Highlight(c.cr, WingPoint(w, 0.12, 0.7), w.scale * 0.1, w.scale * 0.22, w.turn + 0.3, 0.6);
}

Shape MembraneShape(const WingPose& w) {
  Pt r = w.root;
  // The base angle is straight up plus turn. Subtracting from it swings the finger tips backwards,
  // with shorter reach the further they go.
  double s = w.scale, base = -M_PI / 2 + w.turn;
  Pt t1 = Polar(r, s, base - 0.2), t2 = Polar(r, s * 0.95, base - 0.8), t3 = Polar(r, s * 0.72, base - 1.35);
  Pt wrist = Polar(r, s * 0.55, base - 0.05);
  return [=](cairo_t* cr) {
    auto scallop = [&](Pt a, Pt b) {
      // Pulls the middle of the edge 30% towards the root, so the skin sags inwards between two
      // finger tips.
      Pt mid = Lerp(Lerp(a, b, 0.5), r, 0.3);
      cairo_curve_to(cr, mid.x, mid.y, mid.x, mid.y, b.x, b.y);
    };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, r.x, r.y);
    cairo_curve_to(cr, wrist.x, wrist.y, wrist.x, wrist.y, t1.x, t1.y);
    scallop(t1, t2);
    scallop(t2, t3);
    scallop(t3, r + Pt{-s * 0.1, s * 0.05});
    cairo_close_path(cr);
  };
}

void MembraneWing(Ctx& c, const WingPose& w, double opacity) {
  Shape s = MembraneShape(w);
  Color col = w.colour.Alpha(opacity);
  Pt light = w.root + Pt{-w.scale * 0.3, -w.scale * 0.5};
  PaintShape(c.cr, s, RadialShade(col, light, w.scale * 1.2), c.look.Outline(w.colour), c.LineWidth() * 0.8);
  double base = -M_PI / 2 + w.turn;
  cairo_set_line_width(c.cr, c.LineWidth() * 0.7);
  SetColor(c.cr, c.look.Outline(w.colour).Alpha(0.8));
  // These ribs end on the second and third finger tips of MembraneShape. The angles and the
  // reaches 0.95 and 0.72 are repeated here and must change together with it.
  for (double da : {-0.8, -1.35}) {
    Pt tip = Polar(w.root, w.scale * (da < -1 ? 0.72 : 0.95), base + da);
    cairo_move_to(c.cr, w.root.x, w.root.y);
    cairo_line_to(c.cr, tip.x, tip.y);
    cairo_stroke(c.cr);
  }
  if (opacity < 1)
    for (int i = 0; i < 4; ++i)
      Sparkle(c.cr, Polar(w.root, w.scale * (0.35 + 0.12 * i), base - 0.4 - 0.22 * i), w.scale * 0.07,
              Color{1, 1, 1, 0.9});
}

void Wings(Ctx& c, const json& f, Layer layer) {
  const Anatomy& a = c.a;
  bool far = layer == Layer::Back;
  double size = f.value("size", 1.0) * a.rx * 1.5;
  std::string style = f.value("style", "feather");
  Color col = c.ColorOf(f, "color", "belly");
  Color inner = c.ColorOf(f, "inner", "belly-light");
  int pairs = f.value("pairs", 1);
  // Further pairs sit 0.2 lower in t, are 0.22 smaller and turn back by 0.25 radians. With two
  // pairs, the one at t = 0.42 and 0.78 of the size is painted first.
  for (int p = pairs - 1; p >= 0; --p) {
    double t = f.value("at", 0.62) - 0.2 * p;
    WingPose w{a.OnBody(a.BackAngle(t), 0.75), size * (1 - 0.22 * p), -0.25 * p, far ? col.Darker(0.18) : col};
    // The far wing is shifted, turned forwards and slightly shrunk so that it shows beside the
    // near one instead of hiding exactly behind it.
    if (far) {
      w.root = w.root + Pt{0.25 * a.rx, -0.05};
      w.turn += 0.3;
      w.scale *= 0.92;
    }
    if (style == "feather")
      FeatherWing(c, w, far ? inner.Darker(0.18) : inner);
    else
      MembraneWing(c, w, style == "crystal" ? 0.5 : 0.95);
  }
}

void Antennae(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  double R = CrownRadius(a), len = f.value("length", 1.0) * R;
  int count = f.value("count", 2);
  Color col = c.ColorOf(f, "color", "body");
  Color tip = c.ColorOf(f, "tip", "accent");
  for (int i = 0; i < count; ++i) {
    double t = count == 1 ? 0.5 : static_cast<double>(i) / (count - 1);
    Pt base = CrownPoint(a) + Pt{R * (-0.35 + 0.75 * t), R * 0.25};
    // Leans the antennae apart, from -0.45 on the left to 0.45 on the right; a single one has t =
    // 0.5 and stands upright.
    double lean = -0.45 + 0.9 * t;
    Pt end = base + Pt{lean * len * 0.6, -len};
    auto spine = Bezier(base, base + Pt{0, -len * 0.5}, end + Pt{-lean * len * 0.3, len * 0.2}, end, 14);
    PaintPart(
        c, [=](cairo_t* k) { Tube(k, spine, R * 0.14, R * 0.08); }, col, base, len, 0.7);
    // The halo goes under the tip, so it must be painted before it.
    if (f.value("glow", false)) Glow(c.cr, end, R * 0.45, tip.Alpha(0.7));
    if (f.value("style", "ball") == "star")
      PaintPart(
          c, [=](cairo_t* k) { Star(k, end, R * 0.24, R * 0.11, 5, 0); }, tip, end, R * 0.3, 0.6);
    else
      PaintPart(
          c, [=](cairo_t* k) { Ellipse(k, end, R * 0.17, R * 0.17); }, tip, end + Pt{-R * 0.05, -R * 0.07}, R * 0.25,
          0.6);
  }
}

void Tentacles(Ctx& c, const json& f, Layer layer) {
  const Anatomy& a = c.a;
  int count = f.value("count", 4);
  double thick = f.value("thick", 0.3) * a.rx;
  Color col = c.ColorOf(f, "color", "body");
  for (int i = 0; i < count; ++i) {
    bool back = i % 2 == 0;
    // Even tentacles belong to the FarLimbs pass and odd ones to the other, so the two passes
    // together paint each one once. A third layer in the table would repeat the odd ones.
    if (back != (layer == Layer::FarLimbs)) continue;
    double t = count == 1 ? 0.5 : static_cast<double>(i) / (count - 1);
    Pt base = a.OnBody(M_PI * (0.82 - 0.64 * t), 0.8);
    double dx = (t - 0.5) * a.rx * 1.4 + (back ? 0.15 : 0);
    // The height of the end is absolute, not relative to the body, so tentacles reach the same
    // level whatever their base.
    Pt ground{base.x + dx, -thick * 0.35};
    double curl = dx >= 0 ? 1 : -1;
    auto spine = Bezier(base, base + Pt{dx * 0.2, (ground.y - base.y) * 0.6}, ground + Pt{-curl * thick, 0},
                        ground + Pt{curl * thick * 1.6, -thick * 0.8}, 18);
    Color shade = back ? col.Darker(0.2) : col;
    PaintPart(
        c, [=](cairo_t* k) { Tube(k, spine, thick, thick * 0.3); }, shade, base, a.ry * 1.5, 1.0);
    for (int s = 0; s < 3; ++s) {
      // Uses spine points 6, 9 and 12 of the 19 that 18 samples give; fewer than 12 samples would
      // run out of range.
      Pt p = spine[6 + s * 3] + Pt{0, thick * 0.12};
      FillShape(
          c.cr, [&](cairo_t* k) { Ellipse(k, p, thick * 0.12, thick * 0.09); }, c.look.colors.belly.Alpha(0.85));
    }
  }
}

void Tusks(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  if (!a.hasHead) return;
  double len = f.value("size", 0.6) * a.headR;
  Color col = c.ColorOf(f, "color", "horn");
  Pt base = a.snout + Pt{a.snoutRx * 0.25, a.snoutRy * 0.55};
  // The tusk sets off slightly above horizontal, and the negative curve bends its tip further up.
  PaintPart(c, HornShape(base, -0.35, len, len * 0.35, -0.45), col, base, len);
}

void FanAt(Ctx& c, Pt at, double angle, int n, double len, double width, double spread, Color col) {
  std::vector<Shape> leaves;
  for (int i = 0; i < n; ++i) {
    // t runs from -0.5 to 0.5, so the fan is centred on angle and its outermost leaves have 0.85
    // of len. Five leaves with a spread of 1.4 sit at -0.7, -0.35, 0, 0.35 and 0.7 radians.
    double t = n == 1 ? 0 : static_cast<double>(i) / (n - 1) - 0.5;
    leaves.push_back(LeafShape(at, angle + t * spread, len * (1 - 0.3 * std::abs(t)), width));
  }
  PaintGroup(c.cr, leaves, RadialShade(col, at, len * 1.1), c.look.Outline(col), c.LineWidth() * 0.8);
}

void TailTip(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  if (!a.hasTail) return;
  const auto& sp = a.tailSpine;
  // Measures the direction across the last three segments, which evens out a bend at the very end.
  // The spine needs at least four points.
  Pt tip = sp.back(), dir = Unit(sp.back() - sp[sp.size() - 4]);
  double angle = std::atan2(dir.y, dir.x), s = f.value("size", 0.5) * a.rx;
  std::string style = f.value("style", "club");
  Color col = c.ColorOf(f, "color", "accent");
  if (style == "flame" || style == "comet") {
    Glow(c.cr, tip + dir * (s * 0.6), s * 1.4, col.Alpha(0.6));
    FanAt(c, tip - dir * (s * 0.15), angle, 3, s * 1.6, s * 0.55, 0.7, col);
    // A smaller, paler fan on top forms the bright core of the flame.
    FanAt(c, tip, angle, 2, s * 1.0, s * 0.35, 0.5, col.Lighter(0.5));
  } else if (style == "tuft" || style == "plume") {
    bool plume = style == "plume";
    FanAt(c, tip - dir * (s * 0.2), angle - (plume ? 0.5 : 0), plume ? 5 : 4, s * (plume ? 1.5 : 1.0),
          s * (plume ? 0.45 : 0.38), plume ? 1.4 : 0.9, col);
  } else if (style == "thistle") {
    PaintPart(
        c, [=](cairo_t* k) { Ellipse(k, tip + dir * (s * 0.2), s * 0.35, s * 0.32, angle); },
        c.ColorOf(f, "cup", "#6FAE4F"), tip, s);
    Pt head = tip + dir * (s * 0.65);
    PaintPart(
        c, [=](cairo_t* k) { Star(k, head, s * 0.62, s * 0.38, 12, 0.1); }, col, head, s * 0.8);
  } else if (style == "star") {
    Glow(c.cr, tip, s * 1.5, col.Alpha(0.7));
    PaintPart(
        c, [=](cairo_t* k) { Star(k, tip + dir * (s * 0.3), s * 0.7, s * 0.32, 5, angle); }, col, tip, s);
  } else {
    // The fallback for unmatched styles is a club: three horns start at the centre of the knob,
    // which is painted last to cover their roots.
    Pt knob = tip + dir * (s * 0.15);
    for (double da : {-1.2, 0.0, 1.2})
      PaintPart(c, HornShape(knob, angle + da, s * 0.75, s * 0.3, 0), c.look.colors.horn, knob, s);
    PaintPart(
        c, [=](cairo_t* k) { Ellipse(k, knob, s * 0.45, s * 0.38, angle); }, col, knob + Pt{-s * 0.1, -s * 0.15},
        s * 0.7, 1.0);
  }
}

}  // namespace

void AddShapeFeatures(FeatureTable& t) {
  // Assigning by name replaces an entry already stored under it. The layers listed must suit the
  // painter: Wings, for instance, treats Back as the far side and anything else as the near side.
  t["horns"] = {{Layer::BehindHead, Layer::OnHead}, Horns};
  t["frill"] = {{Layer::BehindHead}, Frill};
  t["crest"] = {{Layer::BehindHead, Layer::Face}, Crest};
  t["spikes"] = {{Layer::BehindBody}, Spikes};
  t["wings"] = {{Layer::Back, Layer::Front}, Wings};
  t["antennae"] = {{Layer::BehindHead}, Antennae};
  t["tentacles"] = {{Layer::FarLimbs, Layer::Body}, Tentacles};
  t["tusks"] = {{Layer::Face}, Tusks};
  t["tailtip"] = {{Layer::Body}, TailTip};
}
