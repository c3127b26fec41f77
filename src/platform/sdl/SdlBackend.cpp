#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <list>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/app/Application.h"
#include "platform/input/PointerRouter.h"

namespace qt {

namespace {

Uint8 ToByte(float f) { return static_cast<Uint8>(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); }

SDL_FRect ToSdl(Rect r) { return {r.x, r.y, r.w, r.h}; }

}  // namespace

struct SdlWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::string spritesDir;
  std::string fontPath;
  mutable std::unordered_map<std::string, SDL_Texture*> textures;
  mutable std::unordered_map<std::string, Vec2> sizes;
  std::map<int, TTF_Font*> fonts;
  // Rendered text, newest first, so labels that do not change cost nothing.
  struct CachedText {
    std::string key;
    SDL_Texture* tex;
    int w, h;
  };
  std::list<CachedText> textCache;
  std::unordered_map<std::string, std::list<CachedText>::iterator> textIndex;
  Uint64 lastFrame = 0;

  SDL_Texture* Texture(const std::string& name) const {
    auto it = textures.find(name);
    if (it != textures.end()) return it->second;
    SDL_Texture* tex = nullptr;
    const std::string path = spritesDir + "/" + name + ".png";
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
      tex = SDL_CreateTextureFromSurface(renderer, s);
      if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      sizes[name] = {static_cast<float>(s->w), static_cast<float>(s->h)};
      SDL_FreeSurface(s);
    } else {
      sizes[name] = {0, 0};
    }
    textures[name] = tex;
    return tex;
  }

  TTF_Font* Font(int px) {
    px = std::clamp(px, 6, 256);
    auto it = fonts.find(px);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = fontPath.empty() ? nullptr : TTF_OpenFont(fontPath.c_str(), px);
    fonts[px] = f;
    return f;
  }

  // `wrap` > 0 breaks the text into lines of at most that many pixels, each aligned as `align`.
  SDL_Texture* TextTexture(const std::string& text, int px, Color c, bool outline, int& w, int& h, int wrap = 0,
                           Align align = Align::Center) {
    char key[80];
    std::snprintf(key, sizeof key, "%d|%02x%02x%02x|%d|%d|%d|", px, ToByte(c.r), ToByte(c.g), ToByte(c.b), outline,
                  wrap, static_cast<int>(align));
    const std::string k = key + text;
    if (auto it = textIndex.find(k); it != textIndex.end()) {
      textCache.splice(textCache.begin(), textCache, it->second);
      w = it->second->w;
      h = it->second->h;
      return it->second->tex;
    }
    TTF_Font* font = Font(px);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_CENTER);
    auto render = [&](SDL_Color col) {
      return wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), col, static_cast<Uint32>(wrap))
                      : TTF_RenderUTF8_Blended(font, text.c_str(), col);
    };
    const SDL_Color fg{ToByte(c.r), ToByte(c.g), ToByte(c.b), 255};
    SDL_Surface* body = render(fg);
    if (!body) return nullptr;
    SDL_Surface* out = body;
    if (outline) {
      const int o = std::max(1, px / 14);
      TTF_SetFontOutline(font, o);
      SDL_Surface* back = render(SDL_Color{40, 30, 60, 255});
      TTF_SetFontOutline(font, 0);
      if (back) {
        SDL_Rect at{o, o, body->w, body->h};
        SDL_SetSurfaceBlendMode(body, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(body, nullptr, back, &at);
        SDL_FreeSurface(body);
        out = back;
      }
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, out);
    w = out->w;
    h = out->h;
    SDL_FreeSurface(out);
    textCache.push_front({k, tex, w, h});
    textIndex[k] = textCache.begin();
    if (textCache.size() > 600) {
      SDL_DestroyTexture(textCache.back().tex);
      textIndex.erase(textCache.back().key);
      textCache.pop_back();
    }
    return tex;
  }

  // Copies `src` of `tex` to `dst`, turned `angle` degrees clockwise about `pivot` (pixels) and flipped.
  void Copy(SDL_Texture* tex, const SDL_Rect* src, SDL_FRect dst, float angle, SDL_FPoint pivot,
            SDL_RendererFlip flip = SDL_FLIP_NONE) {
    const SDL_FPoint centre{pivot.x - dst.x, pivot.y - dst.y};
    SDL_RenderCopyExF(renderer, tex, src, &dst, angle, &centre, flip);
  }

  // Radial fill: a triangle fan over the part of the clock that is filled, clockwise from the top.
  void DrawRadial(SDL_Texture* tex, Rect dst, float fill, SDL_Color col, float angle, SDL_FPoint pivot) {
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
    SDL_RenderGeometry(renderer, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
  }

  // Turns vertices `angle` degrees clockwise about `pivot`.
  static void Turn(std::vector<SDL_Vertex>& v, float angle, SDL_FPoint pivot) {
    if (angle == 0) return;
    const float rad = angle * static_cast<float>(M_PI) / 180.f, cs = std::cos(rad), sn = std::sin(rad);
    for (SDL_Vertex& x : v) {
      const float dx = x.position.x - pivot.x, dy = x.position.y - pivot.y;
      x.position = {pivot.x + dx * cs - dy * sn, pivot.y + dx * sn + dy * cs};
    }
  }

  // Nine-slice: corners keep their size, edges and the middle stretch.
  void DrawSliced(SDL_Texture* tex, Vec2 src, Rect dst, float angle, SDL_FPoint pivot) {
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
};

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& assetsDir, const std::string& fontPath,
                                           std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  IMG_Init(IMG_INIT_PNG);
  TTF_Init();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  auto impl = std::make_unique<Impl>();
  impl->window = SDL_CreateWindow("Quarrytail", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl->window) {
    error = SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl->renderer) {
    error = SDL_GetError();
    SDL_DestroyWindow(impl->window);
    SDL_Quit();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
  impl->spritesDir = assetsDir + "/sprites";
  impl->fontPath = fontPath;
  impl->lastFrame = SDL_GetTicks64();
  return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
}

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlWindow::~SdlWindow() {
  for (auto& [n, t] : impl_->textures)
    if (t) SDL_DestroyTexture(t);
  for (auto& c : impl_->textCache) SDL_DestroyTexture(c.tex);
  for (auto& [s, f] : impl_->fonts)
    if (f) TTF_CloseFont(f);
  SDL_DestroyRenderer(impl_->renderer);
  SDL_DestroyWindow(impl_->window);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

Vec2 SdlWindow::Size() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::BeginFrame(Color c) {
  SDL_SetRenderDrawColor(impl_->renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), 255);
  SDL_RenderClear(impl_->renderer);
}

void SdlWindow::DrawSprite(const SpriteDraw& d) {
  SDL_Texture* tex = impl_->Texture(d.sprite);
  if (!tex || d.fill <= 0) return;
  const Color tint = d.silhouette ? Color{0, 0, 0, d.tint.a} : d.tint;
  SDL_SetTextureColorMod(tex, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
  SDL_SetTextureAlphaMod(tex, ToByte(tint.a));
  const Vec2 src = impl_->sizes[d.sprite];
  // Every part of the picture turns about the same point of the whole.
  const SDL_FPoint pivot{d.dst.x + d.dst.w * d.pivot.x, d.dst.y + d.dst.h * d.pivot.y};
  if (d.sliced) {
    impl_->DrawSliced(tex, src, d.dst, d.angle, pivot);
    return;
  }
  if (d.fillMethod == FillMethod::Radial && d.fill < 1) {
    impl_->DrawRadial(tex, d.dst, d.fill, SDL_Color{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)},
                      d.angle, pivot);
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
  if (d.uvOffset.x != 0) {
    // Scrolling: two copies side by side, shifted.
    const float shift = d.uvOffset.x * dst.w;
    SDL_FRect a = dst, b = dst;
    a.x -= shift;
    b.x = a.x + dst.w;
    impl_->Copy(tex, &s, a, d.angle, pivot);
    impl_->Copy(tex, &s, b, d.angle, pivot);
    return;
  }
  impl_->Copy(tex, &s, dst, d.angle, pivot, d.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlWindow::DrawRect(Rect dst, Color c, float, float angle) {
  if (angle == 0) {
    SDL_SetRenderDrawColor(impl_->renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    const SDL_FRect r = ToSdl(dst);
    SDL_RenderFillRectF(impl_->renderer, &r);
    return;
  }
  const SDL_Color col{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  const float x0 = dst.x, y0 = dst.y, x1 = dst.x + dst.w, y1 = dst.y + dst.h;
  std::vector<SDL_Vertex> v{{{x0, y0}, col, {}}, {{x1, y0}, col, {}}, {{x1, y1}, col, {}},
                            {{x0, y0}, col, {}}, {{x1, y1}, col, {}}, {{x0, y1}, col, {}}};
  Impl::Turn(v, angle, {dst.x + dst.w / 2, dst.y + dst.h / 2});
  SDL_RenderGeometry(impl_->renderer, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void SdlWindow::DrawText(const std::string& text, Rect dst, float pixelSize, Color c, Align align, bool outline,
                         float angle) {
  int w = 0, h = 0;
  const int px = static_cast<int>(std::lround(pixelSize));
  SDL_Texture* tex = impl_->TextTexture(text, px, c, outline, w, h);
  if (!tex) return;
  // Too wide for one line but tall enough for two: broken into lines at the element's width.
  const bool wrapped = dst.w > 0 && w > dst.w && dst.h >= 1.8f * static_cast<float>(h);
  if (wrapped) tex = impl_->TextTexture(text, px, c, outline, w, h, static_cast<int>(dst.w), align);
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
  impl_->Copy(tex, nullptr, r, angle, {dst.x + dst.w / 2, dst.y + dst.h / 2});
}

void SdlWindow::EndFrame() { SDL_RenderPresent(impl_->renderer); }

Vec2 SdlWindow::SpriteSize(const std::string& sprite) const {
  if (sprite.empty()) return {0, 0};
  impl_->Texture(sprite);
  return impl_->sizes[sprite];
}

bool SdlWindow::Capture(const std::string& path) {
  const Vec2 size = Size();
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!s) return false;
  // The front buffer after present is undefined on some drivers, so read what the last frame drew.
  const bool ok = SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0 &&
                  IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

bool SdlWindow::Pump(PointerRouter* router, Application& app) {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
          app.NotifyPause(true);
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
          app.NotifyPause(false);
        else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
          open = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (router && e.button.button == SDL_BUTTON_LEFT)
          router->Press({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
      case SDL_MOUSEMOTION:
        if (router && (e.motion.state & SDL_BUTTON_LMASK))
          router->Move({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        break;
      case SDL_MOUSEBUTTONUP:
        if (router && e.button.button == SDL_BUTTON_LEFT)
          router->Release({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
      default: break;
    }
  }
  return open;
}

void SdlWindow::Pace(int fps) {
  const Uint64 frame = 1000 / static_cast<Uint64>(fps);
  const Uint64 now = SDL_GetTicks64();
  if (now - impl_->lastFrame < frame) SDL_Delay(static_cast<Uint32>(frame - (now - impl_->lastFrame)));
  impl_->lastFrame = SDL_GetTicks64();
}

struct SdlAudio::Impl {
  std::string dir;
  bool open = false;
  struct Channel {
    Mix_Chunk* chunk;
    float volume;
    bool loop;
  };
  std::vector<Channel> channels;
};

SdlAudio::SdlAudio(std::string soundsDir) : impl_(std::make_unique<Impl>()) {
  impl_->dir = std::move(soundsDir);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) {
    impl_->open = true;
    Mix_AllocateChannels(32);
  }
}

SdlAudio::~SdlAudio() {
  if (!impl_->open) return;
  Mix_HaltChannel(-1);
  for (auto& c : impl_->channels)
    if (c.chunk) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
}

int SdlAudio::CreateChannel(const std::string& clip, float volume, float, bool loop) {
  Mix_Chunk* chunk = impl_->open ? Mix_LoadWAV((impl_->dir + "/" + clip + ".wav").c_str()) : nullptr;
  if (chunk) Mix_VolumeChunk(chunk, static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
  impl_->channels.push_back({chunk, volume, loop});
  return static_cast<int>(impl_->channels.size()) - 1;
}

void SdlAudio::Play(int ch, const std::string& name) {
  played_.push_back(name);
  if (ch < 0 || ch >= static_cast<int>(impl_->channels.size())) return;
  auto& c = impl_->channels[static_cast<size_t>(ch)];
  if (!c.chunk) return;
  // Channel index = sound index keeps one voice per sound, as each sound owns one source.
  Mix_PlayChannel(ch % 32, c.chunk, c.loop ? -1 : 0);
}

void SdlAudio::Stop(int ch) {
  if (impl_->open && ch >= 0) Mix_HaltChannel(ch % 32);
}

bool SdlAudio::IsPlaying(int ch) const {
  if (ch < 0 || ch >= static_cast<int>(impl_->channels.size())) return false;
  if (!impl_->open || !impl_->channels[static_cast<size_t>(ch)].chunk)
    return impl_->channels[static_cast<size_t>(ch)].loop;
  return Mix_Playing(ch % 32) != 0;
}

std::string FindFont(const std::string& setting) {
  if (!setting.empty()) return setting;
  // A fixed query: nothing from outside reaches the command.
  FILE* p = popen("fc-match -f '%{file}' 'Comfortaa:bold' 2>/dev/null", "r");
  if (!p) return {};
  char buf[1024] = {};
  const size_t n = fread(buf, 1, sizeof buf - 1, p);
  pclose(p);
  return std::string(buf, n);
}

}  // namespace qt
