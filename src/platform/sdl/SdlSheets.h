#pragma once
#include <bit>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/sdl/SdlContext.h"

namespace qt {

// Pages of equal cells that pictures are copied into as they are first drawn: the creatures walking the pen come in
// many colours and frames, too many to pack every one ahead of time into pages that would all have to be loaded,
// so those on screen are gathered here and drawn together. A cell no frame has used for a while is given to the next
// picture; a page with no cell in use is freed.
class SdlSheets {
 public:
  // The creatures' canvas: the largest cell.
  static constexpr int kCell = 192;

  // Pages of `columns` x `rows` cells of `cell` pixels. A sheet of cells smaller than kCell takes pictures up to twice
  // its cell and keeps them at half their resolution.
  SdlSheets(SDL_Renderer* renderer, int cell, int columns, int rows);
  ~SdlSheets();
  SdlSheets(const SdlSheets&) = delete;
  SdlSheets& operator=(const SdlSheets&) = delete;

  struct Placed {
    SDL_Texture* tex = nullptr;
    SDL_Rect rect{};
    Vec2 canvas;  // the picture's own size
    float scale = 1;
  };
  // Where `name` is, marked as drawn now; tex is nullptr when it is not here.
  Placed Find(const std::string& name, Uint64 now);
  // Copies `picture` into a cell for `name`; tex is nullptr when it does not fit or no page can be made.
  Placed Add(const std::string& name, SDL_Surface* picture, Uint64 now);
  // Frees the cells not used since `before`, and pages left empty; how many cells it freed.
  int Release(Uint64 before);
  // Pages holding pictures now.
  int Pages() const;
  int Cell() const { return cell_; }
  // A page's texture: the cells' area rounded up to powers of two, so every texel edge is an exact texture
  // coordinate (a software renderer otherwise reads some pictures a texel off).
  Vec2 PageSize() const {
    return {static_cast<float>(std::bit_ceil(static_cast<unsigned>(columns_ * Slot()))),
            static_cast<float>(std::bit_ceil(static_cast<unsigned>(rows_ * Slot())))};
  }

 private:
  struct Page {
    SDL_Texture* tex = nullptr;
    std::vector<std::string> names;  // per cell; empty when free
    std::vector<Placed> placed;
    std::vector<Uint64> lastDrawn;
    int used = 0;
  };
  // A cell with a transparent gutter of 2 pixels round it.
  int Slot() const { return cell_ + 4; }
  int Cells() const { return columns_ * rows_; }
  SDL_Rect SlotRect(int cell) const;

  SDL_Renderer* renderer_;
  int cell_, columns_, rows_;
  std::vector<Page> pages_;
  std::unordered_map<std::string, std::pair<size_t, int>> where_;
};

}  // namespace qt
