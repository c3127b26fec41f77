// The art of the settings screen, the painter and sharing: the four switches on and off, the five web links, the
// painter's swatch, its mark and the selected button's frame, the toast's card and the credits' banner.
#include "Icons.h"
#include "Sprites.h"

#include <cmath>

namespace {

using json = nlohmann::json;

const Color kWhite{1, 1, 1, 1};

// White strokes with a dark rim read on any badge colour.
void InkedLine(cairo_t* cr, std::initializer_list<Pt> pts, double width, Color ink) {
  // The wide ink stroke goes down first and the white one over it, which leaves a rim of a quarter
  // of width on each side: (1.5 - 1) / 2. Swapped, the ink would bury the white.
  Line(cr, pts, width * 1.5, ink);
  Line(cr, pts, width, kWhite);
}

// The curved counterpart of InkedLine, with the same 1.5 to 1 pair of strokes. Angles are radians
// and grow clockwise, since y points down. The new path on each pass matters, as cairo_arc would
// otherwise join the arc to a leftover current point.
void Arc(cairo_t* cr, Pt c, double r, double from, double to, double width, Color ink) {
  for (auto [w, col] : {std::pair{width * 1.5, ink}, std::pair{width, kWhite}}) {
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, r, from, to);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, col);
    cairo_stroke(cr);
  }
}

// A white shape with the ink's rim, the way the pictograms of the badges are drawn.
void WhitePart(cairo_t* cr, const Shape& s, Color ink, double lw) { PaintFlat(cr, s, kWhite, ink, lw); }

void Speaker(cairo_t* cr, Pt c, double s, Color ink, bool on) {
  // The cone sits left of centre to leave room for the sound waves. They are centred 0.05 s left
  // of c, so the larger one, of radius 0.8 s, reaches 0.75 s to the right of c.
  const Pt at = c + Pt{-s * 0.35, 0};
  WhitePart(
      cr,
      [=](cairo_t* k) {
        Polygon(k, {at + Pt{-s * 0.45, -s * 0.25}, at + Pt{-s * 0.1, -s * 0.25}, at + Pt{s * 0.35, -s * 0.65},
                    at + Pt{s * 0.35, s * 0.65}, at + Pt{-s * 0.1, s * 0.25}, at + Pt{-s * 0.45, s * 0.25}});
      },
      ink, s * 0.08);
  if (!on) return;
  for (double r : {0.45, 0.8}) Arc(cr, at + Pt{s * 0.3, 0}, s * r, -0.8, 0.8, s * 0.12, ink);
}

// The state is ignored; the unnamed bool is there so the function fits the Picture type. Both
// stems hang on the head centres a and b and are drawn before the beam and the heads, which then
// cover the stems' ends.
void Note(cairo_t* cr, Pt c, double s, Color ink, bool) {
  const Pt a = c + Pt{-s * 0.45, s * 0.45}, b = c + Pt{s * 0.45, s * 0.3};
  InkedLine(cr, {a + Pt{s * 0.2, 0}, a + Pt{s * 0.2, -s * 1.05}}, s * 0.12, ink);
  InkedLine(cr, {b + Pt{s * 0.2, 0}, b + Pt{s * 0.2, -s * 1.05}}, s * 0.12, ink);
  WhitePart(
      cr,
      [=](cairo_t* k) {
        Polygon(k, {a + Pt{s * 0.14, -s * 1.12}, b + Pt{s * 0.26, -s * 1.27}, b + Pt{s * 0.26, -s * 0.95},
                    a + Pt{s * 0.14, -s * 0.8}});
      },
      ink, s * 0.07);
  for (Pt p : {a, b})
    WhitePart(
        cr, [=](cairo_t* k) { Ellipse(k, p, s * 0.25, s * 0.19, -0.35); }, ink, s * 0.07);
}

void Phone(cairo_t* cr, Pt c, double s, Color ink, bool on) {
  WhitePart(
      cr, [=](cairo_t* k) { RoundRect(k, c.x - s * 0.34, c.y - s * 0.62, s * 0.68, s * 1.24, s * 0.14); }, ink,
      s * 0.08);
  FillShape(
      cr, [=](cairo_t* k) { RoundRect(k, c.x - s * 0.22, c.y - s * 0.46, s * 0.44, s * 0.76, s * 0.05); },
      ink.Alpha(0.35));
  if (!on) return;
  for (double side : {-1.0, 1.0})
    for (double d : {0.55, 0.8})
      InkedLine(cr,
                {c + Pt{side * s * d, -s * 0.3}, c + Pt{side * s * (d + 0.1), -s * 0.1}, c + Pt{side * s * d, s * 0.1},
                 c + Pt{side * s * (d + 0.1), s * 0.3}},
                s * 0.07, ink);
}

