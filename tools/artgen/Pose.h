#pragma once
#include "Anatomy.h"

#include <string>
#include <vector>

// One moment of a creature's life in the pen: standing, a step of its walk cycle, or breathed in.
struct Pose {
  std::string suffix;  // appended to the sprite name: "" at rest, "_walk_<k>", "_breath"
  double walk = -1;    // phase of the walk cycle in [0, 1); below 0 when not walking
  double breath = 0;   // 0 at rest, 1 breathed in
};

constexpr int kWalkFrames = 4;

// The frames every walking creature gets besides its rest pose: the walk cycle, then the breath.
std::vector<Pose> MovingPoses();
// Whether a design walks at all (eggs do not).
bool Walks(const CreatureDesign& design);
// Moves the parts of a rest anatomy into the pose; feet that carry the weight stay on the ground.
void ApplyPose(Anatomy& a, const CreatureDesign& design, const Pose& pose);
