#include "platform/sdl/SdlText.h"

#include <cstdio>

namespace qt {

namespace {
constexpr size_t kCachedLabels = 600;
constexpr size_t kMeasuredLabels = 4000;
}  // namespace

SdlText::SdlText(std::shared_ptr<SdlContext> context, std::string fontPath)
    : context_(std::move(context)), fontPath_(std::move(fontPath)) {}

SdlText::~SdlText() {
  for (auto& c : cache_) SDL_DestroyTexture(c.tex);
  for (auto& [s, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

TTF_Font* SdlText::Font(int px) {
  px = std::clamp(px, 6, 256);
  auto it = fonts_.find(px);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = fontPath_.empty() ? nullptr : TTF_OpenFont(fontPath_.c_str(), px);
  fonts_[px] = f;
  return f;
}

SDL_Texture* SdlText::Texture(const std::string& text, int px, Color c, bool outline, int& w, int& h, int wrap,
                              Align align) {
  char key[80];
  std::snprintf(key, sizeof key, "%d|%02x%02x%02x|%d|%d|%d|", px, ToByte(c.r), ToByte(c.g), ToByte(c.b), outline, wrap,
                static_cast<int>(align));
  const std::string k = key + text;
  if (auto it = index_.find(k); it != index_.end()) {
    cache_.splice(cache_.begin(), cache_, it->second);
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
    const int o = OutlineWidth(px);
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
  SDL_Texture* tex = SDL_CreateTextureFromSurface(context_->renderer, out);
  w = out->w;
  h = out->h;
  SDL_FreeSurface(out);
  cache_.push_front({k, tex, w, h});
  index_[k] = cache_.begin();
  if (cache_.size() > kCachedLabels) {
    SDL_DestroyTexture(cache_.back().tex);
    index_.erase(cache_.back().key);
    cache_.pop_back();
  }
  return tex;
}

Vec2 SdlText::Size(const std::string& text, int px, bool outline) {
  const std::string key = std::to_string(px) + (outline ? "|o|" : "||") + text;
  if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
  TTF_Font* font = Font(px);
  int w = 0, h = 0;
  if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {0, 0};
  // The outline widens the drawn text by its width on every side.
  const int o = outline ? 2 * OutlineWidth(px) : 0;
  // Labels that count up make new texts every frame: the measures start afresh rather than grow without end.
  if (sizes_.size() >= kMeasuredLabels) sizes_.clear();
  return sizes_[key] = {static_cast<float>(w + o), static_cast<float>(h + o)};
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
