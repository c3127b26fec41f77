// Faults injected as SQLite tests itself: each write, sync, lock, read, truncate and open of a run of actions fails
// in turn (once, or from then on), and the power fails at each write and sync in turn, on a store syncing every commit
// and on one syncing only every few actions. Every time the store opens whole afterwards, holds a state the game was
// in and loses no more than the action in flight (after a power cut, what came after the last sync), and a refused
// commit leaves the store saying it is not saving.
#include <iostream>

#include "FaultVfs.h"
#include "SaveGame.h"
#include "platform/scene/GameObject.h"

namespace qt::test {
namespace {

using State = std::map<std::string, PrefValue>;
using Op = FaultVfs::Op;

constexpr int kActions = 12;

// One player action: one group writing three keys that always move together, a text that grows over pages, a key
// that comes and goes, and once a wipe of everything (as an erase).
void Act(Prefs& p, int k) {
  PrefsGroup action(p);
  if (k == kActions / 2) p.DeleteAll();
  for (const char* key : {"merges", "mergedNumbers0", "dinoNumbers1"}) p.SetInt(key, k);
  p.SetString("story", p.GetString("story") + std::string(700, static_cast<char>('a' + k % 26)));
  if (k % 3 == 0)
    p.DeleteKey("money");
  else
    p.SetFloat("money", static_cast<float>(k) * 1.5f);
}

// A run of actions on a store through the VFS: what the store held in memory after each one, the last whose commit
// went through, the last that reached the disk before the power failed, and whether every refusal was told.
struct Session {
  std::vector<State> after;
  int lastCommitted = 0;
  int lastSynced = 0;
  int cutDuring = -1;
  bool told = true;
};

// With `syncEvery`, the store syncs only on Sync() after every so many actions, as a full save does; else each
// commit syncs.
Session Play(Prefs& p, FaultVfs& vfs, int syncEvery = 0) {
  p.syncSeconds = syncEvery > 0 ? 1e9 : 0;
  Session run;
  run.after.push_back(p.All());
  // A refusal is told at once, before anything else tries again.
  auto told = [&](int refusedBefore) {
    if (p.failedCommits != refusedBefore && (p.Saving() || p.Problem().empty())) run.told = false;
  };
  for (int k = 1; k <= kActions; ++k) {
    const int refused = p.failedCommits;
    const int syncs = p.syncs;
    Act(p, k);
    told(refused);
    if (syncEvery > 0 && k % syncEvery == 0) {
      const int refusedByAction = p.failedCommits;
      p.Sync();
      told(refusedByAction);
    }
    run.after.push_back(p.All());
    if (p.failedCommits == refused) run.lastCommitted = k;
    if (vfs.PowerCut() && run.cutDuring < 0) run.cutDuring = k;
    if (p.syncs > syncs && !vfs.PowerCut()) run.lastSynced = k;
  }
  return run;
}

// The store as it opens with no fault: whole, with a state of `run` no older than `oldest`.
void ExpectWhole(const std::string& path, const Session& run, int oldest, const std::string& what) {
  PrefsOpenResult r = OpenSqlitePrefs(path);
  ASSERT_EQ(r.status, PrefsOpen::Opened) << what << ": " << r.error;
  const State loaded = r.prefs->All();
  int found = -1;
  for (int k = oldest; k <= kActions; ++k)
    if (run.after[static_cast<size_t>(k)] == loaded) found = k;
  EXPECT_GE(found, 0) << what << ": the store holds no state of the run from action " << oldest << " on";
}

// A fresh store holding the state before the run.
std::string FreshStore() {
  const std::string path = TempDir() + "/prefs.db";
  PrefsOpenResult r = OpenSqlitePrefs(path);
  Act(*r.prefs, 0);
  return path;
}

TEST(StoreFault, EveryFailedOperationLeavesAWholeStoreLosingOnlyTheActionInFlight) {
  const struct Kind {
    const char* what;
    Op op;
    int code;
    bool persist;
  } kinds[] = {
      {"a failed write", Op::Write, SQLITE_IOERR_WRITE, false},
      {"a disk that fills up", Op::Write, SQLITE_FULL, true},
      {"a dead disk", Op::Write, SQLITE_IOERR_WRITE, true},
      {"a failed sync", Op::Sync, SQLITE_IOERR_FSYNC, false},
      {"syncs failing from then on", Op::Sync, SQLITE_IOERR_FSYNC, true},
      {"a lock another program holds", Op::Lock, SQLITE_BUSY, false},
      {"a failed read", Op::Read, SQLITE_IOERR_READ, false},
      {"a failed truncate", Op::Truncate, SQLITE_IOERR_TRUNCATE, false},
      {"a file that will not open", Op::Open, SQLITE_CANTOPEN, true},
  };
  int tried = 0;
  for (const int syncEvery : {0, 4}) {
    for (const Kind& kind : kinds) {
      for (int k = 1;; ++k) {
        const std::string what = std::string(kind.what) + " at operation " + std::to_string(k) +
                                 (syncEvery ? ", syncing every 4 actions" : "");
        FaultVfs vfs;
        const std::string path = FreshStore();
        Session run;
        const int before = vfs.Count(kind.op);
        {
          PrefsOpenResult r = OpenSqlitePrefs(path);
          ASSERT_EQ(r.status, PrefsOpen::Opened) << what;
          vfs.FailNth(kind.op, k, kind.code, kind.persist);
          run = Play(*r.prefs, vfs, syncEvery);
        }
        const bool reached = vfs.Count(kind.op) - before >= k;
        vfs.Heal();
        EXPECT_TRUE(run.told) << what << ": a refused commit or sync was not told";
        // A commit reported refused may still have reached the disk, so a later state is fine too.
        ExpectWhole(path, run, run.lastCommitted, what);
        if (!reached) break;
        ++tried;
      }
    }
  }
  // The same faults while a store is opened: never taken for damage, and the store is all there afterwards.
  for (const Kind& kind : kinds) {
    for (int k = 1;; ++k) {
      const std::string what = std::string(kind.what) + " at opening, operation " + std::to_string(k);
      FaultVfs vfs;
      const std::string path = FreshStore();
      const State stored = Committed(path);
      const int before = vfs.Count(kind.op);
      vfs.FailNth(kind.op, k, kind.code, kind.persist);
      {
        PrefsOpenResult r = OpenSqlitePrefs(path);
        EXPECT_NE(r.status, PrefsOpen::KeptAside) << what << ": " << r.error;
        if (r.prefs) {
          EXPECT_EQ(r.prefs->All(), stored) << what;
        }
      }
      const bool reached = vfs.Count(kind.op) - before >= k;
      vfs.Heal();
      PrefsOpenResult again = OpenSqlitePrefs(path);
      ASSERT_EQ(again.status, PrefsOpen::Opened) << what << ": " << again.error;
      EXPECT_EQ(again.prefs->All(), stored) << what;
      if (!reached) break;
      ++tried;
    }
  }
  std::cout << "[ faults  ] " << tried << " injected faults tried and survived\n";
  EXPECT_GT(tried, 100);
}

TEST(StoreFault, APowerCutAtAnyWriteOrSyncLosesOnlyWhatCameAfterTheLastSync) {
  int tried = 0;
  // Every commit synced: only the action in flight may be lost. Syncs only with a full save every few actions:
  // what came after the last one may be lost, never more, and never a store that does not open whole.
  for (const int syncEvery : {0, 4}) {
    for (const Op op : {Op::Write, Op::Sync, Op::Truncate}) {
      for (int k = 1;; ++k) {
        const std::string what = std::string(op == Op::Write  ? "write"
                                             : op == Op::Sync ? "sync"
                                                              : "truncate") +
                                 " " + std::to_string(k) + (syncEvery ? ", syncing every 4 actions" : "");
        FaultVfs vfs;
        const std::string path = FreshStore();
        Session run;
        {
          PrefsOpenResult r = OpenSqlitePrefs(path);
          vfs.CutPowerAt(op, k);
          run = Play(*r.prefs, vfs, syncEvery);
        }
        // The cut came during an action (that action may be lost), while the store closed (nothing is), or never.
        const bool reached = vfs.PowerCut();
        const int inFlight = run.cutDuring > 0 ? run.cutDuring - 1 : kActions;
        if (syncEvery == 0) {
          EXPECT_EQ(run.lastSynced, inFlight) << what << ": every commit before the cut synced";
        }
        ExpectWhole(path, run, run.lastSynced, "a power cut at " + what);
        if (!reached) break;
        ++tried;
      }
    }
  }
  std::cout << "[ faults  ] " << tried << " power cuts tried and survived\n";
  EXPECT_GT(tried, 40);
}

// The game on a store whose disk fails at the merge's commit: two creatures of number 1 and nothing else moving.
struct MergeOnTheEdge {
  MergeOnTheEdge() {
    game.Play();
    // Every commit synced, so that the merge's own commit is the one the disk fails at.
    game.store().syncSeconds = 0;
    game.Run(
        "press Canvas/WatchTut/No\nset GameManager.currentEggSpawnTimer 1000000\nspawn 1 2\nframes 2\nadvance 1.5\n"
        "set GameManager.highestDinoUnlocked 5");
  }
  void Merge() { game.Run("drag dino 1 onto dino 1 #2\nframes 1"); }
  FaultVfs vfs;
  SaveGame game;
};

TEST(StoreFault, APowerCutLosesWhatCameAfterItAndTheGameOpensWhole) {
  for (const bool cutFirst : {true, false}) {
    SCOPED_TRACE(cutFirst ? "the power fails as the merge is made" : "the power fails after the merge");
    MergeOnTheEdge m;
    if (cutFirst) m.vfs.CutPower();
    m.Merge();
    if (!cutFirst) m.vfs.CutPower();
    m.game.Advance(2.5);
    m.game.Run("reload");
    EXPECT_FALSE(m.game.ui().canvasStoreNotice->IsOpen()) << "the store opens whole";
    const int lost = cutFirst ? 1 : 0;
    EXPECT_EQ(m.game.hub().totalNumberOfMerges, 1 - lost);
    EXPECT_EQ(m.game.save().mergedStatNumbers[1], 1 - lost);
    EXPECT_EQ(m.game.Living(m.game.dm().envZoo, 1), 2 * lost);
    EXPECT_EQ(m.game.Living(m.game.dm().envZoo, 2), 1 - lost);
  }
}

TEST(StoreFault, ASyncThatFailsOnceIsToldAndTheNextCommitSavesWhatItRefused) {
  MergeOnTheEdge m;
  m.vfs.FailNth(Op::Sync, 1, SQLITE_IOERR_FSYNC);
  m.Merge();
  m.game.Advance(1.5);
  const Log& log = m.game.engine.log;
  EXPECT_EQ(log.CountPrefix("SAVE: progress is not being saved: the disk reported an error ("), 1);
  EXPECT_EQ(log.CountPrefix("SAVE: progress is being saved again"), 1);
  EXPECT_FALSE(m.game.save().savingProblemText->gameObject->ActiveSelf());
  m.game.Run("reload");
  EXPECT_EQ(m.game.save().mergedStatNumbers[1], 1);
  EXPECT_EQ(m.game.Living(m.game.dm().envZoo, 2), 1);
}

}  // namespace
}  // namespace qt::test
