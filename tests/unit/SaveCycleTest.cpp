// The save cycle: when the whole record is written, one transaction per write, the rebuild of the world from its
// counts, the erase, quitting, and stores that cannot be read.
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "SaveGame.h"
#include "core/Dino.h"
#include "core/GameManager.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "rewards/AdManager.h"

namespace qt::test {
namespace {

namespace fs = std::filesystem;

// A store that records its transactions, the keys each one sent, and can refuse the next ones.
class CountingPrefs : public MemoryPrefs {
 public:
  // Holds one entry per accepted transaction, in the order they arrived. Only key names are kept,
  // so a deleted key looks the same here as a written one.
  std::vector<std::set<std::string>> commits;
  int refusals = 0;

 protected:
  void Commit(const std::map<std::string, std::optional<PrefValue>>& changes, bool, bool) override {
    // One refusal is used up per call, and the throw comes before the push_back, so a refused
    // transaction leaves no entry in commits.
    if (refusals > 0 && refusals--) throw std::runtime_error("disk full");
    std::set<std::string> keys;
    for (const auto& [key, v] : changes) keys.insert(key);
    commits.push_back(keys);
  }
};

// The keys whose value differs between two states of the store (added, removed or changed).
std::set<std::string> Changed(const std::map<std::string, PrefValue>& a, const std::map<std::string, PrefValue>& b) {
  // Two passes are needed: the first finds keys that were removed or hold another value, the
  // second those that only b has. The comparison covers the held type as well, so an int 1 and a
  // float 1 count as different.
  std::set<std::string> out;
  for (const auto& [key, v] : a)
    if (!b.count(key) || b.at(key) != v) out.insert(key);
  for (const auto& [key, v] : b)
    if (!a.count(key)) out.insert(key);
  return out;
}

// Runs a script of writes against one store and compares the exact transactions each step causes,
// so both a surplus commit and a surplus key inside a commit fail.
TEST(SaveCycle, TheStoreSendsAKeyOnlyWhenItsValueChanges) {
  CountingPrefs p;
  using Keys = std::set<std::string>;
  // The steps share p, so their order matters: each expectation depends on what the earlier steps
  // left in the store. For example, "a" is sent again in the third step because its type changes
  // from int to float, and -0 is sent after 0 although the two compare equal as floats.
  const struct {
    std::function<void()> write;
    std::vector<Keys> sent;
  } steps[] = {
      {[&] { p.SetInt("a", 1); }, {{"a"}}},
      {[&] { p.SetInt("a", 1); }, {}},
      {[&] { p.SetFloat("a", 1); }, {{"a"}}},
      {[&] { p.SetFloat("f", 0.f); }, {{"f"}}},
      {[&] { p.SetFloat("f", -0.f); }, {{"f"}}},
      {[&] {
         // Inside the group the three writes may cause one commit at most, sent when the group
         // goes out of scope at the end of the lambda. "a" and "f" already hold these values, so
         // only "b" is left to send.
         PrefsGroup group(p);
         p.SetFloat("a", 1);
         p.SetInt("b", 2);
         p.SetFloat("f", -0.f);
       },
       {{"b"}}},
      {[&] { p.DeleteKey("gone"); }, {}},
      {[&] { p.DeleteKey("b"); }, {{"b"}}},
      // A refused change stays pending, also when the same value is written again, and goes with the next write.
      {[&] {
         // With a single refusal the first write of "c" fails and uses it up. The second write
         // would be accepted if it were sent, so the empty expectation shows that repeating the
         // same value does not trigger a retry.
         p.refusals = 1;
         p.SetInt("c", 3);
         p.SetInt("c", 3);
       },
       {}},
      {[&] { p.SetInt("d", 4); }, {{"c", "d"}}},
  };
  int step = 0;
  for (const auto& s : steps) {
    // Cleared before each step, so that the comparison sees only the transactions of this step.
    p.commits.clear();
    s.write();
    EXPECT_EQ(p.commits, s.sent) << "step " << step++;
  }
}

// Calls each save and erase operation by name against a counting store put in place of the real
// one, and expects exactly one commit from it, however many keys it touches.
TEST(SaveCycle, EveryWriteIsOneTransaction) {
  SaveGame game;
  game.PastLoading();
  // Fills the real store with the whole record first, because the erasing operations below are
  // primed from a copy of it.
  game.Run("call SaveManager.SaveData");
  Prefs* real = game.engine.prefs;
  const struct {
    const char* op;
    bool erases;
  } writes[] = {{"SaveData", false},
                {"EraseData", true},
                {"SaveCurrency", false},
                {"PrefsSetPlayer", false},
                {"PrefsSetCurrency", false},
                {"PrefsSetDino", false},
                {"PrefsSetShop", false},
                {"PrefsSetEggShop", false},
                {"PrefsSetUpgShop", false},
                {"PrefsSetPainter", false},
                {"PrefsSetAchievements", false},
                {"CheckDinoNumbers", false},
                {"CheckEggShopNumbers", false},
                {"PrefsDeletePlayer", true},
                {"PrefsDeleteCurrency", true},
                {"PrefsDeleteDino", true},
                {"PrefsDeleteShop", true},
                {"PrefsDeletePainter", true},
                {"PrefsDeleteAchievements", true}};
  for (const auto& w : writes) {
    // An erase starts from the whole record, a write from an empty store: either way every key it touches changes.
    CountingPrefs counting;
    if (w.erases)
      for (const auto& [key, v] : real->All()) counting.Set(key, v);
    // Priming the store goes through Set and causes commits of its own, which must not be counted
    // for the operation.
    counting.commits.clear();
    game.engine.prefs = &counting;
    game.Run(std::string("call SaveManager.") + w.op);
    EXPECT_EQ(counting.commits.size(), 1u) << w.op;
    // Put back before the iteration ends, because counting is destroyed there and the engine would
    // be left with a dangling pointer.
    game.engine.prefs = real;
  }
}

// Writing a whole group sends the keys whose values changed and nothing else; an unchanged record sends nothing.
TEST(SaveCycle, AWriteSendsOnlyTheKeysThatChanged) {
  SaveGame game;
  game.Play();
  game.Run(
      "press Canvas/WatchTut/No\nset GameManager.currentEggSpawnTimer 1000000\nspawn 2 2\ncall SaveManager.SaveData");
  Prefs* real = game.engine.prefs;
  CountingPrefs counting;
  // The copy starts out equal to the real store, so the save that follows has no difference to
  // send; starting from an empty store, every key would count as changed.
  for (const auto& [key, v] : real->All()) counting.Set(key, v);
  counting.commits.clear();
  game.engine.prefs = &counting;
  game.Run("call SaveManager.SaveData");
  EXPECT_TRUE(counting.commits.empty()) << "nothing changed";
  // Each case names keys its play must touch. In the merge, for instance, the two creatures of
  // number 2 become one of number 3, which moves both counts and the merge statistic of number 2.
  const struct {
    const char* play;
    std::set<std::string> atLeast;
  } cases[] = {
      {"advance 1", {"money", "totEarnCoins"}},
      {"set GameManager.money 5000\ncall ShopEggButton[0]._PurchaseEggDino", {"money", "spentCoins", "eggNumbers0"}},
      {"drag dino 2 onto dino 2 #2\nadvance 0.6", {"dinoNumbers2", "dinoNumbers3", "mergedNumbers2"}},
  };
  for (const auto& c : cases) {
    // Taken before the play, so that Changed compares the store on either side of it. The cases
    // run on one game, each from the state the previous one left.
    const auto before = counting.All();
    counting.commits.clear();
    game.Run(c.play);
    std::set<std::string> sent;
    for (const auto& keys : counting.commits) sent.insert(keys.begin(), keys.end());
    // Equality works both ways: a changed key that was not sent fails, and so does a key sent
    // although it ends with its old value. Two empty sets would be equal too, which is why atLeast
    // is checked as well.
    EXPECT_EQ(sent, Changed(before, counting.All())) << c.play;
    for (const std::string& key : c.atLeast) EXPECT_TRUE(sent.count(key)) << c.play << ": " << key;
  }
  game.engine.prefs = real;
}

// Builds a world from stored counts alone, checks where each creature was put and how it is set
// up, then saves and expects the same counts, so that loading and saving are shown to be inverses.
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
  // The pool of number 2 holds dinoMaxNumber + 4 creatures when full; the three that were rebuilt
  // must come out of it instead of being created on top.
  EXPECT_EQ(g.dinos[2].size(), static_cast<size_t>(dm.dinoMaxNumber + 4 - 3)) << "taken from the pool";
  EXPECT_EQ(game.Living(dm.envZoo, kSpecialEggNumber), 1);
  EXPECT_EQ(game.Living(dm.envZoo, kShinyEggNumber, true), 2);
  // Asserted rather than expected, because the loop below checks nothing when no such creature is
  // found.
  ASSERT_EQ(game.Living(dm.envPlanet, 20, true), 1);
  for (GameObject* child : dm.envPlanet->Children())
    if (const Dino* d = child->GetComponent<Dino>(); d && d->isShiny && d->dinoNumber == 20) {
      EXPECT_EQ(child->GetComponent<SpriteRenderer>()->sortingLayer, "Dinos Planet");
      // A shiny earns its number's base income times the shiny multiplier, and the rebuild has to
      // apply that itself, since the store holds only the count.
      EXPECT_EQ(d->dinoMoney, dm.dinoMaster[20].moneyPerSec * dm.shinyDinoMultiplier);
      EXPECT_FALSE(d->isEgg);
    }
  // A shiny of number 17 is an egg, one of number 5 or 20 is not; shiny eggs are.
  for (const Dino* d : g.allShinyDinos)
    EXPECT_EQ(d->isEgg, d->dinoNumber == 17 || d->dinoNumber == kShinyEggNumber) << d->dinoNumber;

