#pragma once
#include <chrono>

#include "platform/app/Window.h"

namespace qt {

// No window: no events arrive, frames are paced by the steady clock, and web pages, shakes and notifications are
// only recorded (by the application).
class HeadlessWindow : public Window {
 public:
  bool Pump(PointerRouter*, Application&) override { return true; }
  void Pace(int fps) override;
  Presence Seen() const override { return Presence::Focused; }
  void OpenURL(const std::string&) override {}
  void Shake() override {}
  void Notify(const std::string&, const std::string&) override {}
  void ToggleFullscreen() override {}

 private:
  std::chrono::steady_clock::time_point lastFrame_ = std::chrono::steady_clock::now();
};

}  // namespace qt
