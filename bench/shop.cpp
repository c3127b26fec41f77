// One egg purchase and one fill of the egg shop, quoted against the floors of the same run: an empty frame, and
// one bare store transaction of the egg counters a purchase writes.
#include <benchmark/benchmark.h>

#include "../tests/unit/TestGame.h"
#include "Floor.h"
#include "core/Dino.h"
#include "core/Merge.h"
#include "eggs/DinoManager.h"
#include "shops/ShopEggButton.h"
#include "shops/ShopManager.h"

namespace qt {
namespace {

BENCHMARK(bench::EmptyFrame);

// The 36 "eggNumbers{0}" keys in one transaction, as a purchase writes them.
void EggCountersTransaction(benchmark::State& state) {
  test::TestGame game;
  Prefs& p = *game.engine.prefs;
  int n = 0;
  for (auto _ : state) {
    PrefsGroup group(p);
    for (int i = 0; i < 36; ++i) p.SetInt("eggNumbers" + std::to_string(i), n);
    ++n;
  }
}
BENCHMARK(EggCountersTransaction)->Unit(benchmark::kMicrosecond);

// A game past its loading screen with the egg clock stopped.
struct Shop {
  Shop() {
    game.hub().currentEggSpawnTimer = 1e9f;
    game.Advance(4);
  }
  test::TestGame game;
  GameManager& gm() { return game.hub(); }
};

// Buying a Pebblit: the checks, the census, the pool, the payment and the saves. The dino goes back untimed.
void EggPurchase(benchmark::State& state) {
  Shop s;
  GameManager& gm = s.gm();
  ShopEggButton& row = *gm.shop_M->allEggButtons[1];
  for (auto _ : state) {
    gm.money = 1e9f;
    row._PurchaseEggDino();
    state.PauseTiming();
    Dino* d = gm.dinosInPool.back();
    d->gameObject->GetComponent<Merge>()->ResetPrefab(d);
    gm.dino_M->GetAllPopulation();
    row.timesBought = 0;
    row.UpdateShopTexts();
    state.ResumeTiming();
  }
  if (!gm.dinosInPool.empty()) state.SkipWithError("a purchase left a dino in the world");
}
BENCHMARK(EggPurchase)->Unit(benchmark::kMicrosecond);

// Every egg row's name, price and count, as after a load or an erase.
void PopulateEggShop(benchmark::State& state) {
  Shop s;
  auto& rows = s.gm().shop_M->allEggButtons;
  for (auto _ : state)
    for (ShopEggButton* b : rows) b->PopulateEggShop();
  benchmark::DoNotOptimize(rows.front()->shopCurrentCost);
}
BENCHMARK(PopulateEggShop)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qt
