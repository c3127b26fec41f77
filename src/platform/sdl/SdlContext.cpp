/*
 * Starts the SDL libraries and makes either a hidden window with its renderer or a software
 * renderer on a caller's surface. The context object is created only once SDL_Init has succeeded,
 * so a later failure just returns nullptr and the destructor undoes what was opened.
 */
#include "platform/sdl/SdlContext.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

namespace qt {

std::shared_ptr<SdlContext> SdlContext::Open(std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  IMG_Init(IMG_INIT_PNG);
  TTF_Init();
  // Textures take their filtering from this hint when they are created, so it is set before any
  // exist; "1" is linear.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  std::shared_ptr<SdlContext> c(new SdlContext);
  // Hidden until the window is placed on the screen.
  c->window = SDL_CreateWindow("Quarrytail", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!c->window) {
    error = SDL_GetError();
    return nullptr;
  }
  c->renderer = SDL_CreateRenderer(c->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!c->renderer) c->renderer = SDL_CreateRenderer(c->window, -1, SDL_RENDERER_SOFTWARE);
  if (!c->renderer) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(c->renderer, SDL_BLENDMODE_BLEND);
  return c;
}

std::shared_ptr<SdlContext> SdlContext::Offscreen(SDL_Surface* target, std::string& error) {
  if (SDL_Init(0) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  IMG_Init(IMG_INIT_PNG);
  TTF_Init();
  std::shared_ptr<SdlContext> c(new SdlContext);
  c->renderer = SDL_CreateSoftwareRenderer(target);
  if (!c->renderer) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(c->renderer, SDL_BLENDMODE_BLEND);
  return c;
}

// The renderer goes before its window, and both before the libraries quit. Either may be null
// after a partial open, and `window` is when offscreen.
SdlContext::~SdlContext() {
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

}  // namespace qt
