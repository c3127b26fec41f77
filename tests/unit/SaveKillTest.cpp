// The game killed at random moments while it plays and saves: the store always opens, every group is whole, and
// no more than the last second of play is lost. QT_KILL_ROUNDS sets the number of kills (scripts/kill-loop.sh).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "TestGame.h"
#include "platform/clock/Clock.h"

extern char** environ;

namespace qt::test {
namespace {

namespace fs = std::filesystem;

int Rounds() {
  const char* n = std::getenv("QT_KILL_ROUNDS");
  return n && std::atoi(n) > 0 ? std::atoi(n) : 10;
}

pid_t Launch(std::vector<std::string> args) {
  args.insert(args.begin(), QT_GAME_BINARY);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  return pid;
}

void KillAfter(pid_t pid, std::chrono::milliseconds delay) {
  std::this_thread::sleep_for(delay);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

// A script that saves the whole record over and over, each save holding one counter k in three groups.
std::string SavingScript(const std::string& dir, int from) {
  const std::string path = dir + "/saving.txt";
  std::ofstream out(path);
  for (int k = from; k < from + 5000; ++k) {
    out << "set GameManager.money " << k << "\nset SaveManager.totEarnCoins " << k
        << "\nset GameManager.totalDinoClicks " << k << "\nset SaveManager.specialClicked " << k
        << "\ncall UIManager._ToggleShop EGG\n";
    if (k % 7 == 0) out << "advance 1.1\n";
  }
  return path;
}

const char* kGroupKeys[] = {"money",
                            "highestDinoUnlocked",
                            "currentUpgCoinsDelay",
                            "totEarnCoins",
                            "currencyExchanged",
                            "dinoNumbers0",
                            "shinyDinoNumbers36",
                            "finalDino",
                            "eggNumbers35",
                            "colorsSaved36",
                            "numberCompleted",
                            "timeNowStr"};

struct Reopened {
  std::unique_ptr<Prefs> prefs;
  std::string movedAsideTo;
};

Reopened Reopen(const std::string& path) {
  PrefsOpenResult r = OpenSqlitePrefs(path);
  return {std::move(r.prefs), r.movedAsideTo};
}

TEST(SaveKill, AKilledGameAlwaysLeavesAWholeStore) {
  const std::string dir = TempDir();
  const std::string store = dir + "/prefs.db";
  std::mt19937 rng(20260101);
  int counter = 0;
  for (int round = 0; round < Rounds(); ++round) {
    const bool scripted = round % 2 == 0;
    DateTime killedAt;
    if (scripted) {
      const pid_t pid = Launch({"--headless", "--prefs", store, "--script", SavingScript(dir, counter + 1)});
      KillAfter(pid, std::chrono::milliseconds(std::uniform_int_distribution<int>(30, 600)(rng)));
    } else {
      const pid_t pid = Launch({"--headless", "--prefs", store});
      KillAfter(pid, std::chrono::milliseconds(std::uniform_int_distribution<int>(2500, 4000)(rng)));
      killedAt = SystemClock().Now();
    }
    const Reopened r = Reopen(store);
    ASSERT_TRUE(r.movedAsideTo.empty()) << "round " << round << ": the store did not open";
    const Prefs& p = *r.prefs;
    if (!p.HasKey("timeNowStr")) continue;
    for (const char* key : kGroupKeys) ASSERT_TRUE(p.HasKey(key)) << "round " << round << ": " << key;
    // Written together, so always equal: the balance and its lifetime total, taps and special eggs opened.
    EXPECT_EQ(p.GetFloat("money"), p.GetFloat("totEarnCoins")) << "round " << round;
    EXPECT_EQ(p.GetInt("totalDinoClicks"), p.GetInt("clickedSpecial")) << "round " << round;
    EXPECT_GE(p.GetInt("totalDinoClicks"), counter) << "round " << round << ": a finished save was lost";
    counter = p.GetInt("totalDinoClicks");
    if (!scripted) {
      const auto saved = Locale{}.ParseDateTime(p.GetString("timeNowStr"));
      ASSERT_TRUE(saved) << p.GetString("timeNowStr");
      // One tick a second, plus a second for the moment's whole seconds and one of slack for a busy machine.
      EXPECT_LE(killedAt.SecondsSince(*saved), 3) << "round " << round << ": more than the last second was lost";
    }
  }
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
}

}  // namespace
}  // namespace qt::test
