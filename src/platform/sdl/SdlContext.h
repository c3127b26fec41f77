#pragma once
#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>

namespace qt {

// The SDL state one window needs: the video library with its image and font add-ons, the window and its
// renderer. The window's facilities (events, drawing, text, capture) share it; the last one to go closes it.
class SdlContext {
 public:
  // Opens a resizable portrait window, hidden until it is placed; nullptr with `error` set when there is no display.
  static std::shared_ptr<SdlContext> Open(std::string& error);
  // No window: a software renderer drawing into `target`, which the caller keeps alive longer; for tools and checks
  // that need no display.
  static std::shared_ptr<SdlContext> Offscreen(SDL_Surface* target, std::string& error);
  ~SdlContext();
  SdlContext(const SdlContext&) = delete;
  SdlContext& operator=(const SdlContext&) = delete;

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;

 private:
  SdlContext() = default;
};

// A colour channel of 0 to 1 as a byte.
inline Uint8 ToByte(float f) { return static_cast<Uint8>(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace qt
