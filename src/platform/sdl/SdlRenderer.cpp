/*
 * Turns sprite, rectangle and text draws into coloured, textured vertices and hands them to a
 * shared batch. A sprite draw fetches its pixels from the pictures, is cut by slice, fill or
 * scroll, and mostly ends in Piece, which clips it to the kept rectangle, maps it to the screen
 * and turns it; radial fills and flat rectangles go to the batch directly. Piece and DrawRadial
 * read their blend from mode_, so whoever changes it must put the usual blend back. The batch has
 * to be flushed before the render target changes and before the frame is presented, or waiting
 * draws land in the wrong place.
 */
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qt {

namespace {

// What a mask does to the layer under it: colour and alpha keep only what the mask leaves uncovered.
const SDL_BlendMode kErase =
    SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                               SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
// A layer drawn with the usual blend holds its colours already multiplied by their alpha.
const SDL_BlendMode kPremultiplied =
    SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                               SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Turns vertices `angle` degrees clockwise about `pivot`.
template <typename Vertices>
void Turn(Vertices& v, float angle, SDL_FPoint pivot) {
  if (angle == 0) return;
  const float rad = angle * static_cast<float>(M_PI) / 180.f, cs = std::cos(rad), sn = std::sin(rad);
  for (SDL_Vertex& x : v) {
    // Both differences are taken before position is overwritten. With y growing downwards this
    // matrix turns clockwise: at 90 degrees a point right of the pivot, (1, 0), goes below it, (0,
    // 1).
    const float dx = x.position.x - pivot.x, dy = x.position.y - pivot.y;
    x.position = {pivot.x + dx * cs - dy * sn, pivot.y + dx * sn + dy * cs};
  }
}

// The texture coordinate of canvas point (x, y) of the sprite.
SDL_FPoint Uv(const SpritePixels& px, float x, float y) {
  // With rect.x 100, offset.x 10 and scale 0.5, canvas x 30 is texel 100 + 20 * 0.5 = 110, then
  // divided by the texture's width.
  return {(static_cast<float>(px.rect.x) + (x - px.offset.x) * px.scale) / px.texSize.x,
          (static_cast<float>(px.rect.y) + (y - px.offset.y) * px.scale) / px.texSize.y};
}

}  // namespace

// context_ is the first member declared, so it is destroyed last: the pictures, batch and text
// built on its renderer go while this object still holds the context.
SdlRenderer::SdlRenderer(std::shared_ptr<SdlContext> context, const std::string& assetsDir, const std::string& fontPath)
    : context_(context),
      renderer_(context->renderer),
      pictures_(context->renderer, assetsDir),
      batch_(context->renderer),
      text_(context, fontPath) {}

// The layer goes here, before the members are destroyed and the hold on the context is let go.
SdlRenderer::~SdlRenderer() {
  if (cutOutLayer_) SDL_DestroyTexture(cutOutLayer_);
}

void SdlRenderer::Piece(const SpritePixels& px, SDL_FRect part, SDL_FRect dst, SDL_Color col, bool flip, float angle,
                        SDL_FPoint pivot) {
  // Besides guarding the divisions below, this drops the empty pieces that slicing and wrapping
  // hand over.
  if (part.w <= 0 || part.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
  // The part of `part` the picture keeps, in canvas pixels.
  const float x0 = std::max(part.x, px.offset.x), y0 = std::max(part.y, px.offset.y);
  const float x1 = std::min(part.x + part.w, px.offset.x + px.Kept().x);
  const float y1 = std::min(part.y + part.h, px.offset.y + px.Kept().y);
  // The part lies wholly in the trimmed, transparent margin.
  if (x1 <= x0 || y1 <= y0) return;
  const float kx = dst.w / part.w, ky = dst.h / part.h;
  // A part 100 wide drawn 200 wide at x 50 has kx 2; if the picture keeps 10 to 60 of it, the quad
  // runs from 70 to 170. Flipped, it is mirrored about the middle of dst, to 130 to 230, so the
  // trimmed margin changes sides too.
  float l = dst.x + (x0 - part.x) * kx, r = dst.x + (x1 - part.x) * kx;
  if (flip) {
    const float ml = 2 * dst.x + dst.w - r, mr = 2 * dst.x + dst.w - l;
    l = ml;
    r = mr;
  }
  const float t = dst.y + (y0 - part.y) * ky, b = dst.y + (y1 - part.y) * ky;
  SDL_FPoint u0 = Uv(px, x0, y0), u1 = Uv(px, x1, y1);
  // Moving the quad mirrors only its place; swapping the texture coordinates mirrors the picture
  // inside it.
  if (flip) std::swap(u0.x, u1.x);
  SDL_Vertex v[4] = {{{l, t}, col, {u0.x, u0.y}},
                     {{r, t}, col, {u1.x, u0.y}},
                     {{r, b}, col, {u1.x, u1.y}},
                     {{l, b}, col, {u0.x, u1.y}}};
  Turn(v, angle, pivot);
  batch_.Quad(px.tex, mode_, v);
}

void SdlRenderer::DrawRadial(const SpritePixels& px, Rect dst, float fill, SDL_Color col, float angle,
                             SDL_FPoint pivot) {
  // A full turn would take 48 steps of 7.5 degrees; a quarter takes 12.
  const int steps = std::max(2, static_cast<int>(48 * fill));
  const float cx = px.canvas.x / 2, cy = px.canvas.y / 2;
  const float kx = dst.w / px.canvas.x, ky = dst.h / px.canvas.y;
  // The fan reaches the edge of what the picture keeps, so it never samples a neighbour on the page.
  const float lo[2] = {px.offset.x, px.offset.y};
  const float hi[2] = {px.offset.x + px.Kept().x, px.offset.y + px.Kept().y};
  // Angles and edges are worked out in canvas pixels and only here stretched to dst, so position
  // and texture coordinate come from the same point.
  auto vertex = [&](float x, float y) { return SDL_Vertex{{dst.x + x * kx, dst.y + y * ky}, col, Uv(px, x, y)}; };
  // Follows the ray at angle a, clockwise from the top, to the nearest edge of the kept rectangle.
  // From the centre (50, 50) of a full 100 x 100 canvas, 45 degrees gives t = 50 / 0.707, which is
  // the corner (100, 0). An axis the ray hardly moves along is left out, which avoids dividing by
  // nearly zero.
  auto at = [&](float a) {
    const float d[2] = {std::sin(a), -std::cos(a)}, c[2] = {cx, cy};
    float t = INFINITY;
    for (int i = 0; i < 2; ++i)
      if (d[i] > 1e-6f)
        t = std::min(t, (hi[i] - c[i]) / d[i]);
      else if (d[i] < -1e-6f)
        t = std::min(t, (lo[i] - c[i]) / d[i]);
    t = std::max(t, 0.f);
    return vertex(cx + d[0] * t, cy + d[1] * t);
  };
  // The fan's edges, and the corners it sweeps past so that it covers them whole.
  const float total = 2 * static_cast<float>(M_PI) * fill;
  std::vector<float> edges;
  for (int i = 0; i <= steps; ++i) edges.push_back(total * static_cast<float>(i) / static_cast<float>(steps));
  for (float x : {lo[0], hi[0]})
    for (float y : {lo[1], hi[1]}) {
      // The arguments are arranged so that 0 is the top and angles grow clockwise; the left half
      // comes out negative and is moved up a full turn. On a square, a quarter fill takes in only
      // the top right corner, at 45 degrees.
      float a = std::atan2(x - cx, cy - y);
      if (a < 0) a += 2 * static_cast<float>(M_PI);
      if (a > 0 && a < total) edges.push_back(a);
    }
  // Neighbouring edges make the triangles, so they must be in order. A corner that falls on a step
  // only adds a triangle without area.
  std::sort(edges.begin(), edges.end());
  std::vector<SDL_Vertex> v;
  const SDL_Vertex centre = vertex(cx, cy);
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    v.push_back(centre);
    v.push_back(at(edges[i]));
    v.push_back(at(edges[i + 1]));
  }
  Turn(v, angle, pivot);
  batch_.Triangles(px.tex, mode_, v);
}

void SdlRenderer::DrawSliced(const SpritePixels& px, Rect dst, SDL_Color col, float angle, SDL_FPoint pivot) {
  const Vec2 src = px.canvas;
  // Corners are a third of the shorter side, and shrink when dst cannot hold two of them. A 96 x
  // 60 sprite has corners of 20; drawn 30 high they become 15, and the middle row, now without
  // height, is dropped by Piece.
  const float cs = std::floor(std::min(src.x, src.y) / 3);
  const float cd = std::min({cs, dst.w / 2, dst.h / 2});
  const float sx[4] = {0, cs, src.x - cs, src.x}, sy[4] = {0, cs, src.y - cs, src.y};
  const float dx[4] = {dst.x, dst.x + cd, dst.x + dst.w - cd, dst.x + dst.w};
  const float dy[4] = {dst.y, dst.y + cd, dst.y + dst.h - cd, dst.y + dst.h};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      Piece(px, {sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]},
            {dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]}, col, false, angle, pivot);
}

