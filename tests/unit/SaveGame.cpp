#include "SaveGame.h"

#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "core/Dino.h"
#include "platform/scene/GameObject.h"

namespace qt::test {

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
  PrefsGroup group(*r.prefs);
  fill(*r.prefs);
  return path;
}

std::string StoreFromSql(const std::string& fixture) {
  std::ifstream in(std::string(QT_TEST_DIR) + "/fixtures/" + fixture);
  std::stringstream sql;
  sql << in.rdbuf();
  EXPECT_FALSE(sql.str().empty()) << fixture;
  const std::string path = TempDir() + "/prefs.db";
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
  return path;
}

}  // namespace qt::test
