// The save's cost against its floors, measured in the same run. The full save, the load and a group write against one
// bare SQLite transaction changing the same keys on a store opened the same way (WAL, one upsert per key, synced as
// a full save syncs); the income tick against the same, unsynced as the commits of play between syncs are: quote each
// as a ratio to its Bare twin. A merge and an income tick against the same on a store kept in memory: quote each as
// a ratio to its InMemory twin (what the disk adds to play). The InMemory twins count the keys and the commits each
// sends to the store.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <filesystem>

#include "../tests/unit/TestGame.h"
#include "core/Dino.h"
#include "core/GameManager.h"
#include "core/Merge.h"
#include "eggs/DinoManager.h"
#include "eggs/UIManager.h"
#include "persistence/SaveManager.h"

namespace qt {
namespace {

// A game past its loading screen with a pen of creatures, on a SQLite store in a temporary folder.
struct Played {
  Played() {
    game.Run(
        "advance 4\nset GameManager.currentEggSpawnTimer 1000000\nspawn 0 6\nspawn 2 4\nspawn 7 3\nspawn 18 2\n"
        "spawn 100 2\nset GameManager.money 123456\ncall SaveManager.SaveData");
  }
  // Keeps the log from growing with every save the benchmark makes.
  void Quiet() { game.engine.log.Clear(); }
  test::TestGame game;
};

// Opens a fresh store file the way the game's store is opened, syncing every commit or none.
sqlite3* BareStore(bool synced) {
  const std::string path = test::TempDir() + "/bare.db";
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, synced ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)", nullptr, nullptr, nullptr);
  return db;
}

// One transaction upserting `keys` with their values moved by `n`. SQLite writes no page for a value that did not
// change, so a floor that rewrote the same values would cost less than any real write.
void Upsert(sqlite3* db, sqlite3_stmt* upsert, const std::map<std::string, PrefValue>& keys, int n) {
  sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (const auto& [key, v] : keys) {
    sqlite3_bind_text(upsert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&v)) {
      sqlite3_bind_int(upsert, 2, 0);
      sqlite3_bind_int(upsert, 3, *i + n);
    } else if (const float* f = std::get_if<float>(&v)) {
      sqlite3_bind_int(upsert, 2, 1);
      sqlite3_bind_double(upsert, 3, *f + static_cast<float>(n));
    } else {
      const std::string s = std::get<std::string>(v) + std::to_string(n % 10);
      sqlite3_bind_int(upsert, 2, 2);
      sqlite3_bind_text(upsert, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    sqlite3_step(upsert);
    sqlite3_reset(upsert);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// One transaction upserting exactly `keys`, on a store that holds `record` besides.
void BareTransaction(benchmark::State& state, const std::map<std::string, PrefValue>& keys,
                     const std::map<std::string, PrefValue>& record = {}, bool synced = true) {
  sqlite3* db = BareStore(synced);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                     -1, &upsert, nullptr);
  Upsert(db, upsert, record, 0);
  int n = 0;
  for (auto _ : state) Upsert(db, upsert, keys, ++n);
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  state.counters["keys"] = static_cast<double>(keys.size());
}

// The keys a full save writes: every key of the store after one.
std::map<std::string, PrefValue> FullSaveKeys() {
  Played p;
  return p.game.engine.prefs->All();
}

// The keys of the player group.
std::map<std::string, PrefValue> PlayerKeys() {
  Played p;
  MemoryPrefs only;
  Prefs* real = p.game.engine.prefs;
  p.game.engine.prefs = &only;
  p.game.hub().save_M->PrefsSetPlayer();
  p.game.engine.prefs = real;
  return only.All();
}

void BareFullSave(benchmark::State& state) { BareTransaction(state, FullSaveKeys()); }
BENCHMARK(BareFullSave)->Unit(benchmark::kMicrosecond);

void SaveData(benchmark::State& state) {
  Played p;
  SaveManager& s = *p.game.hub().save_M;
  for (auto _ : state) {
    s.SaveData();
    state.PauseTiming();
    p.Quiet();
    state.ResumeTiming();
  }
}
BENCHMARK(SaveData)->Unit(benchmark::kMicrosecond);

// The whole load: every group read and applied, the world rebuilt from its counts (the pool already exists).
void LoadData(benchmark::State& state) {
  Played p;
  SaveManager& s = *p.game.hub().save_M;
  for (auto _ : state) {
    s.LoadData();
    state.PauseTiming();
    p.game.engine.scheduler.StopRoutines(p.game.hub().ui);
    p.game.engine.scene->FlushDestroyed();
    p.Quiet();
    state.ResumeTiming();
  }
}
BENCHMARK(LoadData)->Unit(benchmark::kMicrosecond);

void BarePlayerGroup(benchmark::State& state) { BareTransaction(state, PlayerKeys()); }
BENCHMARK(BarePlayerGroup)->Unit(benchmark::kMicrosecond);

void PlayerGroupWrite(benchmark::State& state) {
  Played p;
  SaveManager& s = *p.game.hub().save_M;
  for (auto _ : state) s.PrefsSetPlayer();
}
BENCHMARK(PlayerGroupWrite)->Unit(benchmark::kMicrosecond);

// A store in memory holding what the game's store holds, counting the commits and the keys they send.
class CountingMemory : public MemoryPrefs {
 public:
  explicit CountingMemory(const Prefs& from) {
    for (const auto& [key, v] : from.All()) Set(key, v);
    sent.clear();
    commits = 0;
    completeAction = from.completeAction;
  }
  std::vector<std::string> sent;

 protected:
  void Commit(const std::map<std::string, std::optional<PrefValue>>& changes, bool, bool) override {
    for (const auto& [key, v] : changes) sent.push_back(key);
  }
};

// Runs `bench` on the game's SQLite store, or with `inMemory` on a copy of it in memory, which also counts.
template <class F>
void OnStore(benchmark::State& state, test::TestGame& game, bool inMemory, F bench) {
  Prefs* file = game.engine.prefs;
  CountingMemory memory(*file);
  if (inMemory) game.engine.prefs = &memory;
  bench();
  game.engine.prefs = file;
  if (!inMemory) return;
  const double n = static_cast<double>(state.iterations());
  state.counters["keys"] = static_cast<double>(memory.sent.size()) / n;
  state.counters["commits"] = static_cast<double>(memory.commits) / n;
}

// The keys `act` sends to the store, with the values it leaves them at.
template <class F>
std::map<std::string, PrefValue> KeysSentBy(test::TestGame& game, F act) {
  Prefs* file = game.engine.prefs;
  CountingMemory memory(*file);
  game.engine.prefs = &memory;
  act();
  game.engine.prefs = file;
  std::map<std::string, PrefValue> keys;
  for (const std::string& key : memory.sent)
    if (const auto v = memory.Get(key)) keys[key] = *v;
  return keys;
}

// One income tick, a second of play apart: the balances and lifetime totals grow and the currency record is written,
// in the frame's one commit as in play.
void Tick(test::TestGame& game) {
  game.engine.clock->Advance(1);
  PrefsAction frame(game.engine.prefs);
  game.hub().AddMoneyPerSec();
}

void IncomeTick(benchmark::State& state, bool inMemory) {
  Played p;
  OnStore(state, p.game, inMemory, [&] {
    for (auto _ : state) Tick(p.game);
  });
  benchmark::DoNotOptimize(p.game.hub().money);
}
// The floor: one bare unsynced transaction of the keys a tick sends, in a store holding the whole record.
void BareIncomeTick(benchmark::State& state) {
  // One game at a time: the record is taken from a game of its own first.
  const auto record = FullSaveKeys();
  Played p;
  BareTransaction(state, KeysSentBy(p.game, [&] { Tick(p.game); }), record, false);
}
BENCHMARK(BareIncomeTick)->Unit(benchmark::kMicrosecond);
void IncomeTickOnFile(benchmark::State& state) { IncomeTick(state, false); }
BENCHMARK(IncomeTickOnFile)->Unit(benchmark::kMicrosecond);
void IncomeTickInMemory(benchmark::State& state) { IncomeTick(state, true); }
BENCHMARK(IncomeTickInMemory)->Unit(benchmark::kMicrosecond);

// One merge of two dinos: the new one from the pool, the pair back, rates, counters, census and the save record, in
// the frame's one commit as in play. The pair is spawned and the new dino returned untimed.
void OneMerge(benchmark::State& state, bool inMemory) {
  test::TestGame game;
  GameManager& g = game.hub();
  g.dino_M->zooEnabled = true;
  g.currentEggSpawnTimer = 1e9f;
  game.Advance(4);
  // A level reached before, so the reveal of a new best is not part of the measure.
  g.highestDinoUnlocked = 36;
  game.hub().save_M->SaveData();
  OnStore(state, game, inMemory, [&] {
    for (auto _ : state) {
      state.PauseTiming();
      g.CheatSpawn(3, 2);
      Dino* a = g.dinosInPool[g.dinosInPool.size() - 2];
      Dino* b = g.dinosInPool.back();
      game.engine.Frame(1.0 / 60);
      state.ResumeTiming();
      {
        PrefsAction frame(game.engine.prefs);
        a->gameObject->GetComponent<Merge>()->StartMerge(a, b);
      }
      state.PauseTiming();
      Dino* made = g.dinosInPool.back();
      made->gameObject->GetComponent<Merge>()->ResetPrefab(made);
      state.ResumeTiming();
    }
  });
}
void OneMergeOnFile(benchmark::State& state) { OneMerge(state, false); }
BENCHMARK(OneMergeOnFile)->Unit(benchmark::kMicrosecond);
void OneMergeInMemory(benchmark::State& state) { OneMerge(state, true); }
BENCHMARK(OneMergeInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qt
