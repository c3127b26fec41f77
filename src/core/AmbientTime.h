#pragma once
#include "platform/anim/Animator.h"
#include "platform/app/Engine.h"

namespace qt {

// The ambient effects (flying hearts, swaying trees, the drifting background) only decorate the pen. The game keeps
// running while the application is paused (minimised or out of focus), so the dinos go on earning; these hold still
// until it is resumed.
inline bool AmbientPaused() { return engine().app.paused(); }

// The frame time an ambient effect moves by: none while paused.
inline float AmbientDelta(float dt) { return AmbientPaused() ? 0.f : dt; }

// An ambient effect's own animation holds still with it.
inline void FollowPause(Animator* a) {
  if (a) a->speed = AmbientPaused() ? 0.f : 1.f;
}

}  // namespace qt
