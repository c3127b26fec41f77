/*
 * Turns a creature's description into the positions and sizes of its parts. BuildAnatomy first
 * lets the plan's placer set the body, tilt, limbs and neck base, then places the head and tail,
 * which read those values, so that order has to stay. Local turns offsets along the tilted body
 * into design units, and OnBody builds on it to give the outline that BodyPath traces and
 * BackPoint samples.
 */
#include "Anatomy.h"

#include <cmath>

namespace {

// Angles on the body outline, where -pi is the rear and 0 the front: the back runs from about
// -2.79, just above the rear, over the top to -0.5, short of the front.
constexpr double kBackFrom = -M_PI + 0.35;
constexpr double kBackTo = -0.5;

void PlaceQuad(const CreatureDesign& s, Anatomy& a) {
  a.rx = s.bodyW;
  a.ry = 0.72 * s.bodyH;
  a.body = {0, -(s.legLen + a.ry * 0.8)};
  double legTop = a.body.y + a.ry * 0.3;
  for (double x : {-0.5, 0.48}) {
    a.nearLegs.push_back({{a.body.x + x * a.rx, legTop}, {a.body.x + x * a.rx, 0}, s.legThick});
    double fx = a.body.x + (x + 0.2) * a.rx;
    a.farLegs.push_back({{fx, legTop - 0.05}, {fx, -0.05}, s.legThick * 0.95});
  }
  a.neckBase = a.Local(0.55 * a.rx, -0.4 * a.ry);
}

// The negative tilt lifts the front, as y grows downwards: Local(1, 0) lands about 0.41 above the
// body's centre. Body and tilt must be set before the first Local call, which reads both.
void PlaceBiped(const CreatureDesign& s, Anatomy& a) {
  a.rx = 0.8 * s.bodyW;
  a.ry = 0.82 * s.bodyH;
  a.tilt = -0.42;
  a.body = {0, -(s.legLen + a.ry * 0.7)};
  Pt hip = a.Local(-0.15 * a.rx, 0.35 * a.ry);
  a.nearLegs.push_back({hip, {hip.x + 0.1, 0}, s.legThick * 1.15});
  Pt farHip = hip + Pt{0.3 * a.rx, -0.1};
  a.farLegs.push_back({farHip, {farHip.x + 0.15, -0.05}, s.legThick});
  a.hasArms = true;
  Pt shoulder = a.Local(0.5 * a.rx, 0.05 * a.ry);
  a.arm = {shoulder, shoulder + Pt{0.3, 0.22} * std::max(0.7, s.bodyH), s.legThick * 0.5};
  a.neckBase = a.Local(0.3 * a.rx, -0.7 * a.ry);
}

void PlaceBlob(const CreatureDesign& s, Anatomy& a) {
  a.rx = s.bodyW;
  a.ry = 0.85 * s.bodyH;
  a.body = {0, -(a.ry + s.legLen * 0.5)};
  if (s.legLen > 0)
    for (double x : {-0.45, 0.42})
      a.nearLegs.push_back({{a.body.x + x * a.rx, a.body.y + a.ry * 0.6}, {a.body.x + x * a.rx, 0}, s.legThick});
  a.neckBase = a.Local(0.3 * a.rx, -0.6 * a.ry);
}

void PlaceEgg(const CreatureDesign& s, Anatomy& a) {
  a.rx = 0.78 * s.bodyW;
  a.ry = s.bodyH;
  a.body = {0, -a.ry * 0.98};
}

void PlaceHead(const CreatureDesign& s, Anatomy& a) {
  a.hasHead = s.headR > 0 && a.plan != "egg";
  // An egg, or a creature with no head radius, wears its face on the body, forward of the centre
  // and above it.
  if (!a.hasHead) {
    a.face = a.body + Pt{0.22 * a.rx, -0.22 * a.ry};
    a.faceR = 0.62 * std::min(a.rx, a.ry);
    return;
  }
  a.head = a.body + Pt{s.headX, s.headY};
  a.headR = s.headR;
  a.snout = a.head + Pt{s.headR * 0.62, s.headR * 0.28};
  a.snoutRx = s.headR * s.snout;
  a.snoutRy = s.headR * s.snoutH;
  Pt d = a.head - a.neckBase;
  a.hasNeck = a.plan != "blob" && std::hypot(d.x, d.y) > s.headR * 0.5;
  a.neckW0 = std::min(a.ry * 1.1, s.headR * 1.6);
  a.neckW1 = s.headR * 1.1;
  a.face = a.head;
  a.faceR = a.headR;
}

void PlaceTail(const CreatureDesign& s, Anatomy& a) {
  a.hasTail = s.tailLen > 0 && a.plan != "egg";
  if (!a.hasTail) return;
  Pt base = a.plan == "biped" ? a.Local(-0.72 * a.rx, 0.25 * a.ry) : a.Local(-0.8 * a.rx, -0.05 * a.ry);
  double len = s.tailLen;
  // The lift is a share of the length: with a length of 1 and a lift of 0.5 the tip ends 1 behind
  // the root and 0.5 above it.
  Pt end = base + Pt{-len, -s.tailLift * len};
  Pt c1 = base + Pt{-len * 0.45, len * 0.18};
  Pt c2 = end + Pt{len * (0.3 + s.tailCurl * 0.2), len * (0.1 + s.tailCurl * 0.5)};
  a.tailSpine = Bezier(base, c1, c2, end, 24);
  a.tailW0 = s.tailThick;
  a.tailW1 = s.tailThick * 0.22;
}

}  // namespace

