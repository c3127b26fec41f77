#include "Features.h"

#include "../common/Rng.h"

#include <cmath>

using nlohmann::json;

namespace {

void clipToBody(Ctx& c) {
  cairo_new_path(c.cr);
  bodyPath(c.cr, c.a);
  cairo_clip(c.cr);
}

// A random point on the upper body side, where markings show best.
Pt bodySpot(const Anatomy& a, Rng& rng) {
  double angle = rng.range(-M_PI * 0.95, -M_PI * 0.05) + rng.range(-0.3, 0.5);
  return a.onBody(angle, rng.range(0.25, 0.9));
}

void spots(Ctx& c, Rng& rng, int count, Color col, double size) {
  for (int i = 0; i < count; ++i) {
    Pt p = bodySpot(c.a, rng);
    double r = c.a.rx * size * rng.range(0.6, 1.2);
    fillShape(
        c.cr, [&](cairo_t* k) { ellipse(k, p, r, r * 0.85, rng.range(0, 3)); }, col);
    highlight(c.cr, p + Pt{-r * 0.25, -r * 0.3}, r * 0.4, r * 0.25, 0, 0.25);
  }
}

void stripes(Ctx& c, int count, Color col, double size) {
  const Anatomy& a = c.a;
  for (int i = 0; i < count; ++i) {
    double t = 0.15 + 0.7 * i / std::max(1, count - 1);
    double angle = a.backAngle(t);
    Pt top = a.onBody(angle, 1.1), inner = a.onBody(angle + 0.12, 0.6);
    paintFlat(
        c.cr,
        [&](cairo_t* k) {
          tube(k, {top, lerp(top, inner, 0.5) + Pt{-0.05, 0}, inner}, a.rx * size, a.rx * size * 0.2);
        },
        col, col, 0);
  }
}

void craters(Ctx& c, Rng& rng, int count, Color col, double size) {
  for (int i = 0; i < count; ++i) {
    Pt p = bodySpot(c.a, rng);
    double r = c.a.rx * size * rng.range(0.6, 1.3);
    fillShape(
        c.cr,
        [&](cairo_t* k) {
          ellipse(k, p + Pt{r * 0.12, r * 0.12}, r, r * 0.8);
        },
        col.lighter(0.35));
    fillShape(
        c.cr, [&](cairo_t* k) { ellipse(k, p, r, r * 0.8); }, col);
    fillShape(
        c.cr,
        [&](cairo_t* k) {
          ellipse(k, p + Pt{r * 0.15, r * 0.12}, r * 0.7, r * 0.55);
        },
        col.darker(0.2));
  }
}

void starMarks(Ctx& c, Rng& rng, int count, Color col, double size) {
  for (int i = 0; i < count; ++i) {
    Pt p = bodySpot(c.a, rng);
    double r = c.a.rx * size * rng.range(0.6, 1.2);
    fillShape(
        c.cr, [&](cairo_t* k) { star(k, p, r, r * 0.45, 5, rng.range(0, 1)); }, col);
  }
}

void galaxy(Ctx& c, Rng& rng, Color col) {
  const Anatomy& a = c.a;
  Pt centre = a.local(0, -0.1 * a.ry);
  glow(c.cr, centre, a.rx * 0.55, col.alpha(0.8));
  for (int arm = 0; arm < 2; ++arm)
    for (int i = 0; i < 26; ++i) {
      double t = i / 26.0, angle = arm * M_PI + t * 4.2;
      Pt p = centre + Pt{std::cos(angle) * a.rx * 0.8 * t, std::sin(angle) * a.ry * 0.55 * t};
      double r = a.rx * (0.05 - 0.03 * t) * rng.range(0.7, 1.3);
      fillShape(
          c.cr, [&](cairo_t* k) { ellipse(k, p, r, r); }, Color{1, 1, 1, 0.85 - 0.5 * t});
    }
  fillShape(
      c.cr, [&](cairo_t* k) { ellipse(k, centre, a.rx * 0.08, a.rx * 0.08); }, Color{1, 1, 1, 1});
}

// A zigzag band round the middle, the classic painted egg.
void zigzag(Ctx& c, Color col, double size) {
  const Anatomy& a = c.a;
  std::vector<Pt> band;
  int teeth = 9;
  for (int i = 0; i <= teeth * 2; ++i)
    band.push_back(a.local(-a.rx * 1.1 + a.rx * 2.2 * i / (teeth * 2), -a.ry * (0.05 + (i % 2 ? size : 0))));
  for (int i = teeth * 2; i >= 0; --i)
    band.push_back(a.local(-a.rx * 1.1 + a.rx * 2.2 * i / (teeth * 2), a.ry * (0.2 + (i % 2 ? size : 0))));
  paintFlat(
      c.cr, [&](cairo_t* k) { polygon(k, band); }, col, c.look.outline(col), c.lw() * 0.6);
}

// Vertical planks with a white cross brace, like a barn door.
void barn(Ctx& c, Color col) {
  const Anatomy& a = c.a;
  cairo_t* cr = c.cr;
  cairo_set_line_width(cr, c.lw() * 0.7);
  setColor(cr, c.look.colors.body.darker(0.3).alpha(0.6));
  for (int i = -3; i <= 3; ++i) {
    Pt top = a.local(i * a.rx * 0.26, -a.ry * 1.2), bottom = a.local(i * a.rx * 0.26, a.ry * 1.2);
    cairo_move_to(cr, top.x, top.y);
    cairo_line_to(cr, bottom.x, bottom.y);
    cairo_stroke(cr);
  }
  Pt tl = a.local(-a.rx * 0.45, -a.ry * 0.55), br = a.local(a.rx * 0.45, a.ry * 0.45);
  Pt tr = a.local(a.rx * 0.45, -a.ry * 0.55), bl = a.local(-a.rx * 0.45, a.ry * 0.45);
  cairo_set_line_width(cr, a.rx * 0.12);
  setColor(cr, col);
  for (auto [p, q] : {std::pair{tl, br}, std::pair{tr, bl}}) {
    cairo_move_to(cr, p.x, p.y);
    cairo_line_to(cr, q.x, q.y);
  }
  cairo_new_sub_path(cr);
  roundRect(cr, tl.x, tl.y, br.x - tl.x, br.y - tl.y, a.rx * 0.05);
  cairo_stroke(cr);
}

void markings(Ctx& c, const json& f, Layer) {
  Rng rng(c.seed);
  std::string style = f.value("style", "spots");
  int count = f.value("count", 5);
  double size = f.value("size", 0.14);
  Color col = c.color(f, "color", "marking");
  cairo_save(c.cr);
  clipToBody(c);
  if (style == "spots")
    spots(c, rng, count, col, size);
  else if (style == "stripes")
    stripes(c, count, col, size);
  else if (style == "craters")
    craters(c, rng, count, col, size);
  else if (style == "stars")
    starMarks(c, rng, count, col, size);
  else if (style == "galaxy")
    galaxy(c, rng, col);
  else if (style == "barn")
    barn(c, col);
  else if (style == "zigzag")
    zigzag(c, col, size);
  else
    throw std::runtime_error("unknown markings style '" + style + "'");
  cairo_restore(c.cr);
}

void speckles(Ctx& c, const json& f, Layer) {
  Rng rng(c.seed);
  const Anatomy& a = c.a;
  Color col = c.color(f, "color", "#FFFFFF");
  int count = f.value("count", 14);
  cairo_save(c.cr);
  clipToBody(c);
  for (int i = 0; i < count; ++i) {
    Pt p = a.onBody(rng.range(-M_PI, M_PI), rng.range(0.1, 0.95));
    double r = a.rx * rng.range(0.025, 0.06);
    if (i % 4 == 0)
      sparkle(c.cr, p, r * 2.2, col);
    else
      fillShape(
          c.cr, [&](cairo_t* k) { ellipse(k, p, r, r); }, col.alpha(rng.range(0.6, 1)));
  }
  cairo_restore(c.cr);
}

void aura(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  double size = f.value("size", 1.0);
  Color col = c.color(f, "color", "accent");
  glow(c.cr, a.body + Pt{0, -a.ry * 0.3}, std::max(a.rx, a.ry) * 1.7 * size, col.alpha(0.65));
  if (a.hasHead) glow(c.cr, a.head, a.headR * 2.0 * size, col.alpha(0.5));
}

void rays(Ctx& c, Pt centre, double radius, Color col, int count) {
  for (int i = 0; i < count; ++i) {
    double angle = i * 2 * M_PI / count;
    cairo_pattern_t* p = cairo_pattern_create_radial(centre.x, centre.y, 0, centre.x, centre.y, radius);
    addStop(p, 0, col.alpha(0.5));
    addStop(p, 1, col.alpha(0));
    cairo_new_path(c.cr);
    polygon(c.cr, {centre, polar(centre, radius, angle - 0.09), polar(centre, radius, angle + 0.09)});
    cairo_set_source(c.cr, p);
    cairo_fill(c.cr);
    cairo_pattern_destroy(p);
  }
}

void halo(Ctx& c, const json& f, Layer layer) {
  const Anatomy& a = c.a;
  double R = crownRadius(a), size = f.value("size", 1.0);
  Pt centre = crownPoint(a) + Pt{-R * 0.05, -R * f.value("lift", 0.4) * size};
  Color gold = c.color(f, "color", "gold");
  if (layer == Layer::Aura) {
    if (f.value("rays", 0) > 0) rays(c, centre, R * 2.4 * size, gold.lighter(0.3), f.value("rays", 0));
    glow(c.cr, centre, R * 1.3 * size, gold.alpha(0.6));
    return;
  }
  if (!f.value("ring", true)) return;
  double rx = R * 0.7 * size, ry = R * 0.22 * size;
  cairo_t* cr = c.cr;
  for (auto [width, colour] : {std::pair{rx * 0.3, c.look.outline(gold)}, std::pair{rx * 0.2, gold},
                               std::pair{rx * 0.07, gold.lighter(0.7)}}) {
    cairo_new_path(cr);
    ellipse(cr, centre, rx, ry, -0.08);
    cairo_set_line_width(cr, width);
    setColor(cr, colour);
    cairo_stroke(cr);
  }
}

void crown(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  double R = crownRadius(a), w = R * 0.95 * f.value("size", 1.0), h = w * 0.62;
  Pt base = crownPoint(a) + Pt{R * 0.05, R * 0.22};
  int points = f.value("points", 5);
  Color gold = c.color(f, "color", "gold");
  std::vector<Pt> outline{base + Pt{-w / 2, 0}};
  for (int i = 0; i <= points * 2; ++i) {
    double x = -w / 2 + w * i / (points * 2);
    outline.push_back(base + Pt{x * (1 + 0.12 * (i % 2 ? 0 : 1)), i % 2 ? -h * 0.55 : -h});
  }
  outline.push_back(base + Pt{w / 2, 0});
  cairo_save(c.cr);
  cairo_translate(c.cr, base.x, base.y);
  cairo_rotate(c.cr, f.value("tilt", 0.12));
  cairo_translate(c.cr, -base.x, -base.y);
  paintPart(
      c, [=](cairo_t* k) { polygon(k, outline); }, gold, base + Pt{-w * 0.2, -h}, w, 0.9);
  Color gem = c.color(f, "gem", "#E8455A");
  for (int i = 0; i < 3; ++i) {
    Pt p = base + Pt{-w * 0.3 + w * 0.3 * i, -h * 0.22};
    Color g = i == 1 ? gem : Color::hex("#4FB4F0");
    paintFlat(
        c.cr, [&](cairo_t* k) { ellipse(k, p, w * 0.08, w * 0.08); }, g, c.look.outline(g), c.lw() * 0.4);
  }
  for (int i = 0; i <= points; ++i)
    fillShape(
        c.cr,
        [&](cairo_t* k) {
          ellipse(k, base + Pt{-w / 2 * 1.12 + w * 1.12 * i / points, -h}, w * 0.06, w * 0.06);
        },
        gold.lighter(0.6));
  cairo_restore(c.cr);
}

void hat(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  double R = crownRadius(a), w = R * 1.5 * f.value("size", 1.0);
  Pt base = crownPoint(a) + Pt{0, R * 0.28};
  Color straw = c.color(f, "color", "#F2CF6B"), band = c.color(f, "band", "#E0524F");
  cairo_save(c.cr);
  cairo_translate(c.cr, base.x, base.y);
  cairo_rotate(c.cr, -0.18);
  Pt o{0, 0};
  paintPart(
      c, [=](cairo_t* k) { ellipse(k, o, w, w * 0.22); }, straw, o + Pt{-w * 0.3, -w * 0.1}, w * 1.2, 0.9);
  Shape dome = [=](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, -w * 0.52, 0);
    cairo_curve_to(k, -w * 0.55, -w * 0.75, w * 0.55, -w * 0.75, w * 0.52, 0);
    cairo_close_path(k);
  };
  paintPart(c, dome, straw, o + Pt{-w * 0.2, -w * 0.4}, w, 0.9);
  cairo_save(c.cr);
  cairo_new_path(c.cr);
  dome(c.cr);
  cairo_clip(c.cr);
  fillShape(
      c.cr, [=](cairo_t* k) { cairo_rectangle(k, -w, -w * 0.22, w * 2, w * 0.16); }, band);
  cairo_restore(c.cr);
  cairo_restore(c.cr);
}

