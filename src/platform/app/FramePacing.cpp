/*
 * Splits elapsed real time into engine frames of bounded length and decides whether the last one
 * draws.
 */
#include "platform/app/FramePacing.h"

#include <algorithm>

#include "platform/app/Engine.h"

namespace qt {

int FramePacing::FramesPerSecond(Window::Presence seen) {
  return seen == Window::Presence::Focused ? kFocusedFps : kBackgroundFps;
}

void FramePacing::Play(Engine& engine, double seconds, Window::Presence seen) {
  double owed = std::min(seconds, kLongestGap);
  sinceDrawn_ += owed;
  // A little slack, so that ten tenths of a second make a second.
  const bool draw = seen == Window::Presence::Focused ||
                    (seen == Window::Presence::Background && sinceDrawn_ >= kBackgroundDrawSeconds - 1e-9);
  if (draw) sinceDrawn_ = 0;
  // A gap of 0.25 s plays as 0.1, 0.1 and about 0.05; only the step that uses up `owed` can draw.
  while (owed > 0) {
    const double dt = std::min(owed, kLongestFrame);
    owed -= dt;
    engine.drawing = draw && owed <= 0;
    engine.Frame(dt);
  }
  engine.drawing = true;
}

}  // namespace qt
