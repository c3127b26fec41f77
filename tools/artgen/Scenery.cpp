#include "Scenery.h"

#include "Content.h"
#include "Sprites.h"

#include <algorithm>
#include <cmath>

void skyGradient(cairo_t* cr, double w, double h, Color top, Color bottom) {
  cairo_pattern_t* p = linearShade(top, bottom, {0, 0}, {0, h});
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void cloud(cairo_t* cr, Pt c, double s, Color colour) {
  const double puffs[][3] = {
      {-0.55, 0.1, 0.38}, {-0.15, -0.2, 0.5}, {0.35, -0.08, 0.42}, {0.7, 0.15, 0.3}, {0.05, 0.2, 0.45}};
  std::vector<Shape> shapes;
  for (const auto& p : puffs)
    shapes.push_back([=](cairo_t* k) { ellipse(k, c + Pt{p[0] * s, p[1] * s}, p[2] * s, p[2] * s * 0.9); });
  paintGroup(cr, shapes, radialShade(colour, c + Pt{-0.1 * s, -0.5 * s}, s * 1.3), colour.darker(0.18).alpha(0.5),
             s * 0.02);
}

void hillBand(cairo_t* cr, double w, double bottom, double y, double amp, double phase, Color top, Color low) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, bottom);
  for (int i = 0; i <= 60; ++i) {
    double x = w * i / 60.0;
    double wave = std::sin(x / w * 2 * M_PI * 1.3 + phase) * 0.6 + std::sin(x / w * 2 * M_PI * 2.7 + phase * 2) * 0.4;
    cairo_line_to(cr, x, y + amp * wave);
  }
  cairo_line_to(cr, w, bottom);
  cairo_close_path(cr);
  cairo_pattern_t* p = linearShade(top, low, {0, y - amp}, {0, bottom});
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  setColor(cr, top.darker(0.25).alpha(0.35));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void grassTuft(cairo_t* cr, Pt base, double s, Color colour) {
  for (int i = -2; i <= 2; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, base.x + i * s * 0.18, base.y);
    cairo_curve_to(cr, base.x + i * s * 0.25, base.y - s * 0.5, base.x + i * s * 0.45, base.y - s * 0.8,
                   base.x + i * s * 0.6, base.y - s * (1.0 - 0.1 * std::abs(i)));
    cairo_set_line_width(cr, s * 0.14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, colour);
    cairo_stroke(cr);
  }
}

void flower(cairo_t* cr, Pt c, double s, Color petal) {
  cairo_new_path(cr);
  cairo_move_to(cr, c.x, c.y);
  cairo_line_to(cr, c.x, c.y + s * 2.2);
  cairo_set_line_width(cr, s * 0.3);
  setColor(cr, Color::hex("#4E9E45"));
  cairo_stroke(cr);
  std::vector<Shape> petals;
  for (int i = 0; i < 5; ++i)
    petals.push_back([=](cairo_t* k) { ellipse(k, polar(c, s * 0.6, i * 2 * M_PI / 5), s * 0.5, s * 0.5); });
  paintGroup(cr, petals, radialShade(petal, c, s * 1.4), petal.darker(0.4), s * 0.08);
  paintFlat(
      cr, [=](cairo_t* k) { ellipse(k, c, s * 0.35, s * 0.35); }, Color::hex("#FFD34D"), Color::hex("#C98A1C"),
      s * 0.06);
}

void fence(cairo_t* cr, double w, double y, double h, Color wood) {
  Color o = wood.darker(0.55);
  for (double railY : {y + h * 0.25, y + h * 0.62})
    paintShape(
        cr, [=](cairo_t* k) { roundRect(k, -10, railY, w + 20, h * 0.14, h * 0.05); },
        linearShade(wood.lighter(0.2), wood.darker(0.15), {0, railY}, {0, railY + h * 0.14}), o, 1.5);
  double gap = h * 1.1;
  for (double x = gap * 0.3; x < w + gap; x += gap) {
    Shape post = [=](cairo_t* k) {
      double pw = h * 0.22;
      cairo_new_sub_path(k);
      cairo_move_to(k, x - pw / 2, y + h);
      cairo_line_to(k, x - pw / 2, y + pw * 0.5);
      cairo_line_to(k, x, y);
      cairo_line_to(k, x + pw / 2, y + pw * 0.5);
      cairo_line_to(k, x + pw / 2, y + h);
      cairo_close_path(k);
    };
    paintShape(cr, post, linearShade(wood.lighter(0.25), wood.darker(0.1), {x - h * 0.11, 0}, {x + h * 0.11, 0}), o,
               1.5);
  }
}

