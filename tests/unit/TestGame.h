#pragma once
// A headless game on a temporary store, driven through the console or the in-process API.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Console.h"
#include "app/Content.h"
#include "app/Game.h"
#include "core/GameManager.h"
#include "platform/app/Backend.h"
#include "platform/app/Engine.h"

namespace qt::test {

// The repository's content folder.
inline std::string ContentDir() { return QT_CONTENT_DIR; }
// A fresh temporary folder for one test.
std::string TempDir();
// Plays a script of tests/scripts with the real program, headless, on a fresh store; the state it dumped at the end.
nlohmann::json PlayScript(const std::string& script, int seed = 3);
// A copy of the real content with one file replaced by `text`.
std::string ContentWith(const std::string& file, const std::string& text);

class TestGame {
 public:
  // Starts the game on `prefsPath` (a fresh temporary store when empty) at a fixed clock and seed.
  explicit TestGame(std::string prefsPath = {}, const std::string& contentDir = ContentDir(),
                    const std::string& now = "2026-01-01 12:00:00", uint64_t seed = 7);
  // The same on another backend (the window's, for the drawing benchmark).
  TestGame(Backend backend, std::string prefsPath, const std::string& contentDir, const std::string& now,
           uint64_t seed);
  ~TestGame();
  // Runs console lines; a bad line fails the test.
  void Run(const std::string& lines);
  // Runs frames for `seconds` of frame time.
  void Advance(double seconds) { console->Frames(static_cast<long>(seconds * 60 + 0.5)); }
  nlohmann::ordered_json Dump() const { return console->Dump(); }
  GameManager& hub() const { return *game->hub(); }
  const std::string& prefsPath() const { return prefsPath_; }

  // Declared first so it outlives the engine that uses it.
  Backend backend;
  Engine engine;
  Content content;
  std::unique_ptr<Prefs> store;
  std::unique_ptr<Game> game;
  std::unique_ptr<Console> console;

 private:
  void OpenStore();
  std::string prefsPath_;
};

}  // namespace qt::test
