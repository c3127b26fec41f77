/*
 * Draws landscape pieces with cairo and turns the scene settings into sprite jobs. Shapes are
 * placed as multiples of one size, with y growing downwards, so a negative offset means up. Pieces
 * made of several shapes paint back to front and rely on later shapes to hide the ends of earlier
 * ones, so the order of calls is part of the picture. SceneryJobs reads sizes and colours from the
 * settings, and its jobs keep copies of what they need because RenderAll draws them later on other
 * threads.
 */
#include "Scenery.h"

#include "Content.h"
#include "Sprites.h"

#include <algorithm>
#include <cmath>

void SkyGradient(cairo_t* cr, double w, double h, Color top, Color bottom) {
  cairo_pattern_t* p = LinearShade(top, bottom, {0, 0}, {0, h});
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // Cairo's context holds its own reference to the source, so the pattern can be released here.
  cairo_pattern_destroy(p);
}

void Cloud(cairo_t* cr, Pt c, double s, Color colour) {
  // Each row is x offset, y offset and radius in units of s. With s = 100 the fourth puff sits 70
  // right and 15 down, 30 in half-width and 27 in half-height. The whole cloud spans about -0.93 s
  // to 1.0 s across.
  const double puffs[][3] = {
      {-0.55, 0.1, 0.38}, {-0.15, -0.2, 0.5}, {0.35, -0.08, 0.42}, {0.7, 0.15, 0.3}, {0.05, 0.2, 0.45}};
  std::vector<Shape> shapes;
  for (const auto& p : puffs)
    shapes.push_back([=](cairo_t* k) { Ellipse(k, c + Pt{p[0] * s, p[1] * s}, p[2] * s, p[2] * s * 0.9); });
  PaintGroup(cr, shapes, RadialShade(colour, c + Pt{-0.1 * s, -0.5 * s}, s * 1.3), colour.Darker(0.18).Alpha(0.5),
             s * 0.02);
}

// The outline starts at the bottom left, follows the wave through 61 points and closes along the
// bottom. The width must be above zero, because x is divided by it.
void HillBand(cairo_t* cr, double w, double bottom, double y, double amp, double phase, Color top, Color low) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, bottom);
  for (int i = 0; i <= 60; ++i) {
    double x = w * i / 60.0;
    // The weights 0.6 and 0.4 add up to 1, so the edge stays within amp of y, and the gradient can
    // start at y - amp. The uneven 1.3 and 2.7 waves per width keep the ridge from looking
    // regular, and phase gives each band its own shape.
    double wave = std::sin(x / w * 2 * M_PI * 1.3 + phase) * 0.6 + std::sin(x / w * 2 * M_PI * 2.7 + phase * 2) * 0.4;
    cairo_line_to(cr, x, y + amp * wave);
  }
  cairo_line_to(cr, w, bottom);
  cairo_close_path(cr);
  cairo_pattern_t* p = LinearShade(top, low, {0, y - amp}, {0, bottom});
  cairo_set_source(cr, p);
  // The path is preserved because the edge line below strokes the same outline.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  SetColor(cr, top.Darker(0.25).Alpha(0.35));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// Five blades fan out from the base, the outer ones shorter and leaning further. With s = 20 the
// outermost starts 7.2 from the middle, ends 24 from it and stands 16 high, while the middle one
// stands 20.
void GrassTuft(cairo_t* cr, Pt base, double s, Color colour) {
  for (int i = -2; i <= 2; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, base.x + i * s * 0.18, base.y);
    cairo_curve_to(cr, base.x + i * s * 0.25, base.y - s * 0.5, base.x + i * s * 0.45, base.y - s * 0.8,
                   base.x + i * s * 0.6, base.y - s * (1.0 - 0.1 * std::abs(i)));
    cairo_set_line_width(cr, s * 0.14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, colour);
    cairo_stroke(cr);
  }
}

