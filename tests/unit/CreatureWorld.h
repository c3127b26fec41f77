#pragma once
// A headless game for creature tests: the pen, the pool and a finger to press and drag with.
#include <algorithm>
#include <string>
#include <vector>

#include "TestGame.h"
#include "core/Dino.h"
#include "core/DinoBehaviour.h"
#include "core/Drag.h"
#include "core/GameManager.h"
#include "core/Merge.h"
#include "eggs/DinoManager.h"
#include "eggs/UIManager.h"
#include "persistence/SaveManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"

namespace qt::test {

class CreatureWorld : public TestGame {
 public:
  // A game past its loading screen, its "tap to play" and the tutorial offer (declined), with Zoo interaction on
  // and the egg clock stopped (`eggs` keeps it running).
  explicit CreatureWorld(bool eggs = false, uint64_t seed = 7)
      : TestGame({}, ContentDir(), "2026-01-01 12:00:00", seed) {
    dm().zooEnabled = true;
    if (!eggs) hub().currentEggSpawnTimer = 1e9f;
    Advance(4);
    Run("press Canvas/Sihlouette/Start\npress Canvas/WatchTut/No");
  }
  GameManager& gm() const { return hub(); }
  DinoManager& dm() const { return *hub().dino_M; }
  UIManager& ui() const { return *hub().ui; }
  SaveManager& save_M() const { return *hub().save_M; }

  // Puts one creature of number n into the world from the pool; nullptr when none came.
  Dino* Spawn(int n) {
    auto& list = n == kShinyEggNumber ? gm().allShinyDinos : gm().dinosInPool;
    const size_t before = list.size();
    gm().CheatSpawn(n, 1);
    return list.size() > before ? list.back() : nullptr;
  }
  // Spawns at a point, with its environment on screen so it walks and touches.
  Dino* SpawnAt(int n, Vec2 at) {
    Dino* d = Spawn(n);
    if (!d) return nullptr;
    d->gameObject->position = at;
    d->gameObject->Parent()->SetActive(true);
    return d;
  }
  // Creatures of number n in the world roster.
  int InWorld(int n) const {
    int k = 0;
    for (const auto* list : {&gm().dinosInPool, &gm().allShinyDinos})
      for (const Dino* d : *list) k += d->dinoNumber == n;
    return k;
  }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static Drag& DragOf(Dino* d) { return *d->gameObject->GetComponent<Drag>(); }
  static Merge& MergeOf(Dino* d) { return *d->gameObject->GetComponent<Merge>(); }
  static DinoBehaviour& WalkOf(Dino* d) { return *d->gameObject->GetComponent<DinoBehaviour>(); }

  // A finger: press, drag start, drag to `to`, release; nothing of it reaches a creature whose drag is off.
  void Drop(Dino* d, Vec2 to) {
    Drag& drag = DragOf(d);
    if (!drag.enabled) return;
    const Vec2 from = d->gameObject->position;
    drag.OnPointerDown({from, {}, nullptr});
    drag.OnBeginDrag({from, {}, nullptr});
    drag.OnDrag({to, {}, nullptr});
    drag.OnEndDrag({to, {}, nullptr});
  }
  // Drops `a` onto `b` and lets the contact run for a frame.
  void DropOnto(Dino* a, Dino* b) {
    Drop(a, b->gameObject->position);
    Advance(1.0 / 60);
  }

  // Each pooled instance is in exactly one place: its idle list, the roster or the shiny roster.
  ::testing::AssertionResult PoolInvariant() const {
    GameManager& g = gm();
    std::vector<const Dino*> seen;
    auto file = [&](const std::vector<Dino*>& list) {
      for (const Dino* d : list) seen.push_back(d);
    };
    for (const auto& l : g.dinos) file(l);
    file(g.specialDino0);
    file(g.shinyDinos);
    file(g.dinosInPool);
    file(g.allShinyDinos);
    std::vector<const Dino*> all(g.allDinos.begin(), g.allDinos.end());
    std::sort(seen.begin(), seen.end());
    std::sort(all.begin(), all.end());
    if (std::adjacent_find(seen.begin(), seen.end()) != seen.end())
      return ::testing::AssertionFailure() << "an instance is filed twice";
    if (seen != all) return ::testing::AssertionFailure() << "filed " << seen.size() << " of " << all.size();
    for (const Dino* d : g.dinosInPool)
      if (!d->gameObject->ActiveSelf()) return ::testing::AssertionFailure() << "an inactive dino in the roster";
    for (const auto& l : g.dinos)
      for (const Dino* d : l)
        if (d->gameObject->ActiveSelf() || d->gameObject->Parent() != g.poolParent)
          return ::testing::AssertionFailure() << "an idle dino outside the pool";
    return ::testing::AssertionSuccess();
  }
};

}  // namespace qt::test
