// The save cycle: when the whole record is written, one transaction per write, the rebuild of the world from its
// counts, the erase, quitting, and stores that cannot be read.
#include <filesystem>
#include <fstream>

#include "SaveGame.h"
#include "core/Dino.h"
#include "core/GameManager.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "rewards/AdManager.h"

namespace qt::test {
namespace {

namespace fs = std::filesystem;

// A store that counts its transactions.
class CountingPrefs : public MemoryPrefs {
 public:
  int commits = 0;

 protected:
  void Commit(const std::map<std::string, std::optional<PrefValue>>&, bool) override { ++commits; }
};

TEST(SaveCycle, PausingWhileLoadingOrWatchingAnAdvertWritesNothing) {
  SaveGame game;
  game.Advance(1.5);
  auto before = game.store().All();
  game.Run("pause\nresume");
  EXPECT_EQ(game.store().All(), before);
  game.PastLoading();
  game.Run("set AdManager.watchingAd true");
  before = game.store().All();
  game.Run("pause\nresume");
  EXPECT_EQ(game.store().All(), before);
  game.Run("set AdManager.watchingAd false\npause");
  EXPECT_TRUE(game.engine.log.Contains("SAVING ENDED ------------------------------------------------"));
  EXPECT_TRUE(game.store().HasKey("timeNowStr"));
}

TEST(SaveCycle, EveryWriteIsOneTransaction) {
  SaveGame game;
  game.PastLoading();
  CountingPrefs counting;
  for (const auto& [key, value] : game.store().All())
    std::visit(
        [&](auto v) {
          if constexpr (std::is_same_v<decltype(v), int>)
            counting.SetInt(key, v);
          else if constexpr (std::is_same_v<decltype(v), float>)
            counting.SetFloat(key, v);
          else
            counting.SetString(key, v);
        },
        value);
  Prefs* real = game.engine.prefs;
  game.engine.prefs = &counting;
  for (const char* op : {"SaveData", "EraseData", "SaveCurrency", "PrefsSetPlayer", "PrefsSetCurrency", "PrefsSetDino",
                         "PrefsSetShop", "PrefsSetEggShop", "PrefsSetUpgShop", "PrefsSetPainter",
                         "PrefsSetAchievements", "CheckDinoNumbers", "CheckEggShopNumbers"}) {
    counting.commits = 0;
    game.Run(std::string("call SaveManager.") + op);
    EXPECT_EQ(counting.commits, 1) << op;
  }
  game.engine.prefs = real;
}

TEST(SaveCycle, TheRebuildPutsEveryCountedCreatureBackAndTheNextSaveCountsTheSame) {
  SaveGame game(StoreWith([](Prefs& p) {
    p.SetInt("dinoNumbers2", 3);
    p.SetInt("dinoNumbers9", 2);
    p.SetInt("shinyDinoNumbers20", 1);
    p.SetInt("shinyDinoNumbers17", 1);
    p.SetInt("shinyDinoNumbers5", 1);
    p.SetInt("level99", 1);
    p.SetInt("level100", 2);
  }));
  const DinoManager& dm = game.dm();
  const GameManager& g = game.hub();
  EXPECT_EQ(game.Living(dm.envZoo, 2), 3);
  EXPECT_EQ(game.Living(dm.envCountry, 9), 2);
  EXPECT_EQ(g.dinos[2].size(), static_cast<size_t>(dm.dinoMaxNumber + 4 - 3)) << "taken from the pool";
  EXPECT_EQ(game.Living(dm.envZoo, kSpecialEggNumber), 1);
  EXPECT_EQ(game.Living(dm.envZoo, kShinyEggNumber, true), 2);
  ASSERT_EQ(game.Living(dm.envPlanet, 20, true), 1);
  for (GameObject* child : dm.envPlanet->Children())
    if (const Dino* d = child->GetComponent<Dino>(); d && d->isShiny && d->dinoNumber == 20) {
      EXPECT_EQ(child->GetComponent<SpriteRenderer>()->sortingLayer, "Dinos Planet");
      EXPECT_EQ(d->dinoMoney, dm.dinoMaster[20].moneyPerSec * dm.shinyDinoMultiplier);
      EXPECT_FALSE(d->isEgg);
    }
  // A shiny of number 17 is an egg, one of number 5 or 20 is not; shiny eggs are.
  for (const Dino* d : g.allShinyDinos)
    EXPECT_EQ(d->isEgg, d->dinoNumber == 17 || d->dinoNumber == kShinyEggNumber) << d->dinoNumber;

  const auto before = game.store().All();
  game.Run("call SaveManager.SaveData");
  for (const char* stem : {"dinoNumbers", "shinyDinoNumbers"})
    for (int n = 0; n < 37; ++n) {
      const std::string key = stem + std::to_string(n);
      const int was = before.count(key) ? std::get<int>(before.at(key)) : 0;
      EXPECT_EQ(game.store().GetInt(key), was) << key;
    }
  EXPECT_EQ(game.store().GetInt("level99"), 1);
  EXPECT_EQ(game.store().GetInt("level100"), 2);
}

TEST(SaveCycle, ALoadReplacesTheWorldRatherThanAddingToIt) {
  SaveGame game(StoreWith([](Prefs& p) {
    p.SetInt("dinoNumbers4", 2);
    p.SetInt("shinyDinoNumbers8", 1);
  }));
  game.Run("call SaveManager.LoadData");
  EXPECT_EQ(game.Living(game.dm().envZoo, 4), 2);
  EXPECT_EQ(game.Living(game.dm().envCountry, 8, true), 1);
  EXPECT_EQ(game.hub().allShinyDinos.size(), 1u);
}

TEST(SaveCycle, EraseThenRestartIsAFirstRunWithASaveMoment) {
  SaveGame game;
  game.PastLoading();
  game.Run(
      "spawn 3 2\nspawn 100\nset GameManager.money 500\nset GameManager.highestDinoUnlocked 7\n"
      "set GameManager.currencyMultiplier 2\nset SaveManager.totEarnCoins 900\n"
      "store set Sound int 0\nstore set nextShowerTimeText string \"2026-01-01 12:10:00\"\n"
      "call SaveManager.SaveData");
  game.Run("call SaveManager.EraseData");
  const GameManager& g = game.hub();
  EXPECT_EQ(g.money, 0);
  EXPECT_EQ(g.highestDinoUnlocked, 0);
  EXPECT_EQ(g.currencyMultiplier, 1);
  EXPECT_TRUE(g.dinosInPool.empty());
  EXPECT_TRUE(g.allShinyDinos.empty());
  EXPECT_EQ(g.shinyDinos.size(), 101u) << "the pooled shiny egg went home";
  const Prefs& p = game.store();
  EXPECT_EQ(p.GetInt("dinoNumbers3"), 0);
  EXPECT_EQ(p.GetFloat("totEarnCoins"), 0);
  EXPECT_EQ(p.GetFloat("moneyMultiplier"), 1);
  EXPECT_FALSE(p.HasKey("Sound"));
  EXPECT_TRUE(p.HasKey("nextShowerTimeText"));
  EXPECT_TRUE(p.HasKey("timeNowStr"));

  game.Run("close\nrestart");
  EXPECT_EQ(game.hub().money, 0);
  EXPECT_TRUE(game.hub().dinosInPool.empty());
  EXPECT_TRUE(game.ui().canvasWatchTut->IsOpen());
  EXPECT_EQ(game.save().savedTimeStr, "2026-01-01 12:00:00");
  EXPECT_EQ(game.hub().currentEggShowerDelay, 600) << "the end time left in the store still restores";
  game.PastLoading();
  EXPECT_FALSE(game.ui().canvasOfflineEarn->IsOpen());
  EXPECT_FALSE(game.store().HasKey("Sound"));
}

TEST(SaveCycle, QuittingSavesAndAsksThePlatformToQuit) {
  SaveGame game;
  game.PastLoading();
  game.Run("call SaveManager._QuitGame");
  EXPECT_TRUE(game.engine.app.quitRequested);
  const auto& log = game.engine.log.Lines();
  const auto saved = std::find(log.begin(), log.end(), "Saved Game");
  ASSERT_NE(saved, log.end());
  EXPECT_EQ(*(saved + 1), "Exit Game");
  EXPECT_EQ(*(saved - 1), "SAVING ENDED ------------------------------------------------");
}

TEST(SaveCycle, TheLoadAndTheSaveWriteTheirSectionsInOrder) {
  SaveGame game;
  game.PastLoading();
  game.Run("call SaveManager.SaveData");
  std::vector<std::string> heads;
  for (const std::string& line : game.engine.log.Lines())
    if (line.rfind("LOAD", 0) == 0 || line.rfind("SAV", 0) == 0) heads.push_back(line.substr(0, line.find('\n')));
  const std::vector<std::string> expected = {"LOADING STARTING ------------------------------------------------",
                                             "LOADED: Paints",
                                             "LOADED: Player",
                                             "LOADED: CURRENCY STATS",
                                             "LOADED: Dinos in order",
                                             "LOADED: Dinos merge number in order",
                                             "LOADED: Dinos shiny number in order",
                                             "LOADED: Egg Shop bought values in order",
                                             "LOADED: Upgrade Shop bought values in order",
                                             "LOADED: Time",
                                             "LOADED: Achievements",
                                             "LOADING ENDED ------------------------------------------------",
                                             "SAVING STARTING ------------------------------------------------",
                                             "SAVED: Player",
                                             "SAVED: CURRENCY STATS",
                                             "SAVED: Dinos in order",
                                             "SAVED: Dinos merge number in order",
                                             "SAVED: Dinos shiny number in order",
                                             "SAVED: Egg Shop bought values in order",
                                             "SAVED: Upgrade Shop bought values in order",
                                             "SAVED: Time",
                                             "SAVED: Paints",
                                             "SAVED: Achievements",
                                             "SAVING ENDED ------------------------------------------------"};
  EXPECT_EQ(heads, expected);
}

TEST(SaveCycle, AShopOrTheSettingsOpeningSavesTheGame) {
  for (const char* toggle : {"UIManager._ToggleShop EGG", "UIManager._ToggleShop UPG", "UIManager._ToggleSettings"}) {
    SaveGame game;
    game.PastLoading();
    game.Run("set GameManager.money 77\nclock +60");
    game.Run(std::string("call ") + toggle);
    EXPECT_EQ(game.store().GetFloat("money"), 77) << toggle;
    EXPECT_EQ(game.store().GetString("timeNowStr"), "2026-01-01 12:01:00") << toggle;
  }
}

TEST(SaveCycle, AKilledGameLosesNoMoreThanItsLastIncomeTick) {
  SaveGame game;
  game.PastLoading();
  game.Run("spawn 2 2\nadvance 5\nclock +30\nadvance 1");
  const float money = game.hub().money;
  game.Run("reload");
  EXPECT_EQ(game.hub().money, money);
  EXPECT_EQ(game.save().savedTimeStr, "2026-01-01 12:00:30");
  EXPECT_EQ(game.Living(game.dm().envZoo, 2), 2);
}

// A file that is not a store, or a damaged one, is kept under a new name and the player is told.
TEST(SaveCycle, AnUnreadableStoreIsKeptAsideAndAFreshGameStarts) {
  auto garbage = [](const std::string& path) { std::ofstream(path) << "these are not the dinosaurs you saved"; };
  auto damaged = [](const std::string& path) {
    {
      PrefsOpenResult r = OpenSqlitePrefs(path);
      PrefsGroup group(*r.prefs);
      for (int i = 0; i < 2000; ++i) r.prefs->SetInt("key" + std::to_string(i), i);
    }
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    // The second page's header: the table's pages no longer read as pages.
    f.seekp(4096);
    for (int i = 0; i < 3000; ++i) f.put(static_cast<char>(0xA5));
  };
  for (const auto& spoil :
       {std::function<void(const std::string&)>(garbage), std::function<void(const std::string&)>(damaged)}) {
    const std::string path = TempDir() + "/prefs.db";
    spoil(path);
    std::ifstream in(path, std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(in)), {});
    SaveGame game(path);
    ASSERT_TRUE(game.ui().canvasStoreNotice->IsOpen());
    const std::string keptAs = game.store().movedAsideTo;
    ASSERT_FALSE(keptAs.empty());
    EXPECT_NE(game.ui().storeNoticeText->text.find(fs::path(keptAs).filename().string()), std::string::npos);
    std::ifstream kept(keptAs, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), original) << "kept byte for byte";
    EXPECT_EQ(game.hub().money, 0);
    EXPECT_TRUE(game.ui().canvasWatchTut->IsOpen());
    game.PastLoading();
    game.Run("close\nrestart");
    EXPECT_FALSE(game.ui().canvasStoreNotice->IsOpen()) << "the fresh store opens as it is";
  }
}

}  // namespace
}  // namespace qt::test
