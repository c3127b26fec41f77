#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SdlSheets.h"

namespace qt {

// Where a sprite's pixels are: a texture (an atlas page or the sprite's own picture), the rectangle of it kept, and
// where that rectangle sits in the sprite's canvas. The canvas is what layouts size against; the trimmed-away margin
// is transparent.
struct SpritePixels {
  SDL_Texture* tex = nullptr;
  Vec2 texSize;
  SDL_Rect rect{};
  Vec2 offset;  // the rectangle's top-left in the canvas
  Vec2 canvas;
  float scale = 1;  // texels of `rect` to a canvas pixel (less than 1 for a picture kept at a lower resolution)
  // The rectangle's size in canvas pixels.
  Vec2 Kept() const { return {static_cast<float>(rect.w) / scale, static_cast<float>(rect.h) / scale}; }
};

// The pictures of the sprites folder: atlas pages from atlases/atlases.json where the generator packed a sprite,
// else the sprite's own PNG, copied onto a shared sheet page when it is small enough. Pictures load when first drawn
// and are freed when no frame has drawn them for a while (environments and panels not on screen).
class SdlPictures {
 public:
  SdlPictures(SDL_Renderer* renderer, const std::string& assetsDir);
  ~SdlPictures();
  SdlPictures(const SdlPictures&) = delete;
  SdlPictures& operator=(const SdlPictures&) = delete;

  // The sprite's pixels, for drawing its canvas at `drawn` pixels (0 x 0: at any size); with `silhouette`, from a
  // flat white copy (alpha kept) for tinting. Drawn at 1/sqrt(2) of its size or less either way, a sprite comes from
  // a half-resolution page or cell where there is one. tex is nullptr when the sprite has no picture.
  SpritePixels Get(const std::string& sprite, bool silhouette = false, Vec2 drawn = {0, 0});
  // The canvas size without loading pixels when the atlas index knows it; {0, 0} for no picture.
  Vec2 Size(const std::string& sprite);
  // Whether the generator found every pixel of the sprite opaque.
  bool Opaque(const std::string& sprite) const { return opaque_.count(sprite) > 0; }
  // Frees the pictures not drawn for a while; cheap to call every frame.
  void ReleaseUnused();
  // Textures held now (pictures and pages), for the benchmarks.
  size_t Textures() const { return loaded_.size() + static_cast<size_t>(sheets_.Pages() + halfSheets_.Pages()); }

 private:
  struct Packed {
    int page;
    SDL_Rect rect;
    Vec2 offset, canvas;
  };
  struct Picture {
    SDL_Texture* tex = nullptr;
    Vec2 size;
    Uint64 lastDrawn = 0;
  };
  // A picture file by path, loaded on first use.
  Picture& Load(const std::string& path);
  // Makes the texture of `s` (freed here; nullptr keeps a picture without a texture) and keeps it under `key`.
  Picture& Keep(const std::string& key, SDL_Surface* s);
  void ReadIndex(const std::string& file);
  SDL_Texture* Upload(SDL_Surface* s);

  SDL_Renderer* renderer_;
  // Pictures drawn small are gathered at half their resolution: a laptop's window shows the pen's creatures at a
  // third of their pixels, and a quarter of the memory filters them better too.
  SdlSheets halfSheets_, sheets_;
  // The flat white copies of silhouettes, likewise.
  SdlSheets halfSilhouettes_, silhouettes_;
  std::string spritesDir_, atlasDir_;
  struct Page {
    std::string file, half;  // half: the page at half resolution, if the generator wrote one
    Vec2 size;
  };
  std::vector<Page> pages_;
  // What is known of a sprite before its pixels load: its canvas, and its place on a page (packed_) if it has one.
  struct Known {
    Vec2 canvas;
    int packed = -1;
  };
  std::vector<Packed> packed_;
  std::unordered_map<std::string, Picture> loaded_;
  std::unordered_map<std::string, Known> known_;
  std::unordered_set<std::string> opaque_;
  Uint64 lastSweep_ = 0;
};

}  // namespace qt
