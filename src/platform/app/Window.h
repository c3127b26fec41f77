#pragma once

namespace qt {

class Application;
class PointerRouter;

// The program's window, or the headless stand-in for one: where the platform's events come from and what paces
// the frames of interactive play.
class Window {
 public:
  virtual ~Window() = default;
  // Handles pending events: pointer presses, moves and releases go to `pointer` (when there is one), pause, resume
  // and close to `app`. Returns false once the window was closed.
  virtual bool Pump(PointerRouter* pointer, Application& app) = 0;
  // Waits so that frames come at most `fps` a second.
  virtual void Pace(int fps) = 0;
};

}  // namespace qt
