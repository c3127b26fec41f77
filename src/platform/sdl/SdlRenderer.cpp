#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qt {

namespace {

// A texture no frame drew for this long is freed; it is read again when next drawn. Checked this often.
constexpr Uint64 kUnusedMs = 5000;
constexpr Uint64 kSweepMs = 1000;
// Buffers from this size up get pages of their own, which go back to the system when freed: the allocator would
// otherwise raise this bound past the pictures freed and keep their memory in its heap.
constexpr int kOwnPagesBytes = 64 * 1024;

SDL_FRect ToSdl(Rect r) { return {r.x, r.y, r.w, r.h}; }

// What a mask does to the layer under it: colour and alpha keep only what the mask leaves uncovered.
const SDL_BlendMode kErase =
    SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                               SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
// A layer drawn with the usual blend holds its colours already multiplied by their alpha.
const SDL_BlendMode kPremultiplied =
    SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                               SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);

// Turns vertices `angle` degrees clockwise about `pivot`.
void Turn(std::vector<SDL_Vertex>& v, float angle, SDL_FPoint pivot) {
  if (angle == 0) return;
  const float rad = angle * static_cast<float>(M_PI) / 180.f, cs = std::cos(rad), sn = std::sin(rad);
  for (SDL_Vertex& x : v) {
    const float dx = x.position.x - pivot.x, dy = x.position.y - pivot.y;
    x.position = {pivot.x + dx * cs - dy * sn, pivot.y + dx * sn + dy * cs};
  }
}

}  // namespace

SdlRenderer::SdlRenderer(std::shared_ptr<SdlContext> context, const std::string& assetsDir, const std::string& fontPath)
    : context_(context), renderer_(context->renderer), spritesDir_(assetsDir + "/sprites"), text_(context, fontPath) {
  mallopt(M_MMAP_THRESHOLD, kOwnPagesBytes);
}

SdlRenderer::~SdlRenderer() {
  if (cutOutLayer_) SDL_DestroyTexture(cutOutLayer_);
  for (auto& [n, t] : textures_)
    if (t.tex) SDL_DestroyTexture(t.tex);
}

SDL_Texture* SdlRenderer::Texture(const std::string& name, bool silhouette) const {
  const std::string key = silhouette ? name + "#silhouette" : name;
  auto it = textures_.find(key);
  if (it != textures_.end()) {
    it->second.lastDrawn = SDL_GetTicks64();
    return it->second.tex;
  }
  SDL_Texture* tex = nullptr;
  const std::string path = spritesDir_ + "/" + name + ".png";
  if (SDL_Surface* s = IMG_Load(path.c_str())) {
    if (silhouette) s = Whitened(s);
    tex = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (s) sizes_[name] = {static_cast<float>(s->w), static_cast<float>(s->h)};
    SDL_FreeSurface(s);
  } else {
    sizes_[name] = {0, 0};
  }
  textures_[key] = {tex, SDL_GetTicks64()};
  return tex;
}

void SdlRenderer::ReleaseUnused() {
  const Uint64 now = SDL_GetTicks64();
  if (now - lastSweep_ < kSweepMs) return;
  lastSweep_ = now;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (now - it->second.lastDrawn < kUnusedMs) {
      ++it;
      continue;
    }
    if (it->second.tex) SDL_DestroyTexture(it->second.tex);
    it = textures_.erase(it);
  }
}

SDL_Surface* SdlRenderer::Whitened(SDL_Surface* s) {
  // A white copy keeping only the alpha: tinted, it draws the sprite's outline flat in the tint.
  SDL_Surface* w = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!w) return nullptr;
  SDL_LockSurface(w);
  for (int y = 0; y < w->h; ++y) {
    auto* px = static_cast<Uint8*>(w->pixels) + y * w->pitch;
    for (int x = 0; x < w->w; ++x) px[4 * x] = px[4 * x + 1] = px[4 * x + 2] = 255;
  }
  SDL_UnlockSurface(w);
  return w;
}

void SdlRenderer::Copy(SDL_Texture* tex, const SDL_Rect* src, SDL_FRect dst, float angle, SDL_FPoint pivot,
                       SDL_RendererFlip flip) {
  const SDL_FPoint centre{pivot.x - dst.x, pivot.y - dst.y};
  SDL_RenderCopyExF(renderer_, tex, src, &dst, angle, &centre, flip);
}

