/*
 * Draws the icon art: currencies, round badges with a pictogram, larger pictures without a badge,
 * and round windows onto the environments. The pictograms share one signature of context, centre,
 * size and colour, which lets IconJobs hold them in tables and wrap an entry in a job with its
 * name, pixel size and colours from the content. Most of their shading and outlining goes through
 * Part, while Egg and Footprint are motifs reused by several pictures.
 */
#include "Icons.h"
#include "Scenery.h"
#include "Sprites.h"

#include <cmath>
#include <map>

namespace {

using json = nlohmann::json;
using Picto = void (*)(cairo_t*, Pt, double, Color);

const Color kWhite{1, 1, 1, 1};
const Color kGold = Color::Hex("#FFCB3D");

}  // namespace

// light is a point on the canvas, not an offset, which is why callers add c to it. reach is passed
// on as the radius of the shade.
void Part(cairo_t* cr, const Shape& s, Color fill, Pt light, double reach, Color ink, double lw) {
  PaintShape(cr, s, RadialShade(fill, light, reach), ink, lw);
}

void Footprint(cairo_t* cr, Pt c, double s, Color colour) {
  FillShape(
      cr,
      [=](cairo_t* k) {
        Ellipse(k, c + Pt{0, s * 0.25}, s * 0.42, s * 0.36);
      },
      colour);
  // Three toes fan out around the pad: i sets the side and the tilt, and the comparison adds 0.12
  // for the middle toe alone, so it sits 0.44 s above c and the outer two 0.32 s.
  for (int i = -1; i <= 1; ++i)
    FillShape(
        cr,
        [=](cairo_t* k) {
          Ellipse(k, c + Pt{i * s * 0.38, -s * (0.32 + 0.12 * (i == 0))}, s * 0.16, s * 0.24, i * 0.35);
        },
        colour);
}

void Egg(cairo_t* cr, Pt c, double s, Color shell, Color spot, Color ink, double lw) {
  Shape e = [=](cairo_t* k) {
    cairo_new_sub_path(k);
    // The egg reaches from s above c to 0.75 s below it, so c is not its midpoint. The control
    // points at 0.75 s and 0.8 s only pull the curve: halfway along, it is about 0.58 s from the
    // axis. The second curve mirrors the first.
    cairo_move_to(k, c.x, c.y - s);
    cairo_curve_to(k, c.x + s * 0.75, c.y - s, c.x + s * 0.8, c.y + s * 0.75, c.x, c.y + s * 0.75);
    cairo_curve_to(k, c.x - s * 0.8, c.y + s * 0.75, c.x - s * 0.75, c.y - s, c.x, c.y - s);
    cairo_close_path(k);
  };
  Part(cr, e, shell, c + Pt{-s * 0.3, -s * 0.4}, s * 1.6, ink, lw);
  for (Pt o : {Pt{-0.25, -0.2}, Pt{0.28, 0.1}, Pt{-0.05, 0.4}})
    FillShape(
        cr, [=](cairo_t* k) { Ellipse(k, c + o * s, s * 0.13, s * 0.11); }, spot);
}

void Badge(cairo_t* cr, int w, int h, Color colour, Color ink) {
  // The disc is lifted 2 pixels to leave room for the shadow, which lies 4 pixels lower. At 96
  // pixels r is 42.24, so the shadow ends at 46 + 4 + 42.24 = 92.24. Callers that put a picture on
  // a badge repeat the -2 to stay centred on it.
  Pt c{w / 2.0, h / 2.0 - 2};
  double r = std::min(w, h) * 0.44;
  FillShape(
      cr,
      [=](cairo_t* k) {
        Ellipse(k, c + Pt{0, 4}, r, r);
      },
      ink.Alpha(0.25));
  Part(
      cr, [=](cairo_t* k) { Ellipse(k, c, r, r); }, colour, c + Pt{-r * 0.3, -r * 0.5}, r * 1.8, ink, 2);
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, r - 4, 0, 2 * M_PI);
  cairo_set_line_width(cr, 3);
  SetColor(cr, kWhite.Alpha(0.6));
  cairo_stroke(cr);
  Highlight(cr, c + Pt{-r * 0.2, -r * 0.55}, r * 0.55, r * 0.22, -0.2, 0.45);
}