Pt neckRing(const Anatomy& a) { return a.hasNeck ? lerp(a.neckBase, a.head, 0.35) : a.onBody(-0.35, 0.85); }

void bell(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  Pt at = neckRing(a);
  double w = (a.hasNeck ? a.neckW0 * 0.85 : a.ry * 0.9), s = w * 0.42 * f.value("size", 1.0);
  Color strap = c.color(f, "strap", "#C0463E"), metal = c.color(f, "color", "gold");
  Pt dir = a.hasNeck ? unit(a.head - a.neckBase) : Pt{0.4, -1};
  Pt side = perpendicular(dir);
  paintFlat(
      c.cr,
      [=](cairo_t* k) {
        tube(k, {at + side * (w * 0.55), at - side * (w * 0.55)}, w * 0.22, w * 0.22);
      },
      strap, c.look.outline(strap), c.lw() * 0.6);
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
  paintPart(c, b, metal, top + Pt{-s * 0.3, s * 0.3}, s * 1.4, 0.7);
  paintFlat(
      c.cr,
      [=](cairo_t* k) {
        ellipse(k, top + Pt{0, s * 1.15}, s * 0.2, s * 0.2);
      },
      metal.darker(0.3), c.look.outline(metal), c.lw() * 0.5);
}

void scarf(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  Pt at = neckRing(a);
  double w = a.hasNeck ? a.neckW0 * 0.9 : a.ry;
  Color col = c.color(f, "color", "#E0524F");
  Pt dir = a.hasNeck ? unit(a.head - a.neckBase) : Pt{0.4, -1};
  Pt side = perpendicular(dir);
  paintPart(
      c,
      [=](cairo_t* k) {
        tube(k, {at + side * (w * 0.55), at - side * (w * 0.55)}, w * 0.3, w * 0.3);
      },
      col, at, w, 0.7);
  Pt knot = at - side * (w * 0.5);
  paintPart(
      c,
      [=](cairo_t* k) {
        polygon(k, {knot + Pt{-w * 0.25, 0}, knot + Pt{w * 0.3, -w * 0.05}, knot + Pt{0.05, w * 0.55}});
      },
      col, knot, w * 0.7, 0.7);
  Rng rng(c.seed);
  for (int i = 0; i < 4; ++i)
    fillShape(
        c.cr,
        [&](cairo_t* k) {
          ellipse(k, knot + Pt{rng.range(-0.1, 0.15) * w, rng.range(0.05, 0.35) * w}, w * 0.04, w * 0.04);
        },
        Color{1, 1, 1, 0.9});
}

