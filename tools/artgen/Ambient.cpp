// The pen's ambient pictures: the cloud shadows that drift across the meadows, and the star dust that drifts through
// the skies beyond them.
#include "../common/Rng.h"
#include "Sprites.h"

namespace {

constexpr int kShadowW = 540, kShadowH = 680;
constexpr int kDustW = 540, kDustH = 960;

// Soft shadows of passing clouds, flattened by the ground's slant. The picture tiles: every cloud is drawn again a
// whole width and height away, so the scrolling texture shows no seam. The clouds are drawn solid and then laid on
// at a low alpha, so where their puffs overlap they stay one even shade.
void CloudShadows(cairo_t* cr, int w, int h) {
  Rng rng(SeedFrom("fx_cloud_shadows"));
  cairo_push_group(cr);
  for (int cloud = 0; cloud < 5; ++cloud) {
    const Pt c{rng.Range(0, w), rng.Range(0, h)};
    const double size = rng.Range(70, 115);
    const int puffs = rng.Below(3, 6);
    for (int p = 0; p < puffs; ++p) {
      const Pt at = c + Pt{rng.Range(-1, 1) * size * 0.9, rng.Range(-1, 1) * size * 0.25};
      const double rx = size * rng.Range(0.6, 1.0), ry = rx * rng.Range(0.38, 0.5);
      for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
          SoftEllipse(cr, at + Pt{i * 1.0 * w, j * 1.0 * h}, rx, ry, 0, Color::Hex("#12301F"));
    }
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.16);
}

// Specks and a few sparkles of star dust, white so each sky tints them its own colour. Like the shadows, the
// picture tiles: every mote is drawn again a whole width and height away.
void StarDust(cairo_t* cr, int w, int h) {
  Rng rng(SeedFrom("fx_star_dust"));
  for (int mote = 0; mote < 90; ++mote) {
    const Pt c{rng.Range(0, w), rng.Range(0, h)};
    const bool sparkle = mote % 8 == 0;
    const double r = sparkle ? rng.Range(5, 8) : rng.Range(1.4, 3.2);
    const double alpha = rng.Range(0.45, 0.85);
    for (int i = -1; i <= 1; ++i)
      for (int j = -1; j <= 1; ++j) {
        const Pt at = c + Pt{i * 1.0 * w, j * 1.0 * h};
        if (sparkle)
          Sparkle(cr, at, r, Color{1, 1, 1, alpha});
        else
          Glow(cr, at, r * 2, Color{1, 1, 1, alpha});
      }
  }
}

}  // namespace

std::vector<SpriteJob> AmbientJobs(const Content&) {
  return {Centred("fx_cloud_shadows", kShadowW, kShadowH, CloudShadows),
          Centred("fx_star_dust", kDustW, kDustH, StarDust)};
}
