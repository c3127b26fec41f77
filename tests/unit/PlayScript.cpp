// The real program playing a console script (the benchmarks link TestGame without it).
#include <cstdlib>
#include <fstream>

#include "TestGame.h"

namespace qt::test {

nlohmann::json PlayScript(const std::string& script) {
  const std::string dir = TempDir();
  const std::string cmd = std::string(QT_GAME_BINARY) + " --headless --seed 3 --now \"2026-01-01 12:00:00\" --prefs " +
                          dir + "/prefs.db --script " + QT_TEST_DIR + "/scripts/" + script + " --dump " + dir +
                          "/dump.json > " + dir + "/out.txt 2>&1";
  if (std::system(cmd.c_str()) != 0) {
    ADD_FAILURE() << cmd << "\n" << std::ifstream(dir + "/out.txt").rdbuf();
    return nullptr;
  }
  std::ifstream in(dir + "/dump.json");
  return nlohmann::json::parse(in);
}

}  // namespace qt::test