// Puffs along the back: wool, a leafy canopy, a cloud.
void backCluster(Ctx& c, Rng& rng, int count, double size, Color col, double from, double to) {
  const Anatomy& a = c.a;
  std::vector<Shape> puffs;
  std::vector<std::pair<Pt, double>> centres;
  for (int i = 0; i < count; ++i) {
    double t = from + (to - from) * i / std::max(1, count - 1);
    Pt p = a.onBody(a.backAngle(t), 0.88);
    double r = a.rx * size * rng.range(0.85, 1.15);
    centres.push_back({p, r});
    puffs.push_back([=](cairo_t* k) { ellipse(k, p, r, r * 0.92); });
  }
  puffs.push_back([&a](cairo_t* k) { ellipse(k, a.local(0, -a.ry * 0.25), a.rx * 0.85, a.ry * 0.55, a.tilt); });
  paintGroup(c.cr, puffs, radialShade(col, a.local(0.2 * a.rx, -1.3 * a.ry), a.rx * 2.2), c.look.outline(col), c.lw());
  for (auto [p, r] : centres) highlight(c.cr, p + Pt{-r * 0.2, -r * 0.35}, r * 0.45, r * 0.25, 0, 0.5);
}

void wool(Ctx& c, const json& f, Layer layer) {
  Rng rng(c.seed);
  Color col = c.color(f, "color", "#FFF8EC");
  const Anatomy& a = c.a;
  if (layer == Layer::OnBody) return backCluster(c, rng, f.value("count", 7), f.value("size", 0.36), col, 0.0, 1.0);
  if (!a.hasHead || !f.value("head", true)) return;
  std::vector<Shape> curls;
  for (int i = 0; i < 3; ++i) {
    Pt p = a.headTop() + Pt{a.headR * (-0.3 + 0.3 * i), a.headR * (0.1 + 0.05 * (i % 2))};
    curls.push_back([=](cairo_t* k) { ellipse(k, p, a.headR * 0.26, a.headR * 0.24); });
  }
  paintGroup(c.cr, curls, radialShade(col, a.headTop(), a.headR), c.look.outline(col), c.lw() * 0.8);
}