// The point c is the middle of the blossom, not the ground: the stem runs 2.2 s below it, so a
// flower standing at ground height g needs c.y = g - 2.2 s.
void Flower(cairo_t* cr, Pt c, double s, Color petal) {
  cairo_new_path(cr);
  cairo_move_to(cr, c.x, c.y);
  cairo_line_to(cr, c.x, c.y + s * 2.2);
  cairo_set_line_width(cr, s * 0.3);
  SetColor(cr, Color::Hex("#4E9E45"));
  cairo_stroke(cr);
  std::vector<Shape> petals;
  // Petals of radius 0.5 s centred 0.6 s out overlap their neighbours and stop 0.1 s short of the
  // middle, which the yellow disc covers.
  for (int i = 0; i < 5; ++i)
    petals.push_back([=](cairo_t* k) { Ellipse(k, Polar(c, s * 0.6, i * 2 * M_PI / 5), s * 0.5, s * 0.5); });
  PaintGroup(cr, petals, RadialShade(petal, c, s * 1.4), petal.Darker(0.4), s * 0.08);
  PaintFlat(
      cr, [=](cairo_t* k) { Ellipse(k, c, s * 0.35, s * 0.35); }, Color::Hex("#FFD34D"), Color::Hex("#C98A1C"),
      s * 0.06);
}

void Fence(cairo_t* cr, double w, double y, double h, Color wood) {
  Color o = wood.Darker(0.55);
  // Rails go first so the posts stand in front of them. They run 10 pixels past both sides, which
  // keeps their rounded ends out of the picture.
  for (double railY : {y + h * 0.25, y + h * 0.62})
    PaintShape(
        cr, [=](cairo_t* k) { RoundRect(k, -10, railY, w + 20, h * 0.14, h * 0.05); },
        LinearShade(wood.Lighter(0.2), wood.Darker(0.15), {0, railY}, {0, railY + h * 0.14}), o, 1.5);
  double gap = h * 1.1;
  // The limit of w + gap still draws a post that is cut by the right edge. For h = 100 and w = 400
  // the posts stand at 33, 143, 253, 363 and 473. The height must be positive, because a step of
  // zero would never end the loop.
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
    PaintShape(cr, post, LinearShade(wood.Lighter(0.25), wood.Darker(0.1), {x - h * 0.11, 0}, {x + h * 0.11, 0}), o,
               1.5);
  }
}

// The base is the foot of the trunk. The trunk rises to 0.6 s and the crown's middle blob comes
// down to about 0.56 s, so the crown, painted second, hides the trunk's top.
void RoundTree(cairo_t* cr, Pt base, double s, Color leaves, Color trunk, double lw) {
  PaintShape(
      cr,
      [=](cairo_t* k) {
        Tube(k, {base, base + Pt{s * 0.02, -s * 0.35}, base + Pt{-s * 0.02, -s * 0.6}}, s * 0.2, s * 0.13);
      },
      LinearShade(trunk.Lighter(0.2), trunk.Darker(0.2), base + Pt{-s * 0.1, 0}, base + Pt{s * 0.1, 0}),
      trunk.Darker(0.6), lw);
  // Rows are x, y and radius in units of s. They put the crown's top near 1.38 s and its sides at
  // -0.6 s and 0.62 s; TreeJob's divisors must stay at least that large if these change.
  const double blobs[][3] = {
      {0, -0.95, 0.42}, {-0.3, -0.72, 0.3}, {0.32, -0.7, 0.3}, {-0.18, -1.12, 0.28}, {0.2, -1.1, 0.3}};
  std::vector<Shape> crown;
  for (const auto& b : blobs)
    crown.push_back([=](cairo_t* k) { Ellipse(k, base + Pt{b[0] * s, b[1] * s}, b[2] * s, b[2] * s * 0.92); });
  PaintGroup(cr, crown, RadialShade(leaves, base + Pt{-0.15 * s, -1.2 * s}, s * 0.9), leaves.Darker(0.6), lw);
  for (const auto& b : blobs)
    Highlight(cr, base + Pt{(b[0] - 0.08) * s, (b[1] - 0.1) * s}, b[2] * s * 0.45, b[2] * s * 0.25, -0.3, 0.3);
}

