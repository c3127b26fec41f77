/*
 * Builds the list of drawing jobs for the interface: boxes, buttons, tabs, bars, a backdrop, a
 * disc and the two layers of a clock. Sizes and colours mostly come from the ui section of the
 * content, and each sprite name is paired with a callback that paints it with cairo. The callbacks
 * outlive the functions that create them, so they capture radii and colours by value. SkinBox is
 * the painter shared by panels, cards, slots, tabs and the bottom bar, while Sliced puts one
 * border width on all four sides of a centred job.
 */
#include "Scenery.h"
#include "Sprites.h"

#include <cmath>

using json = nlohmann::json;

// Layers a shadow, a border-coloured body, an inset face and a gloss, in that order, since each
// covers part of the one before. With open set, the body runs down to h + r, so its lower corners
// fall below the canvas and the sides reach the bottom edge straight.
void SkinBox(cairo_t* cr, double w, double h, double r, Color fill, Color border, Color ink, bool open) {
  // When closed, the body ends at h - 9 and its shadow, 4 lower, at h - 5, which leaves the same 5
  // pixel margin as the sides.
  double pad = 5, bottom = open ? h + r : h - pad - 4;
  FillShape(
      cr, [=](cairo_t* k) { RoundRect(k, pad, pad + 4, w - 2 * pad, bottom - pad, r); }, ink.Alpha(0.22));
  Shape body = [=](cairo_t* k) { RoundRect(k, pad, pad, w - 2 * pad, bottom - pad, r); };
  PaintShape(cr, body, LinearShade(border.Lighter(0.2), border.Darker(0.12), {0, pad}, {0, h}), ink, 1.5);
  // The face's radius shrinks by the same 6 pixels as its edges, so the border keeps an even width
  // round the corners. An open face ends at h + r - 6 with radius r - 6, so its curve starts
  // exactly at h, just out of view.
  double inset = 6;
  Shape face = [=](cairo_t* k) {
    RoundRect(k, pad + inset, pad + inset, w - 2 * (pad + inset), bottom - pad - 2 * inset, r - inset);
  };
  FillShape(cr, face, fill);
  // The gloss is a plain rectangle, so it is clipped to the face to follow the rounded top
  // corners. The save and restore pair keeps that clip from affecting later drawing.
  cairo_save(cr);
  cairo_new_path(cr);
  face(cr);
  cairo_clip(cr);
  cairo_pattern_t* gloss = LinearShade(Color{1, 1, 1, 0.55}, Color{1, 1, 1, 0}, {0, pad + inset}, {0, pad + inset + r});
  cairo_rectangle(cr, 0, 0, w, pad + inset + r);
  cairo_set_source(cr, gloss);
  cairo_fill(cr);
  // cairo_set_source holds its own reference, so the one made here has to be released.
  cairo_pattern_destroy(gloss);
  cairo_restore(cr);
}

SpriteJob Sliced(std::string name, int w, int h, int border, std::function<void(cairo_t*, int, int)> draw) {
  SpriteJob job = Centred(std::move(name), w, h, std::move(draw));
  job.border = {border, border, border, border};
  return job;
}

