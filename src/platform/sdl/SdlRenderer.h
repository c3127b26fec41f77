#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/Renderer.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SdlText.h"

namespace qt {

// Drawing in the SDL window: sprites from the assets folder (tinted, flipped, filled, nine-sliced, scrolled),
// flat rectangles, and text through SdlText.
class SdlRenderer : public Renderer {
 public:
  SdlRenderer(std::shared_ptr<SdlContext> context, const std::string& assetsDir, const std::string& fontPath);
  ~SdlRenderer() override;

  Vec2 Size() const override;
  bool BeginFrame(Color clear) override;
  void DrawSprite(const SpriteDraw& d) override;
  void DrawRect(Rect dst, Color c, float radius, float angle) override;
  void DrawText(const std::string& text, Rect dst, float pixelSize, Color c, Align align, bool outline,
                float angle) override;
  // Draws the image into a layer the size of the window, erases the masks' shapes from the layer, then lays it over
  // the frame.
  void DrawCutOut(const SpriteDraw& image, const std::vector<SpriteDraw>& masks) override;
  void EndFrame() override;
  Vec2 SpriteSize(const std::string& sprite) const override;
  Vec2 TextSize(const std::string& text, float pixelSize, bool outline) override;

 private:
  // The sprite's texture; with `silhouette`, a flat white copy of it (alpha kept) for tinting.
  SDL_Texture* Texture(const std::string& name, bool silhouette = false) const;
  // Frees `s` and returns its flat white copy.
  static SDL_Surface* Whitened(SDL_Surface* s);
  // Copies `src` of `tex` to `dst`, turned `angle` degrees clockwise about `pivot` (pixels) and flipped.
  void Copy(SDL_Texture* tex, const SDL_Rect* src, SDL_FRect dst, float angle, SDL_FPoint pivot,
            SDL_RendererFlip flip = SDL_FLIP_NONE);
  // Radial fill: a triangle fan over the part of the clock that is filled, clockwise from the top.
  void DrawRadial(SDL_Texture* tex, Rect dst, float fill, SDL_Color col, float angle, SDL_FPoint pivot);
  // A scrolling picture: `src` shifted by `offset` of its size and wrapped round inside `dst`.
  void DrawWrapped(SDL_Texture* tex, SDL_Rect src, SDL_FRect dst, Vec2 offset);
  // Nine-slice: corners keep their size, edges and the middle stretch.
  void DrawSliced(SDL_Texture* tex, Vec2 src, Rect dst, float angle, SDL_FPoint pivot);

  // The layer of the cut-outs, remade when the window's size changes; nullptr when this renderer cannot erase from a
  // layer, and the image is then drawn whole.
  SDL_Texture* CutOutLayer();
  // Draws `d` as it is, or takes its shape out of the layer being drawn to.
  void DrawImage(const SpriteDraw& d, SDL_BlendMode mode);

  std::shared_ptr<SdlContext> context_;
  SDL_Texture* cutOutLayer_ = nullptr;
  int cutOutW_ = 0, cutOutH_ = 0;
  bool cutOutsWork_ = true;
  SDL_Renderer* renderer_;
  std::string spritesDir_;
  SdlText text_;
  // Frees the textures no frame has drawn for a while (those of environments and panels not on screen).
  void ReleaseUnused();
  struct Loaded {
    SDL_Texture* tex = nullptr;
    Uint64 lastDrawn = 0;
  };
  mutable std::unordered_map<std::string, Loaded> textures_;
  mutable std::unordered_map<std::string, Vec2> sizes_;
  Uint64 lastSweep_ = 0;
};

}  // namespace qt
