#include "platform/sdl/SdlCapture.h"

#include <SDL_image.h>

namespace qt {

namespace {
// SDL's reason, never empty: an empty text would read as success.
std::string Why() {
  const std::string e = SDL_GetError();
  return e.empty() ? "the frame could not be read or written" : e;
}
}  // namespace

std::string SdlCapture::Capture(const std::string& path) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(context_->renderer, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!s) return Why();
  // The front buffer after present is undefined on some drivers, so read what the last frame drew.
  const bool ok = SDL_RenderReadPixels(context_->renderer, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0 &&
                  IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok ? std::string() : Why();
}

}  // namespace qt
