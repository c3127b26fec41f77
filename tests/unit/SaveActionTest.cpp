// One transaction per player action: a purchase, a merge with its statistics and the new best, a tap, an erase each
// commit once, so every state another program can see committed is one the game was in.
#include <numeric>
#include <set>
#include <tuple>

#include "FaultVfs.h"
#include "SaveGame.h"
#include "shops/ShopEggButton.h"
#include "shops/ShopManager.h"
#include "shops/ShopUpgButton.h"

namespace qt::test {
namespace {

// What an action changes together: merges and their statistics, purchases and what they cost, the creatures, the
// best dino, taps.
using Signature = std::tuple<int, int, int, int, int, int, int, float>;

int Int(const std::map<std::string, PrefValue>& s, const std::string& key) {
  const auto it = s.find(key);
  return it != s.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : 0;
}

int Sum(const std::map<std::string, PrefValue>& s, const std::string& stem, int n) {
  int total = 0;
  for (int i = 0; i < n; ++i) total += Int(s, stem + std::to_string(i));
  return total;
}

Signature OfStore(const std::map<std::string, PrefValue>& s) {
  const auto spent = s.find("spentCoins");
  return {Int(s, "totalNumberOfMerges"),
          Sum(s, "mergedNumbers", 37),
          Sum(s, "eggNumbers", 36),
          Sum(s, "upgNumbers", 8),
          Sum(s, "dinoNumbers", 37) + Sum(s, "shinyDinoNumbers", 37) + Int(s, "level99") + Int(s, "level100"),
          Int(s, "highestDinoUnlocked"),
          Int(s, "totalDinoClicks"),
          spent != s.end() ? std::get<float>(spent->second) : 0.f};
}

// The same, from the game's own fields rather than from anything it wrote.
Signature OfGame(SaveGame& game) {
  const GameManager& g = game.hub();
  const SaveManager& s = game.save();
  int eggs = 0, upgrades = 0;
  for (const ShopEggButton* b : g.shop_M->allEggButtons) eggs += b->timesBought;
  for (const ShopUpgButton* b : g.shop_M->allUpgButtons) upgrades += b->timesBought;
  return {g.totalNumberOfMerges,
          std::accumulate(s.mergedStatNumbers.begin(), s.mergedStatNumbers.end(), 0),
          eggs,
          upgrades,
          static_cast<int>(g.dinosInPool.size() + g.allShinyDinos.size()),
          g.highestDinoUnlocked,
          g.totalDinoClicks,
          s.spentCoins};
}

TEST(SaveAction, EveryCommittedStateIsOneTheGameWasIn) {
  FaultVfs vfs;
  SaveGame game;
  const std::string path = game.prefsPath();
  std::vector<std::map<std::string, PrefValue>> seen;
  vfs.beforeWalSync = [&] { seen.push_back(Committed(path)); };
  // Every commit synced, so that the reader sees each one.
  game.store().syncSeconds = 0;
  game.Play();
  game.Run("press Canvas/WatchTut/No\nset GameManager.currentEggSpawnTimer 1000000\nset GameManager.money 200000");
  std::set<Signature> was = {OfGame(game)};
  const char* steps[] = {
      "call ShopEggButton[0]._PurchaseEggDino",
      "call ShopEggButton[0]._PurchaseEggDino",
      "call ShopEggButton[0]._PurchaseEggDino",
      "frames 2",
      "drag dino 0 onto dino 0 #2",
      "advance 3",
      "press Canvas/Unlocked/Continue",
      "frames 2",
      "tap dino 1",
      "call ShopEggButton[0]._PurchaseEggDino",
      "frames 2",
      "drag dino 0 onto dino 0 #2",
      "advance 0.6",
      "call ShopUpgButton[0]._PurchaseUpgrade",
      "spawn 1 1",
      "frames 2",
      "drag dino 1 onto dino 1 #2",
      "advance 3",
      "press Canvas/Unlocked/Continue",
      "call SaveManager.EraseData",
      "advance 1.2",
  };
  for (const char* step : steps) {
    const int commits = game.store().commits;
    game.Run(step);
    if (std::string(step).rfind("call", 0) == 0 || std::string(step).rfind("press", 0) == 0) {
      EXPECT_LE(game.store().commits - commits, 1) << step << " is one action";
    }
    was.insert(OfGame(game));
  }
  seen.push_back(Committed(path));
  ASSERT_GT(seen.size(), 10u);
  int n = 0;
  for (const auto& state : seen) {
    const Signature s = OfStore(state);
    EXPECT_TRUE(was.count(s)) << "committed state " << n << " (merges " << std::get<0>(s) << ", merge statistics "
                              << std::get<1>(s) << ", eggs bought " << std::get<2>(s) << ", creatures "
                              << std::get<4>(s) << ", coins spent " << std::get<7>(s) << ") is no state of the game";
    ++n;
  }
  EXPECT_EQ(OfStore(seen.back()), OfGame(game));
  // The store's closing checkpoint syncs after `seen` and `path` are gone.
  vfs.beforeWalSync = nullptr;
}

TEST(SaveAction, AKilledGameKeepsTheRisingPriceOfWhatWasBought) {
  SaveGame game;
  game.Play();
  game.Run(
      "press Canvas/WatchTut/No\nset GameManager.currentEggSpawnTimer 1000000\nset GameManager.money 100000\n"
      "call ShopEggButton[0]._PurchaseEggDino\ncall ShopEggButton[0]._PurchaseEggDino\n"
      "call ShopUpgButton[0]._PurchaseUpgrade");
  const ShopManager& shop = *game.hub().shop_M;
  const float eggPrice = shop.allEggButtons[0]->shopCurrentCost;
  const int upgradesBought = shop.allUpgButtons[0]->timesBought;
  ASSERT_EQ(shop.allEggButtons[0]->timesBought, 2);
  game.Run("reload");
  const ShopManager& again = *game.hub().shop_M;
  EXPECT_EQ(again.allEggButtons[0]->timesBought, 2);
  EXPECT_EQ(again.allEggButtons[0]->shopCurrentCost, eggPrice);
  EXPECT_EQ(again.allUpgButtons[0]->timesBought, upgradesBought);
}

}  // namespace
}  // namespace qt::test