void PineTree(cairo_t* cr, Pt base, double s, Color leaves, Color trunk, double lw) {
  PaintShape(
      cr,
      [=](cairo_t* k) {
        Tube(k, {base, base + Pt{0, -s * 0.3}}, s * 0.16, s * 0.14);
      },
      LinearShade(trunk.Lighter(0.2), trunk.Darker(0.2), base + Pt{-s * 0.1, 0}, base + Pt{s * 0.1, 0}),
      trunk.Darker(0.6), lw);
  for (int tier = 0; tier < 3; ++tier) {
    // Tiers are painted from the bottom up, each covering the tip of the one below. Their hems lie
    // at 0.25, 0.55 and 0.85 s and their tips at 0.75, 1.05 and 1.35 s, so neighbours overlap by
    // 0.2 s.
    double y = base.y - s * (0.25 + tier * 0.3), half = s * (0.42 - tier * 0.09), top = y - s * 0.5;
    Shape t = [=](cairo_t* k) {
      cairo_new_sub_path(k);
      cairo_move_to(k, base.x - half, y);
      cairo_curve_to(k, base.x - half * 0.5, y - s * 0.1, base.x - half * 0.2, top + s * 0.1, base.x, top);
      cairo_curve_to(k, base.x + half * 0.2, top + s * 0.1, base.x + half * 0.5, y - s * 0.1, base.x + half, y);
      cairo_curve_to(k, base.x + half * 0.4, y + s * 0.06, base.x - half * 0.4, y + s * 0.06, base.x - half, y);
      cairo_close_path(k);
    };
    PaintShape(cr, t, RadialShade(leaves, {base.x - half * 0.3, top + s * 0.1}, s * 0.6), leaves.Darker(0.6), lw);
  }
}

// The generator belongs to the caller and is moved on by every star, so changing count also
// changes whatever the caller draws from it afterwards.
void StarField(cairo_t* cr, Rng& rng, double w, double y0, double y1, int count, double maxR, double brightness) {
  for (int i = 0; i < count; ++i) {
    Pt p{rng.Range(0, w), rng.Range(y0, y1)};
    // The power favours small stars: with maxR = 4, a draw of 0.5 gives a radius of about 1.2.
    // Only draws above roughly 0.74 then pass the 0.6 maxR limit and become sparkles.
    double r = maxR * std::pow(rng.Unit(), 2.5) + 0.5;
    Color c =
        Color{1, 1, 1, 1}.Mix(Color::Hex(i % 3 ? "#BFD8FF" : "#FFE9B0"), 0.4).Alpha(brightness * rng.Range(0.5, 1));
    if (r > maxR * 0.6)
      Sparkle(cr, p, r * 2.5, c);
    else
      FillShape(
          cr, [&](cairo_t* k) { Ellipse(k, p, r, r); }, c);
  }
}

void RingedPlanet(cairo_t* cr, Pt c, double r, Color body, Color ring, double lw) {
  // The ring is drawn in two halves around the body: the upper half before it, so the planet hides
  // it, and the lower half after it, so it passes in front. The clip selects the half, and save
  // and restore keep it from affecting later drawing.
  auto ringBand = [&](bool front) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, c.x - r * 3, front ? c.y : c.y - r * 3, r * 6, r * 3);
    cairo_clip(cr);
    // The darker, wider stroke goes first and shows as an edge on both sides of the narrower one:
    // for r = 100, 28 under 20 leaves 4 on each.
    for (auto [width, colour] : {std::pair{r * 0.28, ring.Darker(0.4)}, std::pair{r * 0.2, ring}}) {
      cairo_new_path(cr);
      Ellipse(cr, c, r * 1.75, r * 0.42, -0.3);
      cairo_set_line_width(cr, width);
      SetColor(cr, colour);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  };
  Glow(cr, c, r * 1.6, body.Lighter(0.3).Alpha(0.35));
  ringBand(false);
  PaintShape(
      cr, [=](cairo_t* k) { Ellipse(k, c, r, r); }, RadialShade(body, c + Pt{-r * 0.4, -r * 0.45}, r * 1.6),
      body.Darker(0.6), lw);
  // The stripes are 1.2 r in half-length, wider than the disc, so they are clipped to it.
  cairo_save(cr);
  cairo_new_path(cr);
  Ellipse(cr, c, r, r);
  cairo_clip(cr);
  for (int i = -2; i <= 2; ++i)
    FillShape(
        cr,
        [=](cairo_t* k) {
          Ellipse(k, c + Pt{0, i * r * 0.35}, r * 1.2, r * 0.08, -0.3);
        },
        body.Darker(0.2).Alpha(0.35));
  cairo_restore(cr);
  ringBand(true);
}

// The pale lip is larger and set 0.06 rx lower than the bowl. Its top edge meets the bowl's at
// -0.3 rx, while at the bottom it shows 0.12 rx, so the near side looks lit.
void Crater(cairo_t* cr, Pt c, double rx, Color ground) {
  FillShape(
      cr,
      [=](cairo_t* k) {
        Ellipse(k, c + Pt{0, rx * 0.06}, rx * 1.08, rx * 0.36);
      },
      ground.Lighter(0.25));
  FillShape(
      cr, [=](cairo_t* k) { Ellipse(k, c, rx, rx * 0.3); }, ground.Darker(0.25));
  FillShape(
      cr,
      [=](cairo_t* k) {
        Ellipse(k, c + Pt{rx * 0.1, rx * 0.05}, rx * 0.75, rx * 0.2);
      },
      ground.Darker(0.38));
}

