// The window's pictures on a software renderer: a sprite drawn from its trimmed place on an atlas page looks as it
// does from its own file, pictures gathered on sheets keep nothing of the cell's last picture, and the batch keeps
// the order of what it draws.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/sdl/SdlRenderer.h"

namespace qt {
namespace {

namespace fs = std::filesystem;

constexpr int kW = 40, kH = 30;  // the test sprite's canvas

Uint32 Pixel(const SDL_Surface* s, int x, int y) {
  return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}
void Put(SDL_Surface* s, int x, int y, Uint32 v) { static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = v; }
SDL_Surface* NewSurface(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888); }

// A picture with a transparent margin round a pattern that jumps from each pixel to the next, so any shift shows.
Uint8 Red(int x, int y) { return static_cast<Uint8>((x * 67 + y * 13) % 256); }
Uint8 Green(int x, int y) { return static_cast<Uint8>((y * 89 + x * 7) % 256); }
SDL_Surface* Sprite() {
  SDL_Surface* s = NewSurface(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const bool inside = x >= 8 && x < 32 && y >= 5 && y < 25;
      Put(s, x, y, inside ? SDL_MapRGBA(s->format, Red(x, y), Green(x, y), 200, 255) : 0);
    }
  return s;
}

// An assets folder holding the sprite as its own file and, with `atlas`, on a page of opaque magenta too: anything
// read from past the sprite's rectangle and its gutter shows.
fs::path Assets(bool atlas) {
  static int n = 0;
  const fs::path dir =
      fs::temp_directory_path() / ("quarrytail-pictures-" + std::to_string(getpid()) + "-" + std::to_string(n++));
  fs::remove_all(dir);
  fs::create_directories(dir / "sprites");
  SDL_Surface* s = Sprite();
  IMG_SavePNG(s, (dir / "sprites" / "blob.png").c_str());
  std::ofstream(dir / "sprites" / "manifest.json")
      << R"({"sprites": {"blob": {"width": 40, "height": 30, "pivot": {"x": 0.5, "y": 0.5}}}})";
  if (atlas) {
    fs::create_directories(dir / "atlases");
    // The kept rectangle: the pattern grown by one pixel, at (20, 10) on the page, in a transparent gutter of two as
    // the generator leaves.
    SDL_Surface* page = NewSurface(64, 48);
    SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 255, 0, 255, 255));
    const SDL_Rect gutter{18, 8, 30, 26};
    SDL_FillRect(page, &gutter, 0);
    for (int y = 0; y < 22; ++y)
      for (int x = 0; x < 26; ++x) Put(page, 20 + x, 10 + y, Pixel(s, 7 + x, 4 + y));
    IMG_SavePNG(page, (dir / "atlases" / "page_0.png").c_str());
    SDL_FreeSurface(page);
    std::ofstream(dir / "atlases" / "atlases.json")
        << R"({"pages": [{"name": "page_0", "file": "page_0.png", "width": 64, "height": 48}],
               "sprites": {"blob": {"page": 0, "x": 20, "y": 10, "w": 26, "h": 22, "left": 7, "top": 4,
                                    "width": 40, "height": 30}}})";
  }
  SDL_FreeSurface(s);
  return dir;
}

struct Window {
  explicit Window(const fs::path& assets) : canvas(NewSurface(160, 120)) {
    std::string error;
    context = SdlContext::Offscreen(canvas, error);
    if (context) renderer = std::make_unique<SdlRenderer>(context, assets.string(), "");
  }
  ~Window() {
    renderer.reset();
    context.reset();
    SDL_FreeSurface(canvas);
  }
  // The canvas after drawing `d` alone.
  SDL_Surface* Draw(const SpriteDraw& d) {
    renderer->BeginFrame({0, 0, 0, 1});
    renderer->DrawSprite(d);
    renderer->Batch().Flush();
    SDL_RenderFlush(context->renderer);
    return canvas;
  }
  SDL_Surface* canvas;
  std::shared_ptr<SdlContext> context;
  std::unique_ptr<SdlRenderer> renderer;
};

int Channel(Uint32 v, int c) { return static_cast<int>((v >> (8 * c)) & 255); }

