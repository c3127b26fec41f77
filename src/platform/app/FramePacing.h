#pragma once
#include "platform/app/Window.h"

namespace qt {

class Engine;

// The frames of interactive play: as many a second as what the player sees of the window needs, each playing the
// real time that passed, so that game time (income, clocks, walking) follows the clock whatever the rate.
class FramePacing {
 public:
  // 60 frames a second, all drawn, while the window has the focus; 10 otherwise, of which one a second is drawn
  // behind other windows and none while minimised.
  static constexpr int kFocusedFps = 60;
  static constexpr int kBackgroundFps = 10;
  static constexpr double kBackgroundDrawSeconds = 1;
  // The longest frame the game steps by, and the longest gap it plays (a machine woken from sleep plays on from
  // where it was rather than replaying the hours frame by frame).
  static constexpr double kLongestFrame = 0.1;
  static constexpr double kLongestGap = 5;

  // The frame rate for what the player sees.
  static int FramesPerSecond(Window::Presence seen);
  // Plays `seconds` of real time in frames of at most kLongestFrame; only the last may be drawn.
  void Play(Engine& engine, double seconds, Window::Presence seen);

 private:
  // Seconds of play since a frame was last drawn.
  double sinceDrawn_ = 0;
};

}  // namespace qt
