// The automatic merger's hands and nesting burst, the egg shower's falling trail and cloud, and the parts of the
// currency exchange panels.
#include "Scenery.h"
#include "Sprites.h"

#include <cmath>

namespace {

// Builds a list of sprite jobs, each pairing a name and a canvas size with a painter that draws on
// a cairo context. MergerJobs reads the theme colours from the content, copies them into the
// painters' lambdas and returns the list. The painters work from their arguments and fixed colours
// alone, so they share no changing state and one sprite does not depend on another. Positions are
// canvas pixels with y growing downwards. Later paint covers earlier paint, so shadows and glows
// are drawn before the shapes that lie over them.
const Color kGlove = Color::Hex("#FFFFFF");
const Color kGloveShade = Color::Hex("#D9D3E8");
const Color kCuff = Color::Hex("#FFCB3D");
const Color kStraw = Color::Hex("#E2B463");
const Color kHeart = Color::Hex("#FF6F9C");
const Color kDialFace = Color::Hex("#3A2A5E");
const Color kDialButton = Color::Hex("#FFA94D");

// A cartoon glove seen from above, reaching down: the cuff at the top, four fingers below the palm. `grip` from 0
// (spread open) to 1 (curled round something).
void Glove(cairo_t* cr, int w, int h, double grip, Color ink) {
  const Pt palm{w * 0.5, h * 0.42};
  const double s = std::min(w, h) * 0.5;
  // The shapes are gathered first and painted in one PaintGroup call, with one shade and one ink
  // for the whole hand. Their lambdas outlive the loop pass that makes them, so they must capture
  // the points by value.
  std::vector<Shape> parts;
  parts.push_back([=](cairo_t* k) { Ellipse(k, palm, s * 0.42, s * 0.36); });
  parts.push_back([=](cairo_t* k) { RoundRect(k, palm.x - s * 0.3, palm.y - s * 0.55, s * 0.6, s * 0.5, s * 0.14); });
  const double spread[] = {-0.42, -0.14, 0.14, 0.42};
  const double reach[] = {0.62, 0.74, 0.72, 0.58};
  for (int i = 0; i < 4; ++i) {
    // Curling shortens a finger to 55% of its reach: with s = 80 the second one goes from 59.2 to
    // about 32.6 pixels.
    const double len = s * reach[i] * (1 - 0.45 * grip);
    const Pt root = palm + Pt{spread[i] * s * 0.78, s * 0.16};
    // The sideways term changes sign with the grip. For the first finger and s = 80 the tip lies
    // 11.8 pixels outwards of its root when open and 8.4 pixels inwards when curled.
    const Pt tip = root + Pt{spread[i] * s * 0.35 * (1 - grip) - spread[i] * s * 0.25 * grip, len};
    // The bend is used for both inner control points, which pulls the curve towards it. It leaves
    // the straight line from root to tip only as the grip grows, and then towards the middle of
    // the hand.
    const Pt bend = Lerp(root, tip, 0.55) + Pt{-spread[i] * s * 0.2 * grip, 0};
    parts.push_back([=](cairo_t* k) { Tube(k, Bezier(root, bend, bend, tip, 10), s * 0.2, s * 0.17); });
  }
  const Pt thumbRoot = palm + Pt{s * 0.36, -s * 0.02};
  const Pt thumbTip = thumbRoot + Pt{s * (0.42 - 0.3 * grip), s * (0.18 + 0.22 * grip)};
  parts.push_back([=](cairo_t* k) { Tube(k, Bezier(thumbRoot, thumbTip, thumbTip, thumbTip, 6), s * 0.2, s * 0.16); });
  PaintGroup(cr, parts, RadialShade(kGlove, palm + Pt{-s * 0.2, -s * 0.25}, s * 1.3), ink, s * 0.05);
  // Three stitches on the back of the glove.
  for (int i = -1; i <= 1; ++i) {
    const Pt a = palm + Pt{i * s * 0.14, -s * 0.14}, b = palm + Pt{i * s * 0.16, s * 0.1};
    Line(cr, {a, b}, s * 0.035, kGloveShade.Darker(0.2));
  }
  // The cuff's lower edge, at 0.48 s above the palm's centre, overlaps the wrist block that starts
  // at 0.55 s. Painting it after the group hides that seam.
  Shape cuff = [=](cairo_t* k) { RoundRect(k, palm.x - s * 0.36, palm.y - s * 0.82, s * 0.72, s * 0.34, s * 0.14); };
  PaintShape(cr, cuff, RadialShade(kCuff, palm + Pt{-s * 0.15, -s * 0.7}, s * 0.8), ink, s * 0.05);
  Line(cr, {palm + Pt{-s * 0.28, -s * 0.65}, palm + Pt{s * 0.28, -s * 0.65}}, s * 0.04, kCuff.Darker(0.3));
  Highlight(cr, palm + Pt{-s * 0.15, -s * 0.12}, s * 0.16, s * 0.08, -0.4, 0.6);
}

// One frame of the nesting: straw bits whirl round the nest and hearts rise from it, growing and then fading.
void Nesting(cairo_t* cr, int w, int h, int frame, int frames) {
  // Sampling mid-frame keeps t off 0 and 1, so no frame is empty. With six frames t runs from
  // 0.083 to 0.917, swell goes from 0.26 up to 0.97 and back, and fade falls from 0.99 to 0.16.
  const double t = (frame + 0.5) / frames;
  const double swell = std::sin(t * M_PI), fade = 1 - t * t;
  const Pt c{w / 2.0, h * 0.62};
  const double rx = w * (0.3 + 0.12 * swell), ry = h * (0.14 + 0.06 * swell);
  Glow(cr, c, rx * 0.9, Color{1, 0.95, 0.75, 0.55 * swell});
  for (int i = 0; i < 14; ++i) {
    const double a = i * 2 * M_PI / 14 + t * 2.4;
    const Pt p = PointOnEllipse(c, rx, ry, a);
    // This is the ellipse's tangent at angle a, so each straw lies along its path. It spans about
    // 0.32 radians against a spacing of 0.45, which leaves gaps between neighbours.
    const Pt d = Pt{-std::sin(a) * rx, std::cos(a) * ry} * 0.16;
    Line(cr, {p - d, p + d}, h * 0.025, (i % 2 ? kStraw.Lighter(0.3) : kStraw.Darker(0.2)).Alpha(fade));
  }
  for (int i = 0; i < 3; ++i) {
    // The hearts are a third of a cycle apart, and fmod sends one that passes the top back to the
    // nest. In the first of six frames they stand at 0.08, 0.42 and 0.75 of the climb.
    const double rise = std::fmod(t + i / 3.0, 1.0);
    const Pt p = c + Pt{(i - 1) * w * 0.16, -h * (0.12 + 0.45 * rise)};
    const double size = h * 0.07 * (0.6 + 0.5 * swell);
    // A heart keeps full strength until rise passes 0.44, then thins to nothing at 1, which hides
    // the jump back to the start. The outline below reuses this alpha so that it fades along with
    // the fill.
    const Color col = kHeart.Alpha(std::min(1.0, (1 - rise) * 1.8) * fade);
    PaintShape(
        cr, [=](cairo_t* k) { HeartShape(k, p, size); }, RadialShade(col, p + Pt{-size * 0.4, -size * 0.4}, size * 1.6),
        kHeart.Darker(0.5).Alpha(col.a), 1.5);
  }
  for (int i = 0; i < 4; ++i)
    Sparkle(cr, PointOnEllipse(c, rx * 1.15, ry * 2.2, i * M_PI / 2 + 0.6 + t), h * 0.06 * swell,
            Color{1, 1, 0.9, swell});
}

// Speed lines above a falling egg, thinning towards the top.
void FallTrail(cairo_t* cr, int w, int h) {
  for (int i = 0; i < 3; ++i) {
    // The middle line starts lower than its neighbours, at 0.17 of the height instead of 0.05, and
    // is drawn wider.
    const double x = w * (0.3 + 0.2 * i), top = h * (0.05 + 0.12 * (i % 2));
    cairo_pattern_t* p = LinearShade(Color{1, 1, 1, 0}, Color{1, 1, 1, 0.85}, {0, top}, {0, h * 0.95});
    // Clears any path left on the context, so the stroke covers just this line.
    cairo_new_path(cr);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x, h * 0.95);
    cairo_set_line_width(cr, w * (i == 1 ? 0.12 : 0.08));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source(cr, p);
    cairo_stroke(cr);
    // cairo_set_source holds its own reference, so this gives up only ours. Each pass makes a new
    // pattern and must release it.
    cairo_pattern_destroy(p);
  }
}

