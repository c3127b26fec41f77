#include "GameProcess.h"

#include <sys/wait.h>
#include <cstdlib>
#include <fstream>

#include "TestGame.h"

namespace qt::test {

int RunGame(const std::string& args, std::string& err) {
  const std::string errFile = TempDir() + "/stderr.txt";
  const std::string cmd = std::string(QT_GAME_BINARY) + " --headless " + args + " 2>" + errFile + " >/dev/null";
  const int status = std::system(cmd.c_str());
  std::ifstream in(errFile);
  err.assign((std::istreambuf_iterator<char>(in)), {});
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunScript(const std::string& script, const std::string& dir, std::string& err) {
  std::ofstream(dir + "/script.txt") << script;
  return RunGame("--prefs " + dir + "/p.db --script " + dir + "/script.txt --dump " + dir + "/dump.json", err);
}

}  // namespace qt::test
