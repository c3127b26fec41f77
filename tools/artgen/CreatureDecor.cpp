/*
 * Draws the optional decorations a design can ask for by name, from body markings and wool to
 * hats, bells and orbiting moons. AddDecorFeatures ties each name to a drawing function and the
 * layers it belongs on; a function listed under two layers looks at its Layer argument to choose
 * which part to paint. Options are read from the feature's JSON with defaults, and sizes are
 * mostly fractions of the body, head or crown radius, so decorations scale with the creature.
 * Functions that scatter things start a new Rng from the context's seed, which makes the order of
 * the random calls part of how a design looks.
 */
#include "Features.h"

#include "../common/Rng.h"

#include <cmath>

using nlohmann::json;

namespace {

// The clip lasts until the caller's cairo_restore, so call this only after a cairo_save. Clearing
// the path first keeps leftover segments out of the clip.
void ClipToBody(Ctx& c) {
  cairo_new_path(c.cr);
  BodyPath(c.cr, c.a);
  cairo_clip(c.cr);
}

// A random point on the upper body side, where markings show best.
Pt BodySpot(const Anatomy& a, Rng& rng) {
  // Y grows downwards, so negative angles lie on the upper side. With the extra jitter the angle
  // runs from about -3.28 to 0.34 radians, which lets some marks slip just past the horizontal.
  // The second value keeps the centre between a quarter and nine tenths of the way out.
  double angle = rng.Range(-M_PI * 0.95, -M_PI * 0.05) + rng.Range(-0.3, 0.5);
  return a.OnBody(angle, rng.Range(0.25, 0.9));
}

void Spots(Ctx& c, Rng& rng, int count, Color col, double size) {
  for (int i = 0; i < count; ++i) {
    Pt p = BodySpot(c.a, rng);
    // With rx 1 and the default size 0.14, radii fall between 0.084 and 0.168. The tilt below is
    // rolled inside the shape callback, so it uses up a random number when the shape is drawn, not
    // when it is defined.
    double r = c.a.rx * size * rng.Range(0.6, 1.2);
    FillShape(
        c.cr, [&](cairo_t* k) { Ellipse(k, p, r, r * 0.85, rng.Range(0, 3)); }, col);
    Highlight(c.cr, p + Pt{-r * 0.25, -r * 0.3}, r * 0.4, r * 0.25, 0, 0.25);
  }
}

void Stripes(Ctx& c, int count, Color col, double size) {
  const Anatomy& a = c.a;
  for (int i = 0; i < count; ++i) {
    // Spreads the stripes from 0.15 to 0.85 along the back: five land at 0.15, 0.325, 0.5, 0.675
    // and 0.85. The max avoids dividing zero by zero for a single stripe, which then sits at 0.15.
    double t = 0.15 + 0.7 * i / std::max(1, count - 1);
    double angle = a.BackAngle(t);
    // Stripes begin outside the outline, at 1.1, and taper inwards to a fifth of their width. The
    // body clip set by Markings trims the overshoot, so they run right up to the edge.
    Pt top = a.OnBody(angle, 1.1), inner = a.OnBody(angle + 0.12, 0.6);
    PaintFlat(
        c.cr,
        [&](cairo_t* k) {
          Tube(k, {top, Lerp(top, inner, 0.5) + Pt{-0.05, 0}, inner}, a.rx * size, a.rx * size * 0.2);
        },
        col, col, 0);
  }
}

void Craters(Ctx& c, Rng& rng, int count, Color col, double size) {
  for (int i = 0; i < count; ++i) {
    Pt p = BodySpot(c.a, rng);
    double r = c.a.rx * size * rng.Range(0.6, 1.3);
    // Three ellipses are stacked in this order: a light one shifted down and right, the crater
    // itself, then a smaller dark floor. The crater covers most of the first, leaving a lit
    // crescent on its lower right.
    FillShape(
        c.cr,
        [&](cairo_t* k) {
          Ellipse(k, p + Pt{r * 0.12, r * 0.12}, r, r * 0.8);
        },
        col.Lighter(0.35));
    FillShape(
        c.cr, [&](cairo_t* k) { Ellipse(k, p, r, r * 0.8); }, col);
    FillShape(
        c.cr,
        [&](cairo_t* k) {
          Ellipse(k, p + Pt{r * 0.15, r * 0.12}, r * 0.7, r * 0.55);
        },
        col.Darker(0.2));
  }
}

void StarMarks(Ctx& c, Rng& rng, int count, Color col, double size) {
  for (int i = 0; i < count; ++i) {
    Pt p = BodySpot(c.a, rng);
    double r = c.a.rx * size * rng.Range(0.6, 1.2);
    FillShape(
        c.cr, [&](cairo_t* k) { Star(k, p, r, r * 0.45, 5, rng.Range(0, 1)); }, col);
  }
}

void Galaxy(Ctx& c, Rng& rng, Color col) {
  const Anatomy& a = c.a;
  Pt centre = a.Local(0, -0.1 * a.ry);
  Glow(c.cr, centre, a.rx * 0.55, col.Alpha(0.8));
  for (int arm = 0; arm < 2; ++arm)
    for (int i = 0; i < 26; ++i) {
      // The two arms start half a turn apart and each winds through about 4 radians as t goes from
      // 0 to 25/26. The distance from the centre grows with t, which turns the circle into a
      // spiral.
      double t = i / 26.0, angle = arm * M_PI + t * 4.2;
      Pt p = centre + Pt{std::cos(angle) * a.rx * 0.8 * t, std::sin(angle) * a.ry * 0.55 * t};
      // Before the random factor, dots shrink from 0.05 to about 0.021 of rx on the way out, while
      // their opacity falls from 0.85 to about 0.37.
      double r = a.rx * (0.05 - 0.03 * t) * rng.Range(0.7, 1.3);
      FillShape(
          c.cr, [&](cairo_t* k) { Ellipse(k, p, r, r); }, Color{1, 1, 1, 0.85 - 0.5 * t});
    }
  FillShape(
      c.cr, [&](cairo_t* k) { Ellipse(k, centre, a.rx * 0.08, a.rx * 0.08); }, Color{1, 1, 1, 1});
}

// A zigzag band round the middle, the classic painted egg.
void Zigzag(Ctx& c, Color col, double size) {
  const Anatomy& a = c.a;
  std::vector<Pt> band;
  int teeth = 9;
  // Upper edge, left to right: 19 points with every odd one raised by size. At size 0.14 they
  // alternate between 0.05 and 0.19 of ry above the middle. The ends lie at 1.1 rx, beyond the
  // body, so the clip hides the band's short sides.
  for (int i = 0; i <= teeth * 2; ++i)
    band.push_back(a.Local(-a.rx * 1.1 + a.rx * 2.2 * i / (teeth * 2), -a.ry * (0.05 + (i % 2 ? size : 0))));
  // The lower edge is walked right to left so that the polygon closes without crossing itself. Its
  // odd points go down, opposite the raised ones above, so the band is widest there.
  for (int i = teeth * 2; i >= 0; --i)
    band.push_back(a.Local(-a.rx * 1.1 + a.rx * 2.2 * i / (teeth * 2), a.ry * (0.2 + (i % 2 ? size : 0))));
  PaintFlat(
      c.cr, [&](cairo_t* k) { Polygon(k, band); }, col, c.look.Outline(col), c.LineWidth() * 0.6);
}

// Vertical planks with a white cross brace, like a barn door.
void Barn(Ctx& c, Color col) {
  const Anatomy& a = c.a;
  cairo_t* cr = c.cr;
  cairo_set_line_width(cr, c.LineWidth() * 0.7);
  SetColor(cr, c.look.colors.body.Darker(0.3).Alpha(0.6));
  // Seven lines from -0.78 to 0.78 of rx, drawn past the top and bottom and cut to shape by the
  // body clip.
  for (int i = -3; i <= 3; ++i) {
    Pt top = a.Local(i * a.rx * 0.26, -a.ry * 1.2), bottom = a.Local(i * a.rx * 0.26, a.ry * 1.2);
    cairo_move_to(cr, top.x, top.y);
    cairo_line_to(cr, bottom.x, bottom.y);
    cairo_stroke(cr);
  }
  Pt tl = a.Local(-a.rx * 0.45, -a.ry * 0.55), br = a.Local(a.rx * 0.45, a.ry * 0.45);
  Pt tr = a.Local(a.rx * 0.45, -a.ry * 0.55), bl = a.Local(-a.rx * 0.45, a.ry * 0.45);
  cairo_set_line_width(cr, a.rx * 0.12);
  SetColor(cr, col);
  for (auto [p, q] : {std::pair{tl, br}, std::pair{tr, bl}}) {
    cairo_move_to(cr, p.x, p.y);
    cairo_line_to(cr, q.x, q.y);
  }
  // Ends the second brace, so no line links it to the frame. Braces and frame then go into one
  // stroke, and a translucent colour does not build up where they cross.
  cairo_new_sub_path(cr);
  RoundRect(cr, tl.x, tl.y, br.x - tl.x, br.y - tl.y, a.rx * 0.05);
  cairo_stroke(cr);
}

void Markings(Ctx& c, const json& f, Layer) {
  Rng rng(c.seed);
  std::string style = f.value("style", "spots");
  int count = f.value("count", 5);
  double size = f.value("size", 0.14);
  Color col = c.ColorOf(f, "color", "marking");
  // One clip serves all the styles, so a style may draw past the outline, as stripes, planks and
  // the zigzag do. A new style needs a branch here, because an unknown name throws.
  cairo_save(c.cr);
  ClipToBody(c);
  if (style == "spots")
    Spots(c, rng, count, col, size);
  else if (style == "stripes")
    Stripes(c, count, col, size);
  else if (style == "craters")
    Craters(c, rng, count, col, size);
  else if (style == "stars")
    StarMarks(c, rng, count, col, size);
  else if (style == "galaxy")
    Galaxy(c, rng, col);
  else if (style == "barn")
    Barn(c, col);
  else if (style == "zigzag")
    Zigzag(c, col, size);
  else
    throw std::runtime_error("unknown markings style '" + style + "'");
  cairo_restore(c.cr);
}

void Speckles(Ctx& c, const json& f, Layer) {
  Rng rng(c.seed);
  const Anatomy& a = c.a;
  Color col = c.ColorOf(f, "color", "#FFFFFF");
  int count = f.value("count", 14);
  cairo_save(c.cr);
  ClipToBody(c);
  for (int i = 0; i < count; ++i) {
    Pt p = a.OnBody(rng.Range(-M_PI, M_PI), rng.Range(0.1, 0.95));
    double r = a.rx * rng.Range(0.025, 0.06);
    // Every fourth speckle is a sparkle, starting with the first: of the default 14, numbers 0, 4,
    // 8 and 12, leaving ten dots. Only dots roll an opacity, so changing this ratio also moves the
    // speckles that follow.
    if (i % 4 == 0)
      Sparkle(c.cr, p, r * 2.2, col);
    else
      FillShape(
          c.cr, [&](cairo_t* k) { Ellipse(k, p, r, r); }, col.Alpha(rng.Range(0.6, 1)));
  }
  cairo_restore(c.cr);
}

void Aura(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  double size = f.value("size", 1.0);
  Color col = c.ColorOf(f, "color", "accent");
  // Centred a little above the body's middle and sized by its larger radius, so long and tall
  // bodies are both covered. The head gets a weaker glow of its own, which adds to this one where
  // they overlap.
  Glow(c.cr, a.body + Pt{0, -a.ry * 0.3}, std::max(a.rx, a.ry) * 1.7 * size, col.Alpha(0.65));
  if (a.hasHead) Glow(c.cr, a.head, a.headR * 2.0 * size, col.Alpha(0.5));
}

void Rays(Ctx& c, Pt centre, double radius, Color col, int count) {
  for (int i = 0; i < count; ++i) {
    // Wedges are spread evenly over the full circle, each 0.18 radians (about 10 degrees) wide;
    // eight of them stand 45 degrees apart. The gradient reaches zero opacity at the radius, so
    // the wedge's straight outer edge does not show.
    double angle = i * 2 * M_PI / count;
    cairo_pattern_t* p = cairo_pattern_create_radial(centre.x, centre.y, 0, centre.x, centre.y, radius);
    AddStop(p, 0, col.Alpha(0.5));
    AddStop(p, 1, col.Alpha(0));
    cairo_new_path(c.cr);
    Polygon(c.cr, {centre, Polar(centre, radius, angle - 0.09), Polar(centre, radius, angle + 0.09)});
    cairo_set_source(c.cr, p);
    cairo_fill(c.cr);
    cairo_pattern_destroy(p);
  }
}

void Halo(Ctx& c, const json& f, Layer layer) {
  const Anatomy& a = c.a;
  double R = CrownRadius(a), size = f.value("size", 1.0);
  Pt centre = CrownPoint(a) + Pt{-R * 0.05, -R * f.value("lift", 0.4) * size};
  Color gold = c.ColorOf(f, "color", "gold");
  // On the Aura layer only the rays and glow are painted, behind the creature; the ring follows in
  // the OnHead call. Both calls work out the same centre, which keeps the two parts aligned.
  if (layer == Layer::Aura) {
    if (f.value("rays", 0) > 0) Rays(c, centre, R * 2.4 * size, gold.Lighter(0.3), f.value("rays", 0));
    Glow(c.cr, centre, R * 1.3 * size, gold.Alpha(0.6));
    return;
  }
  if (!f.value("ring", true)) return;
  double rx = R * 0.7 * size, ry = R * 0.22 * size;
  cairo_t* cr = c.cr;
  // The same ellipse is stroked three times, widest first: outline, gold, then a thin shine. The
  // outline stays visible for 0.05 of rx on each side of the gold, so changing this order would
  // bury the narrower strokes.
  for (auto [width, colour] : {std::pair{rx * 0.3, c.look.Outline(gold)}, std::pair{rx * 0.2, gold},
                               std::pair{rx * 0.07, gold.Lighter(0.7)}}) {
    cairo_new_path(cr);
    Ellipse(cr, centre, rx, ry, -0.08);
    cairo_set_line_width(cr, width);
    SetColor(cr, colour);
    cairo_stroke(cr);
  }
}

void Crown(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  double R = CrownRadius(a), w = R * 0.95 * f.value("size", 1.0), h = w * 0.62;
  Pt base = CrownPoint(a) + Pt{R * 0.05, R * 0.22};
  int points = f.value("points", 5);
  Color gold = c.ColorOf(f, "color", "gold");
  std::vector<Pt> outline{base + Pt{-w / 2, 0}};
  // Even steps are tips at full height, odd ones valleys at 0.55 of it, and only the tips are
  // spread outwards by 1.12. Both ends are tips, so points = 5 gives six of them. The value is a
  // divisor here and in the loop for the balls, so it must not be zero.
  for (int i = 0; i <= points * 2; ++i) {
    double x = -w / 2 + w * i / (points * 2);
    outline.push_back(base + Pt{x * (1 + 0.12 * (i % 2 ? 0 : 1)), i % 2 ? -h * 0.55 : -h});
  }
  outline.push_back(base + Pt{w / 2, 0});
  cairo_save(c.cr);
  // Turns the crown about the middle of its base. Moving the origin back afterwards lets the code
  // below keep using absolute positions.
  cairo_translate(c.cr, base.x, base.y);
  cairo_rotate(c.cr, f.value("tilt", 0.12));
  cairo_translate(c.cr, -base.x, -base.y);
  PaintPart(
      c, [=](cairo_t* k) { Polygon(k, outline); }, gold, base + Pt{-w * 0.2, -h}, w, 0.9);
  Color gem = c.ColorOf(f, "gem", "#E8455A");
  // Gems sit at -0.3, 0 and 0.3 of the width. Only the middle one takes the "gem" colour; the
  // outer two are fixed.
  for (int i = 0; i < 3; ++i) {
    Pt p = base + Pt{-w * 0.3 + w * 0.3 * i, -h * 0.22};
    Color g = i == 1 ? gem : Color::Hex("#4FB4F0");
    PaintFlat(
        c.cr, [&](cairo_t* k) { Ellipse(k, p, w * 0.08, w * 0.08); }, g, c.look.Outline(g), c.LineWidth() * 0.4);
  }
  // Puts a ball on each tip, using the same 1.12 spread as the outline. For points = 5 the second
  // ball is at -0.56w + 0.224w = -0.336w, matching the tip at -0.3w * 1.12. Change both places
  // together.
  for (int i = 0; i <= points; ++i)
    FillShape(
        c.cr,
        [&](cairo_t* k) {
          Ellipse(k, base + Pt{-w / 2 * 1.12 + w * 1.12 * i / points, -h}, w * 0.06, w * 0.06);
        },
        gold.Lighter(0.6));
  cairo_restore(c.cr);
}

void Hat(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  double R = CrownRadius(a), w = R * 1.5 * f.value("size", 1.0);
  Pt base = CrownPoint(a) + Pt{0, R * 0.28};
  Color straw = c.ColorOf(f, "color", "#F2CF6B"), band = c.ColorOf(f, "band", "#E0524F");
  cairo_save(c.cr);
  // Unlike the crown, the hat leaves the origin at its base, so the shapes below are given
  // relative to (0, 0).
  cairo_translate(c.cr, base.x, base.y);
  cairo_rotate(c.cr, -0.18);
  Pt o{0, 0};
  PaintPart(
      c, [=](cairo_t* k) { Ellipse(k, o, w, w * 0.22); }, straw, o + Pt{-w * 0.3, -w * 0.1}, w * 1.2, 0.9);
  Shape dome = [=](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, -w * 0.52, 0);
    cairo_curve_to(k, -w * 0.55, -w * 0.75, w * 0.55, -w * 0.75, w * 0.52, 0);
    cairo_close_path(k);
  };
  PaintPart(c, dome, straw, o + Pt{-w * 0.2, -w * 0.4}, w, 0.9);
  // The band is a plain rectangle twice as wide as the brim's radius; clipping to the dome gives
  // it curved ends. The brim was painted before the dome, so the dome's lower edge sits on top of
  // it.
  cairo_save(c.cr);
  cairo_new_path(c.cr);
  dome(c.cr);
  cairo_clip(c.cr);
  FillShape(
      c.cr, [=](cairo_t* k) { cairo_rectangle(k, -w, -w * 0.22, w * 2, w * 0.16); }, band);
  cairo_restore(c.cr);
  cairo_restore(c.cr);
}

