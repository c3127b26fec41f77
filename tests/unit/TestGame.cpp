/*
 * Builds a complete headless game on a store file and drives it with console lines. The
 * constructor gives the engine its backend, clock, seed and content folder, opens the store, and
 * only then creates the game and the console and starts play. The console can reopen the same path
 * through OpenStore, which lets go of the old store before opening it again.
 */
#include "TestGame.h"

#include <unistd.h>
#include <atomic>
#include <fstream>
#include <sstream>

#include "platform/headless/HeadlessBackend.h"

namespace qt::test {

std::string TempDir() {
  static std::atomic<int> n{0};
  // The process id keeps test processes apart and the counter keeps calls within one process
  // apart; a folder left by an earlier process with the same id is cleared below.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("quarrytail-test-" + std::to_string(getpid()) + "-" + std::to_string(n++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::string ContentWith(const std::string& file, const std::string& text) {
  const std::string dir = TempDir() + "/content";
  std::filesystem::copy(ContentDir(), dir, std::filesystem::copy_options::recursive);
  std::ofstream(dir + "/" + file) << text;
  return dir;
}

TestGame::TestGame(std::string prefsPath, const std::string& contentDir, const std::string& now, uint64_t seed)
    : TestGame(MakeHeadlessBackend(), std::move(prefsPath), contentDir, now, seed) {}

TestGame::TestGame(Backend b, std::string prefsPath, const std::string& contentDir, const std::string& now,
                   uint64_t seed)
    : backend(std::move(b)), prefsPath_(prefsPath.empty() ? TempDir() + "/prefs.db" : std::move(prefsPath)) {
  engine.clock = std::make_unique<ManualClock>(*ParseIsoDateTime(now));
  engine.random.Seed(seed);
  backend.Install(engine);
  engine.contentDir = contentDir;
  content = LoadContent(contentDir);
  OpenStore();
  game = std::make_unique<Game>(engine, content);
  console = std::make_unique<Console>(engine, *game, backend);
  console->reopenStore = [this] { OpenStore(); };
  game->Start();
}

TestGame::~TestGame() {
  console.reset();
  if (game) game->Stop();
  engine.prefs = nullptr;
}

void TestGame::OpenStore() {
  // The engine must not keep a pointer to a store that is about to be destroyed.
  engine.prefs = nullptr;
  store.reset();
  PrefsOpenResult r = OpenSqlitePrefs(prefsPath_);
  store = std::move(r.prefs);
  engine.prefs = store.get();
}

void TestGame::Run(const std::string& lines) {
  std::istringstream in(lines);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    try {
      console->Run(line, ++n);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "console: " << e.what();
      return;
    }
  }
}

}  // namespace qt::test
