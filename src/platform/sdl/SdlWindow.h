#pragma once
#include <memory>

#include "platform/app/Window.h"
#include "platform/sdl/DbusNotifications.h"
#include "platform/sdl/SdlContext.h"

namespace qt {

// The SDL window's events (mouse and Esc to the pointer; minimise, focus and close to the application), frame pacing,
// web pages through SDL's URL opener, a shake of the drawn view for a vibration, and desktop notifications.
class SdlWindow : public Window {
 public:
  explicit SdlWindow(std::shared_ptr<SdlContext> context);
  bool Pump(PointerRouter* pointer, Application& app) override;
  void Pace(int fps) override;
  Presence Seen() const override;
  void OpenURL(const std::string& url) override;
  void Shake() override;
  void Notify(const std::string& title, const std::string& text) override;

  // A shake: this long, this many pixels either way at its start, fading out.
  static constexpr Uint64 kShakeMs = 280;
  static constexpr float kShakePixels = 7;

 private:
  // Moves the drawing by the shake's offset for the next frame (none once it is over).
  void ApplyShake();
  std::shared_ptr<SdlContext> context_;
  Uint64 lastFrame_ = 0;
  Uint64 shakeStart_ = 0;
  bool shaking_ = false;
  DbusNotifications notifications_;
  bool toldNoNotifications_ = false;
};

}  // namespace qt
