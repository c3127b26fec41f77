#include "platform/sdl/SdlCapture.h"

#include <SDL_image.h>

#include <filesystem>

namespace qt {

namespace {
// SDL's reason, never empty: an empty text would read as success.
std::string Why() {
  const std::string e = SDL_GetError();
  return e.empty() ? "the frame could not be read or written" : e;
}
}  // namespace

std::string SdlCapture::Capture(const std::string& path) {
  std::error_code ec;
  if (const auto folder = std::filesystem::path(path).parent_path(); !folder.empty())
    std::filesystem::create_directories(folder, ec);
  if (ec)
    return "cannot make the folder " + std::filesystem::path(path).parent_path().string() + " (" + ec.message() + ")";
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(context_->renderer, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!s) return Why();
  // The whole surface, even while a shake has moved the drawing.
  SDL_Rect view;
  SDL_RenderGetViewport(context_->renderer, &view);
  SDL_RenderSetViewport(context_->renderer, nullptr);
  // The front buffer after present is undefined on some drivers, so read what the last frame drew.
  const bool ok = SDL_RenderReadPixels(context_->renderer, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0 &&
                  IMG_SavePNG(s, path.c_str()) == 0;
  SDL_RenderSetViewport(context_->renderer, view.x || view.y ? &view : nullptr);
  SDL_FreeSurface(s);
  return ok ? std::string() : Why();
}

}  // namespace qt