TEST(Pictures, ASpriteFromItsAtlasPageDrawsAsFromItsOwnFile) {
  const fs::path packed = Assets(true), single = Assets(false);
  Window a(packed), b(single);
  ASSERT_TRUE(a.renderer && b.renderer);
  EXPECT_EQ(a.renderer->SpriteSize("blob"), (Vec2{kW, kH})) << "the canvas, not the kept rectangle";
  const Rect at{30, 20, 80, 60};
  struct Case {
    const char* name;
    SpriteDraw d;
  } cases[] = {
      {"plain", {"blob", at}},
      {"flipped", {"blob", at, true}},
      {"tinted", {"blob", at, false, {0.5f, 1, 0.25f, 0.8f}}},
      {"filled across", {"blob", at, false, {1, 1, 1, 1}, 0.5f, FillMethod::Horizontal}},
      {"filled up", {"blob", at, false, {1, 1, 1, 1}, 0.5f, FillMethod::Vertical}},
      {"radial", {"blob", at, false, {1, 1, 1, 1}, 0.25f, FillMethod::Radial}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* fromPage = a.Draw(c.d);
    SDL_Surface* own = b.Draw(c.d);
    int differ = 0, magenta = 0, drawn = 0;
    // Equal to the other picture here or a screen pixel away: the two may round a texel edge differently.
    auto close = [&](Uint32 p, int x, int y) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int u = std::clamp(x + dx, 0, 159), v = std::clamp(y + dy, 0, 119);
          int most = 0;
          for (int ch = 0; ch < 3; ++ch)
            most = std::max(most, std::abs(Channel(p, ch) - Channel(Pixel(own, u, v), ch)));
          if (most <= 24) return true;
        }
      return false;
    };
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 160; ++x) {
        const Uint32 p = Pixel(fromPage, x, y);
        differ += !close(p, x, y);
        magenta += Channel(p, 0) > 200 && Channel(p, 1) < 60 && Channel(p, 2) > 200;
        drawn += (Pixel(own, x, y) & 0xffffff) != 0;
      }
    EXPECT_GT(drawn, 200) << "the sprite was drawn";
    EXPECT_EQ(magenta, 0) << "read from outside its rectangle";
    // A picture shifted by a pixel of its own (two on screen) differs nearly everywhere.
    EXPECT_LE(differ, 8);
  }
  // Flipped is the plain picture mirrored about the middle of where it is drawn.
  std::vector<Uint32> plain(160 * 120);
  SDL_Surface* first = a.Draw(cases[0].d);
  for (int i = 0; i < 160 * 120; ++i) plain[static_cast<size_t>(i)] = Pixel(first, i % 160, i / 160);
  SDL_Surface* flipped = a.Draw(cases[1].d);
  int mirrored = 0, compared = 0;
  for (int y = 20; y < 80; ++y)
    for (int x = 30; x < 110; ++x) {
      const Uint32 p = plain[static_cast<size_t>(y * 160 + x)];
      if ((p & 0xffffff) == 0) continue;
      ++compared;
      mirrored += Pixel(flipped, 139 - x, y) == p;
    }
  EXPECT_GT(compared, 1000);
  EXPECT_GE(mirrored, compared * 9 / 10);
  fs::remove_all(packed);
  fs::remove_all(single);
}

TEST(Pictures, ADamagedAtlasIndexFallsBackToTheOwnFiles) {
  const fs::path dir = Assets(true);
  // A rectangle past the page's edge.
  std::ofstream(dir / "atlases" / "atlases.json")
      << R"({"pages": [{"name": "page_0", "file": "page_0.png", "width": 64, "height": 48}],
             "sprites": {"blob": {"page": 0, "x": 50, "y": 10, "w": 26, "h": 22, "left": 7, "top": 4,
                                  "width": 40, "height": 30}}})";
  Window w(dir);
  ASSERT_TRUE(w.renderer);
  SDL_Surface* s = w.Draw({"blob", {0, 0, kW, kH}});
  // Drawn from its own file: the pattern's pixel where it belongs.
  EXPECT_EQ(Channel(Pixel(s, 20, 15), 0), Red(20, 15));
  EXPECT_EQ(Channel(Pixel(s, 20, 15), 1), Green(20, 15));
  fs::remove_all(dir);
}

