#include "platform/sdl/SdlPictures.h"

#include <SDL_image.h>
#include <malloc.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace qt {

namespace {

// A picture no frame drew for this long is freed; it is read again when next drawn. Checked this often.
constexpr Uint64 kUnusedMs = 5000;
constexpr Uint64 kSweepMs = 1000;

// Whether a picture of `canvas` pixels drawn at `drawn` pixels comes from its copy at half resolution: as a graphics
// card picks the nearer of two mipmap levels, from 1/sqrt(2) of its size down, along its more stretched side.
bool HalfEnough(Vec2 drawn, Vec2 canvas) {
  constexpr float kHalf = 0.7071f;
  return drawn.x > 0 && drawn.y > 0 && drawn.x <= canvas.x * kHalf && drawn.y <= canvas.y * kHalf;
}

// Frees `s` and returns a white copy keeping only its alpha: tinted, it draws the outline flat in the tint.
SDL_Surface* Whitened(SDL_Surface* s) {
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

nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) return nullptr;
  return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

SdlPictures::SdlPictures(SDL_Renderer* renderer, const std::string& assetsDir)
    : renderer_(renderer),
      halfSheets_(renderer, SdlSheets::kCell / 2, 20, 5),
      sheets_(renderer, SdlSheets::kCell, 10, 5),
      halfSilhouettes_(renderer, SdlSheets::kCell / 2, 10, 5),
      silhouettes_(renderer, SdlSheets::kCell, 5, 5),
      spritesDir_(assetsDir + "/sprites"),
      atlasDir_(assetsDir + "/atlases") {
  const nlohmann::json manifest = ReadJson(spritesDir_ + "/manifest.json");
  if (manifest.is_object() && manifest.contains("sprites") && manifest["sprites"].is_object())
    for (const auto& [name, s] : manifest["sprites"].items())
      if (s.is_object() && s.value("width", 0) > 0 && s.value("height", 0) > 0) {
        known_[name].canvas = {static_cast<float>(s["width"].get<int>()), static_cast<float>(s["height"].get<int>())};
        if (s.value("opaque", false)) opaque_.insert(name);
      }
  ReadIndex(atlasDir_ + "/atlases.json");
}

void SdlPictures::ReadIndex(const std::string& file) {
  const nlohmann::json index = ReadJson(file);
  if (index.is_null()) return;
  // A damaged index only costs batching: every sprite is then drawn from its own picture.
  try {
    std::vector<SDL_Rect> bounds;
    std::vector<std::pair<std::string, Packed>> found;
    for (const auto& p : index.at("pages")) {
      bounds.push_back({0, 0, p.at("width").get<int>(), p.at("height").get<int>()});
      pages_.push_back({p.at("file").get<std::string>(), p.value("half", std::string()),
                        {static_cast<float>(bounds.back().w), static_cast<float>(bounds.back().h)}});
    }
    for (const auto& [name, s] : index.at("sprites").items()) {
      const int page = s.at("page").get<int>();
      const SDL_Rect r{s.at("x").get<int>(), s.at("y").get<int>(), s.at("w").get<int>(), s.at("h").get<int>()};
      const Vec2 canvas{s.at("width").get<float>(), s.at("height").get<float>()};
      const Vec2 offset{s.at("left").get<float>(), s.at("top").get<float>()};
      SDL_Rect inside{};
      const bool fits = page >= 0 && page < static_cast<int>(pages_.size()) && r.w > 0 && r.h > 0 &&
                        SDL_IntersectRect(&r, &bounds[static_cast<size_t>(page)], &inside) &&
                        SDL_RectEquals(&inside, &r) && offset.x >= 0 && offset.y >= 0 &&
                        offset.x + static_cast<float>(r.w) <= canvas.x &&
                        offset.y + static_cast<float>(r.h) <= canvas.y;
      if (!fits) throw std::out_of_range(name);
      found.emplace_back(name, Packed{page, r, offset, canvas});
    }
    for (auto& [name, k] : found) {
      Known& known = known_[name];
      known.canvas = k.canvas;
      known.packed = static_cast<int>(packed_.size());
      packed_.push_back(k);
    }
  } catch (const std::exception& e) {
    SDL_Log("RENDER: ignoring the atlas index %s (%s)", file.c_str(), e.what());
    pages_.clear();
  }
}

SdlPictures::~SdlPictures() {
  for (auto& [path, p] : loaded_)
    if (p.tex) SDL_DestroyTexture(p.tex);
}

SdlPictures::Picture& SdlPictures::Load(const std::string& path) {
  auto it = loaded_.find(path);
  if (it != loaded_.end()) {
    it->second.lastDrawn = SDL_GetTicks64();
    return it->second;
  }
  return Keep(path, IMG_Load(path.c_str()));
}

SDL_Texture* SdlPictures::Upload(SDL_Surface* s) {
  // A picture already in a format the renderer takes goes up as it is: converting it first would hold a second copy
  // of a whole atlas page for the moment of the upload.
  const Uint32 format = s->format->format;
  if (format != SDL_PIXELFORMAT_ABGR8888 && format != SDL_PIXELFORMAT_ARGB8888)
    return SDL_CreateTextureFromSurface(renderer_, s);
  SDL_Texture* tex = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
  if (tex && (SDL_LockSurface(s) != 0 || SDL_UpdateTexture(tex, nullptr, s->pixels, s->pitch) != 0)) {
    SDL_DestroyTexture(tex);
    return SDL_CreateTextureFromSurface(renderer_, s);
  }
  SDL_UnlockSurface(s);
  return tex;
}

SdlPictures::Picture& SdlPictures::Keep(const std::string& key, SDL_Surface* s) {
  Picture p{nullptr, {0, 0}, SDL_GetTicks64()};
  if (s) {
    p.size = {static_cast<float>(s->w), static_cast<float>(s->h)};
    p.tex = Upload(s);
    if (p.tex) SDL_SetTextureBlendMode(p.tex, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(s);
  }
  return loaded_[key] = p;
}

SpritePixels SdlPictures::Get(const std::string& sprite, bool silhouette, Vec2 drawn) {
  // A silhouette is made of the sprite's own picture, not of the page it shares.
  // One lookup tells the canvas and where the generator packed the sprite, if it did.
  const auto known = known_.find(sprite);
  if (known != known_.end() && known->second.packed >= 0 && !silhouette) {
    const Packed& k = packed_[static_cast<size_t>(known->second.packed)];
    const Page& file = pages_[static_cast<size_t>(k.page)];
    // The generator places every rectangle on even pixels, so its half is whole texels of the half page. A half page
    // not of half the size is not used.
    if (!file.half.empty() && HalfEnough(drawn, k.canvas)) {
      const Picture& half = Load(atlasDir_ + "/" + file.half);
      if (half.tex && half.size.x * 2 == file.size.x && half.size.y * 2 == file.size.y && k.rect.x % 2 == 0 &&
          k.rect.y % 2 == 0)
        return {half.tex,
                half.size,
                {k.rect.x / 2, k.rect.y / 2, (k.rect.w + 1) / 2, (k.rect.h + 1) / 2},
                k.offset,
                k.canvas,
                0.5f};
    }
    const Picture& page = Load(atlasDir_ + "/" + file.file);
    if (page.tex) return {page.tex, page.size, k.rect, k.offset, k.canvas};
  }
  const Uint64 now = SDL_GetTicks64();
  const float largest = 2.f * static_cast<float>(halfSheets_.Cell());
  const bool half = HalfEnough(drawn, known != known_.end() ? known->second.canvas : Vec2{largest, largest});
  SdlSheets& sheets = silhouette ? (half ? halfSilhouettes_ : silhouettes_) : (half ? halfSheets_ : sheets_);
  auto fromSheet = [&](const SdlSheets::Placed& c) {
    return SpritePixels{c.tex, sheets.PageSize(), c.rect, {0, 0}, c.canvas, c.scale};
  };
  if (const SdlSheets::Placed c = sheets.Find(sprite, now); c.tex) return fromSheet(c);
  const std::string path = spritesDir_ + "/" + sprite + ".png";
  const std::string key = silhouette ? path + "#silhouette" : path;
  const Picture* own = nullptr;
  if (auto it = loaded_.find(key); it != loaded_.end()) {
    it->second.lastDrawn = now;
    own = &it->second;
  } else {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (s && silhouette) s = Whitened(s);
    // Small pictures are gathered on shared pages, so a pen of them draws in a few calls.
    if (s)
      if (const SdlSheets::Placed c = sheets.Add(sprite, s, now); c.tex) {
        SDL_FreeSurface(s);
        known_[sprite].canvas = c.canvas;
        return fromSheet(c);
      }
    own = &Keep(key, s);
  }
  known_[sprite].canvas = own->size;
  return {own->tex, own->size, {0, 0, static_cast<int>(own->size.x), static_cast<int>(own->size.y)}, {0, 0}, own->size};
}

Vec2 SdlPictures::Size(const std::string& sprite) {
  if (auto known = known_.find(sprite); known != known_.end()) return known->second.canvas;
  return Get(sprite).canvas;
}

void SdlPictures::ReleaseUnused() {
  const Uint64 now = SDL_GetTicks64();
  if (now - lastSweep_ < kSweepMs) return;
  lastSweep_ = now;
  const size_t before = Textures();
  for (auto it = loaded_.begin(); it != loaded_.end();) {
    if (now - it->second.lastDrawn < kUnusedMs) {
      ++it;
      continue;
    }
    if (it->second.tex) SDL_DestroyTexture(it->second.tex);
    it = loaded_.erase(it);
  }
  if (now >= kUnusedMs)
    for (SdlSheets* sheets : {&sheets_, &halfSheets_, &halfSilhouettes_, &silhouettes_}) sheets->Release(now - kUnusedMs);
  // The allocator keeps what a freed picture held for its next requests; given back, it leaves the process.
  if (Textures() < before) malloc_trim(0);
}

}  // namespace qt