void SdlRenderer::DrawRadial(SDL_Texture* tex, Rect dst, float fill, SDL_Color col, float angle, SDL_FPoint pivot) {
  const int steps = std::max(2, static_cast<int>(48 * fill));
  std::vector<SDL_Vertex> v;
  const SDL_FPoint c{dst.x + dst.w / 2, dst.y + dst.h / 2};
  auto at = [&](float a) {
    const float x = std::sin(a), y = -std::cos(a);
    // Project onto the square so the corners are covered.
    const float k = 1.f / std::max(std::fabs(x), std::fabs(y));
    return SDL_FPoint{c.x + x * k * dst.w / 2, c.y + y * k * dst.h / 2};
  };
  auto uv = [&](SDL_FPoint p) { return SDL_FPoint{(p.x - dst.x) / dst.w, (p.y - dst.y) / dst.h}; };
  for (int i = 0; i < steps; ++i) {
    const float a0 = 2 * static_cast<float>(M_PI) * fill * static_cast<float>(i) / static_cast<float>(steps);
    const float a1 = 2 * static_cast<float>(M_PI) * fill * static_cast<float>(i + 1) / static_cast<float>(steps);
    const SDL_FPoint p0 = at(a0), p1 = at(a1);
    v.push_back({c, col, uv(c)});
    v.push_back({p0, col, uv(p0)});
    v.push_back({p1, col, uv(p1)});
  }
  Turn(v, angle, pivot);
  SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void SdlRenderer::DrawSliced(SDL_Texture* tex, Vec2 src, Rect dst, float angle, SDL_FPoint pivot) {
  const float cs = std::min(src.x, src.y) / 3;
  const float cd = std::min({cs, dst.w / 2, dst.h / 2});
  const float sx[4] = {0, cs, src.x - cs, src.x}, sy[4] = {0, cs, src.y - cs, src.y};
  const float dx[4] = {dst.x, dst.x + cd, dst.x + dst.w - cd, dst.x + dst.w};
  const float dy[4] = {dst.y, dst.y + cd, dst.y + dst.h - cd, dst.y + dst.h};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const SDL_Rect s{static_cast<int>(sx[i]), static_cast<int>(sy[j]), static_cast<int>(sx[i + 1] - sx[i]),
                       static_cast<int>(sy[j + 1] - sy[j])};
      const SDL_FRect d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
      if (s.w > 0 && s.h > 0 && d.w > 0 && d.h > 0) Copy(tex, &s, d, angle, pivot);
    }
}

Vec2 SdlRenderer::Size() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlRenderer::BeginFrame(Color c) {
  SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), 255);
  SDL_RenderClear(renderer_);
  return true;
}