// Pictograms: drawn centred on c, about s in radius.
void Tv(cairo_t* cr, Pt c, double s, Color ink) {
  // The aerial goes first: its foot at -0.55 s lies just below the case's top edge at -0.58 s, so
  // the case covers the joint.
  Line(cr, {c + Pt{-s * 0.35, -s * 0.95}, c + Pt{0, -s * 0.55}, c + Pt{s * 0.35, -s * 0.95}}, s * 0.1, ink);
  Part(
      cr, [=](cairo_t* k) { RoundRect(k, c.x - s * 0.85, c.y - s * 0.58, s * 1.7, s * 1.3, s * 0.25); }, kWhite, c,
      s * 2, ink, s * 0.08);
  FillShape(
      cr, [=](cairo_t* k) { RoundRect(k, c.x - s * 0.68, c.y - s * 0.42, s * 1.36, s * 0.98, s * 0.15); },
      Color::Hex("#3A2A5E"));
  FillShape(
      cr,
      [=](cairo_t* k) {
        Polygon(k, {c + Pt{-s * 0.2, -s * 0.25}, c + Pt{s * 0.35, s * 0.07}, c + Pt{-s * 0.2, s * 0.39}});
      },
      kGold);
}

namespace {

void Shower(cairo_t* cr, Pt c, double s, Color ink) {
  for (Pt o : {Pt{-0.5, 0.55}, Pt{0.05, 0.75}, Pt{0.55, 0.5}})
    Egg(cr, c + o * s, s * 0.25, Color::Hex("#FFF1D6"), Color::Hex("#8FD16E"), ink, s * 0.06);
  Cloud(cr, c + Pt{0, -s * 0.25}, s * 0.8, kWhite);
}

void Chest(cairo_t* cr, Pt c, double s, Color ink) {
  Color wood = Color::Hex("#B8743E");
  Part(
      cr, [=](cairo_t* k) { RoundRect(k, c.x - s * 0.85, c.y - s * 0.15, s * 1.7, s * 0.9, s * 0.12); }, wood, c,
      s * 1.5, ink, s * 0.08);
  Shape lid = [=](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, c.x - s * 0.85, c.y - s * 0.12);
    // The control points stand at -0.85 s, but the curve peaks at about -0.67 s: a quarter of
    // -0.12 plus three quarters of -0.85. Closing the path gives the lid its flat lower edge,
    // which laps 0.03 s over the box so that no gap shows.
    cairo_curve_to(k, c.x - s * 0.85, c.y - s * 0.85, c.x + s * 0.85, c.y - s * 0.85, c.x + s * 0.85, c.y - s * 0.12);
    cairo_close_path(k);
  };
  Part(cr, lid, wood.Lighter(0.15), c + Pt{-s * 0.3, -s * 0.7}, s * 1.4, ink, s * 0.08);
  for (double x : {-0.5, 0.5})
    FillShape(
        cr, [=](cairo_t* k) { cairo_rectangle(k, c.x + x * s - s * 0.09, c.y - s * 0.68, s * 0.18, s * 1.42); }, kGold);
  Part(
      cr, [=](cairo_t* k) { RoundRect(k, c.x - s * 0.17, c.y - s * 0.3, s * 0.34, s * 0.38, s * 0.06); }, kGold, c,
      s * 0.5, ink, s * 0.06);
  Sparkle(cr, c + Pt{s * 0.65, -s * 0.75}, s * 0.25, Color{1, 1, 0.85, 1});
}

void NestEggs(cairo_t* cr, Pt c, double s, Color ink) {
  Egg(cr, c + Pt{-s * 0.3, -s * 0.05}, s * 0.38, Color::Hex("#FFF1D6"), Color::Hex("#8FD16E"), ink, s * 0.06);
  Egg(cr, c + Pt{s * 0.3, -s * 0.1}, s * 0.38, Color::Hex("#FFF1D6"), Color::Hex("#7FC6EC"), ink, s * 0.06);
  // The bowl comes after the eggs and hides their lower parts, which makes them sit inside it.
  Shape bowl = [=](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, c.x - s * 0.85, c.y + s * 0.1);
    cairo_curve_to(k, c.x - s * 0.8, c.y + s * 0.9, c.x + s * 0.8, c.y + s * 0.9, c.x + s * 0.85, c.y + s * 0.1);
    cairo_close_path(k);
  };
  Part(cr, bowl, Color::Hex("#D9A85A"), c + Pt{0, s * 0.2}, s * 1.2, ink, s * 0.07);
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y - s * 0.1, s * 0.85, -M_PI * 0.95, -M_PI * 0.15);
  cairo_set_line_width(cr, s * 0.12);
  SetColor(cr, kWhite);
  cairo_stroke(cr);
  // The arrowhead is placed with the same centre, radius and end angle as the arc above. These
  // values are written out twice, so a change to the arc must be made here too.
  Pt tip = Polar(c + Pt{0, -s * 0.1}, s * 0.85, -M_PI * 0.15);
  FillShape(
      cr,
      [=](cairo_t* k) {
        Polygon(k, {tip + Pt{-s * 0.22, -s * 0.12}, tip + Pt{s * 0.18, -s * 0.12}, tip + Pt{0.0, s * 0.2}});
      },
      kWhite);
}