// The spread is half a ray's angle in radians. At 0.12, 12 rays take 0.24 of every 0.52 radians,
// and from 27 rays on neighbours overlap. Zero rays skip the loop, so the division never sees
// zero.
void Sunburst(cairo_t* cr, Pt c, double r, Color colour, int rays, double spread) {
  for (int i = 0; i < rays; ++i) {
    double angle = i * 2 * M_PI / rays;
    cairo_pattern_t* p = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, r);
    AddStop(p, 0, colour);
    AddStop(p, 1, colour.Alpha(0));
    cairo_new_path(cr);
    Polygon(cr, {c, Polar(c, r, angle - spread), Polar(c, r, angle + spread)});
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

// A negative index, the default, reads the key as a single colour string; otherwise the key must
// hold a list that reaches that index. A missing key, short list or wrong type throws.
Color SceneColor(const nlohmann::json& scene, const char* key, int index) {
  const nlohmann::json& v = scene.at(key);
  return Color::Hex(index < 0 ? v.get<std::string>() : v.at(index).get<std::string>());
}

namespace {

void Nest(cairo_t* cr, int w, int h, const nlohmann::json& n) {
  Color straw = SceneColor(n, "straw"), inside = SceneColor(n, "inside");
  Pt c{w / 2.0, h * 0.58};
  double rx = w * 0.44, ry = h * 0.3;
  PaintShape(
      cr, [=](cairo_t* k) { Ellipse(k, c, rx, ry); }, RadialShade(inside, c + Pt{0, -ry * 0.5}, rx), straw.Darker(0.6),
      2.5);
  // The front rim covers the lower part of the hollow painted before it. At the middle it spans
  // from about 0.34 ry to 1.2 ry below the centre.
  Shape rim = [=](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, c.x - rx, c.y);
    cairo_curve_to(k, c.x - rx, c.y + ry * 1.6, c.x + rx, c.y + ry * 1.6, c.x + rx, c.y);
    cairo_curve_to(k, c.x + rx * 0.7, c.y + ry * 0.45, c.x - rx * 0.7, c.y + ry * 0.45, c.x - rx, c.y);
    cairo_close_path(k);
  };
  PaintShape(cr, rim, RadialShade(straw, c + Pt{-rx * 0.3, 0}, rx * 1.3), straw.Darker(0.6), 2.5);
  Rng rng(SeedFrom("nest"));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 26; ++i) {
    // The 1 - t * t term makes the straws follow the sagging rim: around 0.74 to 1.1 ry down in
    // the middle, 0.39 to 0.58 ry at the ends.
    double t = rng.Range(-1, 1), y = c.y + ry * (0.55 + 0.5 * (1 - t * t)) * rng.Range(0.7, 1.05);
    Pt a{c.x + t * rx * 0.9, y}, b = a + Pt{rng.Range(-18, 18), rng.Range(-5, 5)};
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_set_line_width(cr, 2.2);
    SetColor(cr, (i % 2 ? straw.Lighter(0.35) : straw.Darker(0.3)));
    cairo_stroke(cr);
  }
}

