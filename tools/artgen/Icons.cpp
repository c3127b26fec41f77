#include "Scenery.h"
#include "Sprites.h"

#include <cmath>
#include <map>

namespace {

using json = nlohmann::json;
using Picto = void (*)(cairo_t*, Pt, double, Color);

const Color kWhite{1, 1, 1, 1};
const Color kGold = Color::hex("#FFCB3D");

void part(cairo_t* cr, const Shape& s, Color fill, Pt light, double reach, Color ink, double lw) {
  paintShape(cr, s, radialShade(fill, light, reach), ink, lw);
}

void line(cairo_t* cr, std::initializer_list<Pt> pts, double width, Color colour) {
  cairo_new_path(cr);
  for (Pt p : pts) cairo_line_to(cr, p.x, p.y);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, colour);
  cairo_stroke(cr);
}

void footprint(cairo_t* cr, Pt c, double s, Color colour) {
  fillShape(
      cr,
      [=](cairo_t* k) {
        ellipse(k, c + Pt{0, s * 0.25}, s * 0.42, s * 0.36);
      },
      colour);
  for (int i = -1; i <= 1; ++i)
    fillShape(
        cr,
        [=](cairo_t* k) {
          ellipse(k, c + Pt{i * s * 0.38, -s * (0.32 + 0.12 * (i == 0))}, s * 0.16, s * 0.24, i * 0.35);
        },
        colour);
}

void egg(cairo_t* cr, Pt c, double s, Color shell, Color spot, Color ink, double lw) {
  Shape e = [=](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, c.x, c.y - s);
    cairo_curve_to(k, c.x + s * 0.75, c.y - s, c.x + s * 0.8, c.y + s * 0.75, c.x, c.y + s * 0.75);
    cairo_curve_to(k, c.x - s * 0.8, c.y + s * 0.75, c.x - s * 0.75, c.y - s, c.x, c.y - s);
    cairo_close_path(k);
  };
  part(cr, e, shell, c + Pt{-s * 0.3, -s * 0.4}, s * 1.6, ink, lw);
  for (Pt o : {Pt{-0.25, -0.2}, Pt{0.28, 0.1}, Pt{-0.05, 0.4}})
    fillShape(
        cr, [=](cairo_t* k) { ellipse(k, c + o * s, s * 0.13, s * 0.11); }, spot);
}

void badge(cairo_t* cr, int w, int h, Color colour, Color ink) {
  Pt c{w / 2.0, h / 2.0 - 2};
  double r = std::min(w, h) * 0.44;
  fillShape(
      cr,
      [=](cairo_t* k) {
        ellipse(k, c + Pt{0, 4}, r, r);
      },
      ink.alpha(0.25));
  part(
      cr, [=](cairo_t* k) { ellipse(k, c, r, r); }, colour, c + Pt{-r * 0.3, -r * 0.5}, r * 1.8, ink, 2);
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, r - 4, 0, 2 * M_PI);
  cairo_set_line_width(cr, 3);
  setColor(cr, kWhite.alpha(0.6));
  cairo_stroke(cr);
  highlight(cr, c + Pt{-r * 0.2, -r * 0.55}, r * 0.55, r * 0.22, -0.2, 0.45);
}

// Pictograms: drawn centred on c, about s in radius.
void tv(cairo_t* cr, Pt c, double s, Color ink) {
  line(cr, {c + Pt{-s * 0.35, -s * 0.95}, c + Pt{0, -s * 0.55}, c + Pt{s * 0.35, -s * 0.95}}, s * 0.1, ink);
  part(
      cr, [=](cairo_t* k) { roundRect(k, c.x - s * 0.85, c.y - s * 0.58, s * 1.7, s * 1.3, s * 0.25); }, kWhite, c,
      s * 2, ink, s * 0.08);
  fillShape(
      cr, [=](cairo_t* k) { roundRect(k, c.x - s * 0.68, c.y - s * 0.42, s * 1.36, s * 0.98, s * 0.15); },
      Color::hex("#3A2A5E"));
  fillShape(
      cr,
      [=](cairo_t* k) {
        polygon(k, {c + Pt{-s * 0.2, -s * 0.25}, c + Pt{s * 0.35, s * 0.07}, c + Pt{-s * 0.2, s * 0.39}});
      },
      kGold);
}