void Gear(cairo_t* cr, Pt c, double s, Color ink) {
  std::vector<Pt> pts;
  for (int i = 0; i < 32; ++i) {
    // Points come in fours, two on the outer radius and two on the inner one, so 32 points give 8
    // teeth. The count must stay a multiple of 4, or the pattern would break where the outline
    // closes.
    double a = i * 2 * M_PI / 32, r = (i % 4 < 2) ? s * 0.82 : s * 0.62;
    pts.push_back(Polar(c, r, a + M_PI / 32));
  }
  Part(
      cr, [=](cairo_t* k) { Polygon(k, pts); }, kWhite, c + Pt{-s * 0.3, -s * 0.3}, s * 1.6, ink, s * 0.07);
  PaintFlat(
      cr, [=](cairo_t* k) { Ellipse(k, c, s * 0.26, s * 0.26); }, Color::Hex("#8E7CC3"), ink, s * 0.06);
}

void Tracker(cairo_t* cr, Pt c, double s, Color ink) {
  Pt lens = c + Pt{-s * 0.15, -s * 0.15};
  // The handle starts at the lens's rim and is painted first, so the lens covers that end: 0.42 s
  // on both axes is about 0.59 s along the diagonal, against a radius of 0.58 s. The gold stroke
  // stops short of the ink to keep a dark tip.
  Line(cr, {lens + Pt{s * 0.42, s * 0.42}, c + Pt{s * 0.75, s * 0.75}}, s * 0.26, ink);
  Line(cr, {lens + Pt{s * 0.42, s * 0.42}, c + Pt{s * 0.72, s * 0.72}}, s * 0.14, kGold);
  PaintFlat(
      cr, [=](cairo_t* k) { Ellipse(k, lens, s * 0.58, s * 0.58); }, Color::Hex("#E6FBFF"), ink, s * 0.14);
  Footprint(cr, lens + Pt{0, s * 0.05}, s * 0.38, Color::Hex("#3FA7A0"));
}

// The colour goes unused because the mark is plain white; the parameter stays so the function fits
// the Picto type. The same holds for the cross, both arrows and FullPen.
void Check(cairo_t* cr, Pt c, double s, Color) {
  Line(cr, {c + Pt{-s * 0.5, 0}, c + Pt{-s * 0.12, s * 0.4}, c + Pt{s * 0.55, -s * 0.4}}, s * 0.26, kWhite);
}

void Cross(cairo_t* cr, Pt c, double s, Color) {
  Line(cr, {c + Pt{-s * 0.42, -s * 0.42}, c + Pt{s * 0.42, s * 0.42}}, s * 0.26, kWhite);
  Line(cr, {c + Pt{s * 0.42, -s * 0.42}, c + Pt{-s * 0.42, s * 0.42}}, s * 0.26, kWhite);
}

void ArrowRight(cairo_t* cr, Pt c, double s, Color) {
  Line(cr, {c + Pt{-s * 0.2, -s * 0.5}, c + Pt{s * 0.3, 0}, c + Pt{-s * 0.2, s * 0.5}}, s * 0.28, kWhite);
}

void ArrowLeft(cairo_t* cr, Pt c, double s, Color) {
  Line(cr, {c + Pt{s * 0.2, -s * 0.5}, c + Pt{-s * 0.3, 0}, c + Pt{s * 0.2, s * 0.5}}, s * 0.28, kWhite);
}