// The hidden creature: a bear cub peeking over a shrub, small enough to pass for a bit of the scenery.
void Quillop(cairo_t* cr, int w, int h, const nlohmann::json& q) {
  const Color fur = SceneColor(q, "fur"), muzzle = SceneColor(q, "muzzle"), shrub = SceneColor(q, "shrub");
  // The outline comes from the fur colour, so recolouring the fur keeps the two matched.
  const Color ink = fur.Darker(0.65);
  const double r = w * 0.26;
  const Pt head{w * 0.5, h * 0.44};
  // Ears come before the head, which covers their inner edges.
  std::vector<Shape> ears;
  for (double side : {-1.0, 1.0})
    ears.push_back([=](cairo_t* k) { Ellipse(k, head + Pt{side * r * 0.78, -r * 0.78}, r * 0.36, r * 0.36); });
  PaintGroup(cr, ears, RadialShade(fur, head + Pt{0, -r}, r), ink, 2.5);
  for (double side : {-1.0, 1.0})
    FillShape(
        cr,
        [=](cairo_t* k) {
          Ellipse(k, head + Pt{side * r * 0.78, -r * 0.76}, r * 0.18, r * 0.18);
        },
        muzzle);
  PaintShape(
      cr, [=](cairo_t* k) { Ellipse(k, head, r, r * 0.92); }, RadialShade(fur, head + Pt{-r * 0.35, -r * 0.4}, r * 1.4),
      ink, 2.5);
  PaintFlat(
      cr,
      [=](cairo_t* k) {
        Ellipse(k, head + Pt{0, r * 0.3}, r * 0.46, r * 0.34);
      },
      muzzle, ink.Alpha(0.5), 1.5);
  FillShape(
      cr,
      [=](cairo_t* k) {
        Ellipse(k, head + Pt{0, r * 0.16}, r * 0.15, r * 0.11);
      },
      ink);
  for (double side : {-1.0, 1.0}) {
    const Pt eye = head + Pt{side * r * 0.4, -r * 0.12};
    FillShape(
        cr, [=](cairo_t* k) { Ellipse(k, eye, r * 0.11, r * 0.13); }, ink);
    // The glints shift up and to the left in both eyes, unlike the mirrored eyes themselves, as if
    // lit from one side.
    FillShape(
        cr,
        [=](cairo_t* k) {
          Ellipse(k, eye + Pt{-r * 0.03, -r * 0.05}, r * 0.04, r * 0.04);
        },
        Color::Hex("#FFFFFF"));
  }
  // The shrub in front hides everything below the muzzle.
  const double leaves[][3] = {
      {0.22, 0.8, 0.2}, {0.5, 0.74, 0.24}, {0.78, 0.8, 0.2}, {0.36, 0.86, 0.2}, {0.64, 0.86, 0.2}};
  std::vector<Shape> bush;
  for (const auto& l : leaves)
    bush.push_back([=](cairo_t* k) { Ellipse(k, {l[0] * w, l[1] * h}, l[2] * w, l[2] * w * 0.8); });
  PaintGroup(cr, bush, RadialShade(shrub, {w * 0.4, h * 0.66}, w * 0.6), shrub.Darker(0.6), 2.5);
  for (const auto& l : leaves)
    Highlight(cr, {(l[0] - 0.04) * w, (l[1] - 0.06) * h}, l[2] * w * 0.4, l[2] * w * 0.22, -0.3, 0.3);
}

SpriteJob TreeJob(const std::string& name, const nlohmann::json& t) {
  int w = t.value("width", 200), h = t.value("height", 260);
  Color leaves = SceneColor(t, "leaves"), trunk = SceneColor(t, "trunk");
  // Any shape other than "pine" is drawn as a round tree.
  bool pine = t.value("shape", "round") == "pine";
  return {name, w, h, [=](cairo_t* cr) {
            Pt base{w / 2.0, h - 6.0};
            // Crown heights in tree sizes: a round crown reaches 1.42, a pine 1.37.
            if (pine)
              PineTree(cr, base, (h - 10) / 1.37, leaves, trunk, 2.5);
            else
              RoundTree(cr, base, std::min((h - 10) / 1.42, (w - 8) / 1.3), leaves, trunk, 2.5);
            // The pivot is the trunk's foot, as a share of the height from the top: 254 / 260,
            // about 0.977, at the default size. In that canvas a round tree is limited by width,
            // min(176, 147.7), and stays shorter than a pine.
            return SpriteFit{0.5, base.y / h};
          }};
}

}  // namespace

std::vector<SpriteJob> SceneryJobs(const Content& content) {
  const nlohmann::json& s = content.scenes;
  std::vector<SpriteJob> jobs;
  const nlohmann::json& n = s.at("nest");
  jobs.push_back(Centred("nest", n.value("width", 220), n.value("height", 130),
                         [n](cairo_t* cr, int w, int h) { Nest(cr, w, h, n); }));
  const nlohmann::json& q = s.at("quillop");
  jobs.push_back(Centred("quillop", q.value("width", 120), q.value("height", 110),
                         [q](cairo_t* cr, int w, int h) { Quillop(cr, w, h, q); }));
  for (size_t i = 0; i < s.at("trees").size(); ++i)
    jobs.push_back(TreeJob("tree_" + std::to_string(i), s.at("trees").at(i)));
  for (SpriteJob& job : BackgroundJobs(content)) jobs.push_back(std::move(job));
  return jobs;
}