void Bell(cairo_t* cr, Pt c, double s, Color ink, bool on) {
  WhitePart(
      cr,
      [=](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, c.x - s * 0.62, c.y + s * 0.42);
        cairo_curve_to(k, c.x - s * 0.4, c.y + s * 0.2, c.x - s * 0.5, c.y - s * 0.62, c.x, c.y - s * 0.62);
        cairo_curve_to(k, c.x + s * 0.5, c.y - s * 0.62, c.x + s * 0.4, c.y + s * 0.2, c.x + s * 0.62, c.y + s * 0.42);
        cairo_close_path(k);
      },
      ink, s * 0.08);
  WhitePart(
      cr,
      [=](cairo_t* k) {
        Ellipse(k, c + Pt{0, s * 0.56}, s * 0.16, s * 0.13);
      },
      ink, s * 0.07);
  WhitePart(
      cr,
      [=](cairo_t* k) {
        Ellipse(k, c + Pt{0, -s * 0.7}, s * 0.1, s * 0.1);
      },
      ink, s * 0.06);
  if (!on) return;
  // The ringing arcs mirror each other. A mirrored angle is pi minus the original, which also
  // swaps start and end: -0.35 pi to -0.1 pi on the right becomes 1.1 pi to 1.35 pi on the left.
  // The start must stay the smaller, or cairo_arc goes the long way round.
  for (double side : {-1.0, 1.0})
    Arc(cr, c + Pt{0, -s * 0.1}, s * 0.85, side < 0 ? M_PI * 1.1 : -M_PI * 0.35, side < 0 ? M_PI * 1.35 : -M_PI * 0.1,
        s * 0.1, ink);
}

void Shield(cairo_t* cr, Pt c, double s, Color ink, bool) {
  WhitePart(
      cr,
      [=](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, c.x, c.y - s * 0.72);
        cairo_curve_to(k, c.x + s * 0.3, c.y - s * 0.55, c.x + s * 0.5, c.y - s * 0.55, c.x + s * 0.6, c.y - s * 0.55);
        cairo_curve_to(k, c.x + s * 0.6, c.y + s * 0.1, c.x + s * 0.4, c.y + s * 0.5, c.x, c.y + s * 0.75);
        cairo_curve_to(k, c.x - s * 0.4, c.y + s * 0.5, c.x - s * 0.6, c.y + s * 0.1, c.x - s * 0.6, c.y - s * 0.55);
        cairo_curve_to(k, c.x - s * 0.5, c.y - s * 0.55, c.x - s * 0.3, c.y - s * 0.55, c.x, c.y - s * 0.72);
        cairo_close_path(k);
      },
      ink, s * 0.08);
  Line(cr, {c + Pt{-s * 0.25, 0}, c + Pt{-s * 0.05, s * 0.22}, c + Pt{s * 0.3, -s * 0.2}}, s * 0.13, ink);
}

void Page(cairo_t* cr, Pt c, double s, Color ink, bool) {
  const double x = c.x - s * 0.48, y = c.y - s * 0.65, w = s * 0.96, h = s * 1.3, fold = s * 0.3;
  WhitePart(
      cr,
      [=](cairo_t* k) {
        Polygon(k, {{x, y}, {x + w - fold, y}, {x + w, y + fold}, {x + w, y + h}, {x, y + h}});
      },
      ink, s * 0.08);
  Line(cr, {{x + w - fold, y}, {x + w - fold, y + fold}, {x + w, y + fold}}, s * 0.06, ink);
  for (int i = 0; i < 4; ++i)
    Line(cr, {{x + s * 0.18, y + s * (0.45 + 0.2 * i)}, {x + w - s * 0.18, y + s * (0.45 + 0.2 * i)}}, s * 0.07,
         ink.Alpha(0.6));
}