void flowerAt(Ctx& c, Pt p, double r, Color petal) {
  std::vector<Shape> petals;
  for (int i = 0; i < 5; ++i)
    petals.push_back([=](cairo_t* k) { ellipse(k, polar(p, r * 0.55, i * 2 * M_PI / 5 - 0.3), r * 0.45, r * 0.45); });
  paintGroup(c.cr, petals, radialShade(petal, p, r * 1.2), c.look.outline(petal), c.lw() * 0.5);
  paintFlat(
      c.cr, [=](cairo_t* k) { ellipse(k, p, r * 0.32, r * 0.32); }, Color::hex("#FFD34D"), Color::hex("#C98A1C"),
      c.lw() * 0.3);
}

void flowers(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  int count = f.value("count", 4);
  double size = f.value("size", 0.14) * a.rx;
  std::vector<Color> colours{Color::hex("#FF8FB8"), Color::hex("#FFFFFF"), Color::hex("#B48CFF"),
                             Color::hex("#FFB35C")};
  for (int i = 0; i < count; ++i) {
    double t = 0.1 + 0.8 * i / std::max(1, count - 1);
    Pt p = a.onBody(a.backAngle(t), f.value("lift", 1.0));
    flowerAt(c, p, size, colours[i % colours.size()]);
  }
}

