/*
 * Builds the whole backend around one SDL context, opened first because window, renderer and
 * capture are all handed it; if that fails, nothing else is made and `error` carries SDL's reason.
 */
#include "platform/sdl/SdlBackend.h"

#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlCapture.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/share/DesktopShare.h"

namespace qt {

std::optional<Backend> OpenSdlBackend(const std::string& assetsDir, const std::string& fontSetting,
                                      const std::string& placementFile, std::string& error) {
  std::shared_ptr<SdlContext> context = SdlContext::Open(error);
  if (!context) return std::nullopt;
  Backend b;
  b.window = std::make_unique<SdlWindow>(context, placementFile);
  b.renderer = std::make_unique<SdlRenderer>(context, assetsDir, FindFont(fontSetting));
  b.audio = std::make_unique<SdlAudio>(assetsDir + "/sounds");
  b.capture = std::make_unique<SdlCapture>(context);
  b.clipboard = std::make_unique<SdlClipboard>();
  // The callback keeps a bare pointer to the clipboard object, which stays put when `b` is moved
  // out, so sharing must not outlast the clipboard.
  b.share = std::make_unique<DesktopShare>([c = b.clipboard.get()](const std::string& text) { return c->Copy(text); });
  return b;
}

}  // namespace qt
