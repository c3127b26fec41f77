#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "platform/prefs/Prefs.h"

namespace qt {

namespace {

namespace fs = std::filesystem;

// Stored as (key, kind, value): kind 0 int, 1 float, 2 text. Every statement binds its values.
class SqlitePrefs : public Prefs {
 public:
  explicit SqlitePrefs(sqlite3* db) : db_(db) {
    Prepare(&upsert_,
            "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    Prepare(&remove_, "DELETE FROM prefs WHERE key = ?1");
    Load();
  }
  ~SqlitePrefs() override {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    sqlite3_close(db_);
  }

 protected:
  void Commit(const std::map<std::string, std::optional<PrefValue>>& changes, bool wipe) override {
    Exec("BEGIN IMMEDIATE");
    try {
      Write(changes, wipe);
      Exec("COMMIT");
    } catch (...) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

 private:
  void Write(const std::map<std::string, std::optional<PrefValue>>& changes, bool wipe) {
    if (wipe) Exec("DELETE FROM prefs");
    for (const auto& [key, v] : changes) {
      if (!v) {
        sqlite3_bind_text(remove_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        Step(remove_);
        continue;
      }
      sqlite3_bind_text(upsert_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (auto* i = std::get_if<int>(&*v)) {
        sqlite3_bind_int(upsert_, 2, 0);
        sqlite3_bind_int(upsert_, 3, *i);
      } else if (auto* f = std::get_if<float>(&*v)) {
        sqlite3_bind_int(upsert_, 2, 1);
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
      } else {
        const auto& s = std::get<std::string>(*v);
        sqlite3_bind_int(upsert_, 2, 2);
        sqlite3_bind_text(upsert_, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
      Step(upsert_);
    }
  }

  void Prepare(sqlite3_stmt** st, const char* sql) {
    if (sqlite3_prepare_v2(db_, sql, -1, st, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
  }
  void Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
      std::string msg = err ? err : "sqlite error";
      sqlite3_free(err);
      throw std::runtime_error(msg);
    }
  }
  void Step(sqlite3_stmt* st) {
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
  }
  void Load() {
    sqlite3_stmt* st = nullptr;
    Prepare(&st, "SELECT key, kind, value FROM prefs");
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      switch (sqlite3_column_int(st, 1)) {
        case 0: values_[key] = sqlite3_column_int(st, 2); break;
        case 1: values_[key] = static_cast<float>(sqlite3_column_double(st, 2)); break;
        default: {
          const unsigned char* t = sqlite3_column_text(st, 2);
          values_[key] = std::string(t ? reinterpret_cast<const char*>(t) : "");
        }
      }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
  }

  sqlite3* db_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
};

// Opens and checks a store; throws with SQLite's message when the file is not a sound database.
std::unique_ptr<Prefs> TryOpen(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    std::string msg = db ? sqlite3_errmsg(db) : "cannot open";
    sqlite3_close(db);
    throw std::runtime_error(msg);
  }
  sqlite3_busy_timeout(db, 2000);
  auto exec = [&](const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
      std::string msg = err ? err : sqlite3_errmsg(db);
      sqlite3_free(err);
      sqlite3_close(db);
      throw std::runtime_error(msg);
    }
  };
  // WAL with NORMAL sync survives a killed process without losing committed groups.
  exec("PRAGMA journal_mode=WAL");
  exec("PRAGMA synchronous=NORMAL");
  exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)");
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) {
    std::string msg = sqlite3_errmsg(db);
    sqlite3_close(db);
    throw std::runtime_error(msg);
  }
  std::string verdict;
  if (sqlite3_step(st) == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  if (verdict != "ok") {
    sqlite3_close(db);
    throw std::runtime_error("integrity check failed: " + verdict);
  }
  try {
    return std::make_unique<SqlitePrefs>(db);
  } catch (...) {
    throw;
  }
}

std::string AsideName(const std::string& path) {
  char stamp[32];
  const std::time_t t = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
  std::string base = path + ".damaged-" + stamp;
  std::string name = base;
  for (int i = 1; fs::exists(name); ++i) name = base + "-" + std::to_string(i);
  return name;
}

}  // namespace

PrefsOpenResult OpenSqlitePrefs(const std::string& path) {
  PrefsOpenResult r;
  std::error_code ec;
  if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path(), ec);
  try {
    r.prefs = TryOpen(path);
    return r;
  } catch (const std::exception& e) {
    r.error = e.what();
  }
  // Keep the player's file: move it (and its journal) aside, then start a fresh store.
  r.movedAsideTo = AsideName(path);
  fs::rename(path, r.movedAsideTo, ec);
  for (const char* side : {"-wal", "-shm"})
    if (fs::exists(path + side)) fs::rename(path + side, r.movedAsideTo + side, ec);
  try {
    r.prefs = TryOpen(path);
    r.prefs->movedAsideTo = r.movedAsideTo;
  } catch (const std::exception& e) {
    r.error += std::string("; fresh store failed: ") + e.what();
  }
  return r;
}

std::string DefaultPrefsPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (xdg && *xdg) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home ? home : ".") + "/.local/share";
  }
  return base + "/quarrytail/prefs.db";
}

}  // namespace qt
