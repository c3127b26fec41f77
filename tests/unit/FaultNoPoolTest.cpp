// The debug mode without the pool: creatures made from their templates are in the world roster like pooled ones,
// and what a merge takes out of the world leaves the roster before it is destroyed.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "SaveGame.h"
#include "core/Dino.h"
#include "core/GameManager.h"

namespace qt::test {
namespace {

// Every creature in an environment is in exactly one roster list, and the lists hold nothing else.
::testing::AssertionResult RosterIsTheWorld(const SaveGame& game) {
  const GameManager& g = game.hub();
  size_t living = 0;
  for (Environment e : kEnvironments)
    for (GameObject* ch : g.dino_M->EnvironmentRoot(e)->Children()) {
      Dino* d = ch->GetComponent<Dino>();
      if (!d || ch->destroyed) continue;
      ++living;
      const auto in = [d](const std::vector<Dino*>& list) { return std::count(list.begin(), list.end(), d); };
      if (in(g.dinosInPool) + in(g.allShinyDinos) != 1)
        return ::testing::AssertionFailure() << ch->name << " is not in the roster once";
    }
  if (g.dinosInPool.size() + g.allShinyDinos.size() != living)
    return ::testing::AssertionFailure() << "the roster lists " << g.dinosInPool.size() + g.allShinyDinos.size()
                                         << " creatures, the world holds " << living;
  return ::testing::AssertionSuccess();
}

void Begin(SaveGame& game) {
  game.Play();
  game.Run("press Canvas/WatchTut/No\nset GameManager.currentEggSpawnTimer 1000000");
}

// The content of the repository with the debug switch on from the start, so no pool is built at load.
std::string ContentWithoutThePool() {
  namespace fs = std::filesystem;
  const std::string dir = TempDir() + "/content";
  fs::copy(ContentDir(), dir, fs::copy_options::recursive);
  const std::string tuning = dir + "/tuning.json";
  nlohmann::ordered_json t = nlohmann::ordered_json::parse(std::ifstream(tuning));
  t["GameManager.noPoolDebugOnly"] = true;
  std::ofstream(tuning) << t.dump(1);
  return dir;
}

TEST(FaultNoPool, WithoutThePoolEggsEarnMergeAndComeBackAfterARestart) {
  SaveGame game({}, ContentWithoutThePool());
  EXPECT_TRUE(game.hub().allDinos.empty()) << "no pool is built";
  Begin(game);
  game.Run("call DinoManager.SpawnEgg\ncall DinoManager.SpawnEgg\nframes 1");
  EXPECT_TRUE(RosterIsTheWorld(game));
  EXPECT_EQ(game.hub().moneyPerSec, 2) << "each egg earns";
  game.Run("drag dino 0 onto dino 0 #2\nframes 2\nadvance 2\npress Canvas/Unlocked/Continue");
  EXPECT_EQ(game.Living(game.dm().envZoo, 0), 0);
  EXPECT_EQ(game.Living(game.dm().envZoo, 1), 1);
  EXPECT_TRUE(RosterIsTheWorld(game));
  game.Run("spawn 1\nframes 1\ndrag dino 1 onto dino 1 #2\nframes 2\nadvance 2\npress Canvas/Unlocked/Continue");
  EXPECT_EQ(game.Living(game.dm().envZoo, 2), 1);
  EXPECT_TRUE(RosterIsTheWorld(game));
  EXPECT_EQ(game.hub().moneyPerSec, game.dm().dinoMaster[2].moneyPerSec);
  game.Run("restart");
  EXPECT_EQ(game.Living(game.dm().envZoo, 2), 1);
  EXPECT_TRUE(RosterIsTheWorld(game));
  game.Run("call SaveManager.EraseData\nframes 1");
  EXPECT_TRUE(game.hub().dinosInPool.empty());
  EXPECT_TRUE(RosterIsTheWorld(game));
}

// Switched on while pooled creatures live: the pair merged leaves the roster, so nothing reads it once it is gone.
TEST(FaultNoPool, PooledCreaturesMergedWithoutThePoolLeaveTheRoster) {
  SaveGame game;
  Begin(game);
  game.Run("spawn 0 2\nframes 1\nset GameManager.noPoolDebugOnly true\ndrag dino 0 onto dino 0 #2\nframes 2");
  EXPECT_TRUE(RosterIsTheWorld(game));
  EXPECT_EQ(game.Living(game.dm().envZoo, 1), 1);
  game.Run("call GameManager.CheckMoneyPerSec 0 \"\"\ncall SaveManager.EraseData\nframes 1");
  EXPECT_TRUE(RosterIsTheWorld(game));
  EXPECT_TRUE(game.hub().dinosInPool.empty());
}

}  // namespace
}  // namespace qt::test
