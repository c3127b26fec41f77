#pragma once
#include "platform/scene/Math.h"

namespace qt {

// How an animation shows a drawn object on top of where the object is: moved by `offset` (in the object's own units:
// world units with y up for sprites, reference pixels with y down for UI), scaled and turned about its pivot, faded
// by `alpha`. It is only drawn: hit tests and colliders keep to the object itself.
struct Pose {
  Vec2 offset;
  Vec2 scale{1, 1};
  float rotation = 0;  // degrees, counter-clockwise on screen
  float alpha = 1;
};

}  // namespace qt
