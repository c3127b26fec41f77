#pragma once
#include "platform/capture/ScreenCapture.h"

namespace qt {

// Nothing is drawn headless, so there is nothing to capture.
class HeadlessCapture : public ScreenCapture {
 public:
  std::string Capture(const std::string&) override { return "nothing is drawn without the window (not --headless)"; }
};

}  // namespace qt