void shower(cairo_t* cr, Pt c, double s, Color ink) {
  for (Pt o : {Pt{-0.5, 0.55}, Pt{0.05, 0.75}, Pt{0.55, 0.5}})
    egg(cr, c + o * s, s * 0.25, Color::hex("#FFF1D6"), Color::hex("#8FD16E"), ink, s * 0.06);
  cloud(cr, c + Pt{0, -s * 0.25}, s * 0.8, kWhite);
}

void chest(cairo_t* cr, Pt c, double s, Color ink) {
  Color wood = Color::hex("#B8743E");
  part(
      cr, [=](cairo_t* k) { roundRect(k, c.x - s * 0.85, c.y - s * 0.15, s * 1.7, s * 0.9, s * 0.12); }, wood, c,
      s * 1.5, ink, s * 0.08);
  Shape lid = [=](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, c.x - s * 0.85, c.y - s * 0.12);
    cairo_curve_to(k, c.x - s * 0.85, c.y - s * 0.85, c.x + s * 0.85, c.y - s * 0.85, c.x + s * 0.85, c.y - s * 0.12);
    cairo_close_path(k);
  };
  part(cr, lid, wood.lighter(0.15), c + Pt{-s * 0.3, -s * 0.7}, s * 1.4, ink, s * 0.08);
  for (double x : {-0.5, 0.5})
    fillShape(
        cr, [=](cairo_t* k) { cairo_rectangle(k, c.x + x * s - s * 0.09, c.y - s * 0.68, s * 0.18, s * 1.42); }, kGold);
  part(
      cr, [=](cairo_t* k) { roundRect(k, c.x - s * 0.17, c.y - s * 0.3, s * 0.34, s * 0.38, s * 0.06); }, kGold, c,
      s * 0.5, ink, s * 0.06);
  sparkle(cr, c + Pt{s * 0.65, -s * 0.75}, s * 0.25, Color{1, 1, 0.85, 1});
}

void nestEggs(cairo_t* cr, Pt c, double s, Color ink) {
  egg(cr, c + Pt{-s * 0.3, -s * 0.05}, s * 0.38, Color::hex("#FFF1D6"), Color::hex("#8FD16E"), ink, s * 0.06);
  egg(cr, c + Pt{s * 0.3, -s * 0.1}, s * 0.38, Color::hex("#FFF1D6"), Color::hex("#7FC6EC"), ink, s * 0.06);
  Shape bowl = [=](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, c.x - s * 0.85, c.y + s * 0.1);
    cairo_curve_to(k, c.x - s * 0.8, c.y + s * 0.9, c.x + s * 0.8, c.y + s * 0.9, c.x + s * 0.85, c.y + s * 0.1);
    cairo_close_path(k);
  };
  part(cr, bowl, Color::hex("#D9A85A"), c + Pt{0, s * 0.2}, s * 1.2, ink, s * 0.07);
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y - s * 0.1, s * 0.85, -M_PI * 0.95, -M_PI * 0.15);
  cairo_set_line_width(cr, s * 0.12);
  setColor(cr, kWhite);
  cairo_stroke(cr);
  Pt tip = polar(c + Pt{0, -s * 0.1}, s * 0.85, -M_PI * 0.15);
  fillShape(
      cr,
      [=](cairo_t* k) {
        polygon(k, {tip + Pt{-s * 0.22, -s * 0.12}, tip + Pt{s * 0.18, -s * 0.12}, tip + Pt{0.0, s * 0.2}});
      },
      kWhite);
}

void gear(cairo_t* cr, Pt c, double s, Color ink) {
  std::vector<Pt> pts;
  for (int i = 0; i < 32; ++i) {
    double a = i * 2 * M_PI / 32, r = (i % 4 < 2) ? s * 0.82 : s * 0.62;
    pts.push_back(polar(c, r, a + M_PI / 32));
  }
  part(
      cr, [=](cairo_t* k) { polygon(k, pts); }, kWhite, c + Pt{-s * 0.3, -s * 0.3}, s * 1.6, ink, s * 0.07);
  paintFlat(
      cr, [=](cairo_t* k) { ellipse(k, c, s * 0.26, s * 0.26); }, Color::hex("#8E7CC3"), ink, s * 0.06);
}

