// The art of the tutorial: the guide's speech bubble, the spiky bubble of a roar, the arrow that points at what to
// press, and the feathered shape the cut-out overlay's hole takes.
#include "Icons.h"
#include "Sprites.h"

#include <algorithm>
#include <cmath>

namespace {

using json = nlohmann::json;

const Color kWhite{1, 1, 1, 1};

void SpeechBubble(cairo_t* cr, int w, int h, double r, Color fill, Color ink) {
  FillShape(
      cr, [=](cairo_t* k) { RoundRect(k, 6, 12, w - 12, h - 16, r); }, ink.Alpha(0.22));
  PaintFlat(
      cr, [=](cairo_t* k) { RoundRect(k, 6, 6, w - 12, h - 16, r); }, fill, ink, 4);
  Highlight(cr, {w * 0.5, h * 0.2}, w * 0.36, h * 0.07, 0, 0.35);
}

// A burst with uneven spikes, as a shout is drawn in comics.
void RoarBubble(cairo_t* cr, int w, int h, Color fill, Color ink) {
  const Pt c{w / 2.0, h / 2.0};
  const double rx = w * 0.46, ry = h * 0.44;
  std::vector<Pt> burst;
  const int spikes = 14;
  for (int i = 0; i < 2 * spikes; ++i) {
    const double a = i * M_PI / spikes;
    const double k = i % 2 ? 0.78 : (i % 4 ? 1.0 : 0.92);
    burst.push_back(PointOnEllipse(c, rx * k, ry * k, a));
  }
  FillShape(
      cr, [=](cairo_t* s) { Polygon(s, burst); }, ink.Alpha(0.2));
  cairo_save(cr);
  cairo_translate(cr, 0, -4);
  Part(
      cr, [=](cairo_t* s) { Polygon(s, burst); }, fill, c + Pt{-rx * 0.3, -ry * 0.5}, rx * 1.8, ink, 4);
  cairo_restore(cr);
  Highlight(cr, c + Pt{-rx * 0.15, -ry * 0.45}, rx * 0.4, ry * 0.12, -0.1, 0.45);
}

// A fat arrow pointing down: ink outline, a white rim and the colour inside.
void DownArrow(cairo_t* cr, int w, int h, Color fill, Color ink) {
  const double cx = w / 2.0, stem = w * 0.2, headW = w * 0.44, headY = h * 0.5, tip = h * 0.92, top = h * 0.06;
  const std::vector<Pt> arrow{{cx - stem, top}, {cx + stem, top},    {cx + stem, headY}, {cx + headW, headY},
                              {cx, tip},        {cx - headW, headY}, {cx - stem, headY}};
  FillShape(
      cr, [=](cairo_t* k) { Polygon(k, arrow); }, ink.Alpha(0.25));
  cairo_save(cr);
  cairo_translate(cr, 0, -5);
  PaintFlat(
      cr, [=](cairo_t* k) { Polygon(k, arrow); }, kWhite, ink, 5);
  cairo_translate(cr, cx, (top + tip) / 2);
  cairo_scale(cr, 0.8, 0.84);
  cairo_translate(cr, -cx, -(top + tip) / 2);
  PaintShape(
      cr, [=](cairo_t* k) { Polygon(k, arrow); },
      LinearShade(fill.Lighter(0.12), fill.Darker(0.08), {0, top}, {0, tip}), fill.Darker(0.2), 2);
  cairo_restore(cr);
  Highlight(cr, {cx, h * 0.25}, stem * 0.35, h * 0.12, 0, 0.35);
}

// White inside a rounded square, fading to nothing over its outer edge: drawn into a cut-out, it makes a hole
// with a soft rim.
void Hole(cairo_t* cr, int w, int h, double feather) {
  const double r = std::min(w, h) * 0.24;
  const int steps = 12;
  for (int i = 0; i < steps; ++i) {
    const double inset = feather * i / steps;
    FillShape(
        cr, [=](cairo_t* k) { RoundRect(k, inset, inset, w - 2 * inset, h - 2 * inset, std::max(4.0, r - inset)); },
        Color{1, 1, 1, 1.0 / (steps - i)});
  }
}

}  // namespace

std::vector<SpriteJob> TutorialJobs(const Content& content) {
  const json& t = content.ui.at("tutorial");
  const Color ink = ColorField(content.ui, "outline");
  std::vector<SpriteJob> jobs;
  const json& bubble = t.at("bubble");
  const double r = bubble.at("radius").get<double>();
  const Color fill = ColorField(bubble, "fill");
  jobs.push_back(Sliced("tut_bubble", bubble.at("width"), bubble.at("height"), static_cast<int>(r + 12),
                        [r, fill, ink](cairo_t* cr, int w, int h) { SpeechBubble(cr, w, h, r, fill, ink); }));
  const json& roar = t.at("roar");
  const Color roarFill = ColorField(roar, "fill");
  jobs.push_back(Centred("tut_rawr", roar.at("width"), roar.at("height"),
                         [roarFill, ink](cairo_t* cr, int w, int h) { RoarBubble(cr, w, h, roarFill, ink); }));
  const json& arrow = t.at("arrow");
  const Color arrowFill = ColorField(arrow, "fill");
  jobs.push_back(Centred("tut_arrow", arrow.at("width"), arrow.at("height"),
                         [arrowFill, ink](cairo_t* cr, int w, int h) { DownArrow(cr, w, h, arrowFill, ink); }));
  const json& hole = t.at("hole");
  const double feather = hole.at("feather").get<double>();
  jobs.push_back(Centred("tut_hole", hole.at("size"), hole.at("size"),
                         [feather](cairo_t* cr, int w, int h) { Hole(cr, w, h, feather); }));
  return jobs;
}
