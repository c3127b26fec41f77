#include "Creature.h"
#include "Sprites.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

const FeatureTable& Features() {
  static const FeatureTable table = [] {
    FeatureTable t;
    AddShapeFeatures(t);
    AddDecorFeatures(t);
    return t;
  }();
  return table;
}

const Color kGold = Color::Hex("#FFD045");

void DrawLayer(Ctx& c, Layer layer) {
  int index = 0;
  for (const nlohmann::json& f : c.design.features) {
    const std::string type = f.at("type").get<std::string>();
    auto it = Features().find(type);
    if (it == Features().end())
      throw std::runtime_error("creature '" + c.design.name + "': unknown feature '" + type + "'");
    Ctx local{c.cr, c.a, c.look, c.design, c.seed * 31 + static_cast<uint64_t>(index++)};
    for (Layer l : it->second.layers)
      if (l == layer) it->second.draw(local, f, layer);
  }
}

void DrawShinyAura(Ctx& c) {
  if (!c.look.shiny) return;
  const Anatomy& a = c.a;
  Glow(c.cr, a.body + Pt{0, -a.ry * 0.2}, std::max(a.rx, a.ry) * 1.9, kGold.Alpha(0.55));
}

Ctx MakeCtx(cairo_t* cr, const CreatureDesign& design, const Look& look, const Anatomy& a) {
  return {cr, a, look, design, static_cast<uint64_t>(design.number) * 7919 + 17};
}

void DrawAura(cairo_t* cr, const CreatureDesign& design, const Look& look, const Anatomy& a) {
  Ctx c = MakeCtx(cr, design, look, a);
  DrawShinyAura(c);
  DrawLayer(c, Layer::Aura);
}

void DrawSolid(cairo_t* cr, const CreatureDesign& design, const Look& look, const Anatomy& a) {
  Ctx c = MakeCtx(cr, design, look, a);
  DrawLayer(c, Layer::Back);
  DrawFarLimbs(c);
  DrawLayer(c, Layer::FarLimbs);
  DrawLayer(c, Layer::BehindBody);
  DrawMainBody(c);
  DrawLayer(c, Layer::Body);
  DrawBodyShading(c);
  DrawLayer(c, Layer::OnBody);
  DrawArm(c);
  DrawLayer(c, Layer::BehindHead);
  DrawHead(c);
  DrawLayer(c, Layer::Head);
  DrawFace(c);
  DrawLayer(c, Layer::Face);
  DrawLayer(c, Layer::OnHead);
  DrawLayer(c, Layer::Front);
}

// Glows may reach past the canvas; fading them out near the edges avoids hard cut lines.
void PaintFadedToEdges(cairo_t* cr, cairo_pattern_t* layer, const cairo_matrix_t& canvas, int w, int h) {
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_surface_flush(mask);
  unsigned char* data = cairo_image_surface_get_data(mask);
  int stride = cairo_image_surface_get_stride(mask);
  double feather = std::min(w, h) * 0.12;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double edge = std::min({x + 0.5, w - x - 0.5, y + 0.5, h - y - 0.5}) / feather;
      double k = std::clamp(edge, 0.0, 1.0);
      data[y * stride + x] = static_cast<unsigned char>(std::lround(255 * k * k * (3 - 2 * k)));
    }
  cairo_surface_mark_dirty(mask);
  cairo_save(cr);
  cairo_set_source(cr, layer);
  cairo_set_matrix(cr, &canvas);
  cairo_mask_surface(cr, mask, 0, 0);
  cairo_restore(cr);
  cairo_surface_destroy(mask);
}

struct Extents {
  double x0, y0, w, h;
};

// Ink extents come back in whole device pixels, so measure magnified and scale the result back.
Extents Measure(const CreatureDesign& design, const Look& look, double lw) {
  constexpr double kZoom = 100;
  cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* cr = cairo_create(rec);
  cairo_scale(cr, kZoom, kZoom);
  DrawSolid(cr, design, look, BuildAnatomy(design, lw));
  cairo_destroy(cr);
  Extents e{};
  cairo_recording_surface_ink_extents(rec, &e.x0, &e.y0, &e.w, &e.h);
  cairo_surface_destroy(rec);
  return {e.x0 / kZoom, e.y0 / kZoom, e.w / kZoom, e.h / kZoom};
}

void GroundShadow(cairo_t* cr, const Anatomy& a) {
  double w = a.GroundShadowWidth() * 1.15;
  SoftEllipse(cr, {a.body.x, 0}, w, w * 0.16, 0, Color{0.12, 0.08, 0.2, 0.28});
}

// Stars scattered around a shiny, placed in canvas pixels so they read the same at every level.
void ShinyStars(cairo_t* cr, double x0, double y0, double w, double h, double unit) {
  const double spots[][3] = {
      {0.08, 0.12, 1.0}, {0.88, 0.05, 0.8}, {0.95, 0.55, 0.65}, {0.02, 0.6, 0.6}, {0.55, -0.04, 0.55}};
  for (const auto& s : spots) {
    Pt p{x0 + s[0] * w, y0 + s[1] * h};
    double r = unit * s[2];
    Glow(cr, p, r * 2.2, kGold.Alpha(0.5));
    PaintShape(
        cr, [&](cairo_t* k) { Star(k, p, r, r * 0.45, 5, 0.2); },
        RadialShade(kGold, p + Pt{-r * 0.3, -r * 0.4}, r * 1.4), Color::Hex("#B8741A"), unit * 0.1);
    Sparkle(cr, p + Pt{r * 1.3, r * 0.9}, r * 0.45, Color{1, 1, 0.85, 1});
  }
}

}  // namespace