void tracker(cairo_t* cr, Pt c, double s, Color ink) {
  Pt lens = c + Pt{-s * 0.15, -s * 0.15};
  line(cr, {lens + Pt{s * 0.42, s * 0.42}, c + Pt{s * 0.75, s * 0.75}}, s * 0.26, ink);
  line(cr, {lens + Pt{s * 0.42, s * 0.42}, c + Pt{s * 0.72, s * 0.72}}, s * 0.14, kGold);
  paintFlat(
      cr, [=](cairo_t* k) { ellipse(k, lens, s * 0.58, s * 0.58); }, Color::hex("#E6FBFF"), ink, s * 0.14);
  footprint(cr, lens + Pt{0, s * 0.05}, s * 0.38, Color::hex("#3FA7A0"));
}

void check(cairo_t* cr, Pt c, double s, Color) {
  line(cr, {c + Pt{-s * 0.5, 0}, c + Pt{-s * 0.12, s * 0.4}, c + Pt{s * 0.55, -s * 0.4}}, s * 0.26, kWhite);
}

void cross(cairo_t* cr, Pt c, double s, Color) {
  line(cr, {c + Pt{-s * 0.42, -s * 0.42}, c + Pt{s * 0.42, s * 0.42}}, s * 0.26, kWhite);
  line(cr, {c + Pt{s * 0.42, -s * 0.42}, c + Pt{-s * 0.42, s * 0.42}}, s * 0.26, kWhite);
}

void arrowRight(cairo_t* cr, Pt c, double s, Color) {
  line(cr, {c + Pt{-s * 0.2, -s * 0.5}, c + Pt{s * 0.3, 0}, c + Pt{-s * 0.2, s * 0.5}}, s * 0.28, kWhite);
}

void arrowLeft(cairo_t* cr, Pt c, double s, Color) {
  line(cr, {c + Pt{s * 0.2, -s * 0.5}, c + Pt{-s * 0.3, 0}, c + Pt{s * 0.2, s * 0.5}}, s * 0.28, kWhite);
}

void padlock(cairo_t* cr, Pt c, double s, Color ink) {
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y - s * 0.2, s * 0.36, M_PI, 2 * M_PI);
  cairo_line_to(cr, c.x + s * 0.36, c.y);
  cairo_move_to(cr, c.x - s * 0.36, c.y);
  cairo_line_to(cr, c.x - s * 0.36, c.y - s * 0.2);
  cairo_set_line_width(cr, s * 0.2);
  setColor(cr, ink);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, s * 0.1);
  setColor(cr, Color::hex("#D8DCE6"));
  cairo_stroke(cr);
  part(
      cr, [=](cairo_t* k) { roundRect(k, c.x - s * 0.55, c.y - s * 0.08, s * 1.1, s * 0.8, s * 0.14); }, kGold, c, s,
      ink, s * 0.08);
  fillShape(
      cr,
      [=](cairo_t* k) {
        ellipse(k, c + Pt{0, s * 0.22}, s * 0.1, s * 0.1);
      },
      ink);
  fillShape(
      cr,
      [=](cairo_t* k) {
        polygon(k, {c + Pt{-s * 0.05, s * 0.25}, c + Pt{s * 0.05, s * 0.25}, c + Pt{s * 0.07, s * 0.46},
                    c + Pt{-s * 0.07, s * 0.46}});
      },
      ink);
}