void Padlock(cairo_t* cr, Pt c, double s, Color ink) {
  // The shackle is the arc with its right leg, then the left leg as a separate piece drawn up to
  // where the arc starts. Stroking with preserve keeps the path for the narrower grey pass. The
  // legs end at c.y, below the body's top edge at -0.08 s, so the body covers their ends.
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y - s * 0.2, s * 0.36, M_PI, 2 * M_PI);
  cairo_line_to(cr, c.x + s * 0.36, c.y);
  cairo_move_to(cr, c.x - s * 0.36, c.y);
  cairo_line_to(cr, c.x - s * 0.36, c.y - s * 0.2);
  cairo_set_line_width(cr, s * 0.2);
  SetColor(cr, ink);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, s * 0.1);
  SetColor(cr, Color::Hex("#D8DCE6"));
  cairo_stroke(cr);
  Part(
      cr, [=](cairo_t* k) { RoundRect(k, c.x - s * 0.55, c.y - s * 0.08, s * 1.1, s * 0.8, s * 0.14); }, kGold, c, s,
      ink, s * 0.08);
  FillShape(
      cr,
      [=](cairo_t* k) {
        Ellipse(k, c + Pt{0, s * 0.22}, s * 0.1, s * 0.1);
      },
      ink);
  FillShape(
      cr,
      [=](cairo_t* k) {
        Polygon(k, {c + Pt{-s * 0.05, s * 0.25}, c + Pt{s * 0.05, s * 0.25}, c + Pt{s * 0.07, s * 0.46},
                    c + Pt{-s * 0.07, s * 0.46}});
      },
      ink);
}

void FullPen(cairo_t* cr, Pt c, double s, Color) {
  for (int i = -1; i <= 1; ++i) {
    double x = c.x + i * s * 0.45;
    FillShape(
        cr,
        [=](cairo_t* k) {
          Polygon(k, {{x - s * 0.12, c.y + s * 0.6},
                      {x - s * 0.12, c.y - s * 0.4},
                      {x, c.y - s * 0.58},
                      {x + s * 0.12, c.y - s * 0.4},
                      {x + s * 0.12, c.y + s * 0.6}});
        },
        kWhite);
  }
  for (double y : {-0.2, 0.25})
    FillShape(
        cr, [=](cairo_t* k) { RoundRect(k, c.x - s * 0.72, c.y + y * s, s * 1.44, s * 0.14, s * 0.05); }, kWhite);
}

void Exclaim(cairo_t* cr, Pt c, double s, Color ink) {
  std::vector<Pt> burst;
  // Steps of pi / 12 are 15 degrees, so 24 points close the circle, and the alternating radii make
  // 12 spikes.
  for (int i = 0; i < 24; ++i) burst.push_back(Polar(c, i % 2 ? s * 0.78 : s * 0.95, i * M_PI / 12));
  PaintFlat(
      cr, [=](cairo_t* k) { Polygon(k, burst); }, kWhite.Alpha(0.95), ink, s * 0.05);
  FillShape(
      cr, [=](cairo_t* k) { RoundRect(k, c.x - s * 0.13, c.y - s * 0.55, s * 0.26, s * 0.68, s * 0.12); },
      Color::Hex("#F25F5C"));
  FillShape(
      cr,
      [=](cairo_t* k) {
        Ellipse(k, c + Pt{0, s * 0.4}, s * 0.14, s * 0.14);
      },
      Color::Hex("#F25F5C"));
}

void Palette(cairo_t* cr, Pt c, double s, Color ink) {
  Shape board = [=](cairo_t* k) {
    SmoothClosed(k, {c + Pt{-s * 0.9, -s * 0.1}, c + Pt{-s * 0.3, -s * 0.75}, c + Pt{s * 0.6, -s * 0.6},
                     c + Pt{s * 0.85, s * 0.15}, c + Pt{s * 0.2, s * 0.7}, c + Pt{-s * 0.1, s * 0.25},
                     c + Pt{-s * 0.6, s * 0.5}});
  };
  Part(cr, board, Color::Hex("#F2D3A6"), c + Pt{-s * 0.3, -s * 0.4}, s * 1.6, ink, s * 0.07);
  const char* blobs[] = {"#F26B6B", "#FFCB3D", "#6CCB5F", "#5AB0F0", "#B48CFF"};
  // Centres of the paint blobs in units of s, paired by index with the colours in blobs. Both
  // arrays and the loop bound must keep the same count.
  const Pt at[] = {{-0.45, -0.2}, {-0.05, -0.45}, {0.4, -0.35}, {0.55, 0.1}, {0.15, 0.3}};
  for (int i = 0; i < 5; ++i)
    PaintFlat(
        cr, [=](cairo_t* k) { Ellipse(k, c + at[i] * s, s * 0.16, s * 0.14); }, Color::Hex(blobs[i]), ink, s * 0.04);
}

