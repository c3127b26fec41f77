#include "Content.h"
#include "Scenery.h"
#include "Sprites.h"

#include <cmath>
#include <map>

namespace {

constexpr double W = 540, H = 960;
// The egg area, where creatures walk: kept quiet in every scene.
constexpr double kCalmTop = H * 0.35, kCalmBottom = H * 0.8;

using json = nlohmann::json;

Rng sceneRng(const json& s) { return Rng(s.at("seed").get<uint64_t>()); }

void quietTufts(cairo_t* cr, Rng& rng, Color colour, int count) {
  for (int i = 0; i < count; ++i)
    grassTuft(cr, {rng.range(20, W - 20), rng.range(kCalmTop + 20, kCalmBottom)}, rng.range(8, 14), colour.alpha(0.22));
}

void flowerBed(cairo_t* cr, Rng& rng, const json& s, Color tuft, int count) {
  const json& colours = s.at("flowers");
  for (int i = 0; i < count; ++i) {
    Pt p{rng.range(15, W - 15), rng.range(kCalmBottom + 30, H - 20)};
    if (i % 3 == 0) grassTuft(cr, p + Pt{0, 14}, rng.range(16, 24), tuft);
    flower(cr, p, rng.range(6, 9), sceneColor(s, "flowers", i % static_cast<int>(colours.size())));
  }
}

void bush(cairo_t* cr, Pt c, double size, Color colour) {
  std::vector<Shape> puffs;
  for (int i = 0; i < 4; ++i)
    puffs.push_back([=](cairo_t* k) {
      ellipse(k, c + Pt{(i - 1.5) * size * 0.45, -std::abs(i - 1.5) * -size * 0.12}, size * 0.45, size * 0.4);
    });
  paintGroup(cr, puffs, radialShade(colour, c + Pt{-size * 0.3, -size * 0.5}, size * 1.5), colour.darker(0.55), 2);
}

void zoo(cairo_t* cr, const json& s) {
  Rng rng = sceneRng(s);
  skyGradient(cr, W, H * 0.34, sceneColor(s, "sky", 0), sceneColor(s, "sky", 1));
  cloud(cr, {110, 95}, 62, Color{1, 1, 1, 0.95});
  cloud(cr, {410, 150}, 48, Color{1, 1, 1, 0.9});
  cloud(cr, {300, 58}, 34, Color{1, 1, 1, 0.85});
  hillBand(cr, W, H, 262, 14, 0.8, sceneColor(s, "far"), sceneColor(s, "far").darker(0.1));
  for (auto [x, size, pine] :
       {std::tuple{38.0, 78.0, false}, {100.0, 62.0, true}, {440.0, 66.0, true}, {505.0, 84.0, false}}) {
    Pt base{x, 292};
    if (pine)
      pineTree(cr, base, size * 1.1, sceneColor(s, "trees", 1), sceneColor(s, "trunk"), 1.8);
    else
      roundTree(cr, base, size, sceneColor(s, "trees", 0), sceneColor(s, "trunk"), 1.8);
  }
  hillBand(cr, W, H, 300, 5, 2.0, sceneColor(s, "grass", 0), sceneColor(s, "grass", 1));
  fence(cr, W, 280, 52, sceneColor(s, "fence"));
  quietTufts(cr, rng, sceneColor(s, "tuft"), 14);
  bush(cr, {20, 850}, 70, sceneColor(s, "trees", 1));
  bush(cr, {525, 880}, 80, sceneColor(s, "trees", 0));
  flowerBed(cr, rng, s, sceneColor(s, "tuft"), 16);
}

void barn(cairo_t* cr, Pt base, double size, const json& s) {
  Color red = sceneColor(s, "barn"), roof = sceneColor(s, "roof"), white{1, 1, 1, 1};
  double w = size, h = size * 0.7;
  paintShape(
      cr, [=](cairo_t* k) { roundRect(k, base.x + w * 0.55, base.y - h * 1.25, w * 0.3, h * 1.25, w * 0.12); },
      linearShade(Color::hex("#D8DCE6"), Color::hex("#9AA0B8"), base + Pt{w * 0.55, 0}, base + Pt{w * 0.85, 0}),
      Color::hex("#5A5E78"), 1.5);
  paintShape(
      cr,
      [=](cairo_t* k) {
        polygon(k, {base + Pt{-w / 2, 0}, base + Pt{-w / 2, -h}, base + Pt{0, -h * 1.55}, base + Pt{w / 2, -h},
                    base + Pt{w / 2, 0}});
      },
      linearShade(red.lighter(0.15), red.darker(0.15), base + Pt{0, -h * 1.5}, base), red.darker(0.6), 1.8);
  paintShape(
      cr,
      [=](cairo_t* k) {
        polygon(k, {base + Pt{-w * 0.58, -h * 0.95}, base + Pt{0, -h * 1.62}, base + Pt{w * 0.58, -h * 0.95},
                    base + Pt{w * 0.5, -h * 0.88}, base + Pt{0, -h * 1.48}, base + Pt{-w * 0.5, -h * 0.88}});
      },
      linearShade(roof.lighter(0.2), roof, base + Pt{0, -h * 1.6}, base + Pt{0, -h}), roof.darker(0.5), 1.5);
  Pt door = base + Pt{-w * 0.2, -h * 0.62};
  paintFlat(
      cr, [=](cairo_t* k) { cairo_rectangle(k, door.x, door.y, w * 0.4, h * 0.62); }, red.darker(0.2), white, 2.5);
  cairo_move_to(cr, door.x, door.y);
  cairo_line_to(cr, door.x + w * 0.4, door.y + h * 0.62);
  cairo_move_to(cr, door.x + w * 0.4, door.y);
  cairo_line_to(cr, door.x, door.y + h * 0.62);
  setColor(cr, white);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  paintFlat(
      cr,
      [=](cairo_t* k) {
        ellipse(k, base + Pt{0, -h * 1.18}, w * 0.09, w * 0.09);
      },
      Color::hex("#FFF1C2"), white, 2);
}

void fieldStripes(cairo_t* cr, double y, const json& s) {
  cairo_save(cr);
  cairo_new_path(cr);
  ellipse(cr, {380, y + 40}, 260, 60);
  cairo_clip(cr);
  for (int i = -20; i < 20; ++i) {
    cairo_new_path(cr);
    polygon(cr, {{i * 28.0, y + 120}, {i * 28.0 + 14, y + 120}, {i * 28.0 + 134, y - 40}, {i * 28.0 + 120, y - 40}});
    setColor(cr, sceneColor(s, "field", (i + 40) % 2).alpha(0.85));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void hayBale(cairo_t* cr, Pt c, double r, Color hay) {
  paintShape(
      cr, [=](cairo_t* k) { roundRect(k, c.x - r * 1.4, c.y - r, r * 1.6, r * 2, r * 0.3); },
      linearShade(hay.lighter(0.2), hay.darker(0.2), c + Pt{0, -r}, c + Pt{0, r}), hay.darker(0.6), 1.8);
  paintShape(
      cr,
      [=](cairo_t* k) {
        ellipse(k, c + Pt{r * 0.2, 0}, r * 0.55, r);
      },
      radialShade(hay.lighter(0.1), c, r), hay.darker(0.6), 1.8);
  cairo_new_path(cr);
  for (int i = 0; i < 40; ++i) {
    double t = i / 40.0 * 6 * M_PI, k = t / (6 * M_PI);
    cairo_line_to(cr, c.x + r * 0.2 + std::cos(t) * r * 0.45 * k, c.y + std::sin(t) * r * 0.85 * k);
  }
  setColor(cr, hay.darker(0.35));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
}

void country(cairo_t* cr, const json& s) {
  Rng rng = sceneRng(s);
  skyGradient(cr, W, H * 0.36, sceneColor(s, "sky", 0), sceneColor(s, "sky", 1));
  Pt sun{450, 105};
  sunburst(cr, sun, 260, sceneColor(s, "sun").alpha(0.35), 14, 0.08);
  glow(cr, sun, 90, sceneColor(s, "sun").alpha(0.7));
  paintFlat(
      cr, [=](cairo_t* k) { ellipse(k, sun, 42, 42); }, sceneColor(s, "sun"), sceneColor(s, "sun").darker(0.2), 2);
  cloud(cr, {120, 110}, 50, Color{1, 1, 1, 0.9});
  cloud(cr, {300, 70}, 32, Color{1, 1, 1, 0.8});
  hillBand(cr, W, H, 228, 20, 0.3, sceneColor(s, "hills", 0), sceneColor(s, "hills", 1));
  fieldStripes(cr, 236, s);
  barn(cr, {112, 262}, 96, s);
  hillBand(cr, W, H, 282, 10, 2.4, sceneColor(s, "hills", 2), sceneColor(s, "hills", 2).darker(0.1));
  hillBand(cr, W, H, 318, 4, 1.0, sceneColor(s, "grass", 0), sceneColor(s, "grass", 1));
  fence(cr, W, 296, 44, sceneColor(s, "fence"));
  quietTufts(cr, rng, sceneColor(s, "tuft"), 12);
  hayBale(cr, {60, 880}, 36, sceneColor(s, "hay"));
  hayBale(cr, {478, 845}, 30, sceneColor(s, "hay"));
  flowerBed(cr, rng, s, sceneColor(s, "tuft"), 12);
}

void alienPlant(cairo_t* cr, Pt base, double size, Color colour, int kind) {
  Color stem = colour.darker(0.45);
  if (kind == 0) {
    Pt tip = base + Pt{size * 0.15, -size};
    paintShape(
        cr,
        [=](cairo_t* k) {
          tube(k, bezier(base, base + Pt{-size * 0.2, -size * 0.4}, tip + Pt{0, size * 0.3}, tip, 10), size * 0.12,
               size * 0.06);
        },
        radialShade(stem, base, size), stem.darker(0.5), 1.5);
    glow(cr, tip, size * 0.5, colour.alpha(0.6));
    paintFlat(
        cr, [=](cairo_t* k) { ellipse(k, tip, size * 0.16, size * 0.2); }, colour.lighter(0.3), colour.darker(0.4),
        1.5);
  } else if (kind == 1) {
    paintShape(
        cr,
        [=](cairo_t* k) {
          tube(k, {base, base + Pt{0, -size * 0.5}}, size * 0.22, size * 0.18);
        },
        radialShade(Color::hex("#F3E6FF"), base, size), Color::hex("#6A4A9A"), 1.5);
    Shape cap = [=](cairo_t* k) {
      cairo_new_sub_path(k);
      cairo_move_to(k, base.x - size * 0.5, base.y - size * 0.45);
      cairo_curve_to(k, base.x - size * 0.45, base.y - size * 1.0, base.x + size * 0.45, base.y - size * 1.0,
                     base.x + size * 0.5, base.y - size * 0.45);
      cairo_close_path(k);
    };
    paintShape(cr, cap, radialShade(colour, base + Pt{-size * 0.2, -size * 0.8}, size), colour.darker(0.55), 1.5);
    for (double dx : {-0.22, 0.05, 0.28})
      fillShape(
          cr,
          [=](cairo_t* k) {
            ellipse(k, base + Pt{dx * size, -size * 0.66}, size * 0.07, size * 0.06);
          },
          Color{1, 1, 1, 0.8});
  } else {
    for (int i = -1; i <= 1; ++i)
      paintShape(
          cr,
          [=](cairo_t* k) {
            polygon(k, {base + Pt{i * size * 0.2 - size * 0.1, 0},
                        base + Pt{i * size * 0.35, -size * (0.9 - 0.25 * std::abs(i))},
                        base + Pt{i * size * 0.2 + size * 0.1, 0}});
          },
          radialShade(colour, base + Pt{0, -size * 0.6}, size), colour.darker(0.5), 1.5);
  }
}

void planet(cairo_t* cr, const json& s) {
  Rng rng = sceneRng(s);
  skyGradient(cr, W, H * 0.36, sceneColor(s, "sky", 0), sceneColor(s, "sky", 1));
  starField(cr, rng, W, 0, 220, 60, 2.2, 0.8);
  ringedPlanet(cr, {140, 120}, 58, sceneColor(s, "planet"), sceneColor(s, "ring"), 2);
  paintShape(
      cr,
      [](cairo_t* k) {
        ellipse(k, {430, 82}, 24, 24);
      },
      radialShade(sceneColor(s, "moons", 0), {422, 74}, 36), Color::hex("#8A6AB0"), 1.5);
  paintShape(
      cr,
      [](cairo_t* k) {
        ellipse(k, {480, 170}, 13, 13);
      },
      radialShade(sceneColor(s, "moons", 1), {476, 166}, 20), Color::hex("#B0608A"), 1.5);
  hillBand(cr, W, H, 268, 26, 1.1, sceneColor(s, "mountains"), sceneColor(s, "mountains").darker(0.2));
  hillBand(cr, W, H, 312, 7, 0.4, sceneColor(s, "ground", 0), sceneColor(s, "ground", 1));
  Color ground = sceneColor(s, "ground", 0);
  for (auto [x, y, r] : {std::tuple{70.0, 330.0, 26.0},
                         {300.0, 322.0, 16.0},
                         {470.0, 336.0, 30.0},
                         {90.0, 900.0, 46.0},
                         {420.0, 915.0, 38.0}})
    crater(cr, {x, y}, r, ground.mix(sceneColor(s, "ground", 1), y / H));
  for (int i = 0; i < 5; ++i) {
    Pt p{rng.range(40, W - 40), rng.range(kCalmTop + 40, kCalmBottom - 20)};
    fillShape(
        cr, [=](cairo_t* k) { ellipse(k, p, 14, 4); }, Color{0.1, 0.05, 0.25, 0.12});
  }
  for (auto [x, y, size, kind] : {std::tuple{28.0, 318.0, 46.0, 0},
                                  {515.0, 322.0, 40.0, 2},
                                  {40.0, 815.0, 70.0, 1},
                                  {190.0, 940.0, 60.0, 0},
                                  {350.0, 930.0, 48.0, 2},
                                  {505.0, 800.0, 76.0, 0},
                                  {505.0, 950.0, 52.0, 1}})
    alienPlant(cr, {x, y}, size * 1.35, sceneColor(s, "plants", kind), kind);
}

void nebula(cairo_t* cr, Rng& rng, const json& s, double y0, double y1, int count) {
  for (int i = 0; i < count; ++i) {
    Pt c{rng.range(0, W), rng.range(y0, y1)};
    glow(cr, c, rng.range(120, 220), sceneColor(s, "nebula", i % 3).alpha(0.28));
  }
}

void space(cairo_t* cr, const json& s) {
  Rng rng = sceneRng(s);
  skyGradient(cr, W, H, sceneColor(s, "sky", 0), sceneColor(s, "sky", 1));
  nebula(cr, rng, s, -40, 300, 7);
  nebula(cr, rng, s, 820, 1000, 5);
  starField(cr, rng, W, 0, kCalmTop, 130, 3.2, 1.0);
  starField(cr, rng, W, kCalmTop, kCalmBottom, 70, 1.4, 0.45);
  starField(cr, rng, W, kCalmBottom, H, 60, 3.0, 0.9);
  ringedPlanet(cr, {420, 150}, 52, sceneColor(s, "planet"), sceneColor(s, "ring"), 2);
  paintShape(
      cr,
      [](cairo_t* k) {
        ellipse(k, {270, H + 600}, 720, 720);
      },
      radialShade(sceneColor(s, "rock", 0), {200, H - 140}, 760), sceneColor(s, "rock", 1).darker(0.4), 2.5);
  for (auto [x, y, r] :
       {std::tuple{90.0, 905.0, 34.0}, {300.0, 890.0, 22.0}, {460.0, 925.0, 40.0}, {200.0, 945.0, 18.0}})
    crater(cr, {x, y}, r, sceneColor(s, "rock", 0));
}

void pillar(cairo_t* cr, Pt base, double h, Color stone, Color gold) {
  double w = h * 0.22;
  paintShape(
      cr, [=](cairo_t* k) { cairo_rectangle(k, base.x - w / 2, base.y - h, w, h); },
      linearShade(stone, stone.darker(0.15), base + Pt{-w / 2, 0}, base + Pt{w / 2, 0}), gold.darker(0.4), 1.5);
  for (double y : {base.y - h, base.y - h * 0.06})
    paintShape(
        cr, [=](cairo_t* k) { roundRect(k, base.x - w * 0.7, y - h * 0.05, w * 1.4, h * 0.08, 3); },
        linearShade(gold.lighter(0.3), gold, {0, y - h * 0.05}, {0, y + h * 0.03}), gold.darker(0.4), 1.5);
  cairo_set_line_width(cr, 1.2);
  setColor(cr, stone.darker(0.25));
  for (double dx : {-0.2, 0.0, 0.2}) {
    cairo_move_to(cr, base.x + dx * w, base.y - h * 0.93);
    cairo_line_to(cr, base.x + dx * w, base.y - h * 0.1);
  }
  cairo_stroke(cr);
}

void divine(cairo_t* cr, const json& s) {
  Rng rng = sceneRng(s);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, H);
  addStop(sky, 0, sceneColor(s, "sky", 0));
  addStop(sky, 0.5, sceneColor(s, "sky", 1));
  addStop(sky, 1, sceneColor(s, "sky", 2));
  cairo_rectangle(cr, 0, 0, W, H);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  sunburst(cr, {W / 2, -60}, 1100, sceneColor(s, "rays").alpha(0.55), 18, 0.06);
  glow(cr, {W / 2, 40}, 260, Color{1, 1, 1, 0.8});
  Color cloudC = sceneColor(s, "cloud");
  for (double x : {70.0, 170.0, 370.0, 470.0})
    pillar(cr, {x, 300}, 150, sceneColor(s, "pillar"), sceneColor(s, "gold"));
  for (auto [x, y, size] :
       {std::tuple{40.0, 300.0, 90.0}, {180.0, 318.0, 80.0}, {340.0, 310.0, 86.0}, {500.0, 296.0, 96.0}})
    cloud(cr, {x, y}, size, cloudC);
  for (auto [x, y, size] :
       {std::tuple{30.0, 900.0, 120.0}, {220.0, 930.0, 110.0}, {400.0, 905.0, 120.0}, {540.0, 880.0, 100.0}})
    cloud(cr, {x, y}, size, cloudC);
  for (int i = 0; i < 16; ++i) {
    bool top = i % 2 == 0;
    Pt p{rng.range(20, W - 20), top ? rng.range(30, 230) : rng.range(kCalmBottom, 860)};
    sparkle(cr, p, rng.range(4, 9), sceneColor(s, "gold").lighter(0.4));
  }
}

using SceneFn = void (*)(cairo_t*, const json&);
const std::map<std::string, SceneFn> kScenes{
    {"zoo", zoo}, {"country", country}, {"planet", planet}, {"space", space}, {"divine", divine}};

}  // namespace

void drawEnvironment(cairo_t* cr, const Content& content, const std::string& env, double w, double h) {
  cairo_save(cr);
  cairo_scale(cr, w / W, h / H);
  kScenes.at(env)(cr, content.scenes.at(env));
  cairo_restore(cr);
}

std::vector<SpriteJob> backgroundJobs(const Content& content) {
  std::vector<SpriteJob> jobs;
  for (const auto& [env, fn] : kScenes)
    jobs.push_back(centred("bg_" + env, static_cast<int>(W), static_cast<int>(H),
                           [&content, env](cairo_t* cr, int w, int h) { drawEnvironment(cr, content, env, w, h); }));
  return jobs;
}