Color Look::Resolve(const std::string& name) const {
  if (!name.empty() && name[0] == '#') return Color::Hex(name);
  auto dash = name.find('-');
  std::string role = name.substr(0, dash);
  Color base = role == "body"      ? colors.body
               : role == "belly"   ? colors.belly
               : role == "marking" ? colors.marking
               : role == "accent"  ? colors.accent
               : role == "iris"    ? colors.iris
               : role == "horn"    ? colors.horn
               : role == "gold"    ? kGold
                                   : throw std::runtime_error("unknown colour '" + name + "'");
  if (dash == std::string::npos) return base;
  std::string shade = name.substr(dash + 1);
  if (shade == "dark") return base.Darker(0.3);
  if (shade == "light") return base.Lighter(0.4);
  throw std::runtime_error("unknown shade '" + name + "'");
}

Color Ctx::ColorOf(const nlohmann::json& f, const char* key, const char* fallback) const {
  return look.Resolve(f.value(key, std::string(fallback)));
}

Look OwnLook(const CreatureDesign& design) { return {design.colors, false}; }

Look PaintLook(const CreatureDesign& design, Color body) {
  Look l{design.colors, false};
  l.colors.body = body;
  return l;
}

Look ShinyLook(const CreatureDesign& design) { return {design.colors, true}; }

SpriteFit DrawCreature(cairo_t* cr, const CreatureDesign& design, const Look& look, int w, int h, Framing framing) {
  bool pen = framing == Framing::Pen;
  double outlinePx = pen ? 2.4 : 2.2;
  double target = pen ? design.size * h * 0.97 : std::min(w, h) * 0.86;
  Extents guess = Measure(design, look, 0.05);
  double scale = target / std::max(guess.w, guess.h);
  Extents e = Measure(design, look, outlinePx / scale);
  scale = std::min(scale, target / std::max(e.w, e.h));
  Anatomy a = BuildAnatomy(design, outlinePx / scale);
  double groundY = pen ? h - 7.0 : (h + e.h * scale) / 2 - (e.y0 + e.h) * scale;
  double originX = w / 2.0 - (e.x0 + e.w / 2) * scale;

  cairo_matrix_t canvas;
  cairo_get_matrix(cr, &canvas);
  cairo_save(cr);
  cairo_translate(cr, originX, groundY);
  cairo_scale(cr, scale, scale);
  cairo_push_group(cr);
  DrawAura(cr, design, look, a);
  cairo_pattern_t* aura = cairo_pop_group(cr);
  PaintFadedToEdges(cr, aura, canvas, w, h);
  cairo_pattern_destroy(aura);
  if (pen) GroundShadow(cr, a);
  DrawSolid(cr, design, look, a);
  cairo_restore(cr);
  if (look.shiny)
    ShinyStars(cr, originX + e.x0 * scale, groundY + e.y0 * scale, e.w * scale, e.h * scale, std::min(w, h) * 0.055);
  return {(originX + a.body.x * scale) / w, groundY / h};
}

namespace {

constexpr int kPen = 192;
constexpr int kFace = 160;

SpriteJob CreatureJob(std::string name, const CreatureDesign& design, Look look, int size, Framing framing) {
  return {std::move(name), size, size,
          [&design, look, size, framing](cairo_t* cr) { return DrawCreature(cr, design, look, size, size, framing); }};
}

void AddPair(std::vector<SpriteJob>& jobs, const std::string& pen, const std::string& face,
             const CreatureDesign& design, const Look& look) {
  jobs.push_back(CreatureJob(pen, design, look, kPen, Framing::Pen));
  jobs.push_back(CreatureJob(face, design, look, kFace, Framing::Portrait));
}

}  // namespace

std::vector<SpriteJob> CreatureJobs(const Content& content) {
  std::vector<SpriteJob> jobs;
  for (const CreatureDesign& design : content.creatures) {
    std::string n = std::to_string(design.number);
    AddPair(jobs, "dino_" + n, "face_" + n, design, OwnLook(design));
    AddPair(jobs, "dino_" + n + "_shiny", "face_" + n + "_shiny", design, ShinyLook(design));
    if (design.number == 0) continue;
    for (size_t k = 0; k < content.palette.size(); ++k)
      jobs.push_back(CreatureJob("dino_" + n + "_color_" + std::to_string(k), design,
                                 PaintLook(design, content.palette[k].color), kPen, Framing::Pen));
  }
  AddPair(jobs, "egg_special", "face_egg_special", content.specialEgg, OwnLook(content.specialEgg));
  AddPair(jobs, "egg_shiny", "face_egg_shiny", content.shinyEgg, ShinyLook(content.shinyEgg));
  return jobs;
}