void Trophy(cairo_t* cr, Pt c, double s, Color ink) {
  // The handles are full rings painted first. The cup comes after them and hides their inner
  // parts, as well as the top of the stem, which starts at 0.15 s while the cup ends at 0.22 s.
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    cairo_arc(cr, c.x + side * s * 0.55, c.y - s * 0.35, s * 0.25, 0, 2 * M_PI);
    cairo_set_line_width(cr, s * 0.16);
    SetColor(cr, ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.08);
    SetColor(cr, kGold);
    cairo_stroke(cr);
  }
  Part(
      cr, [=](cairo_t* k) { RoundRect(k, c.x - s * 0.45, c.y + s * 0.55, s * 0.9, s * 0.3, s * 0.08); },
      Color::Hex("#B8743E"), c, s, ink, s * 0.07);
  Part(
      cr,
      [=](cairo_t* k) {
        Polygon(k, {c + Pt{-s * 0.12, s * 0.15}, c + Pt{s * 0.12, s * 0.15}, c + Pt{s * 0.2, s * 0.58},
                    c + Pt{-s * 0.2, s * 0.58}});
      },
      kGold, c, s, ink, s * 0.06);
  Shape cup = [=](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, c.x - s * 0.58, c.y - s * 0.8);
    cairo_line_to(k, c.x + s * 0.58, c.y - s * 0.8);
    cairo_curve_to(k, c.x + s * 0.58, c.y, c.x + s * 0.25, c.y + s * 0.22, c.x, c.y + s * 0.22);
    cairo_curve_to(k, c.x - s * 0.25, c.y + s * 0.22, c.x - s * 0.58, c.y, c.x - s * 0.58, c.y - s * 0.8);
    cairo_close_path(k);
  };
  Part(cr, cup, kGold, c + Pt{-s * 0.2, -s * 0.6}, s * 1.3, ink, s * 0.07);
  FillShape(
      cr,
      [=](cairo_t* k) {
        Star(k, c + Pt{0, -s * 0.35}, s * 0.25, s * 0.11, 5, 0);
      },
      kWhite);
}

void Book(cairo_t* cr, Pt c, double s, Color ink) {
  // The white pages are painted first and set towards the lower right, so the cover leaves a strip
  // of them showing: 0.74 - 0.58 = 0.16 s on the right and 0.78 - 0.65 = 0.13 s below.
  Part(
      cr, [=](cairo_t* k) { RoundRect(k, c.x - s * 0.62, c.y - s * 0.78, s * 1.36, s * 1.56, s * 0.12); }, kWhite, c, s,
      ink, s * 0.07);
  Part(
      cr, [=](cairo_t* k) { RoundRect(k, c.x - s * 0.72, c.y - s * 0.85, s * 1.3, s * 1.5, s * 0.14); },
      Color::Hex("#3FA7A0"), c + Pt{-s * 0.3, -s * 0.5}, s * 1.8, ink, s * 0.07);
  FillShape(
      cr, [=](cairo_t* k) { cairo_rectangle(k, c.x - s * 0.6, c.y - s * 0.85, s * 0.12, s * 1.5); },
      Color::Hex("#2A7F7A"));
  Footprint(cr, c + Pt{s * 0.02, -s * 0.08}, s * 0.42, Color::Hex("#FFE08A"));
}

void ShopEgg(cairo_t* cr, Pt c, double s, Color ink) {
  Egg(cr, c + Pt{-s * 0.12, -s * 0.05}, s * 0.72, Color::Hex("#FFF1D6"), Color::Hex("#8FD16E"), ink, s * 0.07);
  Pt coin = c + Pt{s * 0.5, s * 0.45};
  Part(
      cr, [=](cairo_t* k) { Ellipse(k, coin, s * 0.3, s * 0.3); }, kGold, coin + Pt{-s * 0.1, -s * 0.1}, s * 0.5, ink,
      s * 0.06);
  Footprint(cr, coin, s * 0.15, Color::Hex("#C98A1C"));
}

