// The art of adverts and achievements: the house advert card and its pictures, the offer's picture, the
// achievement medals and the secret of a hidden achievement.
#include "Icons.h"
#include "Scenery.h"
#include "Sprites.h"

#include <cmath>

namespace {

using json = nlohmann::json;

const Color kWhite{1, 1, 1, 1};

// The card's poster: pale rays on grey, so the card's tint colours the whole of it and the rays stay brightest.
void PosterBackground(cairo_t* cr, int w, int h, int rays) {
  // The centre sits at 40% of the height, so the rays spread from above the middle. Past the
  // gradient's radius of 0.75 h cairo repeats the last stop, so far corners keep the outer grey
  // instead of going clear.
  Pt c{w / 2.0, h * 0.4};
  cairo_pattern_t* p = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, h * 0.75);
  AddStop(p, 0, Color{0.98, 0.98, 0.98, 1});
  AddStop(p, 1, Color{0.62, 0.62, 0.66, 1});
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  Sunburst(cr, c, h, Color{1, 1, 1, 0.45}, rays, 0.12);
  // The generator is local and seeded from a fixed name, so the sparkles do not depend on which
  // thread draws the card or on what was drawn before it.
  Rng rng(SeedFrom("ad_card_bg"));
  for (int i = 0; i < 40; ++i) {
    // Braces fix the order of the two draws, x first and then y. As plain function arguments their
    // order would be unspecified and the scatter could change between builds.
    Pt at{rng.Range(0, w), rng.Range(0, h)};
    Sparkle(cr, at, rng.Range(4, 12), kWhite.Alpha(0.7));
  }
}

// A pill for the "Test advert" tag: dark ink with a white rim.
void TagPill(cairo_t* cr, int w, int h, Color fill) {
  // The inset of 3 leaves room for the rim inside the canvas. The radius is half the inset height,
  // which makes the ends half circles: a canvas 84 high gives a box 78 high with a radius of 39.
  PaintFlat(
      cr, [=](cairo_t* k) { RoundRect(k, 3, 3, w - 6, h - 6, (h - 6) / 2.0); }, fill.Alpha(0.85), kWhite.Alpha(0.9), 3);
}

// Two eggs leaning together with a plus between them, and the star they make below.
void MergeTip(cairo_t* cr, int w, int h, Color ink) {
  Pt c{w / 2.0, h / 2.0};
  double s = w * 0.19;
  Glow(cr, c + Pt{0, s * 1.3}, s * 1.6, Color::Hex("#FFF2A8").Alpha(0.8));
  Egg(cr, c + Pt{-s * 1.5, -s * 0.6}, s, Color::Hex("#FFF1D6"), Color::Hex("#8FD16E"), ink, s * 0.08);
  Egg(cr, c + Pt{s * 1.5, -s * 0.6}, s, Color::Hex("#FFF1D6"), Color::Hex("#8FD16E"), ink, s * 0.08);
  // Both ink bars go down before both white ones, because an ink bar drawn later would cut across
  // the white of the first. The widths 0.34 s and 0.2 s leave an outline of 0.07 s on each side.
  Line(cr, {c + Pt{0, -s * 1.0}, c + Pt{0, -s * 0.2}}, s * 0.34, ink);
  Line(cr, {c + Pt{-s * 0.4, -s * 0.6}, c + Pt{s * 0.4, -s * 0.6}}, s * 0.34, ink);
  Line(cr, {c + Pt{0, -s * 1.0}, c + Pt{0, -s * 0.2}}, s * 0.2, kWhite);
  Line(cr, {c + Pt{-s * 0.4, -s * 0.6}, c + Pt{s * 0.4, -s * 0.6}}, s * 0.2, kWhite);
  std::vector<Pt> burst;
  // Ten points 36 degrees apart alternate between the radii 0.95 s for even i and 0.45 s for odd
  // i, which gives a star of five points.
  for (int i = 0; i < 10; ++i) burst.push_back(Polar(c + Pt{0, s * 1.4}, i % 2 ? s * 0.45 : s * 0.95, i * M_PI / 5));
  Part(
      cr, [=](cairo_t* k) { Polygon(k, burst); }, Color::Hex("#FFCB3D"), c + Pt{-s * 0.2, s}, s * 1.5, ink, s * 0.08);
  for (Pt o : {Pt{-2.2, 0.9}, Pt{2.1, 1.1}, Pt{-0.1, -2.1}}) Sparkle(cr, c + o * s, s * 0.3, kWhite);
}