void canopy(Ctx& c, const json& f, Layer) {
  Rng rng(c.seed);
  const Anatomy& a = c.a;
  backCluster(c, rng, f.value("count", 6), f.value("size", 0.34), c.color(f, "color", "#6DBE4B"), 0.1, 0.9);
  Color fruit = c.color(f, "fruit", "#E8453C");
  for (int i = 0; i < f.value("fruits", 5); ++i) {
    Pt p = a.onBody(a.backAngle(rng.range(0.1, 0.9)), rng.range(0.95, 1.18));
    double r = a.rx * 0.09;
    paintPart(
        c, [=](cairo_t* k) { ellipse(k, p, r, r * 0.95); }, fruit, p + Pt{-r * 0.3, -r * 0.4}, r * 1.5, 0.5);
    fillShape(
        c.cr,
        [=](cairo_t* k) {
          ellipse(k, p + Pt{r * 0.2, -r * 1.05}, r * 0.35, r * 0.18, -0.5);
        },
        Color::hex("#3E8E3A"));
  }
}

void eggshell(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  double R = crownRadius(a), w = R * 0.95;
  Pt base = crownPoint(a) + Pt{-R * 0.05, R * 0.35};
  Color shell = c.color(f, "color", "#FFF4DC");
  std::vector<Pt> cap;
  for (int i = 0; i <= 12; ++i) {
    double angle = M_PI + M_PI * i / 12;
    cap.push_back(base + Pt{std::cos(angle) * w, std::sin(angle) * w * 0.8});
  }
  for (int i = 0; i <= 6; ++i) cap.push_back(base + Pt{w - 2 * w * i / 6, i % 2 ? w * 0.18 : -w * 0.02});
  cairo_save(c.cr);
  cairo_translate(c.cr, base.x, base.y);
  cairo_rotate(c.cr, -0.25);
  cairo_translate(c.cr, -base.x, -base.y);
  paintPart(
      c, [=](cairo_t* k) { polygon(k, cap); }, shell, base + Pt{-w * 0.3, -w * 0.6}, w * 1.3, 0.8);
  Color spot = c.color(f, "spots", "#9ED67A");
  for (Pt o : {Pt{-0.45, -0.35}, Pt{0.25, -0.55}, Pt{0.5, -0.15}})
    fillShape(
        c.cr, [=](cairo_t* k) { ellipse(k, base + o * w, w * 0.13, w * 0.11); }, spot);
  cairo_restore(c.cr);
}

