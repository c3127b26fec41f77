#pragma once
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_ttf.h>

#include "platform/scene/Math.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SdlGlyphAtlas.h"
#include "platform/ui/Ui.h"

namespace qt {

// One glyph quad of a laid-out text: `src` in the glyph page, `dst` relative to the text's top-left at its natural
// size, `color` the colour to draw it in (the page's glyphs are white; the colour is applied per vertex).
struct TextQuad {
  SDL_Rect src;
  SDL_FRect dst;
  SDL_Color color;
};
struct TextLayout {
  SDL_Texture* page = nullptr;
  std::vector<TextQuad> quads;
  int w = 0, h = 0;
};

// Text through SDL_ttf: one font file at every pixel size, laid out as quads of glyphs rendered once onto shared
// glyph pages, the layouts kept newest first, so labels that do not change cost a lookup and labels that count cost
// no rendering.
class SdlText {
 public:
  SdlText(std::shared_ptr<SdlContext> context, std::string fontPath);
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  // The texture of `text` at `px` pixels, its size in `w` and `h`; nullptr without a font. `wrap` > 0 breaks the
  // text into lines of at most that many pixels, each aligned as `align`. SDL_ttf's own rendering of a whole label:
  // the window draws from Layout, and this is what its layouts are checked and timed against.
  SDL_Texture* Texture(const std::string& text, int px, Color c, bool outline, int& w, int& h, int wrap = 0,
                       Align align = Align::Center);

  // The quads of `text` at `px` pixels in colour `c`, all on one glyph page: the outline's quads first, then the
  // body's, composed as Texture composes them, `w` and `h` as Texture reports them. `wrap` > 0 breaks lines as
  // Texture does. nullptr without a font. The layout stays valid until the next call.
  const TextLayout* Layout(const std::string& text, int px, Color c, bool outline, int wrap = 0,
                           Align align = Align::Center);
  // How much work the glyph path has done, for checks that a cached label costs nothing.
  const SdlGlyphAtlas::Counters& GlyphCounters() const { return atlas_.counters(); }
  size_t GlyphPages() const { return atlas_.PageCount(); }

  // The size `text` takes on one line at `px` pixels, as Texture draws it; {0, 0} without a font.
  Vec2 Size(const std::string& text, int px, bool outline);

 private:
  TTF_Font* Font(int px);
  // The outline's width at `px` pixels.
  static int OutlineWidth(int px) { return std::max(1, px / 14); }
  static std::string Key(const std::string& text, int px, Color c, bool outline, int wrap, Align align);
  // The glyph path's own fonts, the outline fixed on each: switching it on a shared font empties SDL_ttf's cache.
  TTF_Font* GlyphFont(int px, int outline);
  // One layer of text (the body or the outline) as lines of codepoints with their pen positions; `w`,`h` its size.
  struct Line {
    std::vector<Uint32> codepoints;
    std::vector<int> pens;
    int x = 0, y = 0;
  };
  bool Lines(const std::string& text, int px, int outline, int wrap, Align align, std::vector<Line>& lines, int& w,
             int& h);
  // Pens of one line from advances and pair kerning, then nudged so the line spans `measured`, its width as
  // TTF_SizeUTF8 gives it.
  void Pens(TTF_Font* font, int px, int measured, Line& line);
  int Kerning(int px, Uint32 a, Uint32 b);
  struct CachedLayout {
    std::string key;
    TextLayout layout;
    int page;
    uint64_t generation;
  };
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
  SdlGlyphAtlas atlas_;
  std::map<std::pair<int, int>, TTF_Font*> glyphFonts_;
  std::unordered_map<uint64_t, int> kerning_;
  std::list<CachedLayout> layouts_;
  std::unordered_map<std::string, std::list<CachedLayout>::iterator> layoutIndex_;
};

// The codepoints of UTF-8 `text` up to its first NUL; a malformed, overlong or truncated sequence, a surrogate or a
// value past U+10FFFF reads as U+FFFD, and nothing past the end is read.
std::vector<Uint32> DecodeUtf8(const std::string& text);
std::string EncodeUtf8(const std::vector<Uint32>& codepoints);

// The font file: the setting when given, else fontconfig's match for the game's rounded font.
std::string FindFont(const std::string& setting);

}  // namespace qt