void fullPen(cairo_t* cr, Pt c, double s, Color) {
  for (int i = -1; i <= 1; ++i) {
    double x = c.x + i * s * 0.45;
    fillShape(
        cr,
        [=](cairo_t* k) {
          polygon(k, {{x - s * 0.12, c.y + s * 0.6},
                      {x - s * 0.12, c.y - s * 0.4},
                      {x, c.y - s * 0.58},
                      {x + s * 0.12, c.y - s * 0.4},
                      {x + s * 0.12, c.y + s * 0.6}});
        },
        kWhite);
  }
  for (double y : {-0.2, 0.25})
    fillShape(
        cr, [=](cairo_t* k) { roundRect(k, c.x - s * 0.72, c.y + y * s, s * 1.44, s * 0.14, s * 0.05); }, kWhite);
}

void exclaim(cairo_t* cr, Pt c, double s, Color ink) {
  std::vector<Pt> burst;
  for (int i = 0; i < 24; ++i) burst.push_back(polar(c, i % 2 ? s * 0.78 : s * 0.95, i * M_PI / 12));
  paintFlat(
      cr, [=](cairo_t* k) { polygon(k, burst); }, kWhite.alpha(0.95), ink, s * 0.05);
  fillShape(
      cr, [=](cairo_t* k) { roundRect(k, c.x - s * 0.13, c.y - s * 0.55, s * 0.26, s * 0.68, s * 0.12); },
      Color::hex("#F25F5C"));
  fillShape(
      cr,
      [=](cairo_t* k) {
        ellipse(k, c + Pt{0, s * 0.4}, s * 0.14, s * 0.14);
      },
      Color::hex("#F25F5C"));
}

void palette(cairo_t* cr, Pt c, double s, Color ink) {
  Shape board = [=](cairo_t* k) {
    smoothClosed(k, {c + Pt{-s * 0.9, -s * 0.1}, c + Pt{-s * 0.3, -s * 0.75}, c + Pt{s * 0.6, -s * 0.6},
                     c + Pt{s * 0.85, s * 0.15}, c + Pt{s * 0.2, s * 0.7}, c + Pt{-s * 0.1, s * 0.25},
                     c + Pt{-s * 0.6, s * 0.5}});
  };
  part(cr, board, Color::hex("#F2D3A6"), c + Pt{-s * 0.3, -s * 0.4}, s * 1.6, ink, s * 0.07);
  const char* blobs[] = {"#F26B6B", "#FFCB3D", "#6CCB5F", "#5AB0F0", "#B48CFF"};
  const Pt at[] = {{-0.45, -0.2}, {-0.05, -0.45}, {0.4, -0.35}, {0.55, 0.1}, {0.15, 0.3}};
  for (int i = 0; i < 5; ++i)
    paintFlat(
        cr, [=](cairo_t* k) { ellipse(k, c + at[i] * s, s * 0.16, s * 0.14); }, Color::hex(blobs[i]), ink, s * 0.04);
}

