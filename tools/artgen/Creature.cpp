/*
 * Turns a creature design into finished sprites: it measures the drawn ink, picks a scale and
 * origin for the canvas, and paints aura, shadow, rim, body and stars in that order. Feature
 * drawers come from a table and run layer by layer between the built-in body parts. Place must
 * come before DrawCreature, since it supplies the scale and line width that the anatomy is built
 * with. CreatureJobs wraps these calls in deferred jobs, and jobs of one design and framing share
 * a placement, so looks and poses line up from sprite to sprite.
 */
#include "Creature.h"
#include "Sprites.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <tuple>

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

// Walks the whole feature list for one layer and draws those entries whose type lists it. An
// unknown type throws whichever layer is asked for.
void DrawLayer(Ctx& c, Layer layer) {
  int index = 0;
  for (const nlohmann::json& f : c.design.features) {
    const std::string type = f.at("type").get<std::string>();
    auto it = Features().find(type);
    if (it == Features().end())
      throw std::runtime_error("creature '" + c.design.name + "': unknown feature '" + type + "'");
    // The index advances for every feature, drawn or not, so a feature keeps one seed across its
    // layers. Design 2 has base seed 2 * 7919 + 17 = 15855, and its first feature gets 15855 * 31
    // = 491505.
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

// Seeded by design number alone, so looks, poses and the measuring pass share one seed.
Ctx MakeCtx(cairo_t* cr, const CreatureDesign& design, const Look& look, const Anatomy& a) {
  return {cr, a, look, design, static_cast<uint64_t>(design.number) * 7919 + 17};
}

void DrawAura(cairo_t* cr, const CreatureDesign& design, const Look& look, const Anatomy& a) {
  Ctx c = MakeCtx(cr, design, look, a);
  DrawShinyAura(c);
  DrawLayer(c, Layer::Aura);
}

// Runs back to front, so the order of calls decides what covers what. Measure runs this too:
// anything drawn here counts towards the creature's size, while the aura does not.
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
      // Smoothstep, flat at both ends so the fade shows no seam. On a 192 pixel canvas the feather
      // is 23.04 pixels, and column 11, away from the other edges, gets k of about 0.499 and a
      // mask value of 127.
      data[y * stride + x] = static_cast<unsigned char>(std::lround(255 * k * k * (3 - 2 * k)));
    }
  cairo_surface_mark_dirty(mask);
  cairo_save(cr);
  // The layer is set while the creature's transform is active, which fixes its position; only then
  // does the matrix switch to canvas pixels for the mask. Swapping the two lines would misplace
  // the glow.
  cairo_set_source(cr, layer);
  cairo_set_matrix(cr, &canvas);
  cairo_mask_surface(cr, mask, 0, 0);
  cairo_restore(cr);
  cairo_surface_destroy(mask);
}

// Ink extents come back in whole device pixels, so measure magnified and scale the result back.
Extents Measure(const CreatureDesign& design, double lw) {
  constexpr double kZoom = 100;
  cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* cr = cairo_create(rec);
  cairo_scale(cr, kZoom, kZoom);
  DrawSolid(cr, design, OwnLook(design), BuildAnatomy(design, lw));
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
  // Names are a role with an optional shade: "body-dark" splits into body and dark. An empty name
  // matches no role and throws.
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
  // Only the body changes; belly and marking keep the values worked out at load, even if they were
  // derived from the design's own body colour.
  l.colors.body = body;
  return l;
}

Look ShinyLook(const CreatureDesign& design) { return {design.colors, true}; }

namespace {

// The size a creature reads at in the pen: its height, or for a long body the mean of its length and height, so
// that a long creature is not shrunk until its length alone fits.
double ReadingSize(const Extents& e) { return e.w > e.h ? std::sqrt(e.w * e.h) : e.h; }

}  // namespace

Placement Place(const CreatureDesign& design, int w, int h, Framing framing) {
  const bool pen = framing == Framing::Pen;
  const double outlinePx = pen ? 2.4 : 2.2;
  const double target = pen ? design.size * h * 0.97 : std::min(w, h) * 0.86;
  auto size = [pen](const Extents& e) { return pen ? ReadingSize(e) : std::max(e.w, e.h); };
  // The outline has a fixed pixel width, but its size in creature units depends on the scale being
  // sought. A first measure with a guessed line width gives a rough scale, and a second with the
  // matching width may shrink it but not enlarge it.
  Extents guess = Measure(design, 0.05);
  double scale = target / size(guess);
  Extents e = Measure(design, outlinePx / scale);
  scale = std::min(scale, target / size(e));
  // ReadingSize lets a long body exceed the target in length: 4 by 1 reads as 2. This cap keeps it
  // within 97% of the canvas width.
  if (pen) scale = std::min(scale, w * 0.97 / e.w);
  Placement p;
  p.scale = scale;
  p.lineWidth = outlinePx / scale;
  p.ink = e;
  // In the pen the creature's y 0 sits 7 pixels above the bottom edge, at 185 of 192; a portrait
  // centres the ink box vertically instead.
  p.groundY = pen ? h - 7.0 : (h + e.h * scale) / 2 - (e.y0 + e.h) * scale;
  p.originX = w / 2.0 - (e.x0 + e.w / 2) * scale;
  return p;
}