void SdlRenderer::DrawWrapped(const SpritePixels& px, SDL_FRect part, SDL_FRect dst, Vec2 offset, SDL_Color col) {
  // The picture starts `offset` (fractions of its size, wrapped round) into `part`: the cut column and row split it
  // in two each way, and each of the four pieces goes to its share of `dst`.
  const auto cut = [](float o, float size) { return std::clamp(std::round((o - std::floor(o)) * size), 0.f, size); };
  // An offset of 0.25 on a width of 100 cuts at 25: columns 25 to 100 come first, then 0 to 25. An
  // offset of -0.25 wraps to 0.75 and cuts at 75. The clamp matters when a partial fill leaves a
  // fractional width, which rounding could exceed.
  const float cx = cut(offset.x, part.w), cy = cut(offset.y, part.h);
  const float xs[2][2] = {{cx, part.w - cx}, {0, cx}}, ys[2][2] = {{cy, part.h - cy}, {0, cy}};
  const float kx = dst.w / part.w, ky = dst.h / part.h;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const SDL_FRect s{part.x + xs[i][0], part.y + ys[j][0], xs[i][1], ys[j][1]};
      const SDL_FRect d{dst.x + (i ? (part.w - cx) * kx : 0), dst.y + (j ? (part.h - cy) * ky : 0), s.w * kx, s.h * ky};
      Piece(px, s, d, col, false, 0, {d.x, d.y});
    }
}