void trophy(cairo_t* cr, Pt c, double s, Color ink) {
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    cairo_arc(cr, c.x + side * s * 0.55, c.y - s * 0.35, s * 0.25, 0, 2 * M_PI);
    cairo_set_line_width(cr, s * 0.16);
    setColor(cr, ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.08);
    setColor(cr, kGold);
    cairo_stroke(cr);
  }
  part(
      cr, [=](cairo_t* k) { roundRect(k, c.x - s * 0.45, c.y + s * 0.55, s * 0.9, s * 0.3, s * 0.08); },
      Color::hex("#B8743E"), c, s, ink, s * 0.07);
  part(
      cr,
      [=](cairo_t* k) {
        polygon(k, {c + Pt{-s * 0.12, s * 0.15}, c + Pt{s * 0.12, s * 0.15}, c + Pt{s * 0.2, s * 0.58},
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
  part(cr, cup, kGold, c + Pt{-s * 0.2, -s * 0.6}, s * 1.3, ink, s * 0.07);
  fillShape(
      cr,
      [=](cairo_t* k) {
        star(k, c + Pt{0, -s * 0.35}, s * 0.25, s * 0.11, 5, 0);
      },
      kWhite);
}

void book(cairo_t* cr, Pt c, double s, Color ink) {
  part(
      cr, [=](cairo_t* k) { roundRect(k, c.x - s * 0.62, c.y - s * 0.78, s * 1.36, s * 1.56, s * 0.12); }, kWhite, c, s,
      ink, s * 0.07);
  part(
      cr, [=](cairo_t* k) { roundRect(k, c.x - s * 0.72, c.y - s * 0.85, s * 1.3, s * 1.5, s * 0.14); },
      Color::hex("#3FA7A0"), c + Pt{-s * 0.3, -s * 0.5}, s * 1.8, ink, s * 0.07);
  fillShape(
      cr, [=](cairo_t* k) { cairo_rectangle(k, c.x - s * 0.6, c.y - s * 0.85, s * 0.12, s * 1.5); },
      Color::hex("#2A7F7A"));
  footprint(cr, c + Pt{s * 0.02, -s * 0.08}, s * 0.42, Color::hex("#FFE08A"));
}

void shopEgg(cairo_t* cr, Pt c, double s, Color ink) {
  egg(cr, c + Pt{-s * 0.12, -s * 0.05}, s * 0.72, Color::hex("#FFF1D6"), Color::hex("#8FD16E"), ink, s * 0.07);
  Pt coin = c + Pt{s * 0.5, s * 0.45};
  part(
      cr, [=](cairo_t* k) { ellipse(k, coin, s * 0.3, s * 0.3); }, kGold, coin + Pt{-s * 0.1, -s * 0.1}, s * 0.5, ink,
      s * 0.06);
  footprint(cr, coin, s * 0.15, Color::hex("#C98A1C"));
}

void upgrade(cairo_t* cr, Pt c, double s, Color ink) {
  part(
      cr,
      [=](cairo_t* k) {
        polygon(k,
                {c + Pt{0, -s * 0.9}, c + Pt{s * 0.75, -s * 0.1}, c + Pt{s * 0.32, -s * 0.1}, c + Pt{s * 0.32, s * 0.8},
                 c + Pt{-s * 0.32, s * 0.8}, c + Pt{-s * 0.32, -s * 0.1}, c + Pt{-s * 0.75, -s * 0.1}});
      },
      Color::hex("#6CCB5F"), c + Pt{-s * 0.2, -s * 0.5}, s * 1.6, ink, s * 0.08);
  sparkle(cr, c + Pt{s * 0.65, -s * 0.65}, s * 0.28, kGold);
}

void market(cairo_t* cr, Pt c, double s, Color ink) {
  Pt st = c + Pt{0, s * 0.3};
  glow(cr, st, s * 0.7, kGold.alpha(0.5));
  part(
      cr, [=](cairo_t* k) { star(k, st, s * 0.55, s * 0.25, 5, 0); }, kGold, st + Pt{-s * 0.15, -s * 0.2}, s * 0.8, ink,
      s * 0.06);
  for (int i = 0; i < 4; ++i) {
    double x0 = c.x - s * 0.9 + i * s * 0.45;
    Color col = i % 2 ? kWhite : Color::hex("#F26B6B");
    Shape stripe = [=](cairo_t* k) {
      cairo_new_sub_path(k);
      cairo_move_to(k, x0, c.y - s * 0.75);
      cairo_line_to(k, x0 + s * 0.45, c.y - s * 0.75);
      cairo_line_to(k, x0 + s * 0.45, c.y - s * 0.35);
      cairo_curve_to(k, x0 + s * 0.45, c.y - s * 0.15, x0, c.y - s * 0.15, x0, c.y - s * 0.35);
      cairo_close_path(k);
    };
    paintFlat(cr, stripe, col, ink, s * 0.06);
  }
}

void coin(cairo_t* cr, Pt c, double s, Color gold) {
  Color ink = gold.darker(0.65);
  part(
      cr, [=](cairo_t* k) { ellipse(k, c, s, s); }, gold.darker(0.12), c + Pt{-s * 0.3, -s * 0.4}, s * 2, ink,
      s * 0.06);
  part(
      cr, [=](cairo_t* k) { ellipse(k, c, s * 0.8, s * 0.8); }, gold, c + Pt{-s * 0.3, -s * 0.4}, s * 1.5,
      gold.darker(0.3), s * 0.04);
  footprint(cr, c + Pt{s * 0.03, s * 0.05}, s * 0.5, gold.darker(0.3));
  highlight(cr, c + Pt{-s * 0.35, -s * 0.45}, s * 0.35, s * 0.16, -0.7, 0.8);
}

void cosmodon(cairo_t* cr, Pt c, double s, Color violet) {
  ringedPlanet(cr, c + Pt{0, s * 0.05}, s * 0.58, violet, Color::hex("#9FF0FF"), s * 0.06);
  sparkle(cr, c + Pt{s * 0.6, -s * 0.6}, s * 0.25, kWhite);
  sparkle(cr, c + Pt{-s * 0.7, s * 0.55}, s * 0.16, kWhite);
}

void dinochron(cairo_t* cr, Pt c, double s, Color glass) {
  Color ink = glass.darker(0.7), frame = kGold;
  for (double side : {-1.0, 1.0}) {
    Shape bulb = [=](cairo_t* k) {
      cairo_new_sub_path(k);
      cairo_move_to(k, c.x - s * 0.5, c.y + side * s * 0.75);
      cairo_curve_to(k, c.x - s * 0.55, c.y + side * s * 0.2, c.x - s * 0.08, c.y + side * s * 0.15, c.x, c.y);
      cairo_curve_to(k, c.x + s * 0.08, c.y + side * s * 0.15, c.x + s * 0.55, c.y + side * s * 0.2, c.x + s * 0.5,
                     c.y + side * s * 0.75);
      cairo_close_path(k);
    };
    part(cr, bulb, glass.lighter(0.3).alpha(0.9), c + Pt{-s * 0.2, side * s * 0.5}, s, ink, s * 0.06);
  }
  fillShape(
      cr,
      [=](cairo_t* k) {
        polygon(k, {c + Pt{-s * 0.38, s * 0.72}, c + Pt{s * 0.38, s * 0.72}, c + Pt{s * 0.2, s * 0.45},
                    c + Pt{0, s * 0.38}, c + Pt{-s * 0.2, s * 0.45}});
      },
      frame);
  fillShape(
      cr,
      [=](cairo_t* k) {
        polygon(k, {c + Pt{-s * 0.3, -s * 0.42}, c + Pt{s * 0.3, -s * 0.42}, c + Pt{0, -s * 0.1}});
      },
      frame);
  for (double y : {-0.85, 0.75})
    part(
        cr, [=](cairo_t* k) { roundRect(k, c.x - s * 0.7, c.y + y * s, s * 1.4, s * 0.18, s * 0.08); }, frame, c, s,
        ink, s * 0.06);
  sparkle(cr, c + Pt{s * 0.6, -s * 0.3}, s * 0.2, kWhite);
}

void dna(cairo_t* cr, Pt c, double s, Color) {
  Color a = Color::hex("#FF6F9C"), b = Color::hex("#5AB0F0"), ink = Color::hex("#4A3A5E");
  auto strand = [&](double phase) {
    std::vector<Pt> pts;
    for (int i = 0; i <= 40; ++i) {
      double t = i / 40.0;
      pts.push_back(c +
                    Pt{std::sin(t * 2 * M_PI * 1.25 + phase) * s * 0.45 + (t - 0.5) * s * 0.5, (t - 0.5) * s * 1.8});
    }
    return pts;
  };
  auto pa = strand(0), pb = strand(M_PI);
  for (int i = 2; i < 40; i += 4) line(cr, {pa[i], pb[i]}, s * 0.1, Color{1, 1, 1, 0.9});
  for (auto [pts, col] : {std::pair{pa, a}, std::pair{pb, b}})
    paintShape(
        cr, [pts = pts, s](cairo_t* k) { tube(k, pts, s * 0.22, s * 0.22); }, radialShade(col, c, s * 1.5), ink,
        s * 0.05);
}

void envButton(cairo_t* cr, int w, int h, const Content& content, const std::string& env, Color ink) {
  Pt c{w / 2.0, h / 2.0};
  double r = std::min(w, h) * 0.45;
  fillShape(
      cr,
      [=](cairo_t* k) {
        ellipse(k, c + Pt{0, 4}, r, r);
      },
      ink.alpha(0.25));
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
  cairo_clip(cr);
  // The top of each scene holds its landmarks: the barn, the ringed planet, the pillars.
  double scale = 2 * r / 540 * 1.15;
  cairo_translate(cr, c.x - 270 * scale, c.y - 230 * scale);
  drawEnvironment(cr, content, env, 540 * scale, 960 * scale);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
  cairo_set_line_width(cr, 7);
  setColor(cr, ink);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 4);
  setColor(cr, kWhite);
  cairo_stroke(cr);
  highlight(cr, c + Pt{-r * 0.25, -r * 0.6}, r * 0.5, r * 0.18, -0.2, 0.5);
}

}  // namespace

std::vector<SpriteJob> iconJobs(const Content& content) {
  const json& ui = content.ui;
  Color ink = colorField(ui, "outline");
  std::vector<SpriteJob> jobs;
  const json& cur = ui.at("currency");
  const std::pair<const char*, Picto> currencies[] = {
      {"coin", coin}, {"cosmodon", cosmodon}, {"dinochron", dinochron}, {"dna", dna}};
  for (auto [name, fn] : currencies) {
    const json& v = cur.at(name);
    Color col = Color::hex(v.is_array() ? v.at(0).get<std::string>() : v.get<std::string>());
    jobs.push_back(centred(std::string("icon_") + name, 96, 96, [fn = fn, col](cairo_t* cr, int w, int h) {
      fn(cr, {w / 2.0, h / 2.0}, w * 0.42, col);
    }));
  }
  const std::map<std::string, std::pair<std::string, Picto>> badges{{"ui_ad", {"ui_ad", tv}},
                                                                    {"ui_shower", {"ui_shower", shower}},
                                                                    {"ui_goods", {"ui_goods", chest}},
                                                                    {"ui_auto_on", {"ui_auto_on", nestEggs}},
                                                                    {"ui_auto_off", {"ui_auto_off", nestEggs}},
                                                                    {"ui_gear", {"ui_gear", gear}},
                                                                    {"ui_tracker", {"ui_tracker", tracker}},
                                                                    {"ui_check", {"ui_check", check}},
                                                                    {"ui_close", {"ui_close", cross}},
                                                                    {"ui_arrow_left", {"ui_arrow", arrowLeft}},
                                                                    {"ui_arrow_right", {"ui_arrow", arrowRight}},
                                                                    {"ui_lock", {"ui_lock", padlock}},
                                                                    {"ui_full", {"ui_full", fullPen}},
                                                                    {"ui_ready", {"ui_ready", exclaim}}};
  const json& b = ui.at("badge");
  for (const auto& [name, design] : badges) {
    Color col = colorField(ui.at("badges"), design.first.c_str());
    bool small = name == "ui_check" || name == "ui_close" || name == "ui_lock" || name.starts_with("ui_arrow");
    int size = small ? b.at("small").get<int>() : b.at("size").get<int>();
    jobs.push_back(centred(name, size, size, [fn = design.second, col, ink](cairo_t* cr, int w, int h) {
      badge(cr, w, h, col, ink);
      fn(cr, {w / 2.0, h / 2.0 - 2}, w * 0.3, ink);
    }));
  }
  const std::pair<const char*, Picto> pictos[] = {{"ui_paint", palette},    {"ui_trophy", trophy},
                                                  {"ui_book", book},        {"ui_shop_egg", shopEgg},
                                                  {"ui_shop_upg", upgrade}, {"ui_shiny_market", market}};
  for (auto [name, fn] : pictos)
    jobs.push_back(centred(name, b.at("size"), b.at("size"), [fn = fn, ink](cairo_t* cr, int w, int h) {
      fn(cr, {w / 2.0, h / 2.0}, w * 0.42, ink);
    }));
  int env = ui.at("env").at("size");
  for (const char* name : {"zoo", "country", "planet", "space", "divine"})
    jobs.push_back(centred(std::string("env_") + name, env, env, [&content, name, ink](cairo_t* cr, int w, int h) {
      envButton(cr, w, h, content, name, ink);
    }));
  return jobs;
}