// The page at half resolution, its sprite's texels told apart by their blue (100 where the full page has 200), with
// magenta past the rectangle and its gutter; `width` other than half the page's makes it unusable.
void HalfPage(const fs::path& dir, int width) {
  SDL_Surface* full = IMG_Load((dir / "atlases" / "page_0.png").c_str());
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(full, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_Surface* half = NewSurface(width, 24);
  SDL_FillRect(half, nullptr, SDL_MapRGBA(half->format, 255, 0, 255, 255));
  const SDL_Rect gutter{9, 4, 15, 13};
  SDL_FillRect(half, &gutter, 0);
  for (int y = 5; y < 16; ++y)
    for (int x = 10; x < 23; ++x) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(Pixel(rgba, 2 * x, 2 * y), rgba->format, &r, &g, &b, &a);
      Put(half, x, y, SDL_MapRGBA(half->format, r, g, a ? 100 : 0, a));
    }
  IMG_SavePNG(half, (dir / "atlases" / "page_0_half.png").c_str());
  for (SDL_Surface* s : {full, rgba, half}) SDL_FreeSurface(s);
  std::ofstream(dir / "atlases" / "atlases.json")
      << R"({"pages": [{"name": "page_0", "file": "page_0.png", "width": 64, "height": 48, "half": "page_0_half.png"}],
             "sprites": {"blob": {"page": 0, "x": 20, "y": 10, "w": 26, "h": 22, "left": 7, "top": 4,
                                  "width": 40, "height": 30}}})";
}

// Counts the drawn pixels by their blue: from the full page, from the half page, and magenta from neither.
struct Blues {
  int full = 0, half = 0, magenta = 0;
};
Blues CountBlues(const SDL_Surface* s) {
  Blues n;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 160; ++x) {
      const Uint32 p = Pixel(s, x, y);
      if ((p & 0xffffff) == 0) continue;
      const int blue = Channel(p, 2);
      n.magenta += Channel(p, 0) > 200 && Channel(p, 1) < 60 && blue > 200;
      n.full += blue > 180 && blue < 220;
      n.half += blue > 80 && blue < 120;
    }
  return n;
}

TEST(Pictures, ASpriteDrawnSmallComesFromTheHalfPage) {
  const fs::path dir = Assets(true);
  HalfPage(dir, 32);
  Window w(dir);
  ASSERT_TRUE(w.renderer);
  const SpritePixels half = w.renderer->Pictures().Get("blob", false, {20, 15});
  EXPECT_FLOAT_EQ(half.scale, 0.5f);
  EXPECT_EQ(half.rect.x, 10);
  EXPECT_EQ(half.rect.y, 5);
  EXPECT_EQ(half.rect.w, 13);
  EXPECT_EQ(half.rect.h, 11);
  EXPECT_EQ(half.canvas, (Vec2{kW, kH}));
  const Blues small = CountBlues(w.Draw({"blob", {10, 10, 20, 15}}));
  EXPECT_GT(small.half, 50);
  EXPECT_EQ(small.full, 0);
  EXPECT_EQ(small.magenta, 0) << "read from outside its rectangle";
  const Blues large = CountBlues(w.Draw({"blob", {10, 10, 80, 60}}));
  EXPECT_GT(large.full, 500) << "drawn larger than half, it comes whole";
  EXPECT_EQ(large.half, 0);
  // The nearer of the two resolutions, as a graphics card picks between mipmap levels: half up to 1/sqrt(2).
  EXPECT_FLOAT_EQ(w.renderer->Pictures().Get("blob", false, {28, 21}).scale, 0.5f);
  EXPECT_FLOAT_EQ(w.renderer->Pictures().Get("blob", false, {28, 22}).scale, 1.f);
  EXPECT_FLOAT_EQ(w.renderer->Pictures().Get("blob", false, {40, 15}).scale, 1.f) << "stretched across, it is whole";
  // A half page of another size than half the page's is not trusted.
  const fs::path odd = Assets(true);
  HalfPage(odd, 30);
  Window v(odd);
  ASSERT_TRUE(v.renderer);
  EXPECT_FLOAT_EQ(v.renderer->Pictures().Get("blob", false, {20, 15}).scale, 1.f);
  EXPECT_EQ(CountBlues(v.Draw({"blob", {10, 10, 20, 15}})).half, 0);
  fs::remove_all(dir);
  fs::remove_all(odd);
}