namespace {

// One outline colour serves the whole skin, so changing that field recolours the edges and shadows
// together.
Color OutlineOf(const Content& c) { return ColorField(c.ui, "outline"); }

// The face stops at h - 11 while the darker side behind it reaches h - 4, so 7 pixels show below
// as the button's thickness. Drawing order matters: the face must cover the upper part of the
// side.
void Button(cairo_t* cr, double w, double h, double r, Color base, Color ink) {
  double pad = 4, lip = 7;
  FillShape(
      cr, [=](cairo_t* k) { RoundRect(k, pad, pad + lip, w - 2 * pad, h - 2 * pad - lip, r); }, ink.Alpha(0.25));
  PaintShape(
      cr, [=](cairo_t* k) { RoundRect(k, pad, pad + lip * 0.6, w - 2 * pad, h - 2 * pad - lip * 0.6, r); },
      cairo_pattern_create_rgba(base.Darker(0.35).r, base.Darker(0.35).g, base.Darker(0.35).b, 1), ink, 1.5);
  Shape face = [=](cairo_t* k) { RoundRect(k, pad, pad, w - 2 * pad, h - 2 * pad - lip, r); };
  PaintShape(cr, face, LinearShade(base.Lighter(0.3), base.Darker(0.05), {0, pad}, {0, h - lip}), ink, 1.5);
  // Clipping to the face keeps the pale sheen inside its outline, whatever radius and height the
  // content gives.
  cairo_save(cr);
  cairo_new_path(cr);
  face(cr);
  cairo_clip(cr);
  FillShape(
      cr, [=](cairo_t* k) { RoundRect(k, pad + r * 0.4, pad + 4, w - 2 * pad - r * 0.8, (h - lip) * 0.32, r * 0.6); },
      Color{1, 1, 1, 0.35});
  cairo_restore(cr);
}

// Panels, cards and slots share one recipe and differ only in their content entry; the bottom bar
// uses the open form. A missing key throws from at().
void AddBoxes(std::vector<SpriteJob>& jobs, const Content& c) {
  Color ink = OutlineOf(c);
  for (const char* key : {"panel", "card", "slot"}) {
    const json& b = c.ui.at(key);
    double r = b.at("radius").get<double>();
    Color fill = ColorField(b, "fill"), border = ColorField(b, "border");
    // The border must take in everything that varies near an edge. The corner curve ends at 5 + r
    // and the gloss at 11 + r, so r + 12 covers both: with r = 20 they end at 25 and 31, inside a
    // border of 32.
    jobs.push_back(Sliced(std::string("ui_") + key, b.at("width"), b.at("height"), static_cast<int>(r + 12),
                          [=](cairo_t* cr, int w, int h) { SkinBox(cr, w, h, r, fill, border, ink); }));
  }
  const json& bb = c.ui.at("bottomBar");
  Color fill = ColorField(bb, "fill"), border = ColorField(bb, "border");
  double r = bb.at("radius").get<double>();
  jobs.push_back(Sliced("ui_bottom_bar", bb.at("width"), bb.at("height"), static_cast<int>(r + 12),
                        [=](cairo_t* cr, int w, int h) { SkinBox(cr, w, h, r, fill, border, ink, true); }));
}

void AddButtons(std::vector<SpriteJob>& jobs, const Content& c) {
  const json& b = c.ui.at("buttons");
  Color ink = OutlineOf(c);
  double r = b.at("radius").get<double>();
  // Each key under colors becomes the sprite name unchanged, without the ui_ prefix the boxes get,
  // so adding a colour adds a button sprite.
  for (const auto& [name, hex] : b.at("colors").items()) {
    Color base = Color::Hex(hex.get<std::string>());
    jobs.push_back(Sliced(name, b.at("width"), b.at("height"), static_cast<int>(r + 8),
                          [=](cairo_t* cr, int w, int h) { Button(cr, w, h, r, base, ink); }));
  }
}

void AddTabsAndBar(std::vector<SpriteJob>& jobs, const Content& c) {
  Color ink = OutlineOf(c);
  const json& t = c.ui.at("tab");
  double r = t.at("radius").get<double>();
  Color idle = ColorField(t, "fill"), active = ColorField(t, "active"), accent = ColorField(t, "accent");
  // Both tabs are open at the bottom and have the same size and border, so one can replace the
  // other without a shift.
  jobs.push_back(Sliced("ui_tab", t.at("width"), t.at("height"), static_cast<int>(r + 10),
                        [=](cairo_t* cr, int w, int h) { SkinBox(cr, w, h, r, idle, idle.Darker(0.15), ink, true); }));
  jobs.push_back(
      Sliced("ui_tab_active", t.at("width"), t.at("height"), static_cast<int>(r + 10), [=](cairo_t* cr, int w, int h) {
        SkinBox(cr, w, h, r, active, accent, ink, true);
        // The accent pill spans the middle 40% of the width; its radius of 3 is half its height,
        // which makes the ends round.
        FillShape(
            cr, [=](cairo_t* k) { RoundRect(k, w * 0.3, 13, w * 0.4, 6, 3); }, accent);
      }));
  const json& b = c.ui.at("bar");
  Color bar = ColorField(b, "fill").Alpha(b.at("alpha").get<double>());
  // The capsule's round ends reach 3 + (h - 6) / 2 = h / 2 pixels inwards, so the fixed border of
  // 30 contains them for heights up to 60.
  jobs.push_back(Sliced("ui_bar", b.at("width"), b.at("height"), 30, [=](cairo_t* cr, int w, int h) {
    PaintFlat(
        cr, [=](cairo_t* k) { RoundRect(k, 3, 3, w - 6, h - 6, (h - 6) / 2.0); }, bar, Color{1, 1, 1, 0.55}, 1.5);
    FillShape(
        cr, [=](cairo_t* k) { RoundRect(k, 14, 8, w - 28, (h - 16) * 0.35, 8); }, Color{1, 1, 1, 0.14});
  }));
}

// Eight nested shapes, each 2 pixels further in and more opaque, build a soft edge 14 pixels wide.
// Blended over each other, the first ring has coverage 0.14 and the second 1 - 0.86 * 0.76, about
// 0.35; the middle ends almost solid.
void Backdrop(cairo_t* cr, int w, int h) {
  for (int i = 0; i < 8; ++i) {
    double inset = i * 2.0;
    FillShape(
        cr, [=](cairo_t* k) { RoundRect(k, inset, inset, w - 2 * inset, h - 2 * inset, 22 - i); },
        Color{1, 1, 1, 0.14 + 0.1 * i});
  }
}

void Disc(cairo_t* cr, int w, int h) {
  Pt c{w / 2.0, h / 2.0};
  double r = std::min(w, h) * 0.47;
  cairo_save(cr);
  // The current path is not part of what cairo_save stores, so it is cleared to keep earlier
  // points out of the clip.
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
  cairo_clip(cr);
  cairo_pattern_t* p = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, r);
  AddStop(p, 0, Color{1, 1, 1, 1});
  AddStop(p, 0.7, Color{0.93, 0.93, 0.96, 1});
  AddStop(p, 1, Color{0.82, 0.82, 0.88, 1});
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  Sunburst(cr, c, r, Color{1, 1, 1, 0.7}, 16, 0.1);
  // Restoring drops the circular clip before the rim is stroked. The rim's centre line at r - 3
  // with width 6 puts its outer edge exactly on the disc's edge.
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, r - 3, 0, 2 * M_PI);
  cairo_set_line_width(cr, 6);
  SetColor(cr, Color{1, 1, 1, 0.9});
  cairo_stroke(cr);
}