// The cloud the shower's eggs fall from, bright with a golden rim.
void ShowerCloud(cairo_t* cr, int w, int h) {
  const Pt c{w / 2.0, h * 0.55};
  // The glow reaches wider than the cloud, 0.45 against 0.38 of the width, so it still shows round
  // the edge once the cloud covers its middle.
  Glow(cr, c, w * 0.45, Color::Hex("#FFE9A8").Alpha(0.6));
  Cloud(cr, c, w * 0.38, Color{1, 1, 1, 1});
  Sparkle(cr, c + Pt{w * 0.3, -h * 0.28}, h * 0.12, Color::Hex("#FFE08A"));
  Sparkle(cr, c + Pt{-w * 0.32, -h * 0.12}, h * 0.08, Color{1, 1, 1, 1});
}

// A dial's window: a deep slot with a glossy band where the digit stands.
void Dial(cairo_t* cr, int w, int h, Color ink) {
  const double pad = 5;
  // The slot gives up 4 pixels of height to make room for this shadow, which has the same size but
  // sits 4 lower. At height 190 the slot spans 5 to 181 and the shadow 9 to 185.
  FillShape(
      cr, [=](cairo_t* k) { RoundRect(k, pad, pad + 4, w - 2 * pad, h - 2 * pad - 4, 22); }, ink.Alpha(0.25));
  PaintShape(
      cr, [=](cairo_t* k) { RoundRect(k, pad, pad, w - 2 * pad, h - 2 * pad - 4, 22); },
      LinearShade(kDialFace.Darker(0.25), kDialFace.Lighter(0.15), {0, pad}, {0, h * 0.5}), ink, 2);
  // The shine grows from clear at 0.3 of the height to its strongest at the middle, where the
  // rectangle stops and leaves a crisp edge. The 6 pixel inset keeps it off the slot's outline.
  cairo_pattern_t* band = LinearShade(Color{1, 1, 1, 0}, Color{1, 1, 1, 0.12}, {0, h * 0.3}, {0, h * 0.5});
  cairo_rectangle(cr, pad + 6, h * 0.3, w - 2 * pad - 12, h * 0.2);
  cairo_set_source(cr, band);
  cairo_fill(cr);
  cairo_pattern_destroy(band);
  for (double y : {0.18, 0.78}) Line(cr, {{pad + 14, h * y}, {w - pad - 14, h * y}}, 2, Color{1, 1, 1, 0.18});
}

