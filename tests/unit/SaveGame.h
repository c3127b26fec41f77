#pragma once
// A headless game for the save tests, and stores prepared with chosen keys before the game opens them.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "TestGame.h"
#include "eggs/DinoManager.h"
#include "eggs/UIManager.h"
#include "persistence/SaveManager.h"
#include "platform/ui/Ui.h"

namespace qt::test {

class SaveGame : public TestGame {
 public:
  using TestGame::TestGame;
  SaveManager& save() const { return *hub().save_M; }
  UIManager& ui() const { return *hub().ui; }
  DinoManager& dm() const { return *hub().dino_M; }
  Prefs& store() const { return *engine.prefs; }
  // Runs through the loading screen (3.33 s).
  void PastLoading() { Advance(3.5); }
  // Past the loading screen and its "Tap to play".
  void Play() {
    PastLoading();
    Run("press Canvas/Sihlouette/Start");
  }
  // Past "Tap to play" and the welcome offer that follows it, declined.
  void PlayDeclined() {
    Play();
    Run("press Canvas/WatchTut/No");
  }
  // Living creatures of number n in an environment's container.
  int Living(GameObject* env, int n, bool shiny = false) const;
};

// A store file holding what `fill` writes, closed again before the game opens it.
std::string StoreWith(const std::function<void(Prefs&)>& fill);
// A store file made by running the SQL text of a fixture under tests/fixtures/ (as `sqlite3 .dump` writes it).
std::string StoreFromSql(const std::string& fixture);
// A store file made by running `sql` on a fresh database.
std::string StoreFromSqlText(const std::string& sql);
// What another program reading the store file sees committed now (through the real disk, past any test VFS), or
// nothing while it cannot be read; a store without its table yet reads as empty.
std::optional<std::map<std::string, PrefValue>> ReadCommitted(const std::string& path);
// The same, empty when it cannot be read.
std::map<std::string, PrefValue> Committed(const std::string& path);
// A file's bytes, or nothing when it cannot be read.
std::string FileBytes(const std::string& path);

}  // namespace qt::test
