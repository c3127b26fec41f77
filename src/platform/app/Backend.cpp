/*
 * Lends one backend's services to the engine as raw pointers, so the Backend must outlive every
 * use the engine makes of them, the three window callbacks included.
 */
#include "platform/app/Backend.h"

#include "platform/app/Engine.h"

namespace qt {

void Backend::Install(Engine& engine) const {
  engine.renderer = renderer.get();
  engine.audio = audio.get();
  engine.capture = capture.get();
  engine.share = share.get();
  engine.clipboard = clipboard.get();
  Window* w = window.get();
  engine.app.openUrl = [w](const std::string& url) { w->OpenURL(url); };
  engine.app.vibrate = [w] { w->Shake(); };
  engine.app.notify = [w](const std::string& title, const std::string& text) { w->Notify(title, text); };
}

}  // namespace qt
