// libFuzzer target: the input as the store file, opened as the game opens it and then played: every row read, checked
// by type and range, the world rebuilt from it, a second of play and a save. A damaged file is set aside; nothing may
// crash or hang.
#include <filesystem>
#include <fstream>
#include <string>

#include "TestGame.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = qt::test::TempDir() + "/store";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = dir + "/prefs.db";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // The game does not start on a store it cannot open (it says why and stops); nor does the target.
  if (!qt::OpenSqlitePrefs(path).prefs) return 0;
  qt::test::TestGame game(path);
  game.Advance(1);
  game.console->Run("call SaveManager.SaveData");
  return 0;
}