// Where a collar sits: about a third of the way up the neck, or high on the front of the body when
// there is no neck. Bell and Scarf both build on this point.
Pt NeckRing(const Anatomy& a) { return a.hasNeck ? Lerp(a.neckBase, a.head, 0.35) : a.OnBody(-0.35, 0.85); }

void Bell(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  Pt at = NeckRing(a);
  double w = (a.hasNeck ? a.neckW0 * 0.85 : a.ry * 0.9), s = w * 0.42 * f.value("size", 1.0);
  Color strap = c.ColorOf(f, "strap", "#C0463E"), metal = c.ColorOf(f, "color", "gold");
  // The strap runs across this direction. Without a neck, a fixed direction pointing up and
  // slightly forward takes the neck's place.
  Pt dir = a.hasNeck ? Unit(a.head - a.neckBase) : Pt{0.4, -1};
  Pt side = Perpendicular(dir);
  PaintFlat(
      c.cr,
      [=](cairo_t* k) {
        Tube(k, {at + side * (w * 0.55), at - side * (w * 0.55)}, w * 0.22, w * 0.22);
      },
      strap, c.look.Outline(strap), c.LineWidth() * 0.6);
  // The bell hangs near one end of the strap. Its points are plain x and y offsets from here, so
  // it hangs straight down however the neck leans.
  Pt top = at + side * (w * -0.45);
  Shape b = [=](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, top.x - s * 0.3, top.y);
    cairo_curve_to(k, top.x - s * 0.45, top.y + s * 0.6, top.x - s * 0.75, top.y + s * 0.9, top.x - s * 0.8,
                   top.y + s * 1.1);
    cairo_line_to(k, top.x + s * 0.8, top.y + s * 1.1);
    cairo_curve_to(k, top.x + s * 0.75, top.y + s * 0.9, top.x + s * 0.45, top.y + s * 0.6, top.x + s * 0.3, top.y);
    cairo_close_path(k);
  };
  PaintPart(c, b, metal, top + Pt{-s * 0.3, s * 0.3}, s * 1.4, 0.7);
  // Drawn after the bell and centred at 1.15s, just below the rim at 1.1s, so the clapper overlaps
  // the rim and shows beneath it.
  PaintFlat(
      c.cr,
      [=](cairo_t* k) {
        Ellipse(k, top + Pt{0, s * 1.15}, s * 0.2, s * 0.2);
      },
      metal.Darker(0.3), c.look.Outline(metal), c.LineWidth() * 0.5);
}

