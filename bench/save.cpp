// The save's cost against its floor: one bare SQLite transaction writing the same keys, on a store opened the same
// way (WAL, synchronous NORMAL, one upsert per key). Quote each game benchmark as a ratio to its Bare twin.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <filesystem>

#include "../tests/unit/TestGame.h"
#include "core/GameManager.h"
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

// Opens a fresh store file the way the game's store is opened.
sqlite3* BareStore() {
  const std::string path = test::TempDir() + "/bare.db";
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)", nullptr, nullptr, nullptr);
  return db;
}

// One transaction upserting exactly `keys` with their values.
void BareTransaction(benchmark::State& state, const std::map<std::string, PrefValue>& keys) {
  sqlite3* db = BareStore();
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                     -1, &upsert, nullptr);
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const auto& [key, v] : keys) {
      sqlite3_bind_text(upsert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (const int* i = std::get_if<int>(&v)) {
        sqlite3_bind_int(upsert, 2, 0);
        sqlite3_bind_int(upsert, 3, *i);
      } else if (const float* f = std::get_if<float>(&v)) {
        sqlite3_bind_int(upsert, 2, 1);
        sqlite3_bind_double(upsert, 3, *f);
      } else {
        const std::string& s = std::get<std::string>(v);
        sqlite3_bind_int(upsert, 2, 2);
        sqlite3_bind_text(upsert, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
      sqlite3_step(upsert);
      sqlite3_reset(upsert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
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

}  // namespace
}  // namespace qt