namespace {

// A golden sheen over the whole silhouette: a gilding that turns every colour most of the way to gold at its own
// lightness, and two bands of light across the body.
void GoldenSheen(cairo_t* cr, cairo_pattern_t* silhouette, const Anatomy& a) {
  const double reach = std::max(a.rx, a.ry) * 2.6;
  const Pt top = a.body + Pt{-reach * 0.5, -reach * 0.6}, bottom = a.body + Pt{reach * 0.5, reach * 0.5};
  // Takes ownership of the source pattern and destroys it after use; the silhouette stays with the
  // caller.
  auto over = [&](cairo_pattern_t* source, cairo_operator_t op) {
    cairo_set_operator(cr, op);
    cairo_set_source(cr, source);
    cairo_mask(cr, silhouette);
    cairo_pattern_destroy(source);
  };
  cairo_save(cr);
  over(LinearShade(Color::Hex("#FFD24A").Alpha(0.72), Color::Hex("#E09A1A").Alpha(0.78), top, bottom),
       CAIRO_OPERATOR_HSL_COLOR);
  over(LinearShade(Color::Hex("#FFE27A").Alpha(0.7), Color::Hex("#C9800F").Alpha(0.7), top, bottom),
       CAIRO_OPERATOR_SOFT_LIGHT);
  cairo_pattern_t* bands = cairo_pattern_create_linear(top.x, top.y, bottom.x, bottom.y);
  const Color shine = Color::Hex("#FFF1B8");
  // Each band rises from clear to its strength and back, with stops at 0.345, 0.38, 0.415 and then
  // 0.452, 0.47, 0.488. Bands that overlap would mix their stops into one ramp.
  for (auto [at, width, strength] : {std::tuple{0.38, 0.035, 0.75}, std::tuple{0.47, 0.018, 0.5}}) {
    AddStop(bands, at - width, shine.Alpha(0));
    AddStop(bands, at, shine.Alpha(strength));
    AddStop(bands, at + width, shine.Alpha(0));
  }
  over(bands, CAIRO_OPERATOR_SCREEN);
  cairo_restore(cr);
}

// A thin dark rim around the whole silhouette, so a pale or yellow creature keeps its edge on a disc or sky of its
// own colour: the silhouette stamped in a ring of offsets, then laid under the body at part strength.
void DarkRim(cairo_t* cr, cairo_pattern_t* silhouette, double lineWidth) {
  const double reach = lineWidth * 0.9;
  // The stamps go into a group at full strength and fade once as a whole; fading each stamp would
  // darken the places where they overlap.
  cairo_push_group(cr);
  SetColor(cr, Color{0.1, 0.06, 0.16, 1});
  for (int i = 0; i < 12; ++i) {
    const double angle = i * M_PI / 6;
    cairo_save(cr);
    cairo_translate(cr, reach * std::cos(angle), reach * std::sin(angle));
    cairo_mask(cr, silhouette);
    cairo_restore(cr);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.8);
}

void DrawBody(cairo_t* cr, const CreatureDesign& design, const Look& look, const Anatomy& a) {
  if (!look.shiny) return DrawSolid(cr, design, look, a);
  cairo_push_group(cr);
  DrawSolid(cr, design, look, a);
  // The drawn body serves twice: as the picture itself and as the mask that keeps the sheen inside
  // its outline.
  cairo_pattern_t* silhouette = cairo_pop_group(cr);
  cairo_set_source(cr, silhouette);
  cairo_paint(cr);
  GoldenSheen(cr, silhouette, a);
  cairo_pattern_destroy(silhouette);
  // The eyes keep their own colours, so the face stays readable under the gold.
  Ctx c = MakeCtx(cr, design, look, a);
  DrawEyes(c);
}

}  // namespace