void Scarf(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  Pt at = NeckRing(a);
  double w = a.hasNeck ? a.neckW0 * 0.9 : a.ry;
  Color col = c.ColorOf(f, "color", "#E0524F");
  Pt dir = a.hasNeck ? Unit(a.head - a.neckBase) : Pt{0.4, -1};
  Pt side = Perpendicular(dir);
  PaintPart(
      c,
      [=](cairo_t* k) {
        Tube(k, {at + side * (w * 0.55), at - side * (w * 0.55)}, w * 0.3, w * 0.3);
      },
      col, at, w, 0.7);
  // The knot lies towards the same end of the collar as the bell does, and the loose end hangs
  // from it as a triangle.
  Pt knot = at - side * (w * 0.5);
  PaintPart(
      c,
      [=](cairo_t* k) {
        Polygon(k, {knot + Pt{-w * 0.25, 0}, knot + Pt{w * 0.3, -w * 0.05}, knot + Pt{0.05, w * 0.55}});
      },
      col, knot, w * 0.7, 0.7);
  Rng rng(c.seed);
  for (int i = 0; i < 4; ++i)
    FillShape(
        c.cr,
        [&](cairo_t* k) {
          Ellipse(k, knot + Pt{rng.Range(-0.1, 0.15) * w, rng.Range(0.05, 0.35) * w}, w * 0.04, w * 0.04);
        },
        Color{1, 1, 1, 0.9});
}

