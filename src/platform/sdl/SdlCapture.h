#pragma once
#include <memory>

#include "platform/capture/ScreenCapture.h"
#include "platform/sdl/SdlContext.h"

namespace qt {

// Reads the SDL window's last drawn frame back and writes it as PNG through SDL_image.
class SdlCapture : public ScreenCapture {
 public:
  explicit SdlCapture(std::shared_ptr<SdlContext> context) : context_(std::move(context)) {}
  std::string Capture(const std::string& path) override;

 private:
  std::shared_ptr<SdlContext> context_;
};

}  // namespace qt
