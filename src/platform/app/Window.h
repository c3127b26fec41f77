#pragma once
#include <string>

namespace qt {

class Application;
class PointerRouter;

// The program's window, or the headless stand-in for one: where the platform's events come from, what paces the
// frames of interactive play, and the desktop's stand-ins for a phone's services.
class Window {
 public:
  // How much of the window the player sees: all of it with the focus, behind other windows, or nothing (minimised).
  enum class Presence { Focused, Background, Minimised };

  virtual ~Window() = default;
  // Handles pending events: pointer presses, moves and releases go to `pointer` (when there is one), pause, resume
  // and close to `app`. Returns false once the window was closed.
  virtual bool Pump(PointerRouter* pointer, Application& app) = 0;
  // Waits so that frames come at most `fps` a second.
  virtual void Pace(int fps) = 0;
  // What the player sees of the window now; headless, all of it.
  virtual Presence Seen() const = 0;
  // Opens a web address in the desktop's browser; headless, nothing (the application records every address).
  virtual void OpenURL(const std::string& url) = 0;
  // Shakes the view for a moment: a desktop has no motor to vibrate. Headless, nothing.
  virtual void Shake() = 0;
  // Tells the player something while the window is in the background: a desktop notification. Headless, nothing.
  virtual void Notify(const std::string& title, const std::string& text) = 0;
  // Fills the screen, or goes back to the window the player had. Headless, nothing.
  virtual void ToggleFullscreen() = 0;
};

}  // namespace qt
