// A label that counts up, a new value every iteration: drawn whole into a texture of its own, against laid out from
// cached glyphs. Runs on a software renderer over a surface, so it needs no display.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/sdl/SdlText.h"

namespace qt {
namespace {

struct Offscreen {
  Offscreen() {
    font = FindFont("");
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    std::string error;
    if (surface) context = SdlContext::Offscreen(surface, error);
    if (context && !font.empty() && std::filesystem::exists(font)) text = std::make_unique<SdlText>(context, font);
  }
  ~Offscreen() {
    text.reset();
    context.reset();
    if (surface) SDL_FreeSurface(surface);
  }
  std::string font;
  SDL_Surface* surface = nullptr;
  std::shared_ptr<SdlContext> context;
  std::unique_ptr<SdlText> text;
};

// "1,234,567" and on: the coin counter's shape.
std::string Counter(long n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

const Color kGold{1, 0.85f, 0.2f, 1};

void CountingLabelTexture(benchmark::State& state) {
  Offscreen o;
  if (!o.text) return state.SkipWithError("no font or renderer");
  long n = 1234567;
  int w = 0, h = 0;
  for (auto _ : state) benchmark::DoNotOptimize(o.text->Texture(Counter(n++), 40, kGold, true, w, h));
}
BENCHMARK(CountingLabelTexture);

void CountingLabelLayout(benchmark::State& state) {
  Offscreen o;
  if (!o.text) return state.SkipWithError("no font or renderer");
  o.text->Layout("1,234,567,890", 40, kGold, true);
  long n = 1234567;
  for (auto _ : state) benchmark::DoNotOptimize(o.text->Layout(Counter(n++), 40, kGold, true));
  state.counters["glyphs_rendered"] = static_cast<double>(o.text->GlyphCounters().glyphsRendered);
}
BENCHMARK(CountingLabelLayout);

// An unchanged label: both are a lookup.
void SameLabelLayout(benchmark::State& state) {
  Offscreen o;
  if (!o.text) return state.SkipWithError("no font or renderer");
  for (auto _ : state) benchmark::DoNotOptimize(o.text->Layout("1,234,567", 40, kGold, true));
}
BENCHMARK(SameLabelLayout);

}  // namespace
}  // namespace qt
