// The real program playing a console script (the benchmarks link TestGame without it).
#include <fstream>

#include "GameProcess.h"
#include "TestGame.h"

namespace qt::test {

nlohmann::json PlayScript(const std::string& script, int seed) {
  const std::string dir = TempDir();
  std::string err;
  if (RunGame({"--seed", std::to_string(seed), "--now", "2026-01-01 12:00:00", "--prefs", dir + "/prefs.db", "--script",
               std::string(QT_TEST_DIR) + "/scripts/" + script, "--dump", dir + "/dump.json"},
              err) != 0) {
    ADD_FAILURE() << script << "\n" << err;
    return nullptr;
  }
  std::ifstream in(dir + "/dump.json");
  return nlohmann::json::parse(in);
}

}  // namespace qt::test
