// Frames of a living world and the pool build, quoted against an empty frame of the same run (one merge, with its
// store writes, is in save.cpp).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "../tests/unit/TestGame.h"
#include "Floor.h"
#include "Worlds.h"
#include "core/Dino.h"
#include "core/DinoBehaviour.h"
#include "core/Merge.h"
#include "eggs/DinoManager.h"
#include "shops/ShopManager.h"
#include "shops/ShopUpgButton.h"

namespace qt {
namespace {

BENCHMARK(bench::EmptyFrame);

// Every environment filled to its limit with dinos of its own levels. As in play, only the Zoo is on screen: the
// other environments' creatures live (they earn) but stand still. `allOnScreen` shows all five at once, the worst
// case: every creature walks and touches. A walking creature steps through its walk cycle, an idling one breathes;
// the trees of what is on screen sway and its backdrop drifts. `zooEggs` fills the Zoo with eggs instead.
struct FullWorld {
  FullWorld(int dinoMaxNumber, bool allOnScreen, bool zooEggs = false)
      : game({}, dinoMaxNumber == 22
                     ? test::ContentDir()
                     : bench::ContentWithLimit(std::min(dinoMaxNumber, bench::kContentLimitMost))) {
    GameManager& g = game.hub();
    DinoManager& m = *g.dino_M;
    // Past what content may ask for: the pool makes the instances it lacks.
    if (dinoMaxNumber > bench::kContentLimitMost) {
      m.dinoMaxNumber = dinoMaxNumber;
      g.noPoolDebugOnly = true;
    }
    m.zooEnabled = true;
    g.currentEggSpawnTimer = 1e9f;
    game.Advance(4);
    if (allOnScreen)
      for (GameObject* env : {m.envZoo, m.envCountry, m.envPlanet, m.envSpace, m.envDivine}) env->SetActive(true);
    const int firsts[] = {zooEggs ? 0 : 1, 6, 18, 25, 32}, lasts[] = {zooEggs ? 0 : 5, 16, 24, 31, 35};
    for (int e = 0; e < 5; ++e)
      for (int i = 0; i < m.dinoMaxNumber; ++i) g.CheatSpawn(firsts[e] + i % (lasts[e] - firsts[e] + 1), 1);
    // Let everyone start walking and the contacts settle.
    game.Advance(2);
  }
  test::TestGame game;
};

void Frame(benchmark::State& state, int dinoMaxNumber, bool allOnScreen) {
  FullWorld w(dinoMaxNumber, allOnScreen);
  for (auto _ : state) w.game.engine.Frame(1.0 / 60);
  state.counters["creatures"] = static_cast<double>(w.game.hub().dinosInPool.size());
  state.counters["pool"] = static_cast<double>(w.game.hub().allDinos.size());
  state.counters["colliders"] = w.game.engine.physics.ColliderCount();
  state.counters["contacts"] = w.game.engine.physics.ContactCount();
  int walking = 0;
  for (Dino* d : w.game.hub().dinosInPool)
    walking += d->gameObject->GetComponent<DinoBehaviour>()->walkCycle.walkFrame >= 0;
  state.counters["walking"] = walking;
}

void FullWorldFrame(benchmark::State& state) { Frame(state, 22, false); }
BENCHMARK(FullWorldFrame)->Unit(benchmark::kMicrosecond);
void FullWorldAllOnScreenFrame(benchmark::State& state) { Frame(state, 22, true); }
BENCHMARK(FullWorldAllOnScreenFrame)->Unit(benchmark::kMicrosecond);
void StressWorldFrame(benchmark::State& state) { Frame(state, 200, false); }
BENCHMARK(StressWorldFrame)->Unit(benchmark::kMicrosecond);
void StressWorldAllOnScreenFrame(benchmark::State& state) { Frame(state, 200, true); }
BENCHMARK(StressWorldAllOnScreenFrame)->Unit(benchmark::kMicrosecond);

// The growth of the worst case: every environment on screen with 20, 60 and 200 creatures each (100, 300 and 1,000
// in all). Quote each against the 100 and against n log n: the frame, and its physics share.
void AllOnScreenFrameOf(benchmark::State& state) {
  FullWorld w(static_cast<int>(state.range(0)), true);
  for (auto _ : state) w.game.engine.Frame(1.0 / 60);
  state.counters["creatures"] = static_cast<double>(w.game.hub().dinosInPool.size());
  state.counters["contacts"] = w.game.engine.physics.ContactCount();
}
BENCHMARK(AllOnScreenFrameOf)->Arg(20)->Arg(60)->Arg(200)->Unit(benchmark::kMicrosecond);
void AllOnScreenPhysicsOf(benchmark::State& state) {
  FullWorld w(static_cast<int>(state.range(0)), true);
  for (auto _ : state) w.game.engine.physics.Step(1.0f / 60);
  state.counters["creatures"] = static_cast<double>(w.game.hub().dinosInPool.size());
}
BENCHMARK(AllOnScreenPhysicsOf)->Arg(20)->Arg(60)->Arg(200)->Unit(benchmark::kMicrosecond);

// The full world with the automatic merger at work, bought as the shop sells it but on a period of a quarter second
// (it waits for each pair to finish nesting): the Zoo holds eggs, the egg clock lays one a second, every hatch sends
// a heart flying, and each hatched dino leaves the Zoo again (as the player would move it on), so every cycle finds
// a pair.
void FullWorldMergerFrame(benchmark::State& state) {
  FullWorld w(22, false, true);
  GameManager& g = w.game.hub();
  for (ShopUpgButton* b : g.shop_M->allUpgButtons)
    if (b->upgradeType == UpgradeType::AutoMerger) {
      g.money = b->shopCurrentCost;
      b->_PurchaseUpgrade();
    }
  g.currentAutomergeTimer = 0.25f;
  g.currentEggSpawnTimer = 1;
  // A level reached before, so no reveal of a new best takes part.
  g.highestDinoUnlocked = 36;
  Dino* hatched = nullptr;
  g.events.Subscribe<DinosMerged>([&](const DinosMerged& e) {
    if (e.automerged) hatched = g.dinosInPool.back();
  });
  int merges = 0, hearts = 0;
  for (auto _ : state) {
    w.game.engine.Frame(1.0 / 60);
    hearts = std::max(hearts, g.heartParent->ChildCount());
    if (!hatched) continue;
    hatched->gameObject->GetComponent<qt::Merge>()->ResetPrefab(hatched);
    hatched = nullptr;
    ++merges;
  }
  state.counters["merges"] = merges;
  // Each hatch in the Zoo sends a heart to the counter: the most in flight at once.
  state.counters["hearts"] = hearts;
  state.counters["creatures"] = static_cast<double>(g.dinosInPool.size());
}
BENCHMARK(FullWorldMergerFrame)->Unit(benchmark::kMicrosecond);

// The physics share of the worst case: follow the objects, step, find the overlaps, deliver the contacts.
void StressWorldAllOnScreenPhysics(benchmark::State& state) {
  FullWorld w(200, true);
  for (auto _ : state) w.game.engine.physics.Step(1.0f / 60);
}
BENCHMARK(StressWorldAllOnScreenPhysics)->Unit(benchmark::kMicrosecond);

// Building the whole pool at the authored limit, as the load does.
void BuildPool(benchmark::State& state) {
  test::TestGame game;
  GameManager& g = game.hub();
  for (auto _ : state) {
    state.PauseTiming();
    for (Dino* d : g.allDinos) game.engine.scene->Destroy(d->gameObject);
    game.engine.scene->FlushDestroyed();
    for (auto& l : g.dinos) l.clear();
    g.specialDino0.clear();
    g.shinyDinos.clear();
    g.dinosInPool.clear();
    g.allShinyDinos.clear();
    g.allDinos.clear();
    state.ResumeTiming();
    g.SpawnDinoPool();
  }
  state.counters["instances"] = static_cast<double>(g.allDinos.size());
}
BENCHMARK(BuildPool)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qt