// Puffs along the back: wool, a leafy canopy, a cloud.
void BackCluster(Ctx& c, Rng& rng, int count, double size, Color col, double from, double to) {
  const Anatomy& a = c.a;
  std::vector<Shape> puffs;
  std::vector<std::pair<Pt, double>> centres;
  for (int i = 0; i < count; ++i) {
    // Spaces the puffs evenly between from and to, both included; seven from 0 to 1 are a sixth
    // apart. The max keeps a single puff from dividing by zero and puts it at from.
    double t = from + (to - from) * i / std::max(1, count - 1);
    Pt p = a.OnBody(a.BackAngle(t), 0.88);
    double r = a.rx * size * rng.Range(0.85, 1.15);
    centres.push_back({p, r});
    puffs.push_back([=](cairo_t* k) { Ellipse(k, p, r, r * 0.92); });
  }
  // A wide ellipse fills the middle, so the puffs join into one mass instead of a row of separate
  // balls.
  puffs.push_back([&a](cairo_t* k) { Ellipse(k, a.Local(0, -a.ry * 0.25), a.rx * 0.85, a.ry * 0.55, a.tilt); });
  PaintGroup(c.cr, puffs, RadialShade(col, a.Local(0.2 * a.rx, -1.3 * a.ry), a.rx * 2.2), c.look.Outline(col),
             c.LineWidth());
  // The highlights wait until the whole group is painted, since its fill would cover them. That is
  // why the centres and radii were kept.
  for (auto [p, r] : centres) Highlight(c.cr, p + Pt{-r * 0.2, -r * 0.35}, r * 0.45, r * 0.25, 0, 0.5);
}