void roundTree(cairo_t* cr, Pt base, double s, Color leaves, Color trunk, double lw) {
  paintShape(
      cr,
      [=](cairo_t* k) {
        tube(k, {base, base + Pt{s * 0.02, -s * 0.35}, base + Pt{-s * 0.02, -s * 0.6}}, s * 0.2, s * 0.13);
      },
      linearShade(trunk.lighter(0.2), trunk.darker(0.2), base + Pt{-s * 0.1, 0}, base + Pt{s * 0.1, 0}),
      trunk.darker(0.6), lw);
  const double blobs[][3] = {
      {0, -0.95, 0.42}, {-0.3, -0.72, 0.3}, {0.32, -0.7, 0.3}, {-0.18, -1.12, 0.28}, {0.2, -1.1, 0.3}};
  std::vector<Shape> crown;
  for (const auto& b : blobs)
    crown.push_back([=](cairo_t* k) { ellipse(k, base + Pt{b[0] * s, b[1] * s}, b[2] * s, b[2] * s * 0.92); });
  paintGroup(cr, crown, radialShade(leaves, base + Pt{-0.15 * s, -1.2 * s}, s * 0.9), leaves.darker(0.6), lw);
  for (const auto& b : blobs)
    highlight(cr, base + Pt{(b[0] - 0.08) * s, (b[1] - 0.1) * s}, b[2] * s * 0.45, b[2] * s * 0.25, -0.3, 0.3);
}

void pineTree(cairo_t* cr, Pt base, double s, Color leaves, Color trunk, double lw) {
  paintShape(
      cr,
      [=](cairo_t* k) {
        tube(k, {base, base + Pt{0, -s * 0.3}}, s * 0.16, s * 0.14);
      },
      linearShade(trunk.lighter(0.2), trunk.darker(0.2), base + Pt{-s * 0.1, 0}, base + Pt{s * 0.1, 0}),
      trunk.darker(0.6), lw);
  for (int tier = 0; tier < 3; ++tier) {
    double y = base.y - s * (0.25 + tier * 0.3), half = s * (0.42 - tier * 0.09), top = y - s * 0.5;
    Shape t = [=](cairo_t* k) {
      cairo_new_sub_path(k);
      cairo_move_to(k, base.x - half, y);
      cairo_curve_to(k, base.x - half * 0.5, y - s * 0.1, base.x - half * 0.2, top + s * 0.1, base.x, top);
      cairo_curve_to(k, base.x + half * 0.2, top + s * 0.1, base.x + half * 0.5, y - s * 0.1, base.x + half, y);
      cairo_curve_to(k, base.x + half * 0.4, y + s * 0.06, base.x - half * 0.4, y + s * 0.06, base.x - half, y);
      cairo_close_path(k);
    };
    paintShape(cr, t, radialShade(leaves, {base.x - half * 0.3, top + s * 0.1}, s * 0.6), leaves.darker(0.6), lw);
  }
}

void starField(cairo_t* cr, Rng& rng, double w, double y0, double y1, int count, double maxR, double brightness) {
  for (int i = 0; i < count; ++i) {
    Pt p{rng.range(0, w), rng.range(y0, y1)};
    double r = maxR * std::pow(rng.unit(), 2.5) + 0.5;
    Color c =
        Color{1, 1, 1, 1}.mix(Color::hex(i % 3 ? "#BFD8FF" : "#FFE9B0"), 0.4).alpha(brightness * rng.range(0.5, 1));
    if (r > maxR * 0.6)
      sparkle(cr, p, r * 2.5, c);
    else
      fillShape(
          cr, [&](cairo_t* k) { ellipse(k, p, r, r); }, c);
  }
}

void ringedPlanet(cairo_t* cr, Pt c, double r, Color body, Color ring, double lw) {
  auto ringBand = [&](bool front) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, c.x - r * 3, front ? c.y : c.y - r * 3, r * 6, r * 3);
    cairo_clip(cr);
    for (auto [width, colour] : {std::pair{r * 0.28, ring.darker(0.4)}, std::pair{r * 0.2, ring}}) {
      cairo_new_path(cr);
      ellipse(cr, c, r * 1.75, r * 0.42, -0.3);
      cairo_set_line_width(cr, width);
      setColor(cr, colour);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  };
  glow(cr, c, r * 1.6, body.lighter(0.3).alpha(0.35));
  ringBand(false);
  paintShape(
      cr, [=](cairo_t* k) { ellipse(k, c, r, r); }, radialShade(body, c + Pt{-r * 0.4, -r * 0.45}, r * 1.6),
      body.darker(0.6), lw);
  cairo_save(cr);
  cairo_new_path(cr);
  ellipse(cr, c, r, r);
  cairo_clip(cr);
  for (int i = -2; i <= 2; ++i)
    fillShape(
        cr,
        [=](cairo_t* k) {
          ellipse(k, c + Pt{0, i * r * 0.35}, r * 1.2, r * 0.08, -0.3);
        },
        body.darker(0.2).alpha(0.35));
  cairo_restore(cr);
  ringBand(true);
}