SpriteFit DrawCreature(cairo_t* cr, const CreatureDesign& design, const Look& look, const Placement& p, int w, int h,
                       Framing framing, const Pose& pose) {
  // Posing changes a copy: the shadow and the returned fit use the rest anatomy, so they stay put
  // while the creature moves.
  const Anatomy rest = BuildAnatomy(design, p.lineWidth);
  Anatomy a = rest;
  ApplyPose(a, design, pose);

  cairo_matrix_t canvas;
  // Captured before the creature's transform, so the edge fade works in canvas pixels even when
  // the canvas is a cell within a larger sheet.
  cairo_get_matrix(cr, &canvas);
  cairo_save(cr);
  cairo_translate(cr, p.originX, p.groundY);
  cairo_scale(cr, p.scale, p.scale);
  cairo_push_group(cr);
  DrawAura(cr, design, look, a);
  cairo_pattern_t* aura = cairo_pop_group(cr);
  PaintFadedToEdges(cr, aura, canvas, w, h);
  cairo_pattern_destroy(aura);
  if (framing == Framing::Pen) GroundShadow(cr, rest);
  cairo_push_group(cr);
  DrawBody(cr, design, look, a);
  cairo_pattern_t* body = cairo_pop_group(cr);
  DarkRim(cr, body, p.lineWidth);
  cairo_set_source(cr, body);
  cairo_paint(cr);
  cairo_pattern_destroy(body);
  cairo_restore(cr);
  const Extents& e = p.ink;
  if (look.shiny)
    ShinyStars(cr, p.originX + e.x0 * p.scale, p.groundY + e.y0 * p.scale, e.w * p.scale, e.h * p.scale,
               std::min(w, h) * 0.055);
  // Fractions of the canvas: body centre across and ground line down, the latter 185 / 192 or
  // about 0.964 in a 192 pixel pen.
  return {(p.originX + rest.body.x * p.scale) / w, p.groundY / h};
}

namespace {

constexpr int kPen = 192;
constexpr int kFace = 160;

// Every job of one design in one canvas shares its placement, measured by whichever of them runs first.
class Canvas {
 public:
  Canvas(const CreatureDesign& design, int size, Framing framing) : design(design), size(size), framing(framing) {}
  const Placement& Placed() {
    // Jobs may run at the same time: the first caller measures while the others wait. If Place
    // throws, the flag stays unset and the next caller tries again.
    std::call_once(placed_, [this] { placement_ = Place(design, size, size, framing); });
    return placement_;
  }

  // Held by reference, so the Content passed to CreatureJobs must outlive the jobs.
  const CreatureDesign& design;
  const int size;
  const Framing framing;

 private:
  std::once_flag placed_;
  Placement placement_;
};
using SharedCanvas = std::shared_ptr<Canvas>;

SpriteJob CreatureJob(std::string name, const SharedCanvas& canvas, const Look& look, const Pose& pose = {}) {
  // The closure copies look and pose, which may be temporaries, and its shared pointer keeps the
  // canvas alive after CreatureJobs returns.
  return {std::move(name), canvas->size, canvas->size, [canvas, look, pose](cairo_t* cr) {
            return DrawCreature(cr, canvas->design, look, canvas->Placed(), canvas->size, canvas->size, canvas->framing,
                                pose);
          }};
}

// A creature in the pen: its rest pose and, for those that walk, its walk cycle and breath.
void AddPen(std::vector<SpriteJob>& jobs, const std::string& name, const SharedCanvas& pen, const Look& look) {
  jobs.push_back(CreatureJob(name, pen, look));
  if (!Walks(pen->design)) return;
  for (const Pose& pose : MovingPoses()) jobs.push_back(CreatureJob(name + pose.suffix, pen, look, pose));
}

// A design's canvases: the pen and the portrait.
struct Canvases {
  explicit Canvases(const CreatureDesign& design)
      : pen(std::make_shared<Canvas>(design, kPen, Framing::Pen)),
        face(std::make_shared<Canvas>(design, kFace, Framing::Portrait)) {}
  void AddPair(std::vector<SpriteJob>& jobs, const std::string& penName, const std::string& faceName,
               const Look& look) const {
    AddPen(jobs, penName, pen, look);
    jobs.push_back(CreatureJob(faceName, face, look));
  }
  SharedCanvas pen, face;
};

}  // namespace

std::vector<SpriteJob> CreatureJobs(const Content& content) {
  std::vector<SpriteJob> jobs;
  for (const CreatureDesign& design : content.creatures) {
    // Looks of one design share these canvases, so measuring waits until a job runs and is then
    // done once per framing.
    const Canvases canvases(design);
    std::string n = std::to_string(design.number);
    canvases.AddPair(jobs, "dino_" + n, "face_" + n, OwnLook(design));
    canvases.AddPair(jobs, "dino_" + n + "_shiny", "face_" + n + "_shiny", ShinyLook(design));
    // Number 0 gets no painted variants; the others get pen sprites per palette index, such as
    // dino_3_color_0, but no painted portraits.
    if (design.number == 0) continue;
    for (size_t k = 0; k < content.palette.size(); ++k)
      AddPen(jobs, "dino_" + n + "_color_" + std::to_string(k), canvases.pen,
             PaintLook(design, content.palette[k].color));
  }
  Canvases(content.specialEgg).AddPair(jobs, "egg_special", "face_egg_special", OwnLook(content.specialEgg));
  Canvases(content.shinyEgg).AddPair(jobs, "egg_shiny", "face_egg_shiny", ShinyLook(content.shinyEgg));
  return jobs;
}
