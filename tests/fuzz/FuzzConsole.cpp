// libFuzzer target: the input as a console script, line by line, on a fresh headless game. A bad line must end as a
// ScriptError; anything else is a finding.
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "TestGame.h"

namespace {

const std::string& Folder() {
  static const std::string dir = [] {
    const std::string d = qt::test::TempDir();
    // Whatever a called operation writes (a shared picture, the cache) stays in the fuzzer's folder.
    for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_PICTURES_DIR", "XDG_CONFIG_HOME"})
      setenv(var, d.c_str(), 1);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  std::filesystem::remove_all(Folder() + "/store");
  qt::test::TestGame game(Folder() + "/store/prefs.db");
  // Short runs and a few lines, so an input is a moment of play, not a game day.
  game.console->mostSeconds = 5;
  constexpr int kMostLines = 32;
  std::istringstream in(script);
  std::string line;
  int n = 0;
  while (n < kMostLines && std::getline(in, line)) {
    std::vector<std::string> words;
    try {
      words = qt::SplitWords(line, true);
    } catch (const std::invalid_argument&) {}
    // The dump and the screenshot write where the line says: not on this machine's files.
    if (!words.empty() && (words[0] == "dump" || words[0] == "screenshot")) continue;
    try {
      game.console->Run(line, ++n);
    } catch (const qt::ScriptError&) {}
  }
  return 0;
}
