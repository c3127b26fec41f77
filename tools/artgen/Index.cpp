// The art of the VezeVaz and the statistics page: the collector's card every entry sits on, the census badge of the
// section buttons and the row of a statistic.
#include "Icons.h"
#include "Scenery.h"
#include "Sprites.h"

#include <cmath>

namespace {

using json = nlohmann::json;

// A tall card: a spotlight behind the face, a few sparkles, and a pale plate under it for the name.
void EntryCard(cairo_t* cr, int w, int h, const json& card, Color ink) {
  const double r = card.at("radius").get<double>();
  SkinBox(cr, w, h, r, ColorField(card, "fill"), ColorField(card, "border"), ink);
  const Pt spot{w / 2.0, h * 0.37};
  cairo_pattern_t* p = cairo_pattern_create_radial(spot.x, spot.y, 0, spot.x, spot.y, w * 0.42);
  AddStop(p, 0, ColorField(card, "spot"));
  AddStop(p, 0.75, ColorField(card, "spot").Alpha(0.6));
  AddStop(p, 1, ColorField(card, "spot").Alpha(0));
  cairo_new_path(cr);
  cairo_arc(cr, spot.x, spot.y, w * 0.42, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  Sunburst(cr, spot, w * 0.4, Color{1, 1, 1, 0.55}, 12, 0.08);
  const double plateY = h * 0.73;
  PaintFlat(
      cr, [=](cairo_t* k) { RoundRect(k, w * 0.08, plateY, w * 0.84, h * 0.2, r * 0.6); }, ColorField(card, "plate"),
      ColorField(card, "border"), 2);
  Rng rng(SeedFrom("dex_frame"));
  for (int i = 0; i < 5; ++i) {
    const Pt at = Polar(spot, w * rng.Range(0.3, 0.4), rng.Range(-M_PI, M_PI));
    Sparkle(cr, at, w * rng.Range(0.025, 0.045), Color{1, 1, 1, 0.9});
  }
}

// A soft pill with a darker rim, under a "discovered / total" count.
void CensusBadge(cairo_t* cr, int w, int h, const json& badge, Color ink) {
  FillShape(
      cr, [=](cairo_t* k) { RoundRect(k, 4, 7, w - 8, h - 10, (h - 10) / 2.0); }, ink.Alpha(0.2));
  PaintFlat(
      cr, [=](cairo_t* k) { RoundRect(k, 4, 4, w - 8, h - 10, (h - 10) / 2.0); }, ColorField(badge, "fill"),
      ColorField(badge, "border"), 3);
  Highlight(cr, {w * 0.5, h * 0.28}, w * 0.32, h * 0.12, 0, 0.5);
}

}  // namespace

std::vector<SpriteJob> IndexJobs(const Content& content) {
  const json& index = content.ui.at("index");
  const Color ink = ColorField(content.ui, "outline");
  std::vector<SpriteJob> jobs;
  const json& card = index.at("card");
  jobs.push_back(Centred("dex_frame", card.at("width"), card.at("height"),
                         [card, ink](cairo_t* cr, int w, int h) { EntryCard(cr, w, h, card, ink); }));
  const json& badge = index.at("badge");
  jobs.push_back(Centred("dex_badge", badge.at("width"), badge.at("height"),
                         [badge, ink](cairo_t* cr, int w, int h) { CensusBadge(cr, w, h, badge, ink); }));
  const json& row = index.at("row");
  const double r = row.at("radius").get<double>();
  // The corners stay within the third of the height the nine-slice keeps.
  jobs.push_back(
      Sliced("stat_row", row.at("width"), row.at("height"), static_cast<int>(r), [row, r](cairo_t* cr, int w, int h) {
        PaintFlat(
            cr, [=](cairo_t* k) { RoundRect(k, 2, 2, w - 4, h - 4, r - 2); }, ColorField(row, "fill"),
            ColorField(row, "border"), 3);
      }));
  return jobs;
}
