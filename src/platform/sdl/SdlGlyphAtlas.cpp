#include "platform/sdl/SdlGlyphAtlas.h"

#include <algorithm>
#include <cstdio>

namespace qt {

namespace {
// Pages start a quarter as tall as they are wide: the texts of a game in a laptop's window take about a seventh of a
// square page, and a page costs its whole area whatever it holds.
constexpr int kPageWidth = 1024, kPageHeight = 256;
// A text of many big glyphs gets a larger page of its own rather than no page.
constexpr int kLargestSide = 4096;
// At most sixteen pages of 1024 x 256 in the usual case (16 MiB).
constexpr size_t kMaxPages = 16;
// A transparent pixel between glyphs, so a scaled draw does not pick up a neighbour's edge.
constexpr int kPad = 1;
}  // namespace

bool SdlGlyphAtlas::Shelf::Fit(int w, int h, int pageW, int pageH, SDL_Point& at) {
  if (w + kPad > pageW || h + kPad > pageH) return false;
  if (x + w + kPad > pageW) {
    y += rowH;
    x = 0;
    rowH = 0;
  }
  if (y + h + kPad > pageH) return false;
  at = {x, y};
  x += w + kPad;
  rowH = std::max(rowH, h + kPad);
  return true;
}

SdlGlyphAtlas::SdlGlyphAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlGlyphAtlas::~SdlGlyphAtlas() {
  for (Page& p : pages_)
    if (p.tex) SDL_DestroyTexture(p.tex);
}

SdlGlyphAtlas::Ink SdlGlyphAtlas::Render(const Want& w) {
  Ink ink{w.key, {}, nullptr};
  Glyph& g = ink.glyph;
  int minx = 0, maxy = 0;
  TTF_GlyphMetrics32(w.font, w.codepoint, &minx, nullptr, nullptr, &maxy, nullptr);
  ++counters_.glyphsRendered;
  SDL_Surface* s = TTF_RenderGlyph32_Blended(w.font, w.codepoint, SDL_Color{255, 255, 255, 255});
  if (!s) return ink;
  // The glyph comes as a one-letter text: its pen starts past any ink left of it, its line past any ink above the
  // font's ascent.
  const int penX = std::max(0, -minx);
  const int lineY = std::max(0, maxy - TTF_FontAscent(w.font));
  SDL_LockSurface(s);
  const auto* px = static_cast<const Uint32*>(s->pixels);
  const int stride = s->pitch / 4;
  const Uint32 amask = s->format->Amask;
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (px[y * stride + x] & amask) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  SDL_UnlockSurface(s);
  if (x1 < 0) {
    SDL_FreeSurface(s);
    return ink;
  }
  g.src = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  g.left = x0 - penX;
  g.top = y0 - lineY;
  ink.surface = s;
  return ink;
}

bool SdlGlyphAtlas::Fits(const Page& page, const std::vector<Ink>& inks) {
  Shelf trial = page.shelf;
  SDL_Point at;
  for (const Ink& i : inks)
    if (i.surface && !trial.Fit(i.glyph.src.w, i.glyph.src.h, page.w, page.h, at)) return false;
  return true;
}

void SdlGlyphAtlas::Store(Page& page, std::vector<Ink>& inks) {
  for (Ink& i : inks) {
    Glyph g = i.glyph;
    if (i.surface) {
      SDL_Point at;
      page.shelf.Fit(g.src.w, g.src.h, page.w, page.h, at);
      SDL_Rect dst{at.x, at.y, g.src.w, g.src.h};
      const auto* row = static_cast<const Uint8*>(i.surface->pixels) + g.src.y * i.surface->pitch + g.src.x * 4;
      SDL_UpdateTexture(page.tex, &dst, row, i.surface->pitch);
      ++counters_.uploads;
      g.src = dst;
    }
    page.glyphs[i.key] = g;
  }
}

bool SdlGlyphAtlas::Reset(Page& page, int w, int h) {
  if (!page.tex || page.w != w || page.h != h) {
    if (page.tex) SDL_DestroyTexture(page.tex);
    page.tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!page.tex) {
      std::fprintf(stderr, "SDL: no glyph page of %d x %d px: %s\n", w, h, SDL_GetError());
      page.w = page.h = 0;
      return false;
    }
    SDL_SetTextureBlendMode(page.tex, SDL_BLENDMODE_BLEND);
  }
  // A static texture starts undefined: cleared once, so the padding between glyphs is transparent.
  const std::vector<Uint32> clear(static_cast<size_t>(w) * h, 0);
  SDL_UpdateTexture(page.tex, nullptr, clear.data(), w * 4);
  ++counters_.uploads;
  page.w = w;
  page.h = h;
  page.shelf = {};
  page.glyphs.clear();
  page.generation = ++generations_;
  return true;
}

int SdlGlyphAtlas::Gather(const std::vector<Want>& wants) {
  std::vector<Want> unique;
  for (const Want& w : wants)
    if (std::none_of(unique.begin(), unique.end(), [&](const Want& u) { return u.key == w.key; })) unique.push_back(w);
  std::vector<size_t> order(pages_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return pages_[a].lastUse > pages_[b].lastUse; });

  // Each glyph is rendered at most once here, whichever page takes it.
  std::vector<Ink> inks;
  auto inkOf = [&](const Want& w) -> const Ink& {
    for (const Ink& i : inks)
      if (i.key == w.key) return i;
    return inks.emplace_back(Render(w));
  };
  auto release = [&] {
    for (Ink& i : inks)
      if (i.surface) SDL_FreeSurface(i.surface);
  };
  int chosen = -1;
  for (size_t p : order) {
    std::vector<Ink> missing;
    for (const Want& w : unique)
      if (!pages_[p].glyphs.count(w.key)) missing.push_back(inkOf(w));
    if (!Fits(pages_[p], missing)) continue;
    Store(pages_[p], missing);
    chosen = static_cast<int>(p);
    break;
  }
  if (chosen < 0) {
    std::vector<Ink> all;
    for (const Want& w : unique) all.push_back(inkOf(w));
    // Tallest first packs the rows tighter on a fresh page.
    std::stable_sort(all.begin(), all.end(), [](const Ink& a, const Ink& b) { return a.glyph.src.h > b.glyph.src.h; });
    // Taller first, then larger every way.
    Page size;
    size.w = kPageWidth, size.h = kPageHeight;
    while (size.h < kLargestSide && !Fits(size, all)) {
      if (size.h < size.w)
        size.h *= 2;
      else
        size.w *= 2, size.h *= 2;
    }
    if (Fits(size, all)) {
      if (pages_.size() < kMaxPages) {
        pages_.emplace_back();
        chosen = static_cast<int>(pages_.size() - 1);
      } else {
        chosen = static_cast<int>(order.back());
      }
      if (Reset(pages_[chosen], size.w, size.h)) {
        Store(pages_[chosen], all);
      } else {
        chosen = -1;
      }
    }
  }
  release();
  if (chosen >= 0) pages_[chosen].lastUse = ++clock_;
  return chosen;
}

}  // namespace qt