void Bubbles(cairo_t* cr, Pt c, double s, Color ink, bool) {
  auto bubble = [&](Pt at, double r, double tail) {
    WhitePart(
        cr,
        [=](cairo_t* k) {
          RoundRect(k, at.x - r, at.y - r * 0.7, r * 2, r * 1.4, r * 0.45);
          Polygon(k, {at + Pt{tail * r * 0.3, r * 0.6}, at + Pt{tail * r * 0.9, r * 1.15},
                      at + Pt{tail * r * 0.75, r * 0.55}});
        },
        ink, s * 0.07);
  };
  // The lower right bubble is painted first so the upper left one overlaps it near the centre, and
  // tail, 1 or -1, picks the side its tail leans to. The three dots below repeat the front
  // bubble's offset of -0.25 s and -0.3 s, so they must move with it.
  bubble(c + Pt{s * 0.25, s * 0.2}, s * 0.45, 1);
  bubble(c + Pt{-s * 0.25, -s * 0.3}, s * 0.45, -1);
  for (int i = -1; i <= 1; ++i)
    FillShape(
        cr,
        [=](cairo_t* k) {
          Ellipse(k, c + Pt{-s * 0.25 + i * s * 0.2, -s * 0.3}, s * 0.06, s * 0.06);
        },
        ink);
}

void Heart(cairo_t* cr, Pt c, double s, Color ink, bool) {
  PaintFlat(
      cr,
      [=](cairo_t* k) {
        HeartShape(k, c + Pt{0, s * 0.05}, s * 1.3);
      },
      Color::Hex("#FF6F9C"), ink, s * 0.08);
  Highlight(cr, c + Pt{-s * 0.3, -s * 0.25}, s * 0.18, s * 0.1, -0.5, 0.6);
}

void Globe(cairo_t* cr, Pt c, double s, Color ink, bool) {
  WhitePart(
      cr, [=](cairo_t* k) { Ellipse(k, c, s * 0.66, s * 0.66); }, ink, s * 0.08);
  // The grid lines run past the disc, the flat ones to 0.7 s either side, so they are clipped to a
  // circle of 0.62 s. A clip can only shrink until the state is restored, so the save and restore
  // must stay paired around it.
  cairo_save(cr);
  cairo_new_path(cr);
  Ellipse(cr, c, s * 0.62, s * 0.62);
  cairo_clip(cr);
  for (double rx : {0.25, 0.5}) {
    cairo_new_path(cr);
    Ellipse(cr, c, s * rx, s * 0.66);
    cairo_set_line_width(cr, s * 0.06);
    SetColor(cr, ink.Alpha(0.7));
    cairo_stroke(cr);
  }
  for (double y : {-0.32, 0.0, 0.32})
    Line(cr, {c + Pt{-s * 0.7, y * s}, c + Pt{s * 0.7, y * s}}, s * 0.06, ink.Alpha(0.7));
  cairo_restore(cr);
}

// The red bar across a switch that is off.
void Slash(cairo_t* cr, Pt c, double s, Color ink) {
  Line(cr, {c + Pt{-s * 0.75, -s * 0.75}, c + Pt{s * 0.75, s * 0.75}}, s * 0.26, ink);
  Line(cr, {c + Pt{-s * 0.75, -s * 0.75}, c + Pt{s * 0.75, s * 0.75}}, s * 0.16, Color::Hex("#F25F5C"));
}

using Picture = void (*)(cairo_t*, Pt, double, Color, bool);

// A round dab of paint with a drip, in light greys, so the swatch's tint gives it its colour and keeps its shading.
void Swatch(cairo_t* cr, int w, int h, Color ink) {
  // The centre is raised by 3% of the height to make room for the drip, which ends 1.3 r below it.
  // On a square sprite that is 0.47 + 0.38 * 1.3, about 0.96 of the height, which leaves a little
  // space for the outline.
  const Pt c{w / 2.0, h / 2.0 - h * 0.03};
  const double r = w * 0.38;
  // Round but for the drip that runs down from its bottom.
  Shape dab = [=](cairo_t* k) {
    cairo_new_sub_path(k);
    // Angle 0.5 pi points straight down, so the arc leaves a gap at the bottom from 0.4 pi to 0.6
    // pi, which the two curves fill with the drip. Their last point, -0.31 r and 0.95 r, matches
    // the cosine and sine of 0.6 pi, so the outline closes without a step.
    cairo_arc(k, c.x, c.y, r, M_PI * 0.6, M_PI * 2.4);
    cairo_curve_to(k, c.x + r * 0.2, c.y + r * 1.1, c.x + r * 0.22, c.y + r * 1.3, c.x, c.y + r * 1.3);
    cairo_curve_to(k, c.x - r * 0.22, c.y + r * 1.3, c.x - r * 0.2, c.y + r * 1.1, c.x - r * 0.31, c.y + r * 0.95);
    cairo_close_path(k);
  };
  FillShape(
      cr,
      [=](cairo_t* k) {
        Ellipse(k, c + Pt{0, r * 0.12}, r * 1.02, r * 1.0);
      },
      ink.Alpha(0.22));
  PaintShape(cr, dab, RadialShade(Color{0.98, 0.98, 0.98, 1}, c + Pt{-r * 0.35, -r * 0.4}, r * 2.1), ink, w * 0.03);
  Highlight(cr, c + Pt{-r * 0.35, -r * 0.42}, r * 0.34, r * 0.17, -0.5, 0.75);
}

