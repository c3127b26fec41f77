// A store that refuses writes during play or from the start (a full disk, a failing disk, a read-only file, another
// program holding it): the player is told on screen, the game plays on, the writes are tried again, and once the
// trouble is gone everything played meanwhile is saved.
#include <sqlite3.h>

#include <functional>

#include "FaultVfs.h"
#include "SaveGame.h"
#include "platform/scene/GameObject.h"

namespace qt::test {
namespace {

// Another program with the store open for writing, holding its write lock until it lets go.
class OtherProgram {
 public:
  void Hold(const std::string& path) {
    sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, "unix");
    sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  }
  void LetGo() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }
  ~OtherProgram() {
    if (db_) LetGo();
  }

 private:
  sqlite3* db_ = nullptr;
};

// A game some way in, closed, so the store holds a save to start from.
std::string PlayedStore() {
  std::string path;
  {
    SaveGame game;
    path = game.prefsPath();
    game.Play();
    game.Run(
        "press Canvas/WatchTut/No\nset GameManager.currentEggSpawnTimer 1000000\nspawn 1 3\nset GameManager.money "
        "5000\nclose");
  }
  return path;
}

std::string Shown(const SaveGame& game) {
  const Text* t = game.save().savingProblemText;
  return t && t->gameObject->ActiveSelf() ? t->text : "";
}

TEST(StoreTrouble, ThePlayerIsToldTheGamePlaysOnAndNothingIsLostOnceTheStoreTakesWritesAgain) {
  OtherProgram other;
  const struct Case {
    const char* what;
    bool atStart;
    std::function<void(FaultVfs&, const std::string&)> trouble;
    std::function<void(FaultVfs&)> mend;
    const char* problem;
  } cases[] = {
      {"disk full at start", true, [](FaultVfs& v, const std::string&) { v.DiskFull(true); },
       [](FaultVfs& v) { v.Heal(); }, "the disk is full"},
      {"a read-only store", true, [](FaultVfs& v, const std::string&) { v.ReadOnly(true); },
       [](FaultVfs& v) { v.Heal(); }, "the saved game is read-only"},
      {"a full disk during play", false, [](FaultVfs& v, const std::string&) { v.DiskFull(true); },
       [](FaultVfs& v) { v.Heal(); }, "the disk is full"},
      {"a disk refusing every write", false,
       [](FaultVfs& v, const std::string&) { v.FailAll(FaultVfs::Op::Write, SQLITE_IOERR_WRITE); },
       [](FaultVfs& v) { v.Heal(); }, "the disk reported an error"},
      {"a disk that cannot sync", false,
       [](FaultVfs& v, const std::string&) { v.FailAll(FaultVfs::Op::Sync, SQLITE_IOERR_FSYNC); },
       [](FaultVfs& v) { v.Heal(); }, "the disk reported an error"},
      {"another program holding the store", false, [&other](FaultVfs&, const std::string& path) { other.Hold(path); },
       [&other](FaultVfs&) { other.LetGo(); }, "another program is using the saved game"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = PlayedStore();
    FaultVfs vfs;
    if (c.atStart) c.trouble(vfs, path);
    SaveGame game(path);
    // Every commit synced, so that a disk that cannot sync refuses the first commit after the trouble begins.
    game.store().syncSeconds = 0;
    EXPECT_EQ(game.hub().money, 5000) << "the save is played";
    game.Play();
    const auto before = Committed(path);
    if (!c.atStart) c.trouble(vfs, path);
    game.Run(
        "call ShopEggButton[0]._PurchaseEggDino\nspawn 1 1\nframes 2\ndrag dino 1 onto dino 1 #2\nadvance 3\n"
        "call UIManager._ToggleShop EGG");
    const std::string told = std::string("progress is not being saved: ") + c.problem;
    EXPECT_EQ(Shown(game), told);
    EXPECT_EQ(game.engine.log.CountPrefix("SAVE: " + told + " ("), 1) << "logged once, with the store's own words";
    EXPECT_FALSE(game.store().Saving());
    EXPECT_EQ(Committed(path), before) << "nothing was written meanwhile";
    EXPECT_EQ(game.hub().totalNumberOfMerges, 1) << "the game plays on";

    c.mend(vfs);
    game.Advance(6);
    EXPECT_EQ(Shown(game), "") << "the line goes once the store saves again";
    EXPECT_TRUE(game.engine.log.Contains("SAVE: progress is being saved again"));
    EXPECT_EQ(Committed(path), game.store().All()) << "everything played meanwhile is saved";
    const float money = game.hub().money;
    game.Run("reload");
    EXPECT_EQ(game.hub().money, money);
    EXPECT_EQ(game.hub().totalNumberOfMerges, 1);
    EXPECT_EQ(game.save().mergedStatNumbers[1], 1);
    EXPECT_EQ(game.Living(game.dm().envZoo, 2), 1);
  }
}

}  // namespace
}  // namespace qt::test
