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
  // There is no desktop clipboard without a window: the game's own keeps the text for the dump.
  b.clipboard = std::make_unique<MemoryClipboard>();
  b.share = std::make_unique<DesktopShare>([c = b.clipboard.get()](const std::string& text) { return c->Copy(text); });
  return b;
}

}  // namespace qt
