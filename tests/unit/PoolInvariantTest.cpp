// Long seeded play: merges, taps and drags in every environment; each instance stays filed in one place.
#include "CreatureWorld.h"

#include "platform/random/Random.h"

namespace qt::test {
namespace {

// Same-number pairs in one environment, the first of each number found.
std::vector<std::pair<Dino*, Dino*>> Pairs(const GameManager& g) {
  std::vector<std::pair<Dino*, Dino*>> out;
  std::vector<Dino*> firstOf(kLevelLists, nullptr);
  for (Dino* d : g.dinosInPool) {
    // A number outside 0 to kLevelLists - 1 has no slot in firstOf, and the cast would turn a
    // negative one into a huge index.
    if (d->dinoNumber < 0 || d->dinoNumber >= kLevelLists) continue;
    // A reference, so the assignment below fills the slot itself. Three creatures a, b, c of one
    // number give (a, b) and (a, c), which is why the pairs are gathered again before each merge.
    Dino*& first = firstOf[static_cast<size_t>(d->dinoNumber)];
    if (!first)
      first = d;
    else
      out.push_back({first, d});
  }
  return out;
}

TEST(PoolInvariant, HoldsThroughLongRandomPlay) {
  CreatureWorld w(true);
  GameManager& g = w.gm();
  DinoManager& m = w.dm();
  m.finalDino = true;
  g.currentEggSpawnTimer = 0.5f;
  for (GameObject* env : {m.envZoo, m.envCountry, m.envPlanet, m.envSpace, m.envDivine}) env->SetActive(true);
  Random rng(2024);
  int merges = 0, taps = 0, drags = 0;
  for (int step = 0; step < 6000; ++step) {
    // Half of the draws 0 to 9 try a merge. In an empty world the tap and drag draws fall through
    // to the spawn, so 5 to 8 all refill it.
    const int action = rng.Range(0, 10);
    if (action < 5) {
      auto pairs = Pairs(g);
      if (!pairs.empty()) {
        auto [a, b] = pairs[static_cast<size_t>(rng.Range(0, static_cast<int>(pairs.size())))];
        const int before = static_cast<int>(g.dinosInPool.size());
        w.DropOnto(a, b);
        // Adds 1 when the drop left fewer creatures in the world; a drop that merged nothing adds
        // 0.
        merges += static_cast<int>(g.dinosInPool.size()) < before;
      }
    } else if (action < 7 && !g.dinosInPool.empty()) {
      Dino* d = g.dinosInPool[static_cast<size_t>(rng.Range(0, static_cast<int>(g.dinosInPool.size())))];
      CreatureWorld::DragOf(d).OnPointerDown({d->gameObject->position, {}, nullptr});
      ++taps;
    } else if (action < 8 && !g.dinosInPool.empty()) {
      Dino* d = g.dinosInPool[static_cast<size_t>(rng.Range(0, static_cast<int>(g.dinosInPool.size())))];
      w.Drop(d, {rng.Range(-5.f, 5.f), rng.Range(-7.f, 4.f)});
      ++drags;
    } else if (action < 9) {
      g.CheatSpawn(rng.Range(0, 37), rng.Range(1, 4));
    } else {
      w.Advance(rng.Range(0.f, 0.6f));
    }
    ASSERT_TRUE(w.PoolInvariant()) << "after step " << step;
  }
  EXPECT_GT(merges, 1000);
  EXPECT_GT(taps, 1000);
  EXPECT_GT(drags, 400);
  // The bound is the size lists 0 to 35 are built with; a longer list would hold an instance that
  // was returned twice or filed under a wrong number.
  for (const auto& idle : g.dinos) EXPECT_LE(idle.size(), static_cast<size_t>(m.dinoMaxNumber + 4));
}

}  // namespace
}  // namespace qt::test
