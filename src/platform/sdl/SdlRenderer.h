#pragma once
#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/sdl/SdlBatch.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SdlPictures.h"
#include "platform/sdl/SdlText.h"

namespace qt {

// Drawing in the SDL window: sprites from the atlas pages and pictures of the assets folder (tinted, flipped,
// filled, nine-sliced, scrolled), flat rectangles, and text through SdlText, all as triangles collected in one batch
// so that neighbouring draws from the same page cost one call.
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
  bool SpriteOpaque(const std::string& sprite) const override { return pictures_.Opaque(sprite); }
  Vec2 TextSize(const std::string& text, float pixelSize, bool outline) override;

  // The batch every draw goes through; the benchmark records it.
  SdlBatch& Batch() { return batch_; }
  SdlPictures& Pictures() { return pictures_; }
  SDL_Renderer* Native() const { return renderer_; }

 private:
  // Draws the part `part` (canvas pixels) of the sprite into `dst`, mirrored with `flip`, turned `angle` degrees
  // clockwise about `pivot`: only what the picture keeps of that part is drawn.
  void Piece(const SpritePixels& px, SDL_FRect part, SDL_FRect dst, SDL_Color col, bool flip, float angle,
             SDL_FPoint pivot);
  // Radial fill: a triangle fan over the part of the clock that is filled, clockwise from the top.
  void DrawRadial(const SpritePixels& px, Rect dst, float fill, SDL_Color col, float angle, SDL_FPoint pivot);
  // A scrolling picture: the canvas shifted by `offset` of its size and wrapped round inside `dst`.
  void DrawWrapped(const SpritePixels& px, SDL_FRect part, SDL_FRect dst, Vec2 offset, SDL_Color col);
  // Nine-slice: corners keep their size, edges and the middle stretch.
  void DrawSliced(const SpritePixels& px, Rect dst, SDL_Color col, float angle, SDL_FPoint pivot);

  // The layer of the cut-outs, remade when the window's size changes; nullptr when this renderer cannot erase from a
  // layer, and the image is then drawn whole.
  SDL_Texture* CutOutLayer();
  // Draws `d` as it is, or with `mode` kErase takes its shape out of the layer being drawn to.
  void DrawImage(const SpriteDraw& d, SDL_BlendMode mode);
  void Sprite(const SpriteDraw& d, SDL_BlendMode mode);
  void Flat(Rect dst, Color c, float angle, SDL_BlendMode mode);

  std::shared_ptr<SdlContext> context_;
  SDL_Renderer* renderer_;
  SDL_Texture* cutOutLayer_ = nullptr;
  int cutOutW_ = 0, cutOutH_ = 0;
  bool cutOutsWork_ = true;
  // The blend of the sprite being drawn: the usual one, or a mask's erase.
  SDL_BlendMode mode_ = SDL_BLENDMODE_BLEND;
  mutable SdlPictures pictures_;
  SdlBatch batch_;
  SdlText text_;
};

}  // namespace qt
