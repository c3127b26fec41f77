/*
 * Paints the five environment backgrounds and offers each as a sprite job. A job calls
 * DrawEnvironment, which looks up the scene's function and its JSON by the same name and scales
 * the context, so the scene functions work in fixed 540 by 960 coordinates. Each scene paints from
 * back to front, so the order of its calls decides what hides what. Colours come from the scene's
 * JSON, while positions are written here or drawn from a generator seeded by the scene.
 */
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

// The seed comes from the scene's JSON, so its scatter does not change from run to run; a scene
// without one throws. Helpers share the generator by reference, so an extra draw in one shifts
// whatever is scattered after it.
Rng SceneRng(const json& s) { return Rng(s.at("seed").get<uint64_t>()); }

// These grow inside the calm area, from y = 356 to 768, so they are small and faint enough not to
// compete with the creatures.
void QuietTufts(cairo_t* cr, Rng& rng, Color colour, int count) {
  for (int i = 0; i < count; ++i)
    GrassTuft(cr, {rng.Range(20, W - 20), rng.Range(kCalmTop + 20, kCalmBottom)}, rng.Range(8, 14), colour.Alpha(0.22));
}

// Keeps to y = 798 to 940, below the calm area. The colours are taken in turn, and the list must
// hold at least one because its size is the divisor.
void FlowerBed(cairo_t* cr, Rng& rng, const json& s, Color tuft, int count) {
  const json& colours = s.at("flowers");
  for (int i = 0; i < count; ++i) {
    Pt p{rng.Range(15, W - 15), rng.Range(kCalmBottom + 30, H - 20)};
    // Every third flower gets a tuft, drawn first so that the flower lies over it.
    if (i % 3 == 0) GrassTuft(cr, p + Pt{0, 14}, rng.Range(16, 24), tuft);
    Flower(cr, p, rng.Range(6, 9), SceneColor(s, "flowers", i % static_cast<int>(colours.size())));
  }
}

void Bush(cairo_t* cr, Pt c, double size, Color colour) {
  std::vector<Shape> puffs;
  for (int i = 0; i < 4; ++i)
    puffs.push_back([=](cairo_t* k) {
      // The two minus signs cancel, so the outer puffs sit lower than the inner ones and the bush
      // gets a rounded top. At size 80 the outer pair is 54 to each side and 14.4 down, the inner
      // pair 18 and 4.8.
      Ellipse(k, c + Pt{(i - 1.5) * size * 0.45, -std::abs(i - 1.5) * -size * 0.12}, size * 0.45, size * 0.4);
    });
  PaintGroup(cr, puffs, RadialShade(colour, c + Pt{-size * 0.3, -size * 0.5}, size * 1.5), colour.Darker(0.55), 2);
}

void Zoo(cairo_t* cr, const json& s) {
  Rng rng = SceneRng(s);
  SkyGradient(cr, W, H * 0.34, SceneColor(s, "sky", 0), SceneColor(s, "sky", 1));
  Cloud(cr, {110, 95}, 62, Color{1, 1, 1, 0.95});
  Cloud(cr, {410, 150}, 48, Color{1, 1, 1, 0.9});
  Cloud(cr, {300, 58}, 34, Color{1, 1, 1, 0.85});
  HillBand(cr, W, H, 262, 14, 0.8, SceneColor(s, "far"), SceneColor(s, "far").Darker(0.1));
  for (auto [x, size, pine] :
       {std::tuple{38.0, 78.0, false}, {100.0, 62.0, true}, {440.0, 66.0, true}, {505.0, 84.0, false}}) {
    Pt base{x, 292};
    if (pine)
      PineTree(cr, base, size * 1.1, SceneColor(s, "trees", 1), SceneColor(s, "trunk"), 1.8);
    else
      RoundTree(cr, base, size, SceneColor(s, "trees", 0), SceneColor(s, "trunk"), 1.8);
  }
  HillBand(cr, W, H, 300, 5, 2.0, SceneColor(s, "grass", 0), SceneColor(s, "grass", 1));
  Fence(cr, W, 280, 52, SceneColor(s, "fence"));
  QuietTufts(cr, rng, SceneColor(s, "tuft"), 14);
  // Both bushes stand below the calm area and run past the picture's sides, so they frame the
  // scene from the corners.
  Bush(cr, {20, 850}, 70, SceneColor(s, "trees", 1));
  Bush(cr, {525, 880}, 80, SceneColor(s, "trees", 0));
  FlowerBed(cr, rng, s, SceneColor(s, "tuft"), 16);
}