// A round-cornered button with a chevron pointing up or down.
void DialButton(cairo_t* cr, int w, int h, bool up, Color ink) {
  const double pad = 4, lip = 6;
  FillShape(
      cr, [=](cairo_t* k) { RoundRect(k, pad, pad + lip, w - 2 * pad, h - 2 * pad - lip, 20); }, ink.Alpha(0.3));
  Shape face = [=](cairo_t* k) { RoundRect(k, pad, pad, w - 2 * pad, h - 2 * pad - lip, 20); };
  PaintShape(cr, face, LinearShade(kDialButton.Lighter(0.3), kDialButton.Darker(0.08), {0, pad}, {0, h - lip}), ink,
             1.5);
  // Centres the chevron on the face, not on the canvas, because the lip takes the bottom 6 pixels.
  // At height 96 the face spans 4 to 86, so its middle is 45.
  const Pt c{w / 2.0, (h - lip) / 2.0};
  // As y grows downwards, -1 puts the chevron's middle point above its two ends, and 1 puts it
  // below them.
  const double s = std::min(w, h) * 0.22, dir = up ? -1 : 1;
  Line(cr, {c + Pt{-s * 1.2, -dir * s * 0.5}, c + Pt{0, dir * s * 0.6}, c + Pt{s * 1.2, -dir * s * 0.5}}, s * 0.55,
       Color{1, 1, 1, 1});
}

