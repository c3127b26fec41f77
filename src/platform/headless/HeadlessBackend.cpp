#include "platform/headless/HeadlessBackend.h"

#include "platform/headless/HeadlessCapture.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/RecorderAudio.h"
#include "platform/share/DesktopShare.h"

namespace qt {

Backend MakeHeadlessBackend() {
  Backend b;
  b.window = std::make_unique<HeadlessWindow>();
  b.renderer = std::make_unique<HeadlessRenderer>();
  b.audio = std::make_unique<RecorderAudio>();
  b.capture = std::make_unique<HeadlessCapture>();
  // There is no clipboard without a window: the share keeps the text for the dump.
  b.share = std::make_unique<DesktopShare>([](const std::string&) { return std::string(); });
  return b;
}

}  // namespace qt