  // A copy taken after the load and before the save. A key missing from it counts as 0 below, so
  // the save may write explicit zeros without failing the comparison.
  const auto before = game.store().All();
  game.Run("call SaveManager.SaveData");
  for (const char* stem : {"dinoNumbers", "shinyDinoNumbers"})
    for (int n = 0; n < 37; ++n) {
      const std::string key = stem + std::to_string(n);
      const int was = before.count(key) ? std::get<int>(before.at(key)) : 0;
      EXPECT_EQ(game.store().GetInt(key), was) << key;
    }
  // The special and shiny eggs are counted under keys of their own, which the loop over numbers 0
  // to 36 does not reach.
  EXPECT_EQ(game.store().GetInt("level99"), 1);
  EXPECT_EQ(game.store().GetInt("level100"), 2);
}

// The constructor has already loaded the store once, so this is a second load. If it added to the
// world, there would be four creatures of number 4 and two shinies instead of two and one.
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

// Moves progress, a setting and a timer away from their first-run values, erases, and checks the
// live fields and the store, then checks again after a restart.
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
  // The erase treats keys differently: the sound setting goes, while the shower's end time stays
  // and the time of saving is present.
  EXPECT_FALSE(p.HasKey("Sound"));
  EXPECT_TRUE(p.HasKey("nextShowerTimeText"));
  EXPECT_TRUE(p.HasKey("timeNowStr"));