void moon(Ctx& c, const json& f, Layer layer) {
  const Anatomy& a = c.a;
  Pt centre = a.body + Pt{0, -a.ry * 0.2};
  double rx = a.rx * 1.55 * f.value("size", 1.0), ry = rx * 0.28;
  Color ring = c.color(f, "color", "accent");
  bool front = layer == Layer::Front;
  cairo_t* cr = c.cr;
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, centre.x - rx * 2, front ? centre.y - ry * 0.5 : centre.y - rx * 2, rx * 4, rx * 2);
  cairo_clip(cr);
  for (auto [width, colour] : {std::pair{ry * 0.36, ring.darker(0.5)}, std::pair{ry * 0.24, ring}}) {
    cairo_new_path(cr);
    ellipse(cr, centre, rx, ry, -0.2);
    cairo_set_line_width(cr, width);
    setColor(cr, colour.alpha(0.9));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  if (!front) return;
  Pt m = pointOnEllipse(centre, rx, ry, 0.5);
  m = centre + Pt{(m.x - centre.x) * std::cos(-0.2) - (m.y - centre.y) * std::sin(-0.2),
                  (m.x - centre.x) * std::sin(-0.2) + (m.y - centre.y) * std::cos(-0.2)};
  double r = a.rx * 0.2;
  glow(cr, m, r * 2.2, ring.alpha(0.5));
  paintPart(
      c, [=](cairo_t* k) { ellipse(k, m, r, r); }, c.color(f, "moon", "#E9E4F5"), m + Pt{-r * 0.3, -r * 0.4}, r * 1.6,
      0.7);
  fillShape(
      cr,
      [=](cairo_t* k) {
        ellipse(k, m + Pt{r * 0.25, r * 0.1}, r * 0.25, r * 0.22);
      },
      Color{0.6, 0.55, 0.75, 0.6});
}

void mane(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  if (!a.hasHead) return;
  std::vector<Color> colours{Color::hex("#6EF0D0"), Color::hex("#8FA8FF"), Color::hex("#F08FE0")};
  if (f.contains("colors")) {
    colours.clear();
    for (const auto& name : f.at("colors")) colours.push_back(c.look.resolve(name.get<std::string>()));
  }
  double len = f.value("length", 1.6) * a.headR;
  for (size_t i = 0; i < colours.size(); ++i) {
    Pt start = a.head + Pt{-a.headR * (0.1 + 0.25 * i), -a.headR * (0.7 - 0.25 * i)};
    Pt end = start + Pt{-len, len * (0.35 + 0.2 * i)};
    auto spine = bezier(start, start + Pt{-len * 0.3, -len * 0.35}, end + Pt{len * 0.2, -len * 0.4}, end, 18);
    glow(c.cr, lerp(start, end, 0.5), len * 0.35, colours[i].alpha(0.4));
    paintShape(
        c.cr, [=](cairo_t* k) { tube(k, spine, a.headR * 0.42, a.headR * 0.08); },
        linearShade(colours[i].lighter(0.4), colours[i].alpha(0.75), start, end), c.look.outline(colours[i]).alpha(0.7),
        c.lw() * 0.6);
  }
}