void Wool(Ctx& c, const json& f, Layer layer) {
  Rng rng(c.seed);
  Color col = c.ColorOf(f, "color", "#FFF8EC");
  const Anatomy& a = c.a;
  // The OnBody call paints the fleece; the other layer, Head, paints three curls on top of the
  // head. Setting "head" to false drops just the curls.
  if (layer == Layer::OnBody) return BackCluster(c, rng, f.value("count", 7), f.value("size", 0.36), col, 0.0, 1.0);
  if (!a.hasHead || !f.value("head", true)) return;
  std::vector<Shape> curls;
  for (int i = 0; i < 3; ++i) {
    // Curls sit at -0.3, 0 and 0.3 of the head radius, with the middle one 0.05 lower.
    Pt p = a.HeadTop() + Pt{a.headR * (-0.3 + 0.3 * i), a.headR * (0.1 + 0.05 * (i % 2))};
    curls.push_back([=](cairo_t* k) { Ellipse(k, p, a.headR * 0.26, a.headR * 0.24); });
  }
  PaintGroup(c.cr, curls, RadialShade(col, a.HeadTop(), a.headR), c.look.Outline(col), c.LineWidth() * 0.8);
}

void FlowerAt(Ctx& c, Pt p, double r, Color petal) {
  std::vector<Shape> petals;
  // Petals are 72 degrees apart. Their centres lie 0.55r out and their radius is 0.45r, so the
  // flower reaches exactly r. Their inner edges stop 0.1r short of the middle, a gap the yellow
  // disc covers.
  for (int i = 0; i < 5; ++i)
    petals.push_back([=](cairo_t* k) { Ellipse(k, Polar(p, r * 0.55, i * 2 * M_PI / 5 - 0.3), r * 0.45, r * 0.45); });
  PaintGroup(c.cr, petals, RadialShade(petal, p, r * 1.2), c.look.Outline(petal), c.LineWidth() * 0.5);
  PaintFlat(
      c.cr, [=](cairo_t* k) { Ellipse(k, p, r * 0.32, r * 0.32); }, Color::Hex("#FFD34D"), Color::Hex("#C98A1C"),
      c.LineWidth() * 0.3);
}