// A 192-pixel picture of 4-pixel blocks drawn at half size comes from a half-resolution cell, block for block.
TEST(Pictures, APictureDrawnAtHalfSizeIsKeptAtHalfResolution) {
  const fs::path dir = Assets(false);
  SDL_Surface* big = NewSurface(192, 192);
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 192; ++x) Put(big, x, y, SDL_MapRGBA(big->format, (x / 4) * 5, (y / 4) * 5, 90, 255));
  IMG_SavePNG(big, (dir / "sprites" / "creature.png").c_str());
  Window w(dir);
  ASSERT_TRUE(w.renderer);
  const SpritePixels half = w.renderer->Pictures().Get("creature", false, {96, 96});
  EXPECT_EQ(half.rect.w, 96);
  EXPECT_FLOAT_EQ(half.scale, 0.5f);
  EXPECT_EQ(half.canvas, (Vec2{192, 192})) << "layouts still see the whole canvas";
  SDL_Surface* s = w.Draw({"creature", {0, 0, 96, 96}});
  int wrong = 0;
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) {
      const Uint32 p = Pixel(s, x, y);
      wrong += Channel(p, 0) != (x / 2) * 5 || Channel(p, 1) != (y / 2) * 5;
    }
  EXPECT_EQ(wrong, 0);
  const SpritePixels full = w.renderer->Pictures().Get("creature", false, {150, 150});
  EXPECT_EQ(full.rect.w, 192) << "drawn large, it is kept whole";
  SDL_FreeSurface(big);
  fs::remove_all(dir);
}

// A full sheet takes a new page only while every picture on it was drawn lately: those not drawn for half a second
// (another environment's creatures, after a move) give up their cells first.
TEST(Pictures, AFullSheetGivesUpCellsNotDrawnLatelyBeforeAddingAPage) {
  SDL_Surface* canvas = NewSurface(200, 200);
  std::string error;
  auto context = SdlContext::Offscreen(canvas, error);
  ASSERT_TRUE(context) << error;
  SDL_Surface* picture = NewSurface(20, 20);
  SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 0, 0, 255, 255));
  {
    SdlSheets sheets(context->renderer, 96, 2, 1);
    ASSERT_TRUE(sheets.Add("a", picture, 1000).tex && sheets.Add("b", picture, 1000).tex);
    ASSERT_TRUE(sheets.Add("c", picture, 1200).tex);
    EXPECT_EQ(sheets.Pages(), 2) << "all drawn lately: a page is added";
    EXPECT_TRUE(sheets.Find("a", 1200).tex && sheets.Find("b", 1200).tex);
  }
  SdlSheets sheets(context->renderer, 96, 2, 1);
  ASSERT_TRUE(sheets.Add("a", picture, 1000).tex && sheets.Add("b", picture, 1000).tex);
  ASSERT_TRUE(sheets.Find("b", 1700).tex);
  const SdlSheets::Placed c = sheets.Add("c", picture, 1800);
  ASSERT_TRUE(c.tex);
  EXPECT_EQ(sheets.Pages(), 1);
  EXPECT_EQ(c.rect.x, 2) << "c took the cell of a, not drawn since 1000";
  EXPECT_FALSE(sheets.Find("a", 1800).tex);
  EXPECT_TRUE(sheets.Find("b", 1800).tex);
  SDL_FreeSurface(picture);
  context.reset();
  SDL_FreeSurface(canvas);
}

