#include "platform/sdl/SdlWindow.h"

#include <cmath>
#include <cstdio>

#include "platform/app/Application.h"
#include "platform/input/PointerRouter.h"

namespace qt {

SdlWindow::SdlWindow(std::shared_ptr<SdlContext> context)
    : context_(std::move(context)), lastFrame_(SDL_GetTicks64()) {}

bool SdlWindow::Pump(PointerRouter* pointer, Application& app) {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
          app.NotifyPause(true);
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
          app.NotifyPause(false);
        else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
          open = false;
        break;
      case SDL_KEYDOWN:
        if (pointer && e.key.keysym.sym == SDLK_ESCAPE) pointer->Back();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (pointer && e.button.button == SDL_BUTTON_LEFT)
          pointer->Press({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
      case SDL_MOUSEMOTION:
        if (pointer && (e.motion.state & SDL_BUTTON_LMASK))
          pointer->Move({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        break;
      case SDL_MOUSEBUTTONUP:
        if (pointer && e.button.button == SDL_BUTTON_LEFT)
          pointer->Release({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
      default: break;
    }
  }
  ApplyShake();
  return open;
}

void SdlWindow::OpenURL(const std::string& url) {
  // SDL hands the address to the desktop's opener as one argument; no shell sees it.
  if (SDL_OpenURL(url.c_str()) != 0)
    std::fprintf(stderr, "quarrytail: cannot open %s (%s)\n", url.c_str(), SDL_GetError());
}

void SdlWindow::Notify(const std::string& title, const std::string& text) {
  const std::string why = notifications_.Show(title, text);
  if (why.empty() || toldNoNotifications_) return;
  toldNoNotifications_ = true;
  std::fprintf(stderr, "quarrytail: no desktop notifications (%s)\n", why.c_str());
}

void SdlWindow::Shake() {
  shakeStart_ = SDL_GetTicks64();
  shaking_ = true;
}

void SdlWindow::ApplyShake() {
  if (!shaking_) return;
  const Uint64 age = SDL_GetTicks64() - shakeStart_;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(context_->renderer, &w, &h);
  if (age >= kShakeMs) {
    shaking_ = false;
    SDL_RenderSetViewport(context_->renderer, nullptr);
    return;
  }
  // A quick side-to-side wobble with a little bounce, dying away.
  const float t = static_cast<float>(age) / 1000.f;
  const float fade = 1.f - static_cast<float>(age) / kShakeMs;
  const int dx = static_cast<int>(std::lround(kShakePixels * fade * std::sin(t * 2 * static_cast<float>(M_PI) * 28)));
  const int dy =
      static_cast<int>(std::lround(kShakePixels * 0.4f * fade * std::cos(t * 2 * static_cast<float>(M_PI) * 19)));
  const SDL_Rect view{dx, dy, w, h};
  SDL_RenderSetViewport(context_->renderer, &view);
}

Window::Presence SdlWindow::Seen() const {
  const Uint32 flags = SDL_GetWindowFlags(context_->window);
  if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return Presence::Minimised;
  return flags & SDL_WINDOW_INPUT_FOCUS ? Presence::Focused : Presence::Background;
}

void SdlWindow::Pace(int fps) {
  const Uint64 frame = 1000 / static_cast<Uint64>(fps);
  const Uint64 now = SDL_GetTicks64();
  if (now - lastFrame_ < frame) SDL_Delay(static_cast<Uint32>(frame - (now - lastFrame_)));
  lastFrame_ = SDL_GetTicks64();
}

}  // namespace qt