// The base is the middle of the barn's foot, and the other measures are shares of its width. The
// tower on the right is painted first because the eave overlaps it: at size 96 the tower starts
// 52.8 from the middle and the eave reaches 55.7.
void Barn(cairo_t* cr, Pt base, double size, const json& s) {
  Color red = SceneColor(s, "barn"), roof = SceneColor(s, "roof"), white{1, 1, 1, 1};
  double w = size, h = size * 0.7;
  PaintShape(
      cr, [=](cairo_t* k) { RoundRect(k, base.x + w * 0.55, base.y - h * 1.25, w * 0.3, h * 1.25, w * 0.12); },
      LinearShade(Color::Hex("#D8DCE6"), Color::Hex("#9AA0B8"), base + Pt{w * 0.55, 0}, base + Pt{w * 0.85, 0}),
      Color::Hex("#5A5E78"), 1.5);
  PaintShape(
      cr,
      [=](cairo_t* k) {
        Polygon(k, {base + Pt{-w / 2, 0}, base + Pt{-w / 2, -h}, base + Pt{0, -h * 1.55}, base + Pt{w / 2, -h},
                    base + Pt{w / 2, 0}});
      },
      LinearShade(red.Lighter(0.15), red.Darker(0.15), base + Pt{0, -h * 1.5}, base), red.Darker(0.6), 1.8);
  PaintShape(
      cr,
      [=](cairo_t* k) {
        // One outline makes the whole roof band: up and over the outer edge from left to right,
        // then back along the inner edge.
        Polygon(k, {base + Pt{-w * 0.58, -h * 0.95}, base + Pt{0, -h * 1.62}, base + Pt{w * 0.58, -h * 0.95},
                    base + Pt{w * 0.5, -h * 0.88}, base + Pt{0, -h * 1.48}, base + Pt{-w * 0.5, -h * 0.88}});
      },
      LinearShade(roof.Lighter(0.2), roof, base + Pt{0, -h * 1.6}, base + Pt{0, -h}), roof.Darker(0.5), 1.5);
  Pt door = base + Pt{-w * 0.2, -h * 0.62};
  PaintFlat(
      cr, [=](cairo_t* k) { cairo_rectangle(k, door.x, door.y, w * 0.4, h * 0.62); }, red.Darker(0.2), white, 2.5);
  cairo_move_to(cr, door.x, door.y);
  cairo_line_to(cr, door.x + w * 0.4, door.y + h * 0.62);
  cairo_move_to(cr, door.x + w * 0.4, door.y);
  cairo_line_to(cr, door.x, door.y + h * 0.62);
  SetColor(cr, white);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  PaintFlat(
      cr,
      [=](cairo_t* k) {
        Ellipse(k, base + Pt{0, -h * 1.18}, w * 0.09, w * 0.09);
      },
      Color::Hex("#FFF1C2"), white, 2);
}

