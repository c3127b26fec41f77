#pragma once
// A headless game for shop and environment tests: past its loading screen and its "tap to play", the egg clock
// stopped so the pen only holds what a test puts there.
#include <string>

#include "TestGame.h"
#include "core/Dino.h"
#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "eggs/UIManager.h"
#include "persistence/SaveManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"
#include "shops/ShopEggButton.h"
#include "shops/ShopManager.h"
#include "shops/ShopUpgButton.h"

namespace qt::test {

class ShopWorld : public TestGame {
 public:
  explicit ShopWorld(std::string prefsPath = {}) : TestGame(std::move(prefsPath)) {
    hub().currentEggSpawnTimer = 1e9f;
    Advance(4);
    // A player past "Tap to play" who declined the welcome offer that follows it.
    Run("press Canvas/Sihlouette/Start\npress Canvas/WatchTut/No");
  }
  GameManager& gm() const { return hub(); }
  DinoManager& dm() const { return *hub().dino_M; }
  ShopManager& shop() const { return *hub().shop_M; }
  UIManager& ui() const { return *hub().ui; }
  ShopEggButton& egg(int i) const { return *shop().allEggButtons.at(static_cast<size_t>(i)); }
  ShopUpgButton& upg(int i) const { return *shop().allUpgButtons.at(static_cast<size_t>(i)); }
  // The upgrade row of a kind.
  ShopUpgButton& upg(UpgradeType t) const {
    for (ShopUpgButton* b : shop().allUpgButtons)
      if (b->upgradeType == t) return *b;
    throw std::invalid_argument("no upgrade row of that kind");
  }
  // Creatures of number n in the world roster.
  int InWorld(int n) const {
    int k = 0;
    for (const Dino* d : gm().dinosInPool) k += d->dinoNumber == n;
    return k;
  }
  // The store's integer under `key`, or -1 when absent.
  int Stored(const std::string& key) const { return engine.prefs->HasKey(key) ? engine.prefs->GetInt(key, 0) : -1; }
  static bool Shown(const GameObject* o) { return o && o->ActiveSelf(); }
  static bool Shown(const Component* c) { return c && c->gameObject->ActiveSelf(); }
  static bool Open(const Panel* p) { return p && p->IsOpen(); }
};

}  // namespace qt::test
