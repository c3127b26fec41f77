#pragma once
#include "Content.h"
#include "Draw.h"

#include <vector>

struct Limb {
  Pt top, foot;
  double thick = 0;
};

// Where every part of a creature sits, worked out once from its description.
// Design units: the body is about one unit in radius, the ground is y = 0, y grows downwards.
struct Anatomy {
  std::string plan;
  Pt body;
  double rx = 1, ry = 1, tilt = 0, hump = 0;
  bool hasHead = false, hasNeck = false, hasTail = false, hasArms = false;
  Pt head;
  double headR = 0;
  Pt snout;
  double snoutRx = 0, snoutRy = 0;
  Pt neckBase;
  double neckW0 = 0, neckW1 = 0;
  std::vector<Pt> tailSpine;
  double tailW0 = 0, tailW1 = 0;
  std::vector<Limb> nearLegs, farLegs;
  Limb arm;
  Pt face;
  double faceR = 0;
  double lw = 0.05;

  // A point on the body outline at an angle (0 = front, -pi/2 = top), scaled outwards by k.
  Pt OnBody(double angle, double k = 1) const;
  Pt Local(double x, double y) const;
  // Along the back from the tail root (0) to the shoulders (1).
  Pt BackPoint(double t) const;
  double BackAngle(double t) const;
  Pt HeadTop() const { return {head.x, head.y - headR}; }
  double GroundShadowWidth() const;
};

Anatomy BuildAnatomy(const CreatureDesign& design, double lineWidth);
void BodyPath(cairo_t* cr, const Anatomy& a);