// Two arrows chasing each other round a coin: the exchange's own button.
void ExchangeIcon(cairo_t* cr, int w, int h, Color ink, Color coin, Color cosmodon) {
  const Pt c{w / 2.0, h / 2.0};
  const double r = std::min(w, h) * 0.3;
  for (int side = 0; side < 2; ++side) {
    // Each band covers a half turn less 0.35 radians at either end. The first runs from 0.35 to
    // about 2.79, leaving a gap of 0.7 before the second for the arrowhead.
    const double a0 = side * M_PI + 0.35, a1 = a0 + M_PI - 0.7;
    const Color col = side ? cosmodon : coin;
    std::vector<Pt> arc;
    for (int i = 0; i <= 12; ++i) arc.push_back(Polar(c, r, a0 + (a1 - a0) * i / 12.0));
    PaintShape(
        cr, [=](cairo_t* k) { Tube(k, arc, r * 0.32, r * 0.32); }, RadialShade(col, c, r * 2), ink, r * 0.07);
    // The tip reaches the middle of the gap, 0.35 radians short of the other band. The base starts
    // 0.05 radians inside its own band, so the head, painted second, covers the band's end.
    const Pt tip = Polar(c, r, a1 + 0.35), back = Polar(c, r, a1 - 0.05);
    const Pt out = Polar(c, r * 1.42, a1 - 0.05), in = Polar(c, r * 0.58, a1 - 0.05);
    PaintShape(
        cr,
        [=](cairo_t* k) {
          Polygon(k, {out, tip, in, back});
        },
        RadialShade(col, tip, r), ink, r * 0.07);
  }
  Sparkle(cr, c, r * 0.45, Color{1, 1, 0.9, 1});
}

// The chunky arrow between the two currencies of a panel.
void ExchangeArrow(cairo_t* cr, int w, int h, Color ink) {
  const double y = h / 2.0, t = h * 0.18;
  Shape arrow = [=](cairo_t* k) {
    // The outline runs from the shaft's upper left corner round the head and back, mirrored about
    // y. At height 96 the shaft reaches 17.3 pixels either side of the middle and the head 36.5.
    Polygon(k, {{w * 0.08, y - t},
                {w * 0.55, y - t},
                {w * 0.55, y - h * 0.38},
                {w * 0.94, y},
                {w * 0.55, y + h * 0.38},
                {w * 0.55, y + t},
                {w * 0.08, y + t}});
  };
  // Multiplying by 1.0 turns the integer height into a double, since braces reject a narrowing
  // conversion.
  PaintShape(cr, arrow, LinearShade(Color::Hex("#FFD86B"), Color::Hex("#FFA94D"), {0, 0}, {0, h * 1.0}), ink, 3);
  Highlight(cr, {w * 0.35, y - t * 0.5}, w * 0.2, t * 0.35, 0, 0.5);
}

}  // namespace

// The lambdas hold copies of the colours because the jobs outlive this call. Missing currency keys
// make at() throw, so no partial list is returned.
std::vector<SpriteJob> MergerJobs(const Content& content) {
  const Color ink = ColorField(content.ui, "outline");
  const nlohmann::json& cur = content.ui.at("currency");
  const Color coin = Color::Hex(cur.at("coin").get<std::string>());
  const Color cosmodon = Color::Hex(cur.at("cosmodon").get<std::string>());
  std::vector<SpriteJob> jobs{
      Centred("hand_open", 160, 160, [ink](cairo_t* cr, int w, int h) { Glove(cr, w, h, 0, ink); }),
      Centred("hand_grip", 160, 160, [ink](cairo_t* cr, int w, int h) { Glove(cr, w, h, 1, ink); }),
      Centred("fx_shower_trail", 64, 160, FallTrail),
      Centred("fx_shower_cloud", 256, 160, ShowerCloud),
      Centred("ui_dial", 140, 190, [ink](cairo_t* cr, int w, int h) { Dial(cr, w, h, ink); }),
      Centred("ui_dial_up", 140, 96, [ink](cairo_t* cr, int w, int h) { DialButton(cr, w, h, true, ink); }),
      Centred("ui_dial_down", 140, 96, [ink](cairo_t* cr, int w, int h) { DialButton(cr, w, h, false, ink); }),
      Centred("ui_exchange", 96, 96, [=](cairo_t* cr, int w, int h) { ExchangeIcon(cr, w, h, ink, coin, cosmodon); }),
      Centred("ui_exchange_arrow", 160, 96, [ink](cairo_t* cr, int w, int h) { ExchangeArrow(cr, w, h, ink); })};
  // Being constexpr, the count can be used inside the lambda without a capture. It sets both the
  // number of jobs and the divisor of the animation's time, so the frames always span one whole
  // cycle.
  constexpr int kNestingFrames = 6;
  for (int i = 0; i < kNestingFrames; ++i)
    jobs.push_back(Centred("fx_nesting_" + std::to_string(i), 256, 192,
                           [i](cairo_t* cr, int w, int h) { Nesting(cr, w, h, i, kNestingFrames); }));
  return jobs;
}
