// The floor every frame benchmark is quoted against, and the income rates over a large roster (the income tick and
// its store write are in save.cpp).
#include <benchmark/benchmark.h>

#include "../tests/unit/TestGame.h"
#include "Floor.h"
#include "core/Dino.h"

namespace qt {
namespace {

BENCHMARK(bench::EmptyFrame);

// A roster of 1,000 creatures that all earn.
struct Roster {
  Roster() {
    for (int i = 0; i < 1000; ++i) {
      Dino* d = game.engine.scene->Create("d", nullptr, false)->AddComponent<Dino>();
      d->dinoMoney = i % 7;
      d->dinoCosmodon = 0.5f;
      d->dinoDinochron = 0.01f;
      game.hub().dinosInPool.push_back(d);
    }
  }
  test::TestGame game;
};

void CheckMoneyPerSec(benchmark::State& state) {
  Roster r;
  GameManager& gm = r.game.hub();
  for (auto _ : state) gm.CheckMoneyPerSec(0, "");
  benchmark::DoNotOptimize(gm.moneyPerSec);
}
BENCHMARK(CheckMoneyPerSec);

}  // namespace
}  // namespace qt
