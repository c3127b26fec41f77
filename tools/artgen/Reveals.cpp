// The reveal screens' pieces: the fans of rays behind a revealed creature, its shadow, the banner's letter tiles,
// the share glyph and the sparkles of the shiny screens and the shiny market.
#include "Sprites.h"

#include <cmath>

namespace {

using json = nlohmann::json;

const Color kWhite{1, 1, 1, 1};

// Rays turning about the centre, alternating two colours, fading out towards the rim.
void Fan(cairo_t* cr, int w, int h, Color ray, Color gap, int rays, bool sparkles) {
  const Pt c{w / 2.0, h / 2.0};
  const double r = std::min(w, h) / 2.0;
  cairo_push_group(cr);
  for (int i = 0; i < rays * 2; ++i) {
    const double a0 = i * M_PI / rays, a1 = (i + 1) * M_PI / rays;
    FillShape(
        cr,
        [=](cairo_t* k) {
          Polygon(k, {c, Polar(c, r * 1.5, a0), Polar(c, r * 1.5, a1)});
        },
        i % 2 ? gap : ray);
  }
  cairo_pattern_t* group = cairo_pop_group(cr);
  cairo_pattern_t* fade = cairo_pattern_create_radial(c.x, c.y, r * 0.15, c.x, c.y, r);
  AddStop(fade, 0, kWhite);
  AddStop(fade, 0.6, kWhite.Alpha(0.75));
  AddStop(fade, 1, kWhite.Alpha(0));
  cairo_set_source(cr, group);
  cairo_mask(cr, fade);
  cairo_pattern_destroy(fade);
  cairo_pattern_destroy(group);
  Glow(cr, c, r * 0.55, ray.Lighter(0.4).Alpha(0.7));
  if (!sparkles) return;
  // A ring of twinkles for the shiny screens, placed by angle so every run draws them alike.
  for (int i = 0; i < 9; ++i) {
    const double a = i * 2 * M_PI / 9 + 0.3, d = r * (0.62 + 0.18 * ((i * 5) % 3) / 2.0);
    Sparkle(cr, Polar(c, d, a), r * (0.07 + 0.03 * (i % 3)), Color{1, 0.97, 0.75, 1});
  }
}

// The soft dark ellipse a revealed creature stands on.
void Shadow(cairo_t* cr, int w, int h) {
  SoftEllipse(cr, {w / 2.0, h / 2.0}, w / 2.0 - 2, h / 2.0 - 2, 0, Color{0.12, 0.08, 0.2, 0.55});
}

// A rounded tile of the banner: each letter of "OpenEgg!" sits on one.
void LetterTile(cairo_t* cr, int w, int h, Color top, Color bottom, Color ink) {
  FillShape(
      cr, [=](cairo_t* k) { RoundRect(k, 4, 10, w - 8, h - 12, w * 0.26); }, ink.Alpha(0.35));
  PaintShape(
      cr, [=](cairo_t* k) { RoundRect(k, 4, 4, w - 8, h - 14, w * 0.26); },
      LinearShade(top, bottom, {0, 4}, {0, h - 10.0}), ink, 4);
  Highlight(cr, {w * 0.38, h * 0.2}, w * 0.3, h * 0.08, -0.15, 0.6);
}

// Three linked dots: the share glyph, white with the outline ink.
void ShareGlyph(cairo_t* cr, int w, int h, Color ink) {
  const double s = std::min(w, h);
  const Pt a{s * 0.7, s * 0.26}, b{s * 0.3, s * 0.5}, c{s * 0.7, s * 0.74};
  for (Color col : {ink, kWhite}) {
    const double width = col.r == 1 ? s * 0.08 : s * 0.14;
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_line_to(cr, c.x, c.y);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, col);
    cairo_stroke(cr);
  }
  for (Pt p : {a, b, c})
    PaintFlat(
        cr, [=](cairo_t* k) { Ellipse(k, p, s * 0.13, s * 0.13); }, kWhite, ink, s * 0.04);
}

// A scatter of twinkles for the market's header.
void Sparkles(cairo_t* cr, int w, int h) {
  const Pt spots[] = {{0.18, 0.3}, {0.45, 0.18}, {0.8, 0.35}, {0.3, 0.72}, {0.66, 0.78}, {0.9, 0.7}};
  for (size_t i = 0; i < std::size(spots); ++i)
    Sparkle(cr, {spots[i].x * w, spots[i].y * h}, std::min(w, h) * (0.09 + 0.04 * (i % 2)), Color{1, 0.92, 0.55, 1});
}

}  // namespace

std::vector<SpriteJob> RevealJobs(const Content& content) {
  const json& reveal = content.ui.at("reveal");
  const Color ink = ColorField(content.ui, "outline");
  const int fanSize = reveal.at("fanSize");
  const int rays = reveal.at("rays");
  std::vector<SpriteJob> jobs;
  for (const auto& [name, colours] : reveal.at("fans").items()) {
    const Color ray = Color::Hex(colours.at(0)), gap = Color::Hex(colours.at(1));
    const bool twinkles = colours.size() > 2 && colours.at(2).get<std::string>() == "sparkles";
    jobs.push_back(
        Centred(name, fanSize, fanSize, [=](cairo_t* cr, int w, int h) { Fan(cr, w, h, ray, gap, rays, twinkles); }));
  }
  jobs.push_back(Centred("ui_shadow", 256, 64, [](cairo_t* cr, int w, int h) { Shadow(cr, w, h); }));
  const Color top = ColorField(reveal, "letterTop"), bottom = ColorField(reveal, "letterBottom");
  jobs.push_back(
      Centred("ui_letter", 112, 128, [=](cairo_t* cr, int w, int h) { LetterTile(cr, w, h, top, bottom, ink); }));
  jobs.push_back(Centred("ui_share", 128, 128, [=](cairo_t* cr, int w, int h) { ShareGlyph(cr, w, h, ink); }));
  jobs.push_back(Centred("ui_sparkles", 256, 160, [](cairo_t* cr, int w, int h) { Sparkles(cr, w, h); }));
  return jobs;
}
