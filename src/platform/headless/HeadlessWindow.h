#pragma once
#include <chrono>

#include "platform/app/Window.h"

namespace qt {

// No window: no events arrive, and frames are paced by the steady clock.
class HeadlessWindow : public Window {
 public:
  bool Pump(PointerRouter*, Application&) override { return true; }
  void Pace(int fps) override;

 private:
  std::chrono::steady_clock::time_point lastFrame_ = std::chrono::steady_clock::now();
};

}  // namespace qt