void SdlRenderer::DrawSprite(const SpriteDraw& d) {
  SDL_Texture* tex = Texture(d.sprite, d.silhouette);
  if (!tex || d.fill <= 0) return;
  const Color tint = d.tint;
  SDL_SetTextureColorMod(tex, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
  SDL_SetTextureAlphaMod(tex, ToByte(tint.a));
  const Vec2 src = sizes_[d.sprite];
  // Every part of the picture turns about the same point of the whole.
  const SDL_FPoint pivot{d.dst.x + d.dst.w * d.pivot.x, d.dst.y + d.dst.h * d.pivot.y};
  if (d.sliced) {
    DrawSliced(tex, src, d.dst, d.angle, pivot);
    return;
  }
  if (d.fillMethod == FillMethod::Radial && d.fill < 1) {
    DrawRadial(tex, d.dst, d.fill, SDL_Color{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)}, d.angle,
               pivot);
    return;
  }
  SDL_Rect s{0, 0, static_cast<int>(src.x), static_cast<int>(src.y)};
  SDL_FRect dst = ToSdl(d.dst);
  const float f = std::clamp(d.fill, 0.f, 1.f);
  if (d.fillMethod == FillMethod::Horizontal) {
    s.w = static_cast<int>(src.x * f);
    dst.w *= f;
  } else if (d.fillMethod == FillMethod::Vertical) {
    const int keep = static_cast<int>(src.y * f);
    s.y = s.h - keep;
    s.h = keep;
    dst.y += dst.h * (1 - f);
    dst.h *= f;
  }
  if (d.uvOffset.x != 0 || d.uvOffset.y != 0) {
    DrawWrapped(tex, s, dst, d.uvOffset);
    return;
  }
  Copy(tex, &s, dst, d.angle, pivot, d.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlRenderer::DrawWrapped(SDL_Texture* tex, SDL_Rect src, SDL_FRect dst, Vec2 offset) {
  // The texture starts `offset` (fractions of its size, wrapped round) into the picture: the cut column and row
  // split the source in two each way, and each of the four pieces goes to its share of `dst`.
  const auto cut = [](float o, int size) {
    return std::clamp(static_cast<int>(std::lround((o - std::floor(o)) * static_cast<float>(size))), 0, size);
  };
  const int cx = cut(offset.x, src.w), cy = cut(offset.y, src.h);
  const int xs[2][2] = {{cx, src.w - cx}, {0, cx}}, ys[2][2] = {{cy, src.h - cy}, {0, cy}};
  const float kx = dst.w / static_cast<float>(src.w), ky = dst.h / static_cast<float>(src.h);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const SDL_Rect s{src.x + xs[i][0], src.y + ys[j][0], xs[i][1], ys[j][1]};
      const SDL_FRect d{dst.x + (i ? static_cast<float>(src.w - cx) * kx : 0),
                        dst.y + (j ? static_cast<float>(src.h - cy) * ky : 0), static_cast<float>(s.w) * kx,
                        static_cast<float>(s.h) * ky};
      if (s.w > 0 && s.h > 0) Copy(tex, &s, d, 0, {d.x, d.y});
    }
}

void SdlRenderer::DrawRect(Rect dst, Color c, float, float angle) {
  if (angle == 0) {
    SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    const SDL_FRect r = ToSdl(dst);
    SDL_RenderFillRectF(renderer_, &r);
    return;
  }
  const SDL_Color col{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  const float x0 = dst.x, y0 = dst.y, x1 = dst.x + dst.w, y1 = dst.y + dst.h;
  std::vector<SDL_Vertex> v{{{x0, y0}, col, {}}, {{x1, y0}, col, {}}, {{x1, y1}, col, {}},
                            {{x0, y0}, col, {}}, {{x1, y1}, col, {}}, {{x0, y1}, col, {}}};
  Turn(v, angle, {dst.x + dst.w / 2, dst.y + dst.h / 2});
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void SdlRenderer::DrawText(const std::string& text, Rect dst, float pixelSize, Color c, Align align, bool outline,
                           float angle) {
  int w = 0, h = 0;
  const int px = static_cast<int>(std::lround(pixelSize));
  SDL_Texture* tex = text_.Texture(text, px, c, outline, w, h);
  if (!tex) return;
  // Too wide for one line but tall enough for two: broken into lines at the element's width.
  const bool wrapped = dst.w > 0 && w > dst.w && dst.h >= 1.8f * static_cast<float>(h);
  if (wrapped) tex = text_.Texture(text, px, c, outline, w, h, static_cast<int>(dst.w), align);
  if (!tex) return;
  SDL_SetTextureAlphaMod(tex, ToByte(c.a));
  float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // Shrink to fit rather than spill out of the element.
  const float k = std::min(dst.w > 0 && fw > dst.w ? dst.w / fw : 1.f, wrapped && fh > dst.h ? dst.h / fh : 1.f);
  fw *= k;
  fh *= k;
  float x = dst.x;
  if (align == Align::Center) x = dst.x + (dst.w - fw) / 2;
  if (align == Align::Right) x = dst.x + dst.w - fw;
  const SDL_FRect r{x, dst.y + (dst.h - fh) / 2, fw, fh};
  Copy(tex, nullptr, r, angle, {dst.x + dst.w / 2, dst.y + dst.h / 2});
}

SDL_Texture* SdlRenderer::CutOutLayer() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (cutOutLayer_ && (w != cutOutW_ || h != cutOutH_)) {
    SDL_DestroyTexture(cutOutLayer_);
    cutOutLayer_ = nullptr;
  }
  if (!cutOutLayer_ && cutOutsWork_ && SDL_RenderTargetSupported(renderer_)) {
    cutOutLayer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
    cutOutW_ = w;
    cutOutH_ = h;
    // The software renderer knows no custom blend: it draws cut-outs whole.
    cutOutsWork_ = cutOutLayer_ && SDL_SetTextureBlendMode(cutOutLayer_, kErase) == 0 &&
                   SDL_SetTextureBlendMode(cutOutLayer_, kPremultiplied) == 0;
  }
  return cutOutsWork_ ? cutOutLayer_ : nullptr;
}

void SdlRenderer::DrawImage(const SpriteDraw& d, SDL_BlendMode mode) {
  if (d.sprite.empty()) {
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    DrawRect(d.dst, d.tint, 0, d.angle);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return;
  }
  SDL_Texture* tex = Texture(d.sprite, d.silhouette);
  if (!tex) return;
  SDL_SetTextureBlendMode(tex, mode);
  DrawSprite(d);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawCutOut(const SpriteDraw& image, const std::vector<SpriteDraw>& masks) {
  SDL_Texture* layer = CutOutLayer();
  if (!layer) {
    Renderer::DrawCutOut(image, masks);
    return;
  }
  SDL_SetRenderTarget(renderer_, layer);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  DrawImage(image, SDL_BLENDMODE_BLEND);
  for (const SpriteDraw& m : masks) DrawImage(m, kErase);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderCopy(renderer_, layer, nullptr, nullptr);
}

void SdlRenderer::EndFrame() {
  SDL_RenderPresent(renderer_);
  ReleaseUnused();
}

Vec2 SdlRenderer::TextSize(const std::string& text, float pixelSize, bool outline) {
  return text_.Size(text, static_cast<int>(std::lround(pixelSize)), outline);
}

Vec2 SdlRenderer::SpriteSize(const std::string& sprite) const {
  if (sprite.empty()) return {0, 0};
  if (auto known = sizes_.find(sprite); known != sizes_.end()) return known->second;
  Texture(sprite);
  return sizes_[sprite];
}

}  // namespace qt