void ClockFace(cairo_t* cr, int w, int h, Color face, Color ink) {
  Pt c{w / 2.0, h / 2.0};
  double r = std::min(w, h) * 0.45;
  PaintFlat(
      cr, [=](cairo_t* k) { Ellipse(k, c, r, r); }, face.Alpha(0.55), ink, 2);
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, r - 4, 0, 2 * M_PI);
  cairo_set_line_width(cr, 5);
  SetColor(cr, Color{1, 1, 1, 0.85});
  cairo_stroke(cr);
  for (int i = 0; i < 12; ++i) {
    // Every third tick is longer, reaching 0.84 r instead of 0.78 r, which marks the quarters.
    Pt a = Polar(c, r * 0.72, i * M_PI / 6), b = Polar(c, r * (i % 3 ? 0.78 : 0.84), i * M_PI / 6);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  }
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, Color{1, 1, 1, 0.5});
  // All twelve ticks are collected in one path and stroked once, so they share the width, round
  // caps and half-transparent white set just above.
  cairo_stroke(cr);
}

void ClockFill(cairo_t* cr, int w, int h, Color fill) {
  Pt c{w / 2.0, h / 2.0};
  // The radius must stay in step with ClockFace, whose white ring has its inner edge at r - 6.5.
  // At size 200, r is 90, the ring starts at 83.5 and this fill ends at 83, just inside it.
  double r = std::min(w, h) * 0.45 - 7;
  cairo_new_path(cr);
  Ellipse(cr, c, r, r);
  cairo_pattern_t* p = RadialShade(fill, c + Pt{-r * 0.3, -r * 0.4}, r * 1.6);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  Highlight(cr, c + Pt{-r * 0.25, -r * 0.45}, r * 0.5, r * 0.22, -0.3, 0.45);
}

}  // namespace

std::vector<SpriteJob> UiSkinJobs(const Content& c) {
  std::vector<SpriteJob> jobs;
  AddBoxes(jobs, c);
  AddButtons(jobs, c);
  AddTabsAndBar(jobs, c);
  jobs.push_back(Sliced("ui_backdrop", 64, 64, 24, Backdrop));
  jobs.push_back(Centred("ui_disc", 256, 256, Disc));
  const json& clock = c.ui.at("clock");
  int size = clock.at("size");
  Color face = ColorField(clock, "face"), fill = ColorField(clock, "fill"), ink = OutlineOf(c);
  // Background and fill use the same canvas size, so their centres coincide when one is laid over
  // the other.
  jobs.push_back(
      Centred("ui_clock_bg", size, size, [=](cairo_t* cr, int w, int h) { ClockFace(cr, w, h, face, ink); }));
  jobs.push_back(Centred("ui_clock_fill", size, size, [=](cairo_t* cr, int w, int h) { ClockFill(cr, w, h, fill); }));
  return jobs;
}
