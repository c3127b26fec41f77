#pragma once
#include <list>
#include <map>
#include <string>
#include <unordered_map>

#include <SDL_ttf.h>

#include "platform/scene/Math.h"
#include "platform/sdl/SdlContext.h"
#include "platform/ui/Ui.h"

namespace qt {

// Text through SDL_ttf: one font file at every pixel size, and the rendered labels kept as textures, newest
// first, so labels that do not change cost nothing.
class SdlText {
 public:
  SdlText(std::shared_ptr<SdlContext> context, std::string fontPath);
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  // The texture of `text` at `px` pixels, its size in `w` and `h`; nullptr without a font. `wrap` > 0 breaks the
  // text into lines of at most that many pixels, each aligned as `align`.
  SDL_Texture* Texture(const std::string& text, int px, Color c, bool outline, int& w, int& h, int wrap = 0,
                       Align align = Align::Center);

  // The size `text` takes on one line at `px` pixels, as Texture draws it; {0, 0} without a font.
  Vec2 Size(const std::string& text, int px, bool outline);

 private:
  TTF_Font* Font(int px);
  // The outline's width at `px` pixels.
  static int OutlineWidth(int px) { return std::max(1, px / 14); }
  struct Cached {
    std::string key;
    SDL_Texture* tex;
    int w, h;
  };
  std::shared_ptr<SdlContext> context_;
  std::string fontPath_;
  std::map<int, TTF_Font*> fonts_;
  std::list<Cached> cache_;
  std::unordered_map<std::string, Vec2> sizes_;
  std::unordered_map<std::string, std::list<Cached>::iterator> index_;
};

// The font file: the setting when given, else fontconfig's match for the game's rounded font.
std::string FindFont(const std::string& setting);

}  // namespace qt