Vec2 SdlRenderer::Size() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlRenderer::BeginFrame(Color c) {
  // The frame is cleared opaque whatever the colour's alpha.
  SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), 255);
  SDL_RenderClear(renderer_);
  return true;
}

void SdlRenderer::DrawSprite(const SpriteDraw& d) { Sprite(d, SDL_BLENDMODE_BLEND); }

void SdlRenderer::Sprite(const SpriteDraw& d, SDL_BlendMode mode) {
  if (d.fill <= 0) return;
  // A nine-sliced piece draws its corners at their own size, whatever the size of the whole: always whole.
  const Vec2 drawn = d.sliced ? Vec2{0, 0} : Vec2{std::abs(d.dst.w), std::abs(d.dst.h)};
  const SpritePixels px = pictures_.Get(d.sprite, d.silhouette, drawn);
  // Without this a missing picture would reach the batch with a null texture, as Flat's plain
  // rectangles do, and the radial fill would divide by an empty canvas.
  if (!px.tex || px.canvas.x <= 0 || px.canvas.y <= 0) return;
  const SDL_Color col = ToSdl(d.tint);
  // Every part of the picture turns about the same point of the whole.
  const SDL_FPoint pivot{d.dst.x + d.dst.w * d.pivot.x, d.dst.y + d.dst.h * d.pivot.y};
  // A mask's pieces take the mode they erase with.
  mode_ = mode;
  // The first case that applies wins: a sliced sprite ignores partial fill, scroll and flip, and a
  // partial radial one ignores scroll and flip.
  if (d.sliced) {
    DrawSliced(px, d.dst, col, d.angle, pivot);
  } else if (d.fillMethod == FillMethod::Radial && d.fill < 1) {
    DrawRadial(px, d.dst, d.fill, col, d.angle, pivot);
  } else {
    SDL_FRect part{0, 0, px.canvas.x, px.canvas.y};
    SDL_FRect dst{d.dst.x, d.dst.y, d.dst.w, d.dst.h};
    const float f = std::clamp(d.fill, 0.f, 1.f);
    // Source and destination shrink together, so a partial fill crops the picture instead of
    // squeezing it; this one keeps the left side.
    if (d.fillMethod == FillMethod::Horizontal) {
      part.w *= f;
      dst.w *= f;
    } else if (d.fillMethod == FillMethod::Vertical) {
      // Keeps the bottom. At f 0.25 a canvas 80 high gives part.y 60 and part.h 20, and a dst 40
      // high moves down 30 and becomes 10 high. The starts must be computed before the heights are
      // reduced.
      part.y = part.h * (1 - f);
      part.h *= f;
      dst.y += dst.h * (1 - f);
      dst.h *= f;
    }
    if (d.uvOffset.x != 0 || d.uvOffset.y != 0)
      DrawWrapped(px, part, dst, d.uvOffset, col);
    else
      Piece(px, part, dst, col, d.flipX, d.angle, pivot);
  }
  // DrawText calls Piece without setting a mode, so an erase left here would spoil the next text.
  mode_ = SDL_BLENDMODE_BLEND;
}