// A finger tapping, the ripples of the tap, and what a tap pays: coins and DNA.
void TapTip(cairo_t* cr, int w, int h, Color ink) {
  Pt c{w / 2.0, h / 2.0};
  double s = w * 0.2;
  Pt tip = c + Pt{-s * 0.2, -s * 0.5};
  // Each arc covers 198 degrees over the top of the fingertip, since cairo's angles run clockwise
  // with y down. The radii are 0.35 s, 0.7 s and 1.05 s, and the alpha falls from 0.75 through 0.5
  // to 0.25.
  for (int i = 1; i <= 3; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, tip.x, tip.y, s * 0.35 * i, M_PI * 0.95, M_PI * 2.05);
    cairo_set_line_width(cr, s * 0.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, Color::Hex("#5AB0F0").Alpha(1.0 - i * 0.25));
    cairo_stroke(cr);
  }
  Color skin = Color::Hex("#FFD9B8");
  PaintShape(
      cr,
      [=](cairo_t* k) {
        Tube(k, {tip, tip + Pt{0, s * 1.2}}, s * 0.42, s * 0.46);
      },
      RadialShade(skin, tip, s * 2), ink, s * 0.08);
  // The palm starts 0.8 s below the tip while the finger runs down to 1.2 s, so painting it second
  // hides the finger's lower end and its outline.
  Part(
      cr, [=](cairo_t* k) { RoundRect(k, tip.x - s * 0.3, tip.y + s * 0.8, s * 1.5, s * 1.3, s * 0.45); }, skin,
      tip + Pt{0, s}, s * 2.2, ink, s * 0.08);
  for (double x : {0.45, 0.85}) Line(cr, {tip + Pt{s * x, s * 0.95}, tip + Pt{s * x, s * 1.25}}, s * 0.06, ink);
  Coin(cr, c + Pt{s * 1.55, -s * 1.35}, s * 0.5, Color::Hex("#FFC83D"));
  Coin(cr, c + Pt{-s * 1.7, -s * 0.4}, s * 0.4, Color::Hex("#FFC83D"));
  Dna(cr, c + Pt{s * 1.75, s * 0.2}, s * 0.55, ink);
}

// The offer's picture: a present whose ribbon holds the advert's screen.
void Offer(cairo_t* cr, int w, int h, Color ink) {
  // The present sits 6% of the height below the middle to leave room for the bow above the lid.
  Pt c{w / 2.0, h / 2.0 + h * 0.06};
  double s = w * 0.3;
  Color box = Color::Hex("#F26B6B"), ribbon = Color::Hex("#FFCB3D");
  Part(
      cr, [=](cairo_t* k) { RoundRect(k, c.x - s, c.y - s * 0.35, s * 2, s * 1.25, s * 0.12); }, box,
      c + Pt{-s * 0.4, -s * 0.2}, s * 2.4, ink, s * 0.05);
  // The lid spans -0.7 s to -0.25 s and the box starts at -0.35 s, so they overlap by 0.1 s and no
  // gap shows. The ribbon then runs from the lid's top to the box's bottom at 0.9 s.
  Part(
      cr, [=](cairo_t* k) { RoundRect(k, c.x - s * 1.1, c.y - s * 0.7, s * 2.2, s * 0.45, s * 0.1); },
      box.Lighter(0.15), c + Pt{-s * 0.4, -s * 0.6}, s * 2.4, ink, s * 0.05);
  FillShape(
      cr, [=](cairo_t* k) { RoundRect(k, c.x - s * 0.16, c.y - s * 0.7, s * 0.32, s * 1.6, s * 0.05); }, ribbon);
  for (double side : {-1.0, 1.0})
    Part(
        cr,
        [=](cairo_t* k) {
          Ellipse(k, c + Pt{side * s * 0.38, -s * 0.9}, s * 0.36, s * 0.2, side * 0.5);
        },
        ribbon, c + Pt{0, -s}, s, ink, s * 0.05);
  // The screen comes after the ribbon because it sits on top of it.
  Tv(cr, c + Pt{0, s * 0.28}, s * 0.42, ink);
  Sparkle(cr, c + Pt{s * 1.05, -s * 1.0}, s * 0.22, kWhite);
  Sparkle(cr, c + Pt{-s * 1.1, -s * 0.25}, s * 0.16, kWhite);
}

