/*
 * Helpers for tests that check saving from outside the game. Stores can be prepared in two ways,
 * through the game's own preference layer or by running raw SQL, and both return a path for a
 * SaveGame to open. Reading back goes through a separate read-only connection, so a test sees what
 * is committed and not what the game holds in memory.
 */
#include "SaveGame.h"

#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "core/Dino.h"
#include "platform/scene/GameObject.h"

namespace qt::test {

// Looks at direct children of env only, and skips inactive or destroyed ones, so pooled creatures
// that are switched off do not count.
int SaveGame::Living(GameObject* env, int n, bool shiny) const {
  int k = 0;
  for (GameObject* child : env->Children())
    if (const Dino* d = child->GetComponent<Dino>(); d && child->ActiveSelf() && !child->destroyed)
      k += d->dinoNumber == n && d->isShiny == shiny;
  return k;
}

std::string StoreWith(const std::function<void(Prefs&)>& fill) {
  const std::string path = TempDir() + "/prefs.db";
  PrefsOpenResult r = OpenSqlitePrefs(path);
  // Declared after r and therefore destroyed before it: everything fill writes is sent as one
  // group while the store is still open.
  PrefsGroup group(*r.prefs);
  fill(*r.prefs);
  return path;
}

std::string StoreFromSql(const std::string& fixture) {
  std::ifstream in(std::string(QT_TEST_DIR) + "/fixtures/" + fixture);
  std::stringstream sql;
  sql << in.rdbuf();
  EXPECT_FALSE(sql.str().empty()) << fixture;
  return StoreFromSqlText(sql.str());
}

std::string StoreFromSqlText(const std::string& sql) {
  const std::string path = TempDir() + "/prefs.db";
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
  return path;
}

std::optional<std::map<std::string, PrefValue>> ReadCommitted(const std::string& path) {
  std::optional<std::map<std::string, PrefValue>> out;
  sqlite3* db = nullptr;
  // Naming the "unix" VFS keeps this connection off whatever VFS is registered as the default.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, "unix") == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
      std::map<std::string, PrefValue> rows;
      int rc;
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!key) continue;
        const int kind = sqlite3_column_int(st, 1);
        if (kind == 0)
          rows[key] = sqlite3_column_int(st, 2);
        else if (kind == 1)
          rows[key] = static_cast<float>(sqlite3_column_double(st, 2));
        else if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2)))
          rows[key] = std::string(text);
      }
      // Rows are handed out only after a complete scan; a busy or failing step leaves the result
      // empty.
      if (rc == SQLITE_DONE) out = std::move(rows);
    } else if (std::string(sqlite3_errmsg(db)).find("no such table") != std::string::npos) {
      out.emplace();
    }
    sqlite3_finalize(st);
  }
  // SQLite may hand back a handle even when opening fails, so it is closed on every path.
  sqlite3_close(db);
  return out;
}

// Here an unreadable store and an empty one look alike; ReadCommitted tells them apart.
std::map<std::string, PrefValue> Committed(const std::string& path) {
  return ReadCommitted(path).value_or(std::map<std::string, PrefValue>{});
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace qt::test