void Flowers(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  int count = f.value("count", 4);
  double size = f.value("size", 0.14) * a.rx;
  std::vector<Color> colours{Color::Hex("#FF8FB8"), Color::Hex("#FFFFFF"), Color::Hex("#B48CFF"),
                             Color::Hex("#FFB35C")};
  for (int i = 0; i < count; ++i) {
    // Four flowers land at 0.1, 0.37, 0.63 and 0.9 along the back. Colours repeat after the
    // fourth, and a "lift" of 1 puts the centres on the body outline.
    double t = 0.1 + 0.8 * i / std::max(1, count - 1);
    Pt p = a.OnBody(a.BackAngle(t), f.value("lift", 1.0));
    FlowerAt(c, p, size, colours[i % colours.size()]);
  }
}

void Canopy(Ctx& c, const json& f, Layer) {
  Rng rng(c.seed);
  const Anatomy& a = c.a;
  BackCluster(c, rng, f.value("count", 6), f.value("size", 0.34), c.ColorOf(f, "color", "#6DBE4B"), 0.1, 0.9);
  Color fruit = c.ColorOf(f, "fruit", "#E8453C");
  // The fruits go on with the generator the puffs have used, so changing the number of puffs also
  // moves the fruits. They are placed from just inside the outline to 1.18 times as far out, over
  // the foliage.
  for (int i = 0; i < f.value("fruits", 5); ++i) {
    Pt p = a.OnBody(a.BackAngle(rng.Range(0.1, 0.9)), rng.Range(0.95, 1.18));
    double r = a.rx * 0.09;
    PaintPart(
        c, [=](cairo_t* k) { Ellipse(k, p, r, r * 0.95); }, fruit, p + Pt{-r * 0.3, -r * 0.4}, r * 1.5, 0.5);
    FillShape(
        c.cr,
        [=](cairo_t* k) {
          Ellipse(k, p + Pt{r * 0.2, -r * 1.05}, r * 0.35, r * 0.18, -0.5);
        },
        Color::Hex("#3E8E3A"));
  }
}

void Eggshell(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  double R = CrownRadius(a), w = R * 0.95;
  Pt base = CrownPoint(a) + Pt{-R * 0.05, R * 0.35};
  Color shell = c.ColorOf(f, "color", "#FFF4DC");
  std::vector<Pt> cap;
  // Angles from pi to two pi trace the upper half of an ellipse from left to right, because y
  // grows downwards.
  for (int i = 0; i <= 12; ++i) {
    double angle = M_PI + M_PI * i / 12;
    cap.push_back(base + Pt{std::cos(angle) * w, std::sin(angle) * w * 0.8});
  }
  // Comes back from right to left as the cracked rim. Odd steps dip by 0.18w, which gives three
  // teeth pointing down, and the last point meets the start of the dome.
  for (int i = 0; i <= 6; ++i) cap.push_back(base + Pt{w - 2 * w * i / 6, i % 2 ? w * 0.18 : -w * 0.02});
  cairo_save(c.cr);
  cairo_translate(c.cr, base.x, base.y);
  cairo_rotate(c.cr, -0.25);
  cairo_translate(c.cr, -base.x, -base.y);
  PaintPart(
      c, [=](cairo_t* k) { Polygon(k, cap); }, shell, base + Pt{-w * 0.3, -w * 0.6}, w * 1.3, 0.8);
  Color spot = c.ColorOf(f, "spots", "#9ED67A");
  for (Pt o : {Pt{-0.45, -0.35}, Pt{0.25, -0.55}, Pt{0.5, -0.15}})
    FillShape(
        c.cr, [=](cairo_t* k) { Ellipse(k, base + o * w, w * 0.13, w * 0.11); }, spot);
  cairo_restore(c.cr);
}

