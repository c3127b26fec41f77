// Drawing in the window: a Zoo of 1,000 living creatures, every one on screen, drawn by the game each frame, against
// a bare SDL program drawing the same triangles from the same textures in as few calls as SDL allows. Needs a
// display: `make bench` runs it under Xvfb.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "Worlds.h"
#include "core/Dino.h"
#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "platform/render/SceneDrawer.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlRenderer.h"

namespace qt {
namespace {

constexpr int kCreatures = 1000;

// The window game with `kCreatures` Zoo creatures of the Zoo's own levels walking its pen.
struct WindowZoo {
  static std::optional<Backend> Open() {
    // Frames as fast as they can be drawn, not at the screen's rate.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    std::string error;
    return OpenSdlBackend(QT_ASSETS_DIR, "", test::TempDir() + "/window", error);
  }
  explicit WindowZoo(Backend b)
      : game(std::move(b), {}, bench::ContentWithLimit(bench::kContentLimitMost), "2026-01-01 12:00:00", 7),
        drawer(game.engine.sortingLayers) {
    renderer = static_cast<SdlRenderer*>(game.backend.renderer.get());
    game.engine.draw = [this] {
      drawer.Draw(*game.engine.scene, *game.engine.renderer, game.engine.camera, {0.56f, 0.78f, 0.45f, 1});
    };
    game.Run("advance 4\npress Canvas/Sihlouette/Start\npress Canvas/WatchTut/No");
    GameManager& g = game.hub();
    g.currentEggSpawnTimer = 1e9f;
    // Past what content may ask for: the pool makes the instances it lacks.
    g.dino_M->dinoMaxNumber = kCreatures;
    g.noPoolDebugOnly = true;
    for (int i = 0; i < kCreatures; ++i) g.CheatSpawn(1 + i % 5, 1);
    // Everyone walking or resting, every frame of theirs loaded.
    game.Advance(12);
  }
  test::TestGame game;
  SceneDrawer drawer;
  SdlRenderer* renderer;
};

std::optional<WindowZoo>& Zoo(benchmark::State& state) {
  static std::optional<WindowZoo> zoo;
  if (!zoo) {
    if (std::optional<Backend> b = WindowZoo::Open())
      zoo.emplace(std::move(*b));
    else
      state.SkipWithError("no display: run under xvfb-run");
  }
  return zoo;
}

// One frame of the recorded triangles, drawn as they were batched or one call per quad.
void Replay(SDL_Renderer* r, const std::vector<DrawnBatch>& frame, bool perQuad) {
  SDL_SetRenderDrawColor(r, 143, 199, 115, 255);
  SDL_RenderClear(r);
  for (const DrawnBatch& b : frame) {
    if (b.tex)
      SDL_SetTextureBlendMode(b.tex, b.mode);
    else
      SDL_SetRenderDrawBlendMode(r, b.mode);
    const int n = static_cast<int>(b.indices.size());
    if (!perQuad) {
      SDL_RenderGeometry(r, b.tex, b.vertices.data(), static_cast<int>(b.vertices.size()), b.indices.data(), n);
      continue;
    }
    // Each quad (or run of fan triangles) with only its own vertices, as a call per sprite would send.
    for (int i = 0; i < n; i += 6) {
      const int m = std::min(6, n - i), first = *std::min_element(&b.indices[i], &b.indices[i] + m);
      const int last = *std::max_element(&b.indices[i], &b.indices[i] + m);
      int local[6];
      for (int k = 0; k < m; ++k) local[k] = b.indices[i + k] - first;
      SDL_RenderGeometry(r, b.tex, b.vertices.data() + first, last - first + 1, local, m);
    }
  }
  SDL_RenderPresent(r);
}

// Each iteration draws a game frame (logic, drawing, presenting), then replays the triangles it drew with a bare
// loop: batched as the game batched them (the floor), and one call a quad (how the game drew before it batched).
// Taken in turns, the three see the same load on the machine; the counters are milliseconds a frame and their ratios.
void WindowFrame(benchmark::State& state) {
  auto& zoo = Zoo(state);
  if (!zoo) return;
  using Clock = std::chrono::steady_clock;
  Clock::duration game{}, bare{}, perQuad{};
  std::vector<DrawnBatch> frame;
  size_t calls = 0, quads = 0;
  // Reading a pixel back waits for the drawing before it to finish, so no step pays for the one before.
  const auto finish = [r = zoo->renderer->Native()] {
    Uint32 px = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
  };
  for (auto _ : state) {
    finish();
    // The log keeps its entries from frame to frame, so recording costs the game's frame only a copy.
    zoo->renderer->Batch().Record(&frame);
    const auto t0 = Clock::now();
    zoo->game.engine.Frame(1.0 / 60);
    finish();
    const auto t1 = Clock::now();
    frame.resize(zoo->renderer->Batch().Recorded());
    zoo->renderer->Batch().Record(nullptr);
    Replay(zoo->renderer->Native(), frame, true);
    finish();
    const auto t2 = Clock::now();
    Replay(zoo->renderer->Native(), frame, false);
    finish();
    const auto t3 = Clock::now();
    game += t1 - t0;
    perQuad += t2 - t1;
    bare += t3 - t2;
    calls += frame.size();
    for (const DrawnBatch& b : frame) quads += b.indices.size() / 6;
  }
  const auto ms = [&](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
  };
  state.counters["game_ms"] = ms(game);
  state.counters["bare_ms"] = ms(bare);
  state.counters["per_quad_ms"] = ms(perQuad);
  state.counters["game_to_bare"] = ms(game) / ms(bare);
  state.counters["per_quad_to_bare"] = ms(perQuad) / ms(bare);
  state.counters["calls"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
  state.counters["quads"] = static_cast<double>(quads) / static_cast<double>(state.iterations());
  state.counters["creatures"] = static_cast<double>(zoo->game.hub().dinosInPool.size());
}
BENCHMARK(WindowFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's frame without drawing: what of it is logic.
void GameLogic(benchmark::State& state) {
  auto& zoo = Zoo(state);
  if (!zoo) return;
  zoo->game.engine.drawing = false;
  for (auto _ : state) zoo->game.engine.Frame(1.0 / 60);
  zoo->game.engine.drawing = true;
}
BENCHMARK(GameLogic)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace qt