// A medal on two ribbon tails; its metal shows the tier.
void Medal(cairo_t* cr, int w, int h, Color metal, const json& ribbons, Color ink, bool starred) {
  // On a canvas 200 square the centre is (100, 120) and r is 60: the tails reach up to y = 15 and
  // the disc down to y = 180.
  Pt c{w / 2.0, h * 0.6};
  double r = w * 0.3;
  // The tails are painted first so that the disc overlaps their lower ends. dx mirrors one outline
  // to both sides, and a ribbons list with fewer than two colours throws here.
  for (int side = 0; side < 2; ++side) {
    const double dx = side ? 1 : -1;
    Color tail = Color::Hex(ribbons.at(side).get<std::string>());
    Part(
        cr,
        [=](cairo_t* k) {
          Polygon(k,
                  {c + Pt{dx * r * 0.15, -r * 0.6}, c + Pt{dx * r * 0.95, -r * 0.6}, c + Pt{dx * r * 0.75, -r * 1.75},
                   c + Pt{dx * r * 0.45, -r * 1.5}, c + Pt{dx * r * 0.1, -r * 1.75}});
        },
        tail, c + Pt{0, -r * 1.5}, r * 2, ink, r * 0.05);
  }
  Part(
      cr, [=](cairo_t* k) { Ellipse(k, c, r, r); }, metal.Darker(0.12), c + Pt{-r * 0.3, -r * 0.4}, r * 2, ink,
      r * 0.06);
  Part(
      cr, [=](cairo_t* k) { Ellipse(k, c, r * 0.78, r * 0.78); }, metal, c + Pt{-r * 0.3, -r * 0.4}, r * 1.6,
      metal.Darker(0.3), r * 0.04);
  // Secret passes false, which leaves the face free for its question mark.
  if (starred)
    FillShape(
        cr, [=](cairo_t* k) { Star(k, c, r * 0.5, r * 0.22, 5, 0); }, metal.Lighter(0.55));
  Highlight(cr, c + Pt{-r * 0.35, -r * 0.45}, r * 0.35, r * 0.16, -0.7, 0.8);
}

// A grey medal with a question mark: what it is for shows once it is done.
void Secret(cairo_t* cr, int w, int h, Color grey, const json& ribbons, Color ink) {
  Medal(cr, w, h, grey, ribbons, ink, false);
  // These two values must match the ones in Medal, or the question mark slides off the disc's
  // centre.
  Pt c{w / 2.0, h * 0.6};
  double r = w * 0.3;
  cairo_new_path(cr);
  // The arc runs clockwise from 189 to 423 degrees, over the top and round to the lower right. The
  // line that follows joins its end to the stem, so hook and stem are one stroke.
  cairo_arc(cr, c.x, c.y - r * 0.2, r * 0.26, M_PI * 1.05, M_PI * 2.35);
  cairo_line_to(cr, c.x, c.y + r * 0.22);
  cairo_set_line_width(cr, r * 0.16);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, ink);
  cairo_stroke(cr);
  FillShape(
      cr,
      [=](cairo_t* k) {
        Ellipse(k, c + Pt{0, r * 0.48}, r * 0.1, r * 0.1);
      },
      ink);
}

}  // namespace

std::vector<SpriteJob> RewardJobs(const Content& content) {
  // The at() calls throw on a missing key, so a gap in the settings stops the run before any of
  // these jobs exists.
  const json& rw = content.ui.at("rewards");
  Color ink = ColorField(content.ui, "outline");
  std::vector<SpriteJob> jobs;
  const json& card = rw.at("card");
  const int rays = card.at("rays");
  jobs.push_back(Centred("ad_card_bg", card.at("width"), card.at("height"),
                         [rays](cairo_t* cr, int w, int h) { PosterBackground(cr, w, h, rays); }));
  Color tag = ColorField(rw, "tag");
  SpriteJob pill = Centred("ad_tag", 160, 84, [tag](cairo_t* cr, int w, int h) { TagPill(cr, w, h, tag); });
  // Insets of 40 on the 160 by 84 canvas leave a middle of 80 by 4 pixels to stretch.
  pill.border = {40, 40, 40, 40};
  jobs.push_back(pill);
  const int tip = rw.at("tip");
  jobs.push_back(Centred("ad_tip_merge", tip, tip, [ink](cairo_t* cr, int w, int h) { MergeTip(cr, w, h, ink); }));
  jobs.push_back(Centred("ad_tip_tap", tip, tip, [ink](cairo_t* cr, int w, int h) { TapTip(cr, w, h, ink); }));
  const int size = rw.at("medal");
  jobs.push_back(Centred("ad_offer", size, size, [ink](cairo_t* cr, int w, int h) { Offer(cr, w, h, ink); }));
  const json& ribbons = rw.at("ribbons");
  // The keys of this object become the sprite names, so renaming one renames its PNG and its
  // manifest entry.
  for (const auto& [name, hex] : rw.at("medals").items()) {
    Color metal = Color::Hex(hex.get<std::string>());
    // Capturing ribbons by value copies the JSON list into the job, although the local name is
    // only a reference.
    jobs.push_back(Centred(name, size, size, [metal, ribbons, ink](cairo_t* cr, int w, int h) {
      Medal(cr, w, h, metal, ribbons, ink, true);
    }));
  }
  Color grey = ColorField(rw, "hidden");
  jobs.push_back(Centred("ach_hidden", size, size,
                         [grey, ribbons, ink](cairo_t* cr, int w, int h) { Secret(cr, w, h, grey, ribbons, ink); }));
  return jobs;
}
