#include "platform/sdl/SdlSheets.h"

#include <vector>

namespace qt {

namespace {

// What counts as drawn lately: a few frames even at the rate of a window in the background.
constexpr Uint64 kRecentMs = 500;

// A creature's frames (its walk and its breath) belong with its still picture: kept on one page, a walking creature
// does not leave its run when its frame changes.
std::string Family(const std::string& name) {
  for (const char* tail : {"_walk_", "_breath"})
    if (const size_t at = name.rfind(tail); at != std::string::npos) return name.substr(0, at);
  return name;
}

// `src` (RGBA, straight alpha) at half its size, each pixel the mean of four weighted by their alpha, so transparent
// neighbours do not darken the edges.
void Halve(const SDL_Surface* src, std::vector<Uint32>& slot, int slotWidth) {
  const int w = src->w / 2, h = src->h / 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Uint32 sum[4] = {0, 0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        const Uint8* p = static_cast<const Uint8*>(src->pixels) + (2 * y + k / 2) * src->pitch + (2 * x + k % 2) * 4;
        for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
        sum[3] += p[3];
      }
      Uint8 out[4] = {0, 0, 0, static_cast<Uint8>((sum[3] + 2) / 4)};
      if (sum[3] > 0)
        for (int c = 0; c < 3; ++c) out[c] = static_cast<Uint8>((sum[c] + sum[3] / 2) / sum[3]);
      SDL_memcpy(&slot[static_cast<size_t>(y + 2) * static_cast<size_t>(slotWidth) + static_cast<size_t>(x + 2)], out,
                 4);
    }
}

}  // namespace

SdlSheets::SdlSheets(SDL_Renderer* renderer, int cell, int columns, int rows)
    : renderer_(renderer), cell_(cell), columns_(columns), rows_(rows) {}

SdlSheets::~SdlSheets() {
  for (Page& p : pages_)
    if (p.tex) SDL_DestroyTexture(p.tex);
}

SDL_Rect SdlSheets::SlotRect(int cell) const {
  return {(cell % columns_) * Slot(), (cell / columns_) * Slot(), Slot(), Slot()};
}

int SdlSheets::Pages() const {
  int n = 0;
  for (const Page& p : pages_) n += p.tex != nullptr;
  return n;
}

SdlSheets::Placed SdlSheets::Find(const std::string& name, Uint64 now) {
  const auto it = where_.find(name);
  if (it == where_.end()) return {};
  Page& p = pages_[it->second.first];
  const size_t cell = static_cast<size_t>(it->second.second);
  p.lastDrawn[cell] = now;
  return p.placed[cell];
}

SdlSheets::Placed SdlSheets::Add(const std::string& name, SDL_Surface* picture, Uint64 now) {
  if (!picture) return {};
  const bool fits = picture->w <= cell_ && picture->h <= cell_;
  const bool halved = !fits && cell_ < kCell && picture->w <= 2 * cell_ && picture->h <= 2 * cell_;
  if (!fits && !halved) return {};
  // The page of the picture's family first, then the first page in use with room, then a new or freed page.
  const std::string family = Family(name);
  const size_t none = pages_.size();
  size_t page = none;
  for (size_t i = 0; i < pages_.size() && page == none; ++i)
    if (pages_[i].used > 0 && pages_[i].used < Cells())
      for (const std::string& n : pages_[i].names)
        if (!n.empty() && Family(n) == family) {
          page = i;
          break;
        }
  for (size_t i = 0; i < pages_.size() && page == none; ++i)
    if (pages_[i].used > 0 && pages_[i].used < Cells()) page = i;
  // Before a page is added, the cells of pictures not drawn lately are given up: after a move to another
  // environment its creatures take the cells of those left behind rather than a page of their own.
  if (page == none && Release(now > kRecentMs ? now - kRecentMs : 0) > 0)
    for (size_t i = 0; i < pages_.size() && page == none; ++i)
      if (pages_[i].tex && pages_[i].used < Cells()) page = i;
  for (size_t i = 0; i < pages_.size() && page == none; ++i)
    if (!pages_[i].tex) page = i;
  if (page == none) {
    pages_.emplace_back();
    pages_.back().names.resize(static_cast<size_t>(Cells()));
    pages_.back().placed.resize(static_cast<size_t>(Cells()));
    pages_.back().lastDrawn.resize(static_cast<size_t>(Cells()));
  }
  Page& p = pages_[page];
  if (!p.tex) {
    const Vec2 size = PageSize();
    p.tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, static_cast<int>(size.x),
                              static_cast<int>(size.y));
    if (!p.tex) return {};
    SDL_SetTextureBlendMode(p.tex, SDL_BLENDMODE_BLEND);
  }
  int cell = 0;
  while (!p.names[static_cast<size_t>(cell)].empty()) ++cell;
  // The whole slot is written, gutter and all, so nothing of the cell's last picture remains.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return {};
  const int slot = Slot();
  std::vector<Uint32> pixels(static_cast<size_t>(slot) * static_cast<size_t>(slot), 0);
  SDL_LockSurface(rgba);
  if (halved)
    Halve(rgba, pixels, slot);
  else
    for (int y = 0; y < rgba->h; ++y)
      SDL_memcpy(&pixels[static_cast<size_t>(y + 2) * static_cast<size_t>(slot) + 2],
                 static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  const SDL_Rect r = SlotRect(cell);
  const Placed placed{p.tex,
                      {r.x + 2, r.y + 2, halved ? rgba->w / 2 : rgba->w, halved ? rgba->h / 2 : rgba->h},
                      {static_cast<float>(rgba->w), static_cast<float>(rgba->h)},
                      halved ? 0.5f : 1.f};
  SDL_FreeSurface(rgba);
  if (SDL_UpdateTexture(p.tex, &r, pixels.data(), slot * 4) != 0) return {};
  p.names[static_cast<size_t>(cell)] = name;
  p.placed[static_cast<size_t>(cell)] = placed;
  p.lastDrawn[static_cast<size_t>(cell)] = now;
  ++p.used;
  where_[name] = {page, cell};
  return placed;
}

int SdlSheets::Release(Uint64 before) {
  int freed = 0;
  for (Page& p : pages_)
    for (size_t c = 0; c < p.names.size(); ++c)
      if (!p.names[c].empty() && p.lastDrawn[c] < before) {
        where_.erase(p.names[c]);
        p.names[c].clear();
        --p.used;
        ++freed;
      }
  // An empty page's texture goes; its place in the list stays, so the page numbers of cells in use stay valid.
  for (Page& p : pages_)
    if (p.used == 0 && p.tex) {
      SDL_DestroyTexture(p.tex);
      p.tex = nullptr;
    }
  return freed;
}

}  // namespace qt
