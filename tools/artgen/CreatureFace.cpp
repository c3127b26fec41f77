/*
 * Paints a creature's face onto the cairo context held in Ctx, placing the parts as fractions of
 * the Anatomy radii so that they scale with the creature. DrawFace works from the bottom up,
 * cheeks, nostrils, mouth and then eyes, so later parts cover earlier ones. The mouth style picks
 * a beak, an open mouth or a stroked line, and the last two start from the control points of
 * SmileCurve. Coordinates are y-down, so a negative y offset lies higher.
 */
#include "Creature.h"

#include <cmath>

namespace {

struct Eye {
  Pt at;
  // r is half the height of the white; its half width is r * 0.88 * squash, so a squash below 1
  // narrows the eye.
  double r, squash;
};

std::vector<Eye> EyePlaces(const Ctx& c) {
  const Anatomy& a = c.a;
  double R = a.faceR, e = 0.3 * R * c.design.eyeSize;
  Pt f = a.face;
  std::vector<Eye> eyes;
  int n = c.design.eyeCount;
  if (n <= 0) return eyes;
  if (n == 1) return {{f + Pt{R * 0.25, -R * 0.15}, e * 1.15, 1.0}};
  // This smaller, narrower eye comes first in the list, so the full-size one is painted over it
  // where they overlap.
  eyes.push_back({f + Pt{R * 0.52, -R * 0.19}, e * 0.84, 0.8});
  eyes.push_back({f + Pt{R * 0.06, -R * 0.13}, e, 1.0});
  // Extra eyes of the alien forms sit in a row across the brow.
  for (int i = 2; i < n; ++i) {
    // Spreads the extras over t from 0 to 1. With three eyes the division would be by zero, so the
    // single extra sits at 0.5. Five eyes give t of 0, 0.5 and 1, and x offsets of -0.25R, 0.125R
    // and 0.5R.
    double t = n == 3 ? 0.5 : (i - 2.0) / (n - 3);
    eyes.push_back({f + Pt{R * (-0.25 + 0.75 * t), -R * (0.72 - 0.08 * std::abs(t - 0.5))}, e * 0.55, 1.0});
  }
  return eyes;
}

void DrawEye(Ctx& c, const Eye& eye) {
  cairo_t* cr = c.cr;
  double r = eye.r;
  Shape white = [&](cairo_t* k) { Ellipse(k, eye.at, r * 0.88 * eye.squash, r); };
  PaintShape(cr, white, RadialShade(Color{1, 1, 1, 1}, eye.at + Pt{-r * 0.3, -r * 0.4}, r * 2.2), Color::Hex("#2A1D3A"),
             c.LineWidth() * 0.55);
  Pt iris = eye.at + Pt{r * 0.16 * eye.squash, r * 0.12};
  cairo_save(cr);
  // Clips to the white so that iris and pupil cannot spill over its edge. The path is cleared
  // first because cairo_clip uses whatever path is current.
  cairo_new_path(cr);
  white(cr);
  cairo_clip(cr);
  Color ic = c.look.colors.iris;
  cairo_pattern_t* p = LinearShade(ic.Darker(0.35), ic.Lighter(0.35), iris + Pt{0, -r}, iris + Pt{0, r * 0.7});
  cairo_new_path(cr);
  Ellipse(cr, iris, r * 0.66 * eye.squash, r * 0.72);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context keeps its own reference to the source, so this releases the one LinearShade handed
  // over. PaintShape does the same for its fill by itself.
  cairo_pattern_destroy(p);
  FillShape(
      cr,
      [&](cairo_t* k) {
        Ellipse(k, iris + Pt{0, -r * 0.02}, r * 0.38 * eye.squash, r * 0.42);
      },
      Color::Hex("#1B1228"));
  // Lifts the clip before the two glints, which are therefore not cut at the edge of the white.
  cairo_restore(cr);
  FillShape(
      cr,
      [&](cairo_t* k) {
        Ellipse(k, iris + Pt{-r * 0.22, -r * 0.28}, r * 0.27, r * 0.25);
      },
      Color{1, 1, 1, 0.97});
  FillShape(
      cr,
      [&](cairo_t* k) {
        Ellipse(k, iris + Pt{r * 0.2, r * 0.24}, r * 0.11, r * 0.1);
      },
      Color{1, 1, 1, 0.85});
}

void StrokeLine(Ctx& c, const std::vector<Pt>& pts, double width, Color colour) {
  cairo_t* cr = c.cr;
  cairo_new_path(cr);
  // pts holds the four control points of one cubic, so a shorter list would be read out of range.
  cairo_move_to(cr, pts[0].x, pts[0].y);
  cairo_curve_to(cr, pts[1].x, pts[1].y, pts[2].x, pts[2].y, pts[3].x, pts[3].y);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, width);
  SetColor(cr, colour);
  cairo_stroke(cr);
}

