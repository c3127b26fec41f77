/*
 * Passes text through SDL's clipboard: Copy returns an empty string on success, Paste frees SDL's
 * buffer after copying it.
 */
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

namespace qt {

std::string SdlClipboard::Copy(const std::string& text) {
  return SDL_SetClipboardText(text.c_str()) == 0 ? std::string() : std::string(SDL_GetError());
}

std::string SdlClipboard::Paste() const {
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

}  // namespace qt