void Moon(Ctx& c, const json& f, Layer layer) {
  const Anatomy& a = c.a;
  Pt centre = a.body + Pt{0, -a.ry * 0.2};
  double rx = a.rx * 1.55 * f.value("size", 1.0), ry = rx * 0.28;
  Color ring = c.ColorOf(f, "color", "accent");
  bool front = layer == Layer::Front;
  cairo_t* cr = c.cr;
  cairo_save(cr);
  cairo_new_path(cr);
  // The Back call keeps the part of the ring above the centre, the Front call the part below, so
  // the ring seems to pass round the body. The front part starts half of ry higher, so the two
  // overlap and leave no gap.
  cairo_rectangle(cr, centre.x - rx * 2, front ? centre.y - ry * 0.5 : centre.y - rx * 2, rx * 4, rx * 2);
  cairo_clip(cr);
  for (auto [width, colour] : {std::pair{ry * 0.36, ring.Darker(0.5)}, std::pair{ry * 0.24, ring}}) {
    cairo_new_path(cr);
    Ellipse(cr, centre, rx, ry, -0.2);
    cairo_set_line_width(cr, width);
    SetColor(cr, colour.Alpha(0.9));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  if (!front) return;
  Pt m = PointOnEllipse(centre, rx, ry, 0.5);
  // The point was taken on an untilted ellipse, so it is turned by hand through the -0.2 used to
  // draw the ring. Change one angle and the other must follow, or the moon leaves its ring. By now
  // the clip has been restored, so the moon is drawn whole.
  m = centre + Pt{(m.x - centre.x) * std::cos(-0.2) - (m.y - centre.y) * std::sin(-0.2),
                  (m.x - centre.x) * std::sin(-0.2) + (m.y - centre.y) * std::cos(-0.2)};
  double r = a.rx * 0.2;
  Glow(cr, m, r * 2.2, ring.Alpha(0.5));
  PaintPart(
      c, [=](cairo_t* k) { Ellipse(k, m, r, r); }, c.ColorOf(f, "moon", "#E9E4F5"), m + Pt{-r * 0.3, -r * 0.4}, r * 1.6,
      0.7);
  FillShape(
      cr,
      [=](cairo_t* k) {
        Ellipse(k, m + Pt{r * 0.25, r * 0.1}, r * 0.25, r * 0.22);
      },
      Color{0.6, 0.55, 0.75, 0.6});
}

void Mane(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  if (!a.hasHead) return;
  std::vector<Color> colours{Color::Hex("#6EF0D0"), Color::Hex("#8FA8FF"), Color::Hex("#F08FE0")};
  // A "colors" list replaces the defaults completely, and its length sets the number of strands.
  // An empty list draws none.
  if (f.contains("colors")) {
    colours.clear();
    for (const auto& name : f.at("colors")) colours.push_back(c.look.Resolve(name.get<std::string>()));
  }
  double len = f.value("length", 1.6) * a.headR;
  for (size_t i = 0; i < colours.size(); ++i) {
    // Each strand starts further back and lower on the head: (-0.1, -0.7), (-0.35, -0.45), then
    // (-0.6, -0.2) head radii. Later ends also drop further, by 0.35, 0.55 and 0.75 of the length,
    // which fans the mane out.
    Pt start = a.head + Pt{-a.headR * (0.1 + 0.25 * i), -a.headR * (0.7 - 0.25 * i)};
    Pt end = start + Pt{-len, len * (0.35 + 0.2 * i)};
    auto spine = Bezier(start, start + Pt{-len * 0.3, -len * 0.35}, end + Pt{len * 0.2, -len * 0.4}, end, 18);
    Glow(c.cr, Lerp(start, end, 0.5), len * 0.35, colours[i].Alpha(0.4));
    PaintShape(
        c.cr, [=](cairo_t* k) { Tube(k, spine, a.headR * 0.42, a.headR * 0.08); },
        LinearShade(colours[i].Lighter(0.4), colours[i].Alpha(0.75), start, end), c.look.Outline(colours[i]).Alpha(0.7),
        c.LineWidth() * 0.6);
  }
}

void Wheat(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  if (!a.hasHead) return;
  // The stalk starts on the lower front of the muzzle, at the corner of the mouth, and points
  // forward and up.
  Pt corner = a.snout + Pt{a.snoutRx * 0.55, a.snoutRy * 0.42};
  Pt end = corner + Pt{a.headR * 1.1, -a.headR * 0.45};
  Color stalk = c.ColorOf(f, "color", "#E8B84A");
  cairo_set_line_width(c.cr, c.LineWidth() * 0.9);
  SetColor(c.cr, stalk.Darker(0.3));
  cairo_move_to(c.cr, corner.x, corner.y);
  cairo_line_to(c.cr, end.x, end.y);
  cairo_stroke(c.cr);
  Pt dir = Unit(end - corner);
  double angle = std::atan2(dir.y, dir.x);
  for (int i = 0; i < 4; ++i) {
    // Grains sit in pairs at 0.55, 0.68, 0.81 and 0.94 of the stalk, leaving the part near the
    // mouth bare. Each pair opens 0.6 radians to either side of the stalk's own angle.
    Pt p = Lerp(corner, end, 0.55 + 0.13 * i);
    for (double side : {-0.6, 0.6})
      PaintPart(c, LeafShape(p, angle + side, a.headR * 0.24, a.headR * 0.12), stalk, p, a.headR * 0.3, 0.4);
  }
}

void Rings(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  Color col = c.ColorOf(f, "color", "accent");
  Pt centre = a.body + Pt{0, -a.ry * 0.2};
  int count = f.value("count", 3);
  for (int i = 0; i < count; ++i) {
    // The default three rings have radii of 1.25, 1.55 and 1.85 times the larger body radius, with
    // opacity falling from 0.55 to 0.4 and 0.25.
    double r = std::max(a.rx, a.ry) * (1.25 + 0.3 * i);
    cairo_new_path(c.cr);
    Ellipse(c.cr, centre, r, r * 0.8);
    cairo_set_line_width(c.cr, a.rx * 0.05);
    SetColor(c.cr, col.Alpha(0.55 - 0.15 * i));
    cairo_stroke(c.cr);
  }
}

void Sparkles(Ctx& c, const json& f, Layer) {
  Rng rng(c.seed);
  const Anatomy& a = c.a;
  Color col = c.ColorOf(f, "color", "#FFFFFF");
  for (int i = 0; i < f.value("count", 5); ++i) {
    // Distances start at 1.1, so sparkles float outside the upper outline. Nothing clips them.
    Pt p = a.OnBody(rng.Range(-M_PI * 0.95, -M_PI * 0.05), rng.Range(1.1, 1.45));
    Sparkle(c.cr, p, a.rx * rng.Range(0.07, 0.13), col);
  }
}

void Harness(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  Color col = c.ColorOf(f, "color", "#8A5A3C");
  cairo_save(c.cr);
  ClipToBody(c);
  // Both ends of the strap lie outside the body, and the clip cuts them flush with its outline.
  Pt top = a.Local(0.35 * a.rx, -1.1 * a.ry), bottom = a.Local(0.2 * a.rx, 1.1 * a.ry);
  PaintFlat(
      c.cr,
      [=](cairo_t* k) {
        Tube(k, {top, bottom}, a.rx * 0.2, a.rx * 0.2);
      },
      col, c.look.Outline(col), c.LineWidth() * 0.6);
  cairo_restore(c.cr);
  // The metal ring is drawn after the clip is lifted. At 0.3 of the way down the strap it sits at
  // 0.305 rx and -0.44 ry.
  Pt ring = Lerp(top, bottom, 0.3);
  cairo_new_path(c.cr);
  Ellipse(c.cr, ring, a.rx * 0.09, a.rx * 0.09);
  cairo_set_line_width(c.cr, a.rx * 0.045);
  SetColor(c.cr, c.ColorOf(f, "metal", "gold"));
  cairo_stroke(c.cr);
}

}  // namespace