// The mouth line across the muzzle (or the face of a headless creature).
std::vector<Pt> SmileCurve(const Ctx& c, double wide) {
  const Anatomy& a = c.a;
  // The headless curve scales as a whole with wide. On a snout the corners stay put and wide only
  // deepens the middle.
  if (!a.hasHead) {
    Pt m = a.face + Pt{a.faceR * 0.3, a.faceR * 0.55};
    double w = a.faceR * 0.35 * wide;
    return {m + Pt{-w, 0}, m + Pt{-w * 0.4, w * 0.6}, m + Pt{w * 0.4, w * 0.6}, m + Pt{w, -w * 0.1}};
  }
  Pt s = a.snout;
  double rx = a.snoutRx, ry = a.snoutRy;
  return {s + Pt{-rx * 0.35, ry * 0.3}, s + Pt{rx * 0.05, ry * (0.5 + 0.2 * wide)},
          s + Pt{rx * 0.5, ry * (0.45 + 0.1 * wide)}, s + Pt{rx * 0.82, ry * 0.12}};
}

void DrawTeeth(Ctx& c, const std::vector<Pt>& curve, int count, double size) {
  std::vector<Pt> along = Bezier(curve[0], curve[1], curve[2], curve[3], count * 2);
  Color tooth = c.look.colors.horn;
  // Odd samples leave the mouth corners bare: a count of 2 gives five points and puts teeth at t
  // 0.25 and 0.75.
  for (int i = 1; i < count * 2; i += 2) {
    Pt p = along[i];
    Shape t = [&](cairo_t* k) { Polygon(k, {p + Pt{-size * 0.5, -0.01}, p + Pt{size * 0.5, -0.01}, p + Pt{0, size}}); };
    PaintFlat(c.cr, t, tooth, c.look.Outline(tooth), c.LineWidth() * 0.35);
  }
}

void DrawOpenMouth(Ctx& c, const std::vector<Pt>& curve) {
  // Only the two ends of the curve are used; depth decides how far the lower lip hangs.
  Pt a = curve[0], b = curve[3];
  double depth = c.a.hasHead ? c.a.snoutRy * 0.7 : c.a.faceR * 0.3;
  Shape mouth = [&](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, a.x, a.y);
    cairo_curve_to(k, a.x, a.y + depth, b.x, b.y + depth, b.x, b.y);
    cairo_curve_to(k, b.x - 0.1, b.y + 0.02, a.x + 0.1, a.y + 0.02, a.x, a.y);
    cairo_close_path(k);
  };
  PaintFlat(c.cr, mouth, Color::Hex("#7A2440"), Color::Hex("#2A1D3A"), c.LineWidth() * 0.5);
  Pt tongue = Lerp(a, b, 0.55) + Pt{0, depth * 0.6};
  cairo_save(c.cr);
  cairo_new_path(c.cr);
  // Reuses the mouth outline as a clip so the tongue stays inside the opening.
  mouth(c.cr);
  cairo_clip(c.cr);
  FillShape(
      c.cr, [&](cairo_t* k) { Ellipse(k, tongue, depth * 0.9, depth * 0.45); }, Color::Hex("#F27A95"));
  cairo_restore(c.cr);
}

void DrawBeak(Ctx& c) {
  const Anatomy& a = c.a;
  Pt s = a.snout;
  Color beak = c.look.colors.accent;
  Shape upper = [&](cairo_t* k) {
    Polygon(k, {s + Pt{-a.snoutRx * 0.3, -a.snoutRy * 0.55}, s + Pt{a.snoutRx * 1.45, a.snoutRy * 0.15},
                s + Pt{-a.snoutRx * 0.2, a.snoutRy * 0.5}});
  };
  PaintShape(c.cr, upper, RadialShade(beak, s + Pt{0, -a.snoutRy * 0.4}, a.snoutRx * 1.6), c.look.Outline(beak),
             c.LineWidth() * 0.8);
}

void DrawMouth(Ctx& c) {
  const std::string& m = c.design.mouth;
  if (m == "none") return;
  if (m == "beak") return DrawBeak(c);
  Color line = Color::Hex("#2A1D3A");
  // A mouth name that matches none of the tests in this function still gets the plain line, in its
  // shallower 0.5 form.
  auto curve = SmileCurve(c, m == "grin" || m == "teeth" ? 1.0 : 0.5);
  if (m == "open") return DrawOpenMouth(c, curve);
  StrokeLine(c, curve, c.LineWidth() * 0.8, line);
  if (m == "teeth" || m == "grin") DrawTeeth(c, curve, m == "grin" ? 4 : 2, c.a.faceR * 0.14);
}

void DrawNostrils(Ctx& c) {
  const Anatomy& a = c.a;
  if (!a.hasHead || c.design.mouth == "beak") return;
  Color dark = c.look.colors.body.Darker(0.65);
  for (Pt off : {Pt{0.6, -0.3}, Pt{0.78, -0.22}})
    FillShape(
        c.cr,
        [&](cairo_t* k) {
          Ellipse(k, a.snout + Pt{a.snoutRx * off.x, a.snoutRy * off.y}, a.headR * 0.05, a.headR * 0.035);
        },
        dark);
}

void DrawCheeks(Ctx& c) {
  if (!c.design.cheeks) return;
  const Anatomy& a = c.a;
  Pt at = a.face + Pt{a.faceR * 0.28, a.faceR * 0.32};
  SoftEllipse(c.cr, at, a.faceR * 0.22, a.faceR * 0.15, 0, Color::Hex("#FF7A9A").Alpha(0.6));
}

}  // namespace

void DrawFace(Ctx& c) {
  DrawCheeks(c);
  DrawNostrils(c);
  DrawMouth(c);
  DrawEyes(c);
}

void DrawEyes(Ctx& c) {
  for (const Eye& e : EyePlaces(c)) DrawEye(c, e);
}