void Upgrade(cairo_t* cr, Pt c, double s, Color ink) {
  Part(
      cr,
      [=](cairo_t* k) {
        Polygon(k,
                {c + Pt{0, -s * 0.9}, c + Pt{s * 0.75, -s * 0.1}, c + Pt{s * 0.32, -s * 0.1}, c + Pt{s * 0.32, s * 0.8},
                 c + Pt{-s * 0.32, s * 0.8}, c + Pt{-s * 0.32, -s * 0.1}, c + Pt{-s * 0.75, -s * 0.1}});
      },
      Color::Hex("#6CCB5F"), c + Pt{-s * 0.2, -s * 0.5}, s * 1.6, ink, s * 0.08);
  Sparkle(cr, c + Pt{s * 0.65, -s * 0.65}, s * 0.28, kGold);
}

void Market(cairo_t* cr, Pt c, double s, Color ink) {
  Pt st = c + Pt{0, s * 0.3};
  Glow(cr, st, s * 0.7, kGold.Alpha(0.5));
  Part(
      cr, [=](cairo_t* k) { Star(k, st, s * 0.55, s * 0.25, 5, 0); }, kGold, st + Pt{-s * 0.15, -s * 0.2}, s * 0.8, ink,
      s * 0.06);
  for (int i = 0; i < 4; ++i) {
    // Four stripes of 0.45 s span from -0.9 s to 0.9 s. They are painted after the star and its
    // glow, so the awning hangs in front of both.
    double x0 = c.x - s * 0.9 + i * s * 0.45;
    Color col = i % 2 ? kWhite : Color::Hex("#F26B6B");
    Shape stripe = [=](cairo_t* k) {
      cairo_new_sub_path(k);
      cairo_move_to(k, x0, c.y - s * 0.75);
      cairo_line_to(k, x0 + s * 0.45, c.y - s * 0.75);
      cairo_line_to(k, x0 + s * 0.45, c.y - s * 0.35);
      cairo_curve_to(k, x0 + s * 0.45, c.y - s * 0.15, x0, c.y - s * 0.15, x0, c.y - s * 0.35);
      cairo_close_path(k);
    };
    PaintFlat(cr, stripe, col, ink, s * 0.06);
  }
}

}  // namespace

// As a currency painter it takes its own metal colour instead of the ink, and derives the outline,
// the rim and the footprint from it by darkening, so one colour in the content changes them
// together.
void Coin(cairo_t* cr, Pt c, double s, Color gold) {
  Color ink = gold.Darker(0.65);
  Part(
      cr, [=](cairo_t* k) { Ellipse(k, c, s, s); }, gold.Darker(0.12), c + Pt{-s * 0.3, -s * 0.4}, s * 2, ink,
      s * 0.06);
  Part(
      cr, [=](cairo_t* k) { Ellipse(k, c, s * 0.8, s * 0.8); }, gold, c + Pt{-s * 0.3, -s * 0.4}, s * 1.5,
      gold.Darker(0.3), s * 0.04);
  Footprint(cr, c + Pt{s * 0.03, s * 0.05}, s * 0.5, gold.Darker(0.3));
  Highlight(cr, c + Pt{-s * 0.35, -s * 0.45}, s * 0.35, s * 0.16, -0.7, 0.8);
}