// The mark of the chosen swatch: a white ring and a green tick badge at its corner.
void ChosenMark(cairo_t* cr, int w, int h, Color ink) {
  const Pt c{w / 2.0, h / 2.0};
  for (auto [lw, col] : {std::pair{w * 0.09, ink}, std::pair{w * 0.055, kWhite}}) {
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, w * 0.44, 0, 2 * M_PI);
    cairo_set_line_width(cr, lw);
    SetColor(cr, col);
    cairo_stroke(cr);
  }
  const Pt tick = c + Pt{w * 0.3, w * 0.3};
  PaintFlat(
      cr, [=](cairo_t* k) { Ellipse(k, tick, w * 0.15, w * 0.15); }, Color::Hex("#6CCB5F"), ink, w * 0.02);
  Line(cr, {tick + Pt{-w * 0.07, 0}, tick + Pt{-w * 0.015, w * 0.055}, tick + Pt{w * 0.075, -w * 0.05}}, w * 0.035,
       kWhite);
}

// A rounded frame, open in the middle, around the selected dinosaur button (nine-sliced).
void Frame(cairo_t* cr, int w, int h, Color colour, Color ink) {
  // With the even-odd rule the inner rectangle becomes a hole, leaving a band 12 pixels thick (15
  // - 3). Under the default winding rule two rectangles drawn in the same direction would both be
  // filled. The rule is part of the context's state, hence the reset at the end.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  PaintFlat(
      cr,
      [=](cairo_t* k) {
        RoundRect(k, 3, 3, w - 6, h - 6, 26);
        RoundRect(k, 15, 15, w - 30, h - 30, 16);
      },
      colour, ink, 2);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// The toast's card: dark ink, see-through, with a light rim (nine-sliced).
void ToastCard(cairo_t* cr, int w, int h, Color fill) {
  FillShape(
      cr, [=](cairo_t* k) { RoundRect(k, 4, 8, w - 8, h - 12, 34); }, Color{0, 0, 0, 0.25});
  PaintFlat(
      cr, [=](cairo_t* k) { RoundRect(k, 4, 4, w - 8, h - 12, 34); }, fill.Alpha(0.92), kWhite.Alpha(0.8), 3);
}

// The credits' banner: a ribbon with folded tails and three stars.
void Banner(cairo_t* cr, int w, int h, Color ribbon, Color ink) {
  const double y = h * 0.3, bh = h * 0.58, tail = w * 0.09;
  for (double side : {-1.0, 1.0}) {
    // x is the sprite's outer edge, and subtracting side times a distance moves inwards from it: 4
    // gives x = 4 on the left and w - 4 on the right. The tails go 30 pixels past tail, where the
    // ribbon begins, so the ribbon painted afterwards hides their inner ends.
    const double x = side < 0 ? 0 : w;
    PaintFlat(
        cr,
        [=](cairo_t* k) {
          Polygon(k, {{x - side * 4, y + bh * 0.3},
                      {x - side * (tail + 30), y + bh * 0.3},
                      {x - side * (tail + 30), y + bh * 1.15},
                      {x - side * 4, y + bh * 1.15},
                      {x - side * tail * 0.6, y + bh * 0.72}});
        },
        ribbon.Darker(0.2), ink, 2);
  }
  PaintShape(
      cr, [=](cairo_t* k) { RoundRect(k, tail, y, w - 2 * tail, bh, bh * 0.2); },
      LinearShade(ribbon.Lighter(0.25), ribbon.Darker(0.1), {0, y}, {0, y + bh}), ink, 2);
  for (int i = -1; i <= 1; ++i) {
    const Pt at{w / 2.0 + i * h * 0.55, y + bh / 2 - (i == 0) * h * 0.02};
    PaintFlat(
        cr, [=](cairo_t* k) { Star(k, at, h * (i == 0 ? 0.24 : 0.17), h * (i == 0 ? 0.1 : 0.075), 5, -M_PI / 2); },
        Color::Hex("#FFCB3D"), ink, 2);
  }
}

}  // namespace