Pt Anatomy::Local(double x, double y) const {
  double c = std::cos(tilt), s = std::sin(tilt);
  return {body.x + x * c - y * s, body.y + x * s + y * c};
}

Pt Anatomy::OnBody(double angle, double k) const {
  double sn = std::sin(angle), cs = std::cos(angle);
  if (plan == "egg") {
    double narrow = 1 - 0.2 * std::max(0.0, -sn);
    return Local(rx * cs * narrow * k, ry * sn * (sn < 0 ? 1.08 : 0.95) * k);
  }
  // Cubing keeps the hump near the top: all of it is added at -pi/2, but only an eighth at -pi/6,
  // where the sine is -0.5.
  double lift = 1 + hump * std::pow(std::max(0.0, -sn), 3);
  double flat = sn > 0 ? 0.9 : 1.0;
  return Local(rx * cs * k, ry * sn * lift * flat * k);
}

double Anatomy::BackAngle(double t) const { return kBackFrom + (kBackTo - kBackFrom) * t; }

Pt Anatomy::BackPoint(double t) const { return OnBody(BackAngle(t)); }

// Measured from the body's centre to one side, wide enough to take in the near foot standing
// furthest out.
double Anatomy::GroundShadowWidth() const {
  double feet = 0;
  for (const Limb& l : nearLegs) feet = std::max(feet, std::abs(l.foot.x - body.x) + l.thick);
  return std::max(rx * 0.95, feet);
}

Anatomy BuildAnatomy(const CreatureDesign& s, double lineWidth) {
  Anatomy a;
  a.plan = s.plan;
  a.hump = s.hump;
  a.lw = lineWidth;
  if (s.plan == "quad")
    PlaceQuad(s, a);
  else if (s.plan == "biped")
    PlaceBiped(s, a);
  else if (s.plan == "blob")
    PlaceBlob(s, a);
  else if (s.plan == "egg")
    PlaceEgg(s, a);
  else
    throw std::runtime_error("creature '" + s.name + "': unknown plan '" + s.plan + "'");
  PlaceHead(s, a);
  PlaceTail(s, a);
  return a;
}

void BodyPath(cairo_t* cr, const Anatomy& a) {
  std::vector<Pt> pts;
  for (int i = 0; i < 24; ++i) pts.push_back(a.OnBody(i * 2 * M_PI / 24));
  SmoothClosed(cr, pts);
}