  game.Run("close\nrestart");
  // The manager is fetched again here, because g was taken before the restart.
  EXPECT_EQ(game.hub().money, 0);
  EXPECT_TRUE(game.hub().dinosInPool.empty());
  EXPECT_TRUE(game.ui().canvasWatchTut->IsWaiting()) << "offered after \"Tap to play\"";
  EXPECT_EQ(game.save().savedTimeStr, "2026-01-01 12:00:00");
  // The stored end time is 12:10:00 and the clock stands at 12:00:00, which leaves 600 seconds.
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
  // The log shows the order of events: the end of the save, "Saved Game" and "Exit Game" must be
  // neighbouring lines, so the save is complete before the exit is announced.
  const auto& log = game.engine.log.Lines();
  const auto saved = std::find(log.begin(), log.end(), "Saved Game");
  // Must hold before the neighbouring lines are read, since the iterator would otherwise point
  // past the log's end.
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
  // The two orders differ: paints are loaded first but saved next to last. As the whole list is
  // compared, a second load or save would fail too.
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

// Sets money directly and moves the clock by a minute, so that both stored values can only match
// if opening the panel wrote them. A fresh game for each panel keeps one save from hiding the lack
// of another.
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
  // The clock moves only through its own command, not through advance, so the expected time is
  // 12:00:30 and not 12:00:36. The last second of play gives the income tick a chance to store the
  // new time.
  game.Run("spawn 2 2\nadvance 5\nclock +30\nadvance 1");
  const float money = game.hub().money;
  // Loads from the store with no save called first, so what comes back is what the ticks and
  // spawns had already written.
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
      // The inner scope ends before the file is touched: the group goes first and sends its 2000
      // keys, then the store closes. That many rows need more than one page, so there is a second
      // page to spoil.
      PrefsOpenResult r = OpenSqlitePrefs(path);
      PrefsGroup group(*r.prefs);
      for (int i = 0; i < 2000; ++i) r.prefs->SetInt("key" + std::to_string(i), i);
    }
    // Without these two files SQLite has no logged page copies to read in place of the spoiled
    // ones.
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    // Opening for both reading and writing keeps the existing contents; opening for writing alone
    // would truncate the file.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    // The second page's header: the table's pages no longer read as pages.
    f.seekp(4096);
    for (int i = 0; i < 3000; ++i) f.put(static_cast<char>(0xA5));
  };
  for (const auto& spoil :
       {std::function<void(const std::string&)>(garbage), std::function<void(const std::string&)>(damaged)}) {
    const std::string path = TempDir() + "/prefs.db";
    spoil(path);
    // Read before the game starts, because starting it moves the file away from this path.
    std::ifstream in(path, std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(in)), {});
    SaveGame game(path);
    ASSERT_TRUE(game.ui().canvasStoreNotice->IsWaiting());
    const std::string keptAs = game.store().movedAsideTo;
    ASSERT_FALSE(keptAs.empty());
    // The player is shown the new file name, not necessarily the whole path, so only the last path
    // component is looked for.
    EXPECT_NE(game.ui().storeNoticeText->text.find(fs::path(keptAs).filename().string()), std::string::npos);
    std::ifstream kept(keptAs, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), original) << "kept byte for byte";
    EXPECT_EQ(game.hub().money, 0);
    EXPECT_TRUE(game.ui().canvasWatchTut->IsWaiting());
    game.Play();
    EXPECT_TRUE(game.ui().canvasStoreNotice->IsOpen()) << "the notice first, then the welcome offer";
    game.Run("press Canvas/StoreNotice/Ok");
    EXPECT_TRUE(game.ui().canvasWatchTut->IsOpen());
    game.Run("close\nrestart");
    EXPECT_FALSE(game.ui().canvasStoreNotice->IsOpen()) << "the fresh store opens as it is";
  }
}

}  // namespace
}  // namespace qt::test
