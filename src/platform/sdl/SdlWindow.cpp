#include "platform/sdl/SdlWindow.h"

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
  return open;
}

void SdlWindow::Pace(int fps) {
  const Uint64 frame = 1000 / static_cast<Uint64>(fps);
  const Uint64 now = SDL_GetTicks64();
  if (now - lastFrame_ < frame) SDL_Delay(static_cast<Uint32>(frame - (now - lastFrame_)));
  lastFrame_ = SDL_GetTicks64();
}

}  // namespace qt
