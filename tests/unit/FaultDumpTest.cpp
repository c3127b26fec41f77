// What the dump shows of each creature, of the pool's order and of every row, so tests and tools can read the
// world's state from outside.
#include <algorithm>

#include "SaveGame.h"
#include "core/Dino.h"
#include "core/DinoBehaviour.h"
#include "core/Drag.h"
#include "core/GameManager.h"
#include "core/Merge.h"
#include "platform/render/Renderer.h"
#include "shops/ShopEggButton.h"
#include "shops/ShopManager.h"

namespace qt::test {
namespace {

// Where a creature stands in a list, or null.
nlohmann::ordered_json IndexIn(const std::vector<Dino*>& list, const Dino* d) {
  const auto at = std::find(list.begin(), list.end(), d);
  return at == list.end() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(at - list.begin());
}

TEST(FaultDump, EveryCreatureShowsItsStateItsPlaceAndItsListsInTheDump) {
  SaveGame game;
  game.Play();
  game.Run("press Canvas/WatchTut/No\nset GameManager.currentEggSpawnTimer 1000000\nspawn 0 2\nspawn 3\nframes 30");
  const GameManager& g = game.hub();
  // A held creature shows it: no merging while the finger holds it.
  Dino* held = g.dinosInPool.back();
  held->gameObject->GetComponent<Merge>()->canMerge = false;
  held->gameObject->GetComponent<Merge>()->beingHeld = true;
  const auto dump = game.Dump();
  const auto& zoo = dump["world"]["ZOO"];
  ASSERT_EQ(zoo.size(), 3u);
  for (const auto& c : zoo) {
    const auto& list = g.dinosInPool;
    ASSERT_TRUE(c["lists"]["dinosInPool"].is_number()) << c.dump();
    const Dino* d = list[c["lists"]["dinosInPool"].get<size_t>()];
    const GameObject* o = d->gameObject;
    SCOPED_TRACE(d->dinoName);
    EXPECT_EQ(c["dinoNumber"], d->dinoNumber);
    EXPECT_EQ(c["isEgg"], d->isEgg);
    EXPECT_EQ(c["isEgg"], d->dinoNumber == 0);
    EXPECT_EQ(c["beingAutomerged"], false);
    EXPECT_EQ(c["dinoEnvironment"], static_cast<int>(Environment::Zoo));
    EXPECT_EQ(c["dinoMoney"], d->dinoMoney);
    EXPECT_EQ(c["dinoCosmodon"], d->dinoCosmodon);
    EXPECT_EQ(c["dinoDinochron"], d->dinoDinochron);
    EXPECT_EQ(c["canMerge"], d != held);
    EXPECT_EQ(c["beingHeld"], d == held);
    const auto* walk = o->GetComponent<DinoBehaviour>();
    EXPECT_EQ(c["waypoint"]["x"], walk->waypoint.x);
    EXPECT_EQ(c["waypoint"]["y"], walk->waypoint.y);
    EXPECT_EQ(c["arrived"], walk->arrived);
    EXPECT_EQ(c["finalIdleTime"], walk->finalIdleTime);
    const auto* sprite = o->GetComponent<SpriteRenderer>();
    EXPECT_EQ(c["flipX"], sprite->flipX);
    EXPECT_EQ(c["sortingLayer"], "Dinos Zoo");
    EXPECT_EQ(c["sortingOrder"], sprite->sortingOrder);
    EXPECT_EQ(c["layer"], o->layer);
    EXPECT_EQ(c["Drag"]["enabled"], true) << "the Zoo can be touched";
    EXPECT_EQ(c["lists"]["allShinyDinos"], nullptr);
    EXPECT_EQ(c["lists"]["allDinos"], IndexIn(g.allDinos, d));
  }
  // Each level's idle list in its order, each instance by its place in allDinos, beside the counts.
  const auto& order = dump["pool"]["order"];
  for (const auto& [name, list] :
       {std::pair{"dinos0", &g.dinos[0]}, std::pair{"dinos3", &g.dinos[3]}, std::pair{"specialDino0", &g.specialDino0},
        std::pair{"shinyDinos", &g.shinyDinos}}) {
    ASSERT_EQ(order[name].size(), list->size()) << name;
    EXPECT_EQ(dump["pool"][name], list->size()) << name;
    for (size_t i = 0; i < list->size(); ++i) EXPECT_EQ(order[name][i], IndexIn(g.allDinos, (*list)[i])) << name;
  }
}

// A row's own active state: the egg shop shows a row once the best dino is close enough to it.
TEST(FaultDump, EveryRowShowsWhetherItIsActive) {
  SaveGame game;
  game.Play();
  const auto dump = game.Dump();
  const ShopManager& shop = *game.hub().shop_M;
  for (size_t i = 0; i < shop.allEggButtons.size(); ++i)
    EXPECT_EQ(dump["ShopEggButton"][i]["active"], shop.allEggButtons[i]->gameObject->ActiveSelf()) << i;
  EXPECT_EQ(dump["ShopEggButton"][0]["active"], true);
  EXPECT_EQ(dump["ShopEggButton"][5]["active"], false);
  ASSERT_FALSE(dump["ShopUpgButton"].empty());
  for (const auto& row : dump["ShopUpgButton"]) EXPECT_TRUE(row["active"].is_boolean());
}

}  // namespace
}  // namespace qt::test
