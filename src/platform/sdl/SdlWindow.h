#pragma once
#include <memory>
#include <string>

#include "platform/app/Window.h"
#include "platform/app/WindowPlacement.h"
#include "platform/sdl/DbusNotifications.h"
#include "platform/sdl/SdlContext.h"

namespace qt {

// The SDL window's events (mouse and Esc to the pointer; minimise, focus and close to the application; F11 to
// fullscreen), its placement on the desktop, frame pacing, web pages through SDL's URL opener, a shake of the drawn
// view for a vibration, and desktop notifications.
class SdlWindow : public Window {
 public:
  // Shows the window where `placementFile` says the player left it, or as the largest portrait the screen holds;
  // every move and resize is written back there.
  SdlWindow(std::shared_ptr<SdlContext> context, std::string placementFile);
  bool Pump(PointerRouter* pointer, Application& app) override;
  void Pace(int fps) override;
  Presence Seen() const override;
  void OpenURL(const std::string& url) override;
  void Shake() override;
  void Notify(const std::string& title, const std::string& text) override;
  void ToggleFullscreen() override;

  // A shake: this long, this many pixels either way at its start, fading out.
  static constexpr Uint64 kShakeMs = 280;
  static constexpr float kShakePixels = 7;

 private:
  // Opens the window at its placement: the drawing area inside each display's usable area, less the frame.
  void Place();
  // Takes the window's place as the player left it, written to the placement file when it changed.
  void KeepPlacement();
  // Draws on the whole surface again once its size changed.
  void FollowSurface();
  // Moves the drawing by the shake's offset for the next frame (none once it is over).
  void ApplyShake();
  std::shared_ptr<SdlContext> context_;
  std::string placementFile_;
  WindowPlacement placement_;
  int surfaceW_ = 0, surfaceH_ = 0;
  Uint64 lastFrame_ = 0;
  Uint64 shakeStart_ = 0;
  bool shaking_ = false;
  DbusNotifications notifications_;
  bool toldNoNotifications_ = false;
};

}  // namespace qt
