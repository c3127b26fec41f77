// The pen's ambient pictures: the cloud shadows that drift across the meadows.
#include "../common/Rng.h"
#include "Sprites.h"

namespace {

constexpr int kShadowW = 540, kShadowH = 680;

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

}  // namespace

std::vector<SpriteJob> AmbientJobs(const Content&) {
  return {Centred("fx_cloud_shadows", kShadowW, kShadowH, CloudShadows)};
}