namespace {

void Cosmodon(cairo_t* cr, Pt c, double s, Color violet) {
  RingedPlanet(cr, c + Pt{0, s * 0.05}, s * 0.58, violet, Color::Hex("#9FF0FF"), s * 0.06);
  Sparkle(cr, c + Pt{s * 0.6, -s * 0.6}, s * 0.25, kWhite);
  Sparkle(cr, c + Pt{-s * 0.7, s * 0.55}, s * 0.16, kWhite);
}

void Dinochron(cairo_t* cr, Pt c, double s, Color glass) {
  Color ink = glass.Darker(0.7), frame = kGold;
  // Both bulbs are closed shapes whose two curves meet at c, the neck of the glass. side is -1 for
  // the upper bulb and 1 for the lower, since y grows downwards.
  for (double side : {-1.0, 1.0}) {
    Shape bulb = [=](cairo_t* k) {
      cairo_new_sub_path(k);
      cairo_move_to(k, c.x - s * 0.5, c.y + side * s * 0.75);
      cairo_curve_to(k, c.x - s * 0.55, c.y + side * s * 0.2, c.x - s * 0.08, c.y + side * s * 0.15, c.x, c.y);
      cairo_curve_to(k, c.x + s * 0.08, c.y + side * s * 0.15, c.x + s * 0.55, c.y + side * s * 0.2, c.x + s * 0.5,
                     c.y + side * s * 0.75);
      cairo_close_path(k);
    };
    Part(cr, bulb, glass.Lighter(0.3).Alpha(0.9), c + Pt{-s * 0.2, side * s * 0.5}, s, ink, s * 0.06);
  }
  FillShape(
      cr,
      [=](cairo_t* k) {
        Polygon(k, {c + Pt{-s * 0.38, s * 0.72}, c + Pt{s * 0.38, s * 0.72}, c + Pt{s * 0.2, s * 0.45},
                    c + Pt{0, s * 0.38}, c + Pt{-s * 0.2, s * 0.45}});
      },
      frame);
  FillShape(
      cr,
      [=](cairo_t* k) {
        Polygon(k, {c + Pt{-s * 0.3, -s * 0.42}, c + Pt{s * 0.3, -s * 0.42}, c + Pt{0, -s * 0.1}});
      },
      frame);
  for (double y : {-0.85, 0.75})
    Part(
        cr, [=](cairo_t* k) { RoundRect(k, c.x - s * 0.7, c.y + y * s, s * 1.4, s * 0.18, s * 0.08); }, frame, c, s,
        ink, s * 0.06);
  Sparkle(cr, c + Pt{s * 0.6, -s * 0.3}, s * 0.2, kWhite);
}

}  // namespace

void Dna(cairo_t* cr, Pt c, double s, Color) {
  Color a = Color::Hex("#FF6F9C"), b = Color::Hex("#5AB0F0"), ink = Color::Hex("#4A3A5E");
  auto strand = [&](double phase) {
    std::vector<Pt> pts;
    for (int i = 0; i <= 40; ++i) {
      double t = i / 40.0;
      // A sine wave of 1.25 turns over 1.8 s of height, leaning to the right by 0.5 s from top to
      // bottom. The second strand uses phase pi, which flips the sine, so the two swing to
      // opposite sides and cross wherever it is zero.
      pts.push_back(c +
                    Pt{std::sin(t * 2 * M_PI * 1.25 + phase) * s * 0.45 + (t - 0.5) * s * 0.5, (t - 0.5) * s * 1.8});
    }
    return pts;
  };
  auto pa = strand(0), pb = strand(M_PI);
  // Rungs join samples of equal index at 2, 6 and so on up to 38, ten in all. They go down first
  // so that the strands cover their ends.
  for (int i = 2; i < 40; i += 4) Line(cr, {pa[i], pb[i]}, s * 0.1, Color{1, 1, 1, 0.9});
  for (auto [pts, col] : {std::pair{pa, a}, std::pair{pb, b}})
    PaintShape(
        cr, [pts = pts, s](cairo_t* k) { Tube(k, pts, s * 0.22, s * 0.22); }, RadialShade(col, c, s * 1.5), ink,
        s * 0.05);
}

namespace {

void EnvButton(cairo_t* cr, int w, int h, const Content& content, const std::string& env, Color ink) {
  Pt c{w / 2.0, h / 2.0};
  double r = std::min(w, h) * 0.45;
  FillShape(
      cr,
      [=](cairo_t* k) {
        Ellipse(k, c + Pt{0, 4}, r, r);
      },
      ink.Alpha(0.25));
  // The scene is larger than the button, so it is clipped to the circle. The restore undoes both
  // the clip and the shift before the rim is drawn, as the clip would cut off the rim's outer
  // half.
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
  cairo_clip(cr);
  // The top of each scene holds its landmarks: the barn, the ringed planet, the pillars.
  double scale = 2 * r / 540 * 1.15;
  // The scene is laid out as 540 by 960 and scaled so that its width is 1.15 times the circle's
  // diameter. The shift puts scene point (270, 230) at the circle's centre, so the window shows
  // about 470 units across, from x = 35 to 505, and nothing below y = 465.
  cairo_translate(cr, c.x - 270 * scale, c.y - 230 * scale);
  DrawEnvironment(cr, content, env, 540 * scale, 960 * scale);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
  cairo_set_line_width(cr, 7);
  SetColor(cr, ink);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 4);
  SetColor(cr, kWhite);
  cairo_stroke(cr);
  Highlight(cr, c + Pt{-r * 0.25, -r * 0.6}, r * 0.5, r * 0.18, -0.2, 0.5);
}

}  // namespace

