#pragma once
#include <memory>

#include "platform/app/Window.h"
#include "platform/sdl/SdlContext.h"

namespace qt {

// The SDL window's events (mouse to the pointer; minimise, focus and close to the application) and frame pacing.
class SdlWindow : public Window {
 public:
  explicit SdlWindow(std::shared_ptr<SdlContext> context);
  bool Pump(PointerRouter* pointer, Application& app) override;
  void Pace(int fps) override;

 private:
  std::shared_ptr<SdlContext> context_;
  Uint64 lastFrame_ = 0;
};

}  // namespace qt