// Builds the jobs from the ui data and its extras block. A missing key makes at() throw, so the
// caller gets no partial list.
std::vector<SpriteJob> ExtrasJobs(const Content& content) {
  const json& ui = content.ui;
  const json& x = ui.at("extras");
  const Color ink = ColorField(ui, "outline");
  std::vector<SpriteJob> jobs;
  const int badge = x.at("switchSize");
  const Color off = ColorField(x, "switchOff");
  const std::pair<const char*, Picture> switches[] = {
      {"sound", Speaker}, {"music", Note}, {"vibration", Phone}, {"notification", Bell}};
  for (auto [name, picture] : switches) {
    const Color on = ColorField(x.at("switchOn"), name);
    // Two sprites per switch, such as ui_sound_on and ui_sound_off. The on colour is looked up by
    // the switch's name, and the off colour is shared. Captures are copies because the jobs
    // outlive this function.
    for (bool lit : {true, false})
      jobs.push_back(Centred(std::string("ui_") + name + (lit ? "_on" : "_off"), badge, badge,
                             [picture = picture, lit, on, off, ink](cairo_t* cr, int w, int h) {
                               Badge(cr, w, h, lit ? on : off, ink);
                               // Badge centres its disc 2 pixels above the middle of the sprite,
                               // so the picture uses the same offset.
                               const Pt c{w / 2.0, h / 2.0 - 2};
                               picture(cr, c, w * 0.3, ink, lit);
                               if (!lit) Slash(cr, c, w * 0.3, ink);
                             }));
  }
  const int link = x.at("linkSize");
  const std::pair<const char*, Picture> links[] = {
      {"privacy", Shield}, {"terms", Page}, {"community", Bubbles}, {"support", Heart}, {"social", Globe}};
  for (auto [name, picture] : links) {
    const Color col = ColorField(x.at("links"), name);
    jobs.push_back(
        Centred(std::string("ui_link_") + name, link, link, [picture = picture, col, ink](cairo_t* cr, int w, int h) {
          Badge(cr, w, h, col, ink);
          picture(cr, {w / 2.0, h / 2.0 - 2}, w * 0.3, ink, true);
        }));
  }
  const int swatch = x.at("swatchSize");
  jobs.push_back(Centred("ui_swatch", swatch, swatch, [ink](cairo_t* cr, int w, int h) { Swatch(cr, w, h, ink); }));
  jobs.push_back(
      Centred("ui_swatch_chosen", swatch, swatch, [ink](cairo_t* cr, int w, int h) { ChosenMark(cr, w, h, ink); }));
  const Color frame = ColorField(x, "selected");
  SpriteJob selected =
      Centred("ui_selected", 96, 96, [frame, ink](cairo_t* cr, int w, int h) { Frame(cr, w, h, frame, ink); });
  // Nine-slice borders in pixels, tied to the fixed insets and radii in Frame; change them
  // together, or stretching would distort the corners.
  selected.border = {30, 30, 30, 30};
  jobs.push_back(std::move(selected));
  const Color toast = ColorField(x, "toast");
  SpriteJob card = Centred("ui_toast", 128, 112, [toast](cairo_t* cr, int w, int h) { ToastCard(cr, w, h, toast); });
  // The card's corners end 4 + 34 = 38 pixels in from the sides, within the 40 kept from
  // stretching.
  card.border = {40, 40, 40, 44};
  jobs.push_back(std::move(card));
  const Color ribbon = ColorField(x, "banner");
  jobs.push_back(Centred("ui_credits_banner", 640, 160,
                         [ribbon, ink](cairo_t* cr, int w, int h) { Banner(cr, w, h, ribbon, ink); }));
  return jobs;
}