void SdlRenderer::Flat(Rect dst, Color c, float angle, SDL_BlendMode mode) {
  const SDL_Color col = ToSdl(c);
  const float x0 = dst.x, y0 = dst.y, x1 = dst.x + dst.w, y1 = dst.y + dst.h;
  SDL_Vertex v[4] = {{{x0, y0}, col, {}}, {{x1, y0}, col, {}}, {{x1, y1}, col, {}}, {{x0, y1}, col, {}}};
  Turn(v, angle, {dst.x + dst.w / 2, dst.y + dst.h / 2});
  batch_.Quad(nullptr, mode, v);
}

void SdlRenderer::DrawRect(Rect dst, Color c, float, float angle) { Flat(dst, c, angle, SDL_BLENDMODE_BLEND); }

void SdlRenderer::DrawText(const std::string& text, Rect dst, float pixelSize, Color c, Align align, bool outline,
                           float angle) {
  const int px = static_cast<int>(std::lround(pixelSize));
  const TextLayout* l = text_.Layout(text, px, c, outline);
  // There is no layout when the font is missing or the text is empty.
  if (!l) return;
  // Too wide for one line but tall enough for two: broken into lines at the element's width.
  const bool wrapped = dst.w > 0 && static_cast<float>(l->w) > dst.w && dst.h >= 1.8f * static_cast<float>(l->h);
  if (wrapped) l = text_.Layout(text, px, c, outline, static_cast<int>(dst.w), align);
  if (!l || !l->page) return;
  float fw = static_cast<float>(l->w), fh = static_cast<float>(l->h);
  // Shrink to fit rather than spill out of the element.
  const float k = std::min(dst.w > 0 && fw > dst.w ? dst.w / fw : 1.f, wrapped && fh > dst.h ? dst.h / fh : 1.f);
  fw *= k;
  fh *= k;
  float x = dst.x;
  if (align == Align::Center) x = dst.x + (dst.w - fw) / 2;
  if (align == Align::Right) x = dst.x + dst.w - fw;
  const float y = dst.y + (dst.h - fh) / 2;
  int pw = 1, ph = 1;
  SDL_QueryTexture(l->page, nullptr, nullptr, &pw, &ph);
  // Presents the whole glyph page as an untrimmed sprite, so that Piece can cut glyphs from it
  // with canvas pixels equal to texels.
  const SpritePixels page{l->page,
                          {static_cast<float>(pw), static_cast<float>(ph)},
                          {0, 0, pw, ph},
                          {0, 0},
                          {static_cast<float>(pw), static_cast<float>(ph)}};
  const SDL_FPoint pivot{dst.x + dst.w / 2, dst.y + dst.h / 2};
  // The layout lists the outline's quads before the body's, and this order keeps the letters on
  // top.
  for (const TextQuad& q : l->quads) {
    SDL_Color col = q.color;
    // The layout's cache key leaves out alpha, so fading text reuses one layout and its alpha is
    // applied here. Adding 127 rounds the division to nearest.
    col.a = static_cast<Uint8>((col.a * ToByte(c.a) + 127) / 255);
    const SDL_FRect src{static_cast<float>(q.src.x), static_cast<float>(q.src.y), static_cast<float>(q.src.w),
                        static_cast<float>(q.src.h)};
    Piece(page, src, {x + q.dst.x * k, y + q.dst.y * k, q.dst.w * k, q.dst.h * k}, col, false, angle, pivot);
  }
}

