#pragma once
// A headless game for special eggs, shinies, their reveals and the shiny market: the pen of CreatureWorld with a
// best dino far enough for special eggs, and a finger that taps eggs open.
#include <string>

#include "CreatureWorld.h"
#include "eggs/RandomDinoImage.h"
#include "extras/ShareButton.h"
#include "platform/ui/Ui.h"
#include "shops/ShopCorrButton.h"
#include "shops/ShopManager.h"

namespace qt::test {

class SpecialWorld : public CreatureWorld {
 public:
  // The roulette lands 3.1 s after the tap, an evolution 1.9 s after it starts.
  static constexpr double kRoulette = 3.1;
  static constexpr double kEvolution = 1.9;

  explicit SpecialWorld(int best = 12, uint64_t seed = 7) : CreatureWorld(false, seed) {
    gm().highestDinoUnlocked = best;
  }
  ShopManager& shop() const { return *hub().shop_M; }
  RandomDinoImage& picture() const { return *ui().randomDinoScript; }

  // A tap on a creature, as a finger's press reaches it.
  static void Tap(Dino* d) { DragOf(d).OnPointerDown({d->gameObject->position, {}, nullptr}); }
  // A special egg laid in the Zoo, tapped open and its roulette run to the end.
  Dino* OpenSpecial() {
    Dino* egg = Spawn(kSpecialEggNumber);
    Tap(egg);
    Advance(kRoulette + 0.1);
    return egg;
  }
  // A shiny egg laid in the Zoo and tapped open; the opened shiny.
  Dino* OpenShiny() {
    Dino* egg = Spawn(kShinyEggNumber);
    Tap(egg);
    return egg;
  }
  // Fills an environment to its limit with dinos of number n.
  void Fill(int n) {
    while (dm().Population(dm().dinoMaster[static_cast<size_t>(n)].env) < dm().dinoMaxNumber) Spawn(n);
  }
  // Takes a creature out of the world back into the pool.
  void Remove(Dino* d) {
    gm().MoveBackIntoDinoList(d);
    std::erase(gm().dinosInPool, d);
    dm().GetAllPopulation();
  }
  int Stored(const std::string& key) const { return engine.prefs->HasKey(key) ? engine.prefs->GetInt(key, 0) : -1; }
  bool Logged(const std::string& line) const { return engine.log.Contains(line); }
  static bool Shown(const GameObject* o) { return o && o->ActiveSelf(); }
  static bool Open(const Panel* p) { return p && p->IsOpen(); }
  // The dino number whose catalogue row is the first of environment e.
  int FirstOf(Environment e) const {
    for (size_t n = 0; n < dm().dinoMaster.size(); ++n)
      if (dm().dinoMaster[n].env == e) return static_cast<int>(n);
    return -1;
  }
};

}  // namespace qt::test