void wheat(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  if (!a.hasHead) return;
  Pt corner = a.snout + Pt{a.snoutRx * 0.55, a.snoutRy * 0.42};
  Pt end = corner + Pt{a.headR * 1.1, -a.headR * 0.45};
  Color stalk = c.color(f, "color", "#E8B84A");
  cairo_set_line_width(c.cr, c.lw() * 0.9);
  setColor(c.cr, stalk.darker(0.3));
  cairo_move_to(c.cr, corner.x, corner.y);
  cairo_line_to(c.cr, end.x, end.y);
  cairo_stroke(c.cr);
  Pt dir = unit(end - corner);
  double angle = std::atan2(dir.y, dir.x);
  for (int i = 0; i < 4; ++i) {
    Pt p = lerp(corner, end, 0.55 + 0.13 * i);
    for (double side : {-0.6, 0.6})
      paintPart(c, leafShape(p, angle + side, a.headR * 0.24, a.headR * 0.12), stalk, p, a.headR * 0.3, 0.4);
  }
}

void rings(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  Color col = c.color(f, "color", "accent");
  Pt centre = a.body + Pt{0, -a.ry * 0.2};
  int count = f.value("count", 3);
  for (int i = 0; i < count; ++i) {
    double r = std::max(a.rx, a.ry) * (1.25 + 0.3 * i);
    cairo_new_path(c.cr);
    ellipse(c.cr, centre, r, r * 0.8);
    cairo_set_line_width(c.cr, a.rx * 0.05);
    setColor(c.cr, col.alpha(0.55 - 0.15 * i));
    cairo_stroke(c.cr);
  }
}

void sparkles(Ctx& c, const json& f, Layer) {
  Rng rng(c.seed);
  const Anatomy& a = c.a;
  Color col = c.color(f, "color", "#FFFFFF");
  for (int i = 0; i < f.value("count", 5); ++i) {
    Pt p = a.onBody(rng.range(-M_PI * 0.95, -M_PI * 0.05), rng.range(1.1, 1.45));
    sparkle(c.cr, p, a.rx * rng.range(0.07, 0.13), col);
  }
}

void harness(Ctx& c, const json& f, Layer) {
  const Anatomy& a = c.a;
  Color col = c.color(f, "color", "#8A5A3C");
  cairo_save(c.cr);
  clipToBody(c);
  Pt top = a.local(0.35 * a.rx, -1.1 * a.ry), bottom = a.local(0.2 * a.rx, 1.1 * a.ry);
  paintFlat(
      c.cr,
      [=](cairo_t* k) {
        tube(k, {top, bottom}, a.rx * 0.2, a.rx * 0.2);
      },
      col, c.look.outline(col), c.lw() * 0.6);
  cairo_restore(c.cr);
  Pt ring = lerp(top, bottom, 0.3);
  cairo_new_path(c.cr);
  ellipse(c.cr, ring, a.rx * 0.09, a.rx * 0.09);
  cairo_set_line_width(c.cr, a.rx * 0.045);
  setColor(c.cr, c.color(f, "metal", "gold"));
  cairo_stroke(c.cr);
}

}  // namespace

void addDecorFeatures(FeatureTable& t) {
  t["markings"] = {{Layer::OnBody}, markings};
  t["speckles"] = {{Layer::OnBody}, speckles};
  t["aura"] = {{Layer::Aura}, aura};
  t["halo"] = {{Layer::Aura, Layer::OnHead}, halo};
  t["crown"] = {{Layer::OnHead}, crown};
  t["hat"] = {{Layer::OnHead}, hat};
  t["bell"] = {{Layer::OnBody}, bell};
  t["scarf"] = {{Layer::OnBody}, scarf};
  t["wool"] = {{Layer::OnBody, Layer::Head}, wool};
  t["flowers"] = {{Layer::OnBody}, flowers};
  t["canopy"] = {{Layer::OnBody}, canopy};
  t["eggshell"] = {{Layer::OnHead}, eggshell};
  t["moon"] = {{Layer::Back, Layer::Front}, moon};
  t["mane"] = {{Layer::BehindHead}, mane};
  t["wheat"] = {{Layer::Face}, wheat};
  t["rings"] = {{Layer::Aura}, rings};
  t["sparkles"] = {{Layer::Front}, sparkles};
  t["harness"] = {{Layer::OnBody}, harness};
}