SDL_Texture* SdlRenderer::CutOutLayer() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (cutOutLayer_ && (w != cutOutW_ || h != cutOutH_)) {
    SDL_DestroyTexture(cutOutLayer_);
    cutOutLayer_ = nullptr;
  }
  // A failed attempt clears cutOutsWork_, so creation is not tried again. Both blends are tested,
  // as erasing and laying the layer over the frame each need one.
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

// An empty sprite name means a plain rectangle in the tint's colour, for images and masks alike.
void SdlRenderer::DrawImage(const SpriteDraw& d, SDL_BlendMode mode) {
  if (d.sprite.empty())
    Flat(d.dst, d.tint, d.angle, mode);
  else
    Sprite(d, mode);
}

void SdlRenderer::DrawCutOut(const SpriteDraw& image, const std::vector<SpriteDraw>& masks) {
  SDL_Texture* layer = CutOutLayer();
  if (!layer) {
    Renderer::DrawCutOut(image, masks);
    return;
  }
  // The layer is drawn into, and then over the frame, in the order the batch would have drawn them.
  batch_.Flush();
  SDL_SetRenderTarget(renderer_, layer);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // The image must come before its masks, since they erase only what is already there: a mask of
  // alpha 0.5 halves the layer's colour and alpha.
  DrawImage(image, SDL_BLENDMODE_BLEND);
  for (const SpriteDraw& m : masks) DrawImage(m, kErase);
  // The masks must be drawn while the layer is still the target.
  batch_.Flush();
  SDL_SetRenderTarget(renderer_, nullptr);
  const SpritePixels whole{layer,
                           {static_cast<float>(cutOutW_), static_cast<float>(cutOutH_)},
                           {0, 0, cutOutW_, cutOutH_},
                           {0, 0},
                           {static_cast<float>(cutOutW_), static_cast<float>(cutOutH_)}};
  // Red 255 at alpha 128 was stored in the cleared layer as about 128; the usual blend would
  // multiply by alpha again and darken it to about 64.
  mode_ = kPremultiplied;
  Piece(whole, {0, 0, whole.canvas.x, whole.canvas.y}, {0, 0, whole.canvas.x, whole.canvas.y},
        SDL_Color{255, 255, 255, 255}, false, 0, {0, 0});
  mode_ = SDL_BLENDMODE_BLEND;
}

void SdlRenderer::EndFrame() {
  // Pictures are released last, once the batch no longer has draws waiting that use their
  // textures.
  batch_.Flush();
  SDL_RenderPresent(renderer_);
  pictures_.ReleaseUnused();
}

Vec2 SdlRenderer::TextSize(const std::string& text, float pixelSize, bool outline) {
  // Rounds the size as DrawText does, so measure and drawing use the same font size.
  return text_.Size(text, static_cast<int>(std::lround(pixelSize)), outline);
}

Vec2 SdlRenderer::SpriteSize(const std::string& sprite) const {
  if (sprite.empty()) return {0, 0};
  // Looking up a size may change the picture store, which is why pictures_ is mutable.
  return pictures_.Size(sprite);
}

}  // namespace qt
