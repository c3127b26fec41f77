#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace qt {

// White glyphs packed into a few shared textures ("pages"), each glyph rendered once per page that holds it. A text
// is drawn from one page in one call, so every glyph a text needs is gathered onto the same page: the newest page
// that has room, else a new page, else the page used least recently is cleared and reused. Clearing a page bumps its
// generation, which tells holders of positions on it that they are stale.
class SdlGlyphAtlas {
 public:
  // Where a glyph's pixels sit on its page, and how it stands on its line.
  struct Glyph {
    SDL_Rect src{0, 0, 0, 0};  // empty for a glyph that draws nothing (a space)
    int left = 0;              // the bitmap's left edge from the pen
    int top = 0;               // the bitmap's top edge from the top of a line that no ink rises above
  };
  // One glyph a text wants: `key` names (codepoint, size, outline) and `font` renders it.
  struct Want {
    TTF_Font* font;
    Uint32 codepoint;
    uint64_t key;
  };
  struct Counters {
    size_t glyphsRendered = 0;  // glyph bitmaps made with SDL_ttf
    size_t uploads = 0;         // rectangles written into page textures
  };

  explicit SdlGlyphAtlas(SDL_Renderer* renderer);
  ~SdlGlyphAtlas();
  SdlGlyphAtlas(const SdlGlyphAtlas&) = delete;
  SdlGlyphAtlas& operator=(const SdlGlyphAtlas&) = delete;

  // Puts every wanted glyph on one page, rendering only what that page lacks; the page's index, or -1 when the
  // glyphs are too many or too big to share the largest page.
  int Gather(const std::vector<Want>& wants);
  // A glyph that Gather put on `page`.
  const Glyph& At(int page, uint64_t key) const { return pages_[page].glyphs.at(key); }
  SDL_Texture* PageTexture(int page) const { return pages_[page].tex; }
  uint64_t Generation(int page) const { return pages_[page].generation; }
  size_t PageCount() const { return pages_.size(); }
  const Counters& counters() const { return counters_; }

  static uint64_t Key(Uint32 codepoint, int px, int outline) {
    return codepoint | static_cast<uint64_t>(px) << 32 | static_cast<uint64_t>(outline) << 48;
  }

 private:
  // Rows of glyphs filled left to right, a new row below when one is full.
  struct Shelf {
    int x = 0, y = 0, rowH = 0;
    // Reserves a w x h cell in a pageW x pageH page; false when it does not fit.
    bool Fit(int w, int h, int pageW, int pageH, SDL_Point& at);
  };
  struct Page {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    Shelf shelf;
    std::unordered_map<uint64_t, Glyph> glyphs;
    uint64_t generation = 0;
    uint64_t lastUse = 0;
  };
  // A glyph rendered and cropped to its ink, before it has a place.
  struct Ink {
    uint64_t key;
    Glyph glyph;
    SDL_Surface* surface;  // nullptr when it draws nothing
  };
  Ink Render(const Want& w);
  // Whether the inks fit on the page's free space together.
  static bool Fits(const Page& page, const std::vector<Ink>& inks);
  void Store(Page& page, std::vector<Ink>& inks);
  bool Reset(Page& page, int w, int h);

  SDL_Renderer* renderer_;
  std::vector<Page> pages_;
  uint64_t clock_ = 0;
  uint64_t generations_ = 0;
  Counters counters_;
};

}  // namespace qt
