/*
 * Paints the effect sprites: a gold star, a pink heart and the numbered frames of a merge burst.
 * EffectJobs pairs a name and pixel size with a painter, and the painters place their shapes from
 * the width and height they receive. Nothing is read from the content, so the colours are changed
 * here.
 */
#include "Scenery.h"
#include "Sprites.h"

#include <cmath>

namespace {

const Color kGold = Color::Hex("#FFD045");

void GoldStar(cairo_t* cr, int w, int h) {
  Pt c{w / 2.0, h * 0.53};
  double r = std::min(w, h) * 0.42;
  Glow(cr, c, r * 1.2, kGold.Alpha(0.45));
  PaintShape(
      cr, [=](cairo_t* k) { Star(k, c, r, r * 0.48, 5, 0); }, RadialShade(kGold, c + Pt{-r * 0.3, -r * 0.4}, r * 1.4),
      Color::Hex("#B8741A"), r * 0.05);
  Highlight(cr, c + Pt{-r * 0.2, -r * 0.3}, r * 0.3, r * 0.14, -0.5, 0.7);
  Sparkle(cr, c + Pt{r * 0.55, -r * 0.6}, r * 0.22, Color{1, 1, 0.9, 1});
}

void Heart(cairo_t* cr, int w, int h) {
  Pt c{w / 2.0, h * 0.5};
  double s = std::min(w, h) * 0.4;
  Color red = Color::Hex("#FF5C8A");
  PaintShape(
      cr, [=](cairo_t* k) { HeartShape(k, c, s); }, RadialShade(red, c + Pt{-s * 0.4, -s * 0.4}, s * 1.6),
      red.Darker(0.6), s * 0.08);
  Highlight(cr, c + Pt{-s * 0.45, -s * 0.35}, s * 0.28, s * 0.16, -0.6, 0.8);
}

// One frame of the merge burst: a flash, an expanding ring, and stars flying outwards.
void MergeFrame(cairo_t* cr, int w, int h, int frame, int frames) {
  // Time t runs from 0 on the first frame to 1 on the last, so frames must be at least 2 or this
  // divides by zero. The ease rushes outwards and then slows: halfway through, 1 - 0.5^2.2 is
  // already about 0.78 of the travel.
  double t = static_cast<double>(frame) / (frames - 1), ease = 1 - std::pow(1 - t, 2.2), fade = 1 - t;
  Pt c{w / 2.0, h / 2.0};
  double R = std::min(w, h) * 0.46;
  Glow(cr, c, R * (0.35 + 0.5 * ease), Color{1, 1, 0.92, 0.95 * fade * fade});
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, R * (0.2 + 0.75 * ease), 0, 2 * M_PI);
  cairo_set_line_width(cr, R * 0.14 * fade + 1);
  SetColor(cr, Color::Hex("#FFF2B0").Alpha(0.9 * fade));
  cairo_stroke(cr);
  const Color colours[] = {kGold, Color::Hex("#FF8FB8"), Color::Hex("#7FD4F5"), Color{1, 1, 1, 1}};
  for (int i = 0; i < 10; ++i) {
    double angle = i * 2 * M_PI / 10 + 0.2, dist = R * (0.15 + 0.8 * ease) * (i % 2 ? 0.8 : 1.0);
    Pt p = Polar(c, dist, angle);
    double r = R * 0.13 * (1 - 0.6 * t);
    // The factor 1.6 with the cap keeps the stars' alpha at 1 until t passes 0.375; after that it
    // falls to 0 at t = 1.
    Color col = colours[i % 4].Alpha(std::min(1.0, fade * 1.6));
    if (i % 2)
      Sparkle(cr, p, r * 1.3, col);
    else
      PaintShape(
          cr, [=](cairo_t* k) { Star(k, p, r, r * 0.45, 5, angle); }, RadialShade(col, p, r * 1.2), col.Darker(0.4), 1);
  }
}

}  // namespace

std::vector<SpriteJob> EffectJobs(const Content&) {
  // The star is also an upgrade's picture in the shop, drawn larger there than an effect: made at that size.
  std::vector<SpriteJob> jobs{Centred("star", 128, 128, GoldStar), Centred("heart", 96, 96, Heart)};
  constexpr int kFrames = 8;
  for (int i = 0; i < kFrames; ++i)
    jobs.push_back(Centred("fx_merge_" + std::to_string(i), 192, 192,
                           [i](cairo_t* cr, int w, int h) { MergeFrame(cr, w, h, i, kFrames); }));
  return jobs;
}
