#include "Pose.h"

#include <algorithm>
#include <cmath>

namespace {

void Shift(Pt& p, Pt d) { p = p + d; }

// Moves everything the body carries: head, neck, face, tail, arm and the tops of the legs. The head may move a
// little more (a nod).
void CarryWithBody(Anatomy& a, Pt d, double nod) {
  const Pt head = d + Pt{0, nod};
  Shift(a.body, d);
  Shift(a.head, head);
  Shift(a.snout, head);
  Shift(a.face, a.hasHead ? head : d);
  Shift(a.neckBase, d);
  for (Pt& p : a.tailSpine) Shift(p, d);
  Shift(a.arm.top, d);
  Shift(a.arm.foot, d);
  for (auto* legs : {&a.nearLegs, &a.farLegs})
    for (Limb& l : *legs) Shift(l.top, d);
}

// Swings the tail about its root.
void Wag(Anatomy& a, double angle) {
  if (a.tailSpine.empty()) return;
  const Pt root = a.tailSpine.front();
  const double c = std::cos(angle), s = std::sin(angle);
  for (Pt& p : a.tailSpine) {
    const Pt v = p - root;
    p = root + Pt{v.x * c - v.y * s, v.x * s + v.y * c};
  }
}

// A foot's place in the cycle: forwards and back along the ground, lifted while it swings forwards.
void Step(Limb& l, double angle, double swing, double lift) {
  l.foot.x += swing * std::cos(angle);
  l.foot.y -= lift * std::max(0.0, -std::sin(angle));
}

void Walk(Anatomy& a, const CreatureDesign& design, double phase) {
  const double t = 2 * M_PI * phase;
  const double swing = 0.14 + 0.35 * design.legLen, lift = 0.08 + 0.3 * design.legLen;
  // Diagonal pairs move together: the near hind leg with the far foreleg.
  for (size_t i = 0; i < a.nearLegs.size(); ++i) Step(a.nearLegs[i], t + M_PI * static_cast<double>(i), swing, lift);
  for (size_t i = 0; i < a.farLegs.size(); ++i) Step(a.farLegs[i], t + M_PI * static_cast<double>(i + 1), swing, lift);
  // Some foot always carries the weight: with the near feet up, the lowest far foot comes down to the ground.
  Limb* lowest = nullptr;
  for (auto* legs : {&a.nearLegs, &a.farLegs})
    for (Limb& l : *legs)
      if (!lowest || l.foot.y > lowest->foot.y) lowest = &l;
  if (lowest && lowest->foot.y < 0) lowest->foot.y = 0;
  // The arm swings against the near leg.
  if (a.hasArms) a.arm.foot.x -= 0.5 * swing * std::cos(t);
  // Highest while the legs pass each other, lowest as a foot comes down.
  CarryWithBody(a, {0, -0.07 * std::abs(std::sin(t))}, -0.03 * std::sin(2 * t));
  Wag(a, 0.07 * std::sin(t));
  // Soft bodies squash as they land and stretch as they rise.
  if (a.plan == "blob") {
    const double squash = 0.035 * std::cos(2 * t);
    a.rx *= 1 + squash;
    a.ry *= 1 - squash;
  }
}

// The chest swells upwards: the belly stays where it is, the back and the head rise.
void Breathe(Anatomy& a, double amount) {
  const double swell = 0.045 * amount, rise = a.ry * swell;
  a.rx *= 1 + swell * 0.4;
  a.ry *= 1 + swell;
  CarryWithBody(a, {0, -rise}, -rise * 0.8);
}

}  // namespace

std::vector<Pose> MovingPoses() {
  std::vector<Pose> poses;
  for (int k = 0; k < kWalkFrames; ++k)
    poses.push_back({"_walk_" + std::to_string(k), static_cast<double>(k) / kWalkFrames, 0});
  poses.push_back({"_breath", -1, 1});
  return poses;
}

bool Walks(const CreatureDesign& design) { return design.plan != "egg"; }

void ApplyPose(Anatomy& a, const CreatureDesign& design, const Pose& pose) {
  if (pose.walk >= 0) Walk(a, design, pose.walk);
  if (pose.breath > 0) Breathe(a, pose.breath);
}