// The keys are the names designs use, and registering a name again replaces its earlier entry.
// Functions that leave their Layer parameter unnamed would paint the same picture twice if given a
// second layer; Halo, Wool and Moon are the ones that split their work.
void AddDecorFeatures(FeatureTable& t) {
  t["markings"] = {{Layer::OnBody}, Markings};
  t["speckles"] = {{Layer::OnBody}, Speckles};
  t["aura"] = {{Layer::Aura}, Aura};
  t["halo"] = {{Layer::Aura, Layer::OnHead}, Halo};
  t["crown"] = {{Layer::OnHead}, Crown};
  t["hat"] = {{Layer::OnHead}, Hat};
  t["bell"] = {{Layer::OnBody}, Bell};
  t["scarf"] = {{Layer::OnBody}, Scarf};
  t["wool"] = {{Layer::OnBody, Layer::Head}, Wool};
  t["flowers"] = {{Layer::OnBody}, Flowers};
  t["canopy"] = {{Layer::OnBody}, Canopy};
  t["eggshell"] = {{Layer::OnHead}, Eggshell};
  t["moon"] = {{Layer::Back, Layer::Front}, Moon};
  t["mane"] = {{Layer::BehindHead}, Mane};
  t["wheat"] = {{Layer::Face}, Wheat};
  t["rings"] = {{Layer::Aura}, Rings};
  t["sparkles"] = {{Layer::Front}, Sparkles};
  t["harness"] = {{Layer::OnBody}, Harness};
}