TEST(Pictures, AFreedCellKeepsNothingOfItsLastPicture) {
  SDL_Surface* canvas = NewSurface(200, 200);
  std::string error;
  auto context = SdlContext::Offscreen(canvas, error);
  ASSERT_TRUE(context) << error;
  SdlSheets sheets(context->renderer, 96, 2, 1);
  SDL_Surface* red = NewSurface(96, 96);
  SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
  SDL_Surface* blue = NewSurface(20, 20);
  SDL_FillRect(blue, nullptr, SDL_MapRGBA(blue->format, 0, 0, 255, 255));
  ASSERT_TRUE(sheets.Add("old", red, 100).tex);
  ASSERT_TRUE(sheets.Add("kept", red, 5000).tex);
  sheets.Release(1000);
  EXPECT_FALSE(sheets.Find("old", 6000).tex);
  EXPECT_TRUE(sheets.Find("kept", 6000).tex);
  const SdlSheets::Placed b = sheets.Add("new", blue, 6000);
  ASSERT_TRUE(b.tex);
  EXPECT_EQ(b.rect.x, 2) << "the freed cell is taken again";
  SDL_Surface* wide = NewSurface(200, 10);
  EXPECT_EQ(sheets.Add("too big", wide, 6000).tex, nullptr);
  SDL_FreeSurface(wide);
  // The whole slot of the new picture: blue where it is, transparent round it.
  SDL_SetRenderDrawColor(context->renderer, 0, 0, 0, 0);
  SDL_RenderClear(context->renderer);
  const SDL_Rect slot{0, 0, 100, 100};
  SDL_SetTextureBlendMode(b.tex, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(context->renderer, b.tex, &slot, &slot);
  SDL_RenderFlush(context->renderer);
  int red_left = 0, blue_seen = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const Uint32 p = Pixel(canvas, x, y);
      red_left += Channel(p, 0) > 0;
      blue_seen += Channel(p, 2) == 255;
    }
  EXPECT_EQ(red_left, 0);
  EXPECT_EQ(blue_seen, 400);
  sheets.Release(7000);
  EXPECT_EQ(sheets.Pages(), 0) << "an empty page is freed";
  SDL_FreeSurface(red);
  SDL_FreeSurface(blue);
  context.reset();
  SDL_FreeSurface(canvas);
}

TEST(Pictures, TheBatchDrawsEachRunOnOneTextureInOneCallAndKeepsTheOrder) {
  SDL_Surface* canvas = NewSurface(40, 40);
  std::string error;
  auto context = SdlContext::Offscreen(canvas, error);
  ASSERT_TRUE(context) << error;
  SDL_Renderer* r = context->renderer;
  auto texture = [&](Uint8 red, Uint8 green) {
    SDL_Surface* s = NewSurface(4, 4);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, red, green, 0, 255));
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    return t;
  };
  SDL_Texture* a = texture(255, 0);
  SDL_Texture* b = texture(0, 255);
  auto quad = [](float x) {
    const SDL_Color white{255, 255, 255, 255};
    return std::array<SDL_Vertex, 4>{SDL_Vertex{{x, 0}, white, {0, 0}}, SDL_Vertex{{x + 20, 0}, white, {1, 0}},
                                     SDL_Vertex{{x + 20, 20}, white, {1, 1}}, SDL_Vertex{{x, 20}, white, {0, 1}}};
  };
  SdlBatch batch(r);
  std::vector<DrawnBatch> log;
  batch.Record(&log);
  // a, a, then b over the second a, then a again.
  for (auto [tex, x] : std::initializer_list<std::pair<SDL_Texture*, float>>{{a, 0}, {a, 20}, {b, 10}, {a, 0}}) {
    const auto v = quad(x);
    const SDL_Vertex corners[4] = {v[0], v[1], v[2], v[3]};
    batch.Quad(tex, SDL_BLENDMODE_BLEND, corners);
  }
  batch.Flush();
  SDL_RenderFlush(r);
  EXPECT_EQ(batch.TakeCalls(), 3);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].indices.size(), 12u) << "the first two quads in one call";
  EXPECT_EQ(Channel(Pixel(canvas, 25, 10), 1), 255) << "b drawn over the second a";
  EXPECT_EQ(Channel(Pixel(canvas, 15, 10), 0), 255) << "the last a drawn over b";
  SDL_DestroyTexture(a);
  SDL_DestroyTexture(b);
  context.reset();
  SDL_FreeSurface(canvas);
}

}  // namespace
}  // namespace qt