void crater(cairo_t* cr, Pt c, double rx, Color ground) {
  fillShape(
      cr,
      [=](cairo_t* k) {
        ellipse(k, c + Pt{0, rx * 0.06}, rx * 1.08, rx * 0.36);
      },
      ground.lighter(0.25));
  fillShape(
      cr, [=](cairo_t* k) { ellipse(k, c, rx, rx * 0.3); }, ground.darker(0.25));
  fillShape(
      cr,
      [=](cairo_t* k) {
        ellipse(k, c + Pt{rx * 0.1, rx * 0.05}, rx * 0.75, rx * 0.2);
      },
      ground.darker(0.38));
}

void sunburst(cairo_t* cr, Pt c, double r, Color colour, int rays, double spread) {
  for (int i = 0; i < rays; ++i) {
    double angle = i * 2 * M_PI / rays;
    cairo_pattern_t* p = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, r);
    addStop(p, 0, colour);
    addStop(p, 1, colour.alpha(0));
    cairo_new_path(cr);
    polygon(cr, {c, polar(c, r, angle - spread), polar(c, r, angle + spread)});
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

Color sceneColor(const nlohmann::json& scene, const char* key, int index) {
  const nlohmann::json& v = scene.at(key);
  return Color::hex(index < 0 ? v.get<std::string>() : v.at(index).get<std::string>());
}

namespace {

void nest(cairo_t* cr, int w, int h, const nlohmann::json& n) {
  Color straw = sceneColor(n, "straw"), inside = sceneColor(n, "inside");
  Pt c{w / 2.0, h * 0.58};
  double rx = w * 0.44, ry = h * 0.3;
  paintShape(
      cr, [=](cairo_t* k) { ellipse(k, c, rx, ry); }, radialShade(inside, c + Pt{0, -ry * 0.5}, rx), straw.darker(0.6),
      2.5);
  Shape rim = [=](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, c.x - rx, c.y);
    cairo_curve_to(k, c.x - rx, c.y + ry * 1.6, c.x + rx, c.y + ry * 1.6, c.x + rx, c.y);
    cairo_curve_to(k, c.x + rx * 0.7, c.y + ry * 0.45, c.x - rx * 0.7, c.y + ry * 0.45, c.x - rx, c.y);
    cairo_close_path(k);
  };
  paintShape(cr, rim, radialShade(straw, c + Pt{-rx * 0.3, 0}, rx * 1.3), straw.darker(0.6), 2.5);
  Rng rng(seedFrom("nest"));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 26; ++i) {
    double t = rng.range(-1, 1), y = c.y + ry * (0.55 + 0.5 * (1 - t * t)) * rng.range(0.7, 1.05);
    Pt a{c.x + t * rx * 0.9, y}, b = a + Pt{rng.range(-18, 18), rng.range(-5, 5)};
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_set_line_width(cr, 2.2);
    setColor(cr, (i % 2 ? straw.lighter(0.35) : straw.darker(0.3)));
    cairo_stroke(cr);
  }
}

SpriteJob treeJob(const std::string& name, const nlohmann::json& t) {
  int w = t.value("width", 200), h = t.value("height", 260);
  Color leaves = sceneColor(t, "leaves"), trunk = sceneColor(t, "trunk");
  bool pine = t.value("shape", "round") == "pine";
  return {name, w, h, [=](cairo_t* cr) {
            Pt base{w / 2.0, h - 6.0};
            // Crown heights in tree sizes: a round crown reaches 1.42, a pine 1.37.
            if (pine)
              pineTree(cr, base, (h - 10) / 1.37, leaves, trunk, 2.5);
            else
              roundTree(cr, base, std::min((h - 10) / 1.42, (w - 8) / 1.3), leaves, trunk, 2.5);
            return SpriteFit{0.5, base.y / h};
          }};
}

}  // namespace

std::vector<SpriteJob> sceneryJobs(const Content& content) {
  const nlohmann::json& s = content.scenes;
  std::vector<SpriteJob> jobs;
  const nlohmann::json& n = s.at("nest");
  jobs.push_back(centred("nest", n.value("width", 220), n.value("height", 130),
                         [n](cairo_t* cr, int w, int h) { nest(cr, w, h, n); }));
  for (size_t i = 0; i < s.at("trees").size(); ++i)
    jobs.push_back(treeJob("tree_" + std::to_string(i), s.at("trees").at(i)));
  for (SpriteJob& job : backgroundJobs(content)) jobs.push_back(std::move(job));
  return jobs;
}
