// Frames of a living world, the pool build and one merge, quoted against an empty frame of the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "../tests/unit/TestGame.h"
#include "core/Dino.h"
#include "core/Merge.h"
#include "eggs/DinoManager.h"

namespace qt {
namespace {

// The floor: one frame of a scene with nothing in it.
void EmptyFrame(benchmark::State& state) {
  Engine engine;
  engine.NewScene().Load();
  for (auto _ : state) engine.Frame(1.0 / 60);
}
BENCHMARK(EmptyFrame);

// The content folder with another population limit (the pool is sized from it at load).
std::string ContentWithLimit(int dinoMaxNumber) {
  namespace fs = std::filesystem;
  const fs::path dir = test::TempDir() + "/content";
  fs::copy(test::ContentDir(), dir, fs::copy_options::recursive);
  nlohmann::ordered_json cat;
  {
    std::ifstream in(dir / "dinos.json");
    cat = nlohmann::ordered_json::parse(in);
  }
  cat["dinoMaxNumber"] = dinoMaxNumber;
  std::ofstream(dir / "dinos.json") << cat.dump(1);
  return dir.string();
}

// Every environment on screen at once and filled to its limit with walking dinos of its own levels.
struct FullWorld {
  explicit FullWorld(int dinoMaxNumber)
      : game({}, dinoMaxNumber == 22 ? test::ContentDir() : ContentWithLimit(dinoMaxNumber)) {
    GameManager& g = game.hub();
    DinoManager& m = *g.dino_M;
    m.zooEnabled = true;
    g.currentEggSpawnTimer = 1e9f;
    game.Advance(4);
    for (GameObject* env : {m.envZoo, m.envCountry, m.envPlanet, m.envSpace, m.envDivine}) env->SetActive(true);
    const int firsts[] = {1, 6, 18, 25, 32}, lasts[] = {5, 16, 24, 31, 35};
    for (int e = 0; e < 5; ++e)
      for (int i = 0; i < m.dinoMaxNumber; ++i) g.CheatSpawn(firsts[e] + i % (lasts[e] - firsts[e] + 1), 1);
    // Let everyone start walking and the contacts settle.
    game.Advance(2);
  }
  test::TestGame game;
};

void FullWorldFrame(benchmark::State& state) {
  FullWorld w(22);
  for (auto _ : state) w.game.engine.Frame(1.0 / 60);
  state.counters["creatures"] = static_cast<double>(w.game.hub().dinosInPool.size());
  state.counters["contacts"] = w.game.engine.physics.ContactCount();
}
BENCHMARK(FullWorldFrame)->Unit(benchmark::kMicrosecond);

void StressWorldFrame(benchmark::State& state) {
  FullWorld w(200);
  for (auto _ : state) w.game.engine.Frame(1.0 / 60);
  state.counters["creatures"] = static_cast<double>(w.game.hub().dinosInPool.size());
  state.counters["pool"] = static_cast<double>(w.game.hub().allDinos.size());
  state.counters["contacts"] = w.game.engine.physics.ContactCount();
}
BENCHMARK(StressWorldFrame)->Unit(benchmark::kMicrosecond);

// The physics share of the stress frame: follow the objects, step, deliver the contacts.
void StressWorldPhysicsStep(benchmark::State& state) {
  FullWorld w(200);
  for (auto _ : state) w.game.engine.physics.Step(1.0f / 60);
}
BENCHMARK(StressWorldPhysicsStep)->Unit(benchmark::kMicrosecond);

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

// One merge of two dinos: the new one from the pool, the pair back, rates, counters and census.
void OneMerge(benchmark::State& state) {
  test::TestGame game;
  GameManager& g = game.hub();
  g.dino_M->zooEnabled = true;
  g.currentEggSpawnTimer = 1e9f;
  game.Advance(4);
  // One merge has been made before, so the reveal of a new best is not part of the measure.
  g.highestDinoUnlocked = 36;
  for (auto _ : state) {
    state.PauseTiming();
    g.CheatSpawn(3, 2);
    Dino* a = g.dinosInPool[g.dinosInPool.size() - 2];
    Dino* b = g.dinosInPool.back();
    game.engine.Frame(1.0 / 60);
    state.ResumeTiming();
    a->gameObject->GetComponent<Merge>()->StartMerge(a, b);
    state.PauseTiming();
    Dino* made = g.dinosInPool.back();
    made->gameObject->GetComponent<Merge>()->ResetPrefab(made);
    state.ResumeTiming();
  }
}
BENCHMARK(OneMerge)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qt