std::vector<SpriteJob> IconJobs(const Content& content) {
  const json& ui = content.ui;
  Color ink = ColorField(ui, "outline");
  std::vector<SpriteJob> jobs;
  const json& cur = ui.at("currency");
  const std::pair<const char*, Picto> currencies[] = {
      {"coin", Coin}, {"cosmodon", Cosmodon}, {"dinochron", Dinochron}, {"dna", Dna}};
  for (auto [name, fn] : currencies) {
    const json& v = cur.at(name);
    // A currency's entry may be a single colour or an array of them, of which the first is used.
    // An empty array or a missing name makes at() throw.
    Color col = Color::Hex(v.is_array() ? v.at(0).get<std::string>() : v.get<std::string>());
    jobs.push_back(Centred(std::string("icon_") + name, 96, 96, [fn = fn, col](cairo_t* cr, int w, int h) {
      fn(cr, {w / 2.0, h / 2.0}, w * 0.42, col);
    }));
  }
  // Maps a sprite name to the key of its colour in the ui's badges block and to its picture. Name
  // and key differ only for the arrows, which share ui_arrow; the two auto sprites share a picture
  // but have separate colour keys.
  const std::map<std::string, std::pair<std::string, Picto>> badges{{"ui_ad", {"ui_ad", Tv}},
                                                                    {"ui_shower", {"ui_shower", Shower}},
                                                                    {"ui_goods", {"ui_goods", Chest}},
                                                                    {"ui_auto_on", {"ui_auto_on", NestEggs}},
                                                                    {"ui_auto_off", {"ui_auto_off", NestEggs}},
                                                                    {"ui_gear", {"ui_gear", Gear}},
                                                                    {"ui_tracker", {"ui_tracker", Tracker}},
                                                                    {"ui_check", {"ui_check", Check}},
                                                                    {"ui_close", {"ui_close", Cross}},
                                                                    {"ui_arrow_left", {"ui_arrow", ArrowLeft}},
                                                                    {"ui_arrow_right", {"ui_arrow", ArrowRight}},
                                                                    {"ui_lock", {"ui_lock", Padlock}},
                                                                    {"ui_full", {"ui_full", FullPen}},
                                                                    {"ui_ready", {"ui_ready", Exclaim}}};
  const json& b = ui.at("badge");
  for (const auto& [name, design] : badges) {
    Color col = ColorField(ui.at("badges"), design.first.c_str());
    // The close cross is drawn as large as the other badges, so it is drawn at their size too.
    bool small = name == "ui_check" || name == "ui_lock" || name.starts_with("ui_arrow");
    int size = small ? b.at("small").get<int>() : b.at("size").get<int>();
    jobs.push_back(Centred(name, size, size, [fn = design.second, col, ink](cairo_t* cr, int w, int h) {
      Badge(cr, w, h, col, ink);
      // 0.3 of the width keeps the picture inside the disc, whose radius is 0.44 of a square
      // badge; the pictures without a badge have the whole sprite and use 0.42.
      fn(cr, {w / 2.0, h / 2.0 - 2}, w * 0.3, ink);
    }));
  }
  const std::pair<const char*, Picto> pictos[] = {{"ui_paint", Palette},    {"ui_trophy", Trophy},
                                                  {"ui_book", Book},        {"ui_shop_egg", ShopEgg},
                                                  {"ui_shop_upg", Upgrade}, {"ui_shiny_market", Market}};
  for (auto [name, fn] : pictos)
    jobs.push_back(Centred(name, b.at("size"), b.at("size"), [fn = fn, ink](cairo_t* cr, int w, int h) {
      fn(cr, {w / 2.0, h / 2.0}, w * 0.42, ink);
    }));
  int env = ui.at("env").at("size");
  // The content is captured by reference, so it must outlive the returned jobs. name is copied as
  // a pointer, which stays valid because it points to a string literal.
  for (const char* name : {"zoo", "country", "planet", "space", "divine"})
    jobs.push_back(Centred(std::string("env_") + name, env, env, [&content, name, ink](cairo_t* cr, int w, int h) {
      EnvButton(cr, w, h, content, name, ink);
    }));
  return jobs;
}