// Slanted stripes cut to an ellipse, so they read as a field lying on the hill. Each stripe is 14
// wide in a step of 28, which leaves the ground showing between them. The save and restore confine
// the clip to this function.
void FieldStripes(cairo_t* cr, double y, const json& s) {
  cairo_save(cr);
  cairo_new_path(cr);
  Ellipse(cr, {380, y + 40}, 260, 60);
  cairo_clip(cr);
  for (int i = -20; i < 20; ++i) {
    cairo_new_path(cr);
    Polygon(cr, {{i * 28.0, y + 120}, {i * 28.0 + 14, y + 120}, {i * 28.0 + 134, y - 40}, {i * 28.0 + 120, y - 40}});
    // Adding 40 keeps the index at 0 or 1; without it an odd negative i would give -1.
    SetColor(cr, SceneColor(s, "field", (i + 40) % 2).Alpha(0.85));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// The bale is seen at an angle: a rounded side on the left, then its end as a narrow ellipse laid
// over the side's right edge.
void HayBale(cairo_t* cr, Pt c, double r, Color hay) {
  PaintShape(
      cr, [=](cairo_t* k) { RoundRect(k, c.x - r * 1.4, c.y - r, r * 1.6, r * 2, r * 0.3); },
      LinearShade(hay.Lighter(0.2), hay.Darker(0.2), c + Pt{0, -r}, c + Pt{0, r}), hay.Darker(0.6), 1.8);
  PaintShape(
      cr,
      [=](cairo_t* k) {
        Ellipse(k, c + Pt{r * 0.2, 0}, r * 0.55, r);
      },
      RadialShade(hay.Lighter(0.1), c, r), hay.Darker(0.6), 1.8);
  // The path must be empty here, because the first cairo_line_to then only sets the starting point
  // instead of joining the spiral to older points.
  cairo_new_path(cr);
  for (int i = 0; i < 40; ++i) {
    // Three turns in 40 steps, with k growing from 0 to 0.975 so the spiral opens from the centre
    // and stays within the bale's end.
    double t = i / 40.0 * 6 * M_PI, k = t / (6 * M_PI);
    cairo_line_to(cr, c.x + r * 0.2 + std::cos(t) * r * 0.45 * k, c.y + std::sin(t) * r * 0.85 * k);
  }
  SetColor(cr, hay.Darker(0.35));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
}

void Country(cairo_t* cr, const json& s) {
  Rng rng = SceneRng(s);
  SkyGradient(cr, W, H * 0.36, SceneColor(s, "sky", 0), SceneColor(s, "sky", 1));
  Pt sun{450, 105};
  Sunburst(cr, sun, 260, SceneColor(s, "sun").Alpha(0.35), 14, 0.08);
  Glow(cr, sun, 90, SceneColor(s, "sun").Alpha(0.7));
  PaintFlat(
      cr, [=](cairo_t* k) { Ellipse(k, sun, 42, 42); }, SceneColor(s, "sun"), SceneColor(s, "sun").Darker(0.2), 2);
  Cloud(cr, {120, 110}, 50, Color{1, 1, 1, 0.9});
  Cloud(cr, {300, 70}, 32, Color{1, 1, 1, 0.8});
  HillBand(cr, W, H, 228, 20, 0.3, SceneColor(s, "hills", 0), SceneColor(s, "hills", 1));
  FieldStripes(cr, 236, s);
  // The barn and the field come after the first hill band and before the nearer ones, which are
  // painted over whatever of them they reach.
  Barn(cr, {112, 262}, 96, s);
  HillBand(cr, W, H, 282, 10, 2.4, SceneColor(s, "hills", 2), SceneColor(s, "hills", 2).Darker(0.1));
  HillBand(cr, W, H, 318, 4, 1.0, SceneColor(s, "grass", 0), SceneColor(s, "grass", 1));
  Fence(cr, W, 296, 44, SceneColor(s, "fence"));
  QuietTufts(cr, rng, SceneColor(s, "tuft"), 12);
  HayBale(cr, {60, 880}, 36, SceneColor(s, "hay"));
  HayBale(cr, {478, 845}, 30, SceneColor(s, "hay"));
  FlowerBed(cr, rng, s, SceneColor(s, "tuft"), 12);
}

// Kind 0 is a stalk with a glowing bulb, 1 a spotted mushroom, and any other value a clump of
// three spikes. The base is the foot, and the plant grows upwards from it.
void AlienPlant(cairo_t* cr, Pt base, double size, Color colour, int kind) {
  Color stem = colour.Darker(0.45);
  if (kind == 0) {
    Pt tip = base + Pt{size * 0.15, -size};
    PaintShape(
        cr,
        [=](cairo_t* k) {
          Tube(k, Bezier(base, base + Pt{-size * 0.2, -size * 0.4}, tip + Pt{0, size * 0.3}, tip, 10), size * 0.12,
               size * 0.06);
        },
        RadialShade(stem, base, size), stem.Darker(0.5), 1.5);
    // The glow goes down before the bulb, so the bulb keeps a crisp edge on top of it.
    Glow(cr, tip, size * 0.5, colour.Alpha(0.6));
    PaintFlat(
        cr, [=](cairo_t* k) { Ellipse(k, tip, size * 0.16, size * 0.2); }, colour.Lighter(0.3), colour.Darker(0.4),
        1.5);
  } else if (kind == 1) {
    PaintShape(
        cr,
        [=](cairo_t* k) {
          Tube(k, {base, base + Pt{0, -size * 0.5}}, size * 0.22, size * 0.18);
        },
        RadialShade(Color::Hex("#F3E6FF"), base, size), Color::Hex("#6A4A9A"), 1.5);
    Shape cap = [=](cairo_t* k) {
      cairo_new_sub_path(k);
      cairo_move_to(k, base.x - size * 0.5, base.y - size * 0.45);
      // The curve does not reach its control points: the cap's top comes to 0.8625 of the size,
      // not 1.0. Its lower edge at 0.45 covers the top of the stalk at 0.5, so no gap shows.
      cairo_curve_to(k, base.x - size * 0.45, base.y - size * 1.0, base.x + size * 0.45, base.y - size * 1.0,
                     base.x + size * 0.5, base.y - size * 0.45);
      cairo_close_path(k);
    };
    PaintShape(cr, cap, RadialShade(colour, base + Pt{-size * 0.2, -size * 0.8}, size), colour.Darker(0.55), 1.5);
    for (double dx : {-0.22, 0.05, 0.28})
      FillShape(
          cr,
          [=](cairo_t* k) {
            Ellipse(k, base + Pt{dx * size, -size * 0.66}, size * 0.07, size * 0.06);
          },
          Color{1, 1, 1, 0.8});
  } else {
    // The middle spike is 0.9 of the size tall and the outer two 0.65, leaning outwards. Their
    // feet are 0.2 wide and 0.2 apart, so they just touch.
    for (int i = -1; i <= 1; ++i)
      PaintShape(
          cr,
          [=](cairo_t* k) {
            Polygon(k, {base + Pt{i * size * 0.2 - size * 0.1, 0},
                        base + Pt{i * size * 0.35, -size * (0.9 - 0.25 * std::abs(i))},
                        base + Pt{i * size * 0.2 + size * 0.1, 0}});
          },
          RadialShade(colour, base + Pt{0, -size * 0.6}, size), colour.Darker(0.5), 1.5);
  }
}

void Planet(cairo_t* cr, const json& s) {
  Rng rng = SceneRng(s);
  SkyGradient(cr, W, H * 0.36, SceneColor(s, "sky", 0), SceneColor(s, "sky", 1));
  StarField(cr, rng, W, 0, 220, 60, 2.2, 0.8);
  RingedPlanet(cr, {140, 120}, 58, SceneColor(s, "planet"), SceneColor(s, "ring"), 2);
  PaintShape(
      cr,
      [](cairo_t* k) {
        Ellipse(k, {430, 82}, 24, 24);
      },
      RadialShade(SceneColor(s, "moons", 0), {422, 74}, 36), Color::Hex("#8A6AB0"), 1.5);
  PaintShape(
      cr,
      [](cairo_t* k) {
        Ellipse(k, {480, 170}, 13, 13);
      },
      RadialShade(SceneColor(s, "moons", 1), {476, 166}, 20), Color::Hex("#B0608A"), 1.5);
  HillBand(cr, W, H, 268, 26, 1.1, SceneColor(s, "mountains"), SceneColor(s, "mountains").Darker(0.2));
  HillBand(cr, W, H, 312, 7, 0.4, SceneColor(s, "ground", 0), SceneColor(s, "ground", 1));
  Color ground = SceneColor(s, "ground", 0);
  // Craters further down the picture weigh the second ground colour more: the weight is about 0.34
  // at y = 330 and 0.95 at y = 915.
  for (auto [x, y, r] : {std::tuple{70.0, 330.0, 26.0},
                         {300.0, 322.0, 16.0},
                         {470.0, 336.0, 30.0},
                         {90.0, 900.0, 46.0},
                         {420.0, 915.0, 38.0}})
    Crater(cr, {x, y}, r, ground.Mix(SceneColor(s, "ground", 1), y / H));
  for (int i = 0; i < 5; ++i) {
    Pt p{rng.Range(40, W - 40), rng.Range(kCalmTop + 40, kCalmBottom - 20)};
    FillShape(
        cr, [=](cairo_t* k) { Ellipse(k, p, 14, 4); }, Color{0.1, 0.05, 0.25, 0.12});
  }
  // The kind picks both the plant's shape and its entry in the scene's plant colours. The plants
  // rooted at y = 800 and 815 rise into the calm area, but close to the sides.
  for (auto [x, y, size, kind] : {std::tuple{28.0, 318.0, 46.0, 0},
                                  {515.0, 322.0, 40.0, 2},
                                  {40.0, 815.0, 70.0, 1},
                                  {190.0, 940.0, 60.0, 0},
                                  {350.0, 930.0, 48.0, 2},
                                  {505.0, 800.0, 76.0, 0},
                                  {505.0, 950.0, 52.0, 1}})
    AlienPlant(cr, {x, y}, size * 1.35, SceneColor(s, "plants", kind), kind);
}

// The range may run past the picture, as Space's -40 and 1000 do, so that some glows are cut by
// its edge. The colours repeat in threes, so the scene is asked for nebula entries 0 to 2.
void Nebula(cairo_t* cr, Rng& rng, const json& s, double y0, double y1, int count) {
  for (int i = 0; i < count; ++i) {
    Pt c{rng.Range(0, W), rng.Range(y0, y1)};
    Glow(cr, c, rng.Range(120, 220), SceneColor(s, "nebula", i % 3).Alpha(0.28));
  }
}

void Space(cairo_t* cr, const json& s) {
  Rng rng = SceneRng(s);
  SkyGradient(cr, W, H, SceneColor(s, "sky", 0), SceneColor(s, "sky", 1));
  Nebula(cr, rng, s, -40, 300, 7);
  Nebula(cr, rng, s, 820, 1000, 5);
  StarField(cr, rng, W, 0, kCalmTop, 130, 3.2, 1.0);
  // The calm area gets its own field with lower values, 70, 1.4 and 0.45 against 130, 3.2 and 1.0
  // above it, so the stars stay quiet behind the creatures.
  StarField(cr, rng, W, kCalmTop, kCalmBottom, 70, 1.4, 0.45);
  StarField(cr, rng, W, kCalmBottom, H, 60, 3.0, 0.9);
  RingedPlanet(cr, {420, 150}, 52, SceneColor(s, "planet"), SceneColor(s, "ring"), 2);
  PaintShape(
      cr,
      [](cairo_t* k) {
        // Only the top of this huge circle shows, as a curved horizon: it peaks at y = 840 in the
        // middle and falls to about 892 at the left and right edges. The craters below are placed
        // to lie on it.
        Ellipse(k, {270, H + 600}, 720, 720);
      },
      RadialShade(SceneColor(s, "rock", 0), {200, H - 140}, 760), SceneColor(s, "rock", 1).Darker(0.4), 2.5);
  for (auto [x, y, r] :
       {std::tuple{90.0, 905.0, 34.0}, {300.0, 890.0, 22.0}, {460.0, 925.0, 40.0}, {200.0, 945.0, 18.0}})
    Crater(cr, {x, y}, r, SceneColor(s, "rock", 0));
}

// The base is the middle of the foot and h the shaft's height, from which the width and trims
// follow: at 150 the shaft is 33 wide and the gold trims 46.2.
void Pillar(cairo_t* cr, Pt base, double h, Color stone, Color gold) {
  double w = h * 0.22;
  PaintShape(
      cr, [=](cairo_t* k) { cairo_rectangle(k, base.x - w / 2, base.y - h, w, h); },
      LinearShade(stone, stone.Darker(0.15), base + Pt{-w / 2, 0}, base + Pt{w / 2, 0}), gold.Darker(0.4), 1.5);
  for (double y : {base.y - h, base.y - h * 0.06})
    PaintShape(
        cr, [=](cairo_t* k) { RoundRect(k, base.x - w * 0.7, y - h * 0.05, w * 1.4, h * 0.08, 3); },
        LinearShade(gold.Lighter(0.3), gold, {0, y - h * 0.05}, {0, y + h * 0.03}), gold.Darker(0.4), 1.5);
  cairo_set_line_width(cr, 1.2);
  SetColor(cr, stone.Darker(0.25));
  for (double dx : {-0.2, 0.0, 0.2}) {
    cairo_move_to(cr, base.x + dx * w, base.y - h * 0.93);
    cairo_line_to(cr, base.x + dx * w, base.y - h * 0.1);
  }
  cairo_stroke(cr);
}

void Divine(cairo_t* cr, const json& s) {
  Rng rng = SceneRng(s);
  // This sky blends three colours over the full height, so it builds its own gradient. The pattern
  // is released once the fill has used it.
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, H);
  AddStop(sky, 0, SceneColor(s, "sky", 0));
  AddStop(sky, 0.5, SceneColor(s, "sky", 1));
  AddStop(sky, 1, SceneColor(s, "sky", 2));
  cairo_rectangle(cr, 0, 0, W, H);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  Sunburst(cr, {W / 2, -60}, 1100, SceneColor(s, "rays").Alpha(0.55), 18, 0.06);
  Glow(cr, {W / 2, 40}, 260, Color{1, 1, 1, 0.8});
  Color cloudC = SceneColor(s, "cloud");
  for (double x : {70.0, 170.0, 370.0, 470.0})
    Pillar(cr, {x, 300}, 150, SceneColor(s, "pillar"), SceneColor(s, "gold"));
  // Painted after the pillars, so the clouds drift across their feet at y = 300.
  for (auto [x, y, size] :
       {std::tuple{40.0, 300.0, 90.0}, {180.0, 318.0, 80.0}, {340.0, 310.0, 86.0}, {500.0, 296.0, 96.0}})
    Cloud(cr, {x, y}, size, cloudC);
  for (auto [x, y, size] :
       {std::tuple{30.0, 900.0, 120.0}, {220.0, 930.0, 110.0}, {400.0, 905.0, 120.0}, {540.0, 880.0, 100.0}})
    Cloud(cr, {x, y}, size, cloudC);
  for (int i = 0; i < 16; ++i) {
    // Even sparkles go near the top, y = 30 to 230, and odd ones below the calm area, 768 to 860,
    // which leaves the creatures' ground clear.
    bool top = i % 2 == 0;
    Pt p{rng.Range(20, W - 20), top ? rng.Range(30, 230) : rng.Range(kCalmBottom, 860)};
    Sparkle(cr, p, rng.Range(4, 9), SceneColor(s, "gold").Lighter(0.4));
  }
}

using SceneFn = void (*)(cairo_t*, const json&);
// A new scene needs an entry here and JSON under the same name in the content. The map sorts by
// name, so the jobs run from country to zoo.
const std::map<std::string, SceneFn> kScenes{
    {"zoo", Zoo}, {"country", Country}, {"planet", Planet}, {"space", Space}, {"divine", Divine}};

}  // namespace

// The axes scale separately: 270 by 480 halves both, while a size of another shape stretches the
// scene. An environment missing from either map throws.
void DrawEnvironment(cairo_t* cr, const Content& content, const std::string& env, double w, double h) {
  cairo_save(cr);
  cairo_scale(cr, w / W, h / H);
  kScenes.at(env)(cr, content.scenes.at(env));
  cairo_restore(cr);
}

// The jobs keep a reference to the content, which must outlive them; each holds its own copy of
// the environment's name.
std::vector<SpriteJob> BackgroundJobs(const Content& content) {
  std::vector<SpriteJob> jobs;
  for (const auto& [env, fn] : kScenes)
    jobs.push_back(Centred("bg_" + env, static_cast<int>(W), static_cast<int>(H),
                           [&content, env](cairo_t* cr, int w, int h) { DrawEnvironment(cr, content, env, w, h); }));
  return jobs;
}
