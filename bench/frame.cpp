// The floor every frame benchmark is quoted against, and the income code over a large roster.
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

void IncomeTick(benchmark::State& state) {
  Roster r;
  GameManager& gm = r.game.hub();
  gm.CheckMoneyPerSec(0, "");
  for (auto _ : state) gm.AddMoneyPerSec();
  benchmark::DoNotOptimize(gm.money);
}
BENCHMARK(IncomeTick);

// The same tick with the currency record written to memory: the logic without the disk.
void IncomeTickInMemory(benchmark::State& state) {
  Roster r;
  MemoryPrefs memory;
  r.game.engine.prefs = &memory;
  GameManager& gm = r.game.hub();
  gm.CheckMoneyPerSec(0, "");
  for (auto _ : state) gm.AddMoneyPerSec();
  benchmark::DoNotOptimize(gm.money);
  r.game.engine.prefs = r.game.store.get();
}
BENCHMARK(IncomeTickInMemory);

void CheckMoneyPerSec(benchmark::State& state) {
  Roster r;
  GameManager& gm = r.game.hub();
  for (auto _ : state) gm.CheckMoneyPerSec(0, "");
  benchmark::DoNotOptimize(gm.moneyPerSec);
}
BENCHMARK(CheckMoneyPerSec);

}  // namespace
}  // namespace qt
