// The game killed at random moments while it plays: buying, merging, tapping, saving, erasing, backing up, exporting
// and importing. Another program
// reads the store the whole time; after every kill the game is started again on the store, and what it loaded must be
// exactly the last state that reader saw committed, and that state one the game was in. A game that never commits
// fails it. QT_KILL_ROUNDS sets the number of kills (scripts/kill-loop.sh runs a thousand).
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <thread>
#include <tuple>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "SaveGame.h"
#include "persistence/Backups.h"
#include "shops/ShopEggButton.h"
#include "shops/ShopManager.h"

namespace qt::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using State = std::map<std::string, PrefValue>;

// Long enough for any machine, however loaded, to start the game; only a broken game ever waits this out.
constexpr auto kPatience = std::chrono::seconds(120);

int Rounds() {
  const char* n = std::getenv("QT_KILL_ROUNDS");
  return n && std::atoi(n) > 0 ? std::atoi(n) : 8;
}

// The exit status once the process has ended by itself, or nothing while it runs.
std::optional<int> Ended(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) != pid) return std::nullopt;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Waits for the process to end, killing it after `patience`; its exit status, -1 when it had to be killed.
int Await(pid_t pid, std::chrono::seconds patience) {
  const auto deadline = Clock::now() + patience;
  while (Clock::now() < deadline) {
    if (const auto status = Ended(pid)) return *status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

int Int(const State& s, const std::string& key, int def = 0) {
  const auto it = s.find(key);
  return it != s.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : def;
}

float Float(const State& s, const std::string& key) {
  const auto it = s.find(key);
  return it != s.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : 0.f;
}

// One round of play: the round's number committed first, then from an erased game purchases, merges up a binary
// counter of levels, taps, full saves and now and then an erase, with the step committed after each loop. Panels that
// would stop a finger are kept away (no adverts, the best dino past what the round reaches) and the pen is kept thin,
// but a creature can still walk under another or under a button, where no finger reaches it: then the script stops
// and the round ends there.
std::string RoundScript(int round, int loops) {
  std::string s = "store set killStep int 0\nstore set killRound int " + std::to_string(round) +
                  "\nadvance 3.5\npress Canvas/Sihlouette/Start\ncall SaveManager.EraseData\n";
  const std::string setUp =
      "press Canvas/WatchTut/No\nset GameManager.currentEggSpawnTimer 1000000\nset GameManager._playAds false\n"
      "set GameManager.adMergeCounter -1000000\nset GameManager.adClickDinoCounter -1000000\n"
      "set GameManager.highestDinoUnlocked 5\nset GameManager.money 1000000\n";
  s += setUp;
  for (int i = 1, made = 0; i <= loops; ++i) {
    s += "set GameManager.money 1000000\ncall ShopEggButton[0]._PurchaseEggDino\n"
         "call ShopEggButton[0]._PurchaseEggDino\nframes 2\ndrag dino 0 onto dino 0 #2\nadvance 0.3\ntap dino 1\n";
    ++made;
    // Two of a level make one of the next, up to level 4.
    for (int level = 1; level <= 3 && made % (1 << level) == 0; ++level)
      s +=
          "frames 2\ndrag dino " + std::to_string(level) + " onto dino " + std::to_string(level) + " #2\nadvance 0.3\n";
    s += "store set killStep int " + std::to_string(i) + "\n";
    if (i % 5 == 0) s += "call UIManager._ToggleShop EGG\ncall UIManager._ToggleShop EGG\n";
    // Backups, exports, and an import of the last export, which starts the scene again on the rewritten store.
    if (i % 3 == 0) s += "call SaveManager.BackUp \"\"\n";
    if (i % 4 == 0) s += "call SaveTransfer._ExportSave\n";
    if (i % 12 == 6) {
      s += "call SaveTransfer._ImportFile\ncall SaveTransfer._ConfirmImport\nadvance 3.5\npress "
           "Canvas/Sihlouette/Start\n"
           "call SaveManager.EraseData\n" +
           setUp;
      made = 0;
    }
    if (i % 12 == 0) {
      s += "call SaveManager.EraseData\n" + setUp;
      made = 0;
    }
  }
  return s;
}

// The store as another program reads it: every row, or nothing while it cannot be read.
std::optional<State> Outside(const std::string& path) {
  if (!fs::exists(path)) return State{};
  return ReadCommitted(path);
}

bool Whole(const std::string& path) {
  sqlite3* db = nullptr;
  bool ok = false;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      ok = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return ok;
}

// What the rounds found; empty `failures` when every kill left what it should.
struct KillReport {
  int rounds = 0;
  int restarts = 0;
  long statesSeen = 0;
  long stepsPlayed = 0;
  int stoppedEarly = 0;
  int backups = 0;
  std::vector<std::string> failures;
};

class KillLoop {
 public:
  KillLoop(std::string preload, int loops) : preload_(std::move(preload)), loops_(loops) {
    TestGame game;
    eggBase_ = game.hub().shop_M->allEggButtons[0]->shopDefaultCost;
  }

  KillReport Run(int rounds, uint32_t seed) {
    std::mt19937 rng(seed);
    for (int round = 1; round <= rounds && report_.failures.size() < 5; ++round) Round(round, rng);
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().find("damaged") != std::string::npos)
        Fail(0, "a store was set aside: " + e.path().string());
    return report_;
  }

 private:
  void Fail(int round, const std::string& what) {
    report_.failures.push_back("round " + std::to_string(round) + ": " + what);
  }

  // A state the game could have been in: its merge statistics add up to its merges, and the coins spent are the
  // prices of the eggs bought, one by one.
  void CheckState(int round, const State& s, const char* seen) {
    int merged = 0;
    for (int i = 0; i < 37; ++i) merged += Int(s, "mergedNumbers" + std::to_string(i));
    if (merged != Int(s, "totalNumberOfMerges"))
      Fail(round, std::string(seen) + ": merge statistics " + std::to_string(merged) + " but " +
                      std::to_string(Int(s, "totalNumberOfMerges")) + " merges");
    float spent = 0;
    for (int k = 0; k < Int(s, "eggNumbers0"); ++k) spent += ShopEggButton::PriceAfter(k, eggBase_);
    if (spent != Float(s, "spentCoins"))
      Fail(round, std::string(seen) + ": " + std::to_string(Int(s, "eggNumbers0")) + " eggs bought for " +
                      std::to_string(spent) + " coins, but " + std::to_string(Float(s, "spentCoins")) + " spent");
  }

  void Round(int round, std::mt19937& rng) {
    ++report_.rounds;
    const std::string script = dir_ + "/round.txt";
    std::ofstream(script) << RoundScript(round, loops_);
    const pid_t pid = StartGame({"--prefs", store_, "--script", script}, "/dev/null", preload_);
    // The round's first commit, as the reader sees it.
    State seen;
    std::optional<int> status;
    const auto deadline = Clock::now() + kPatience;
    while (true) {
      if (auto s = Outside(store_); s && Int(*s, "killRound") == round) {
        seen = *s;
        break;
      }
      if ((status = Ended(pid))) break;
      if (Clock::now() > deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (Int(seen, "killRound") != round) {
      if (!status) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
      }
      Fail(round, "the game ran" + (status ? " (exit status " + std::to_string(*status) + ")" : std::string()) +
                      " but the round's first commit never reached the store");
      return;
    }
    // Play on for a moment, the reader watching, then kill.
    const auto killAt = Clock::now() + std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 800)(rng));
    while (!status && Clock::now() < killAt) {
      if (auto s = Outside(store_)) {
        CheckState(round, *s, "a state seen during play");
        if (Int(*s, "killRound") == round && Int(*s, "killStep") < Int(seen, "killStep"))
          Fail(round, "the store went back from step " + std::to_string(Int(seen, "killStep")));
        seen = *s;
        ++report_.statesSeen;
      }
      status = Ended(pid);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!status) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    } else if (*status != 0) {
      ++report_.stoppedEarly;
    }
    const auto last = Outside(store_);
    if (!last || !Whole(store_)) {
      Fail(round, "the killed game left a store that does not read whole");
      return;
    }
    // Whatever the kill cut short, every file named as a backup is a whole one.
    for (const Backups::Entry& b : Backups(store_).List())
      if (const StoreFile f = ReadSqliteStore(b.path); !f.error.empty())
        Fail(round, "a half-written backup counts as one: " + b.path + " (" + f.error + ")");
    report_.backups = std::max(report_.backups, static_cast<int>(Backups(store_).List().size()));
    last_ = *last;
    report_.stepsPlayed += Int(last_, "killStep");
    CheckState(round, last_, "the state left by the kill");
    if (Int(last_, "killRound") != round || Int(last_, "killStep") < Int(seen, "killStep"))
      Fail(round, "the store lost what the reader saw committed (step " + std::to_string(Int(seen, "killStep")) +
                      ", now " + std::to_string(Int(last_, "killStep")) + ")");
    Restart(round);
  }

  // The game started again on the store loads exactly the last committed state: written back at once, it is the same.
  void Restart(int round) {
    ++report_.restarts;
    const std::string script = dir_ + "/restart.txt", dump = dir_ + "/restart.json";
    std::ofstream(script) << "frames 1\ncall SaveManager.SaveData\n";
    fs::remove(dump);
    const int status =
        Await(StartGame({"--prefs", store_, "--script", script, "--dump", dump}, "/dev/null", preload_), kPatience);
    if (status != 0) {
      Fail(round, "the restarted game ended with status " + std::to_string(status));
      return;
    }
    std::ifstream in(dump);
    const auto loaded = nlohmann::json::parse(in, nullptr, false);
    if (loaded.is_discarded()) {
      Fail(round, "the restarted game wrote no state");
      return;
    }
    // Computed afresh at every start: the rates from the creatures, the save moment, cooldowns from their ends, the
    // egg shop that any reached dino opens.
    static const std::set<std::string> fresh = {
        "moneyPerSec",           "cosmodonsPerMin",      "dinochronPerMin",      "timeNowStr", "latestSeenTimeStr",
        "currentEggShowerDelay", "currentAdRewardDelay", "currentUpgCoinsDelay", "automerge",  "unlockedEggShop"};
    const auto& prefs = loaded["prefs"];
    State expected = last_;
    // The load limits the advert counters, so that a restart leaves some merges and taps before the next advert.
    const auto& g = loaded["GameManager"];
    for (const auto& [counter, limit, margin] : {std::tuple{"adMergeCounter", "defaultMergesForAd", 7},
                                                 std::tuple{"adClickDinoCounter", "defaultClicksForAd", 75}}) {
      auto at = expected.find(counter);
      const int most = g.value(limit, 0) - margin;
      if (at != expected.end() && std::get<int>(at->second) > most) at->second = most;
    }
    for (const auto& [key, v] : expected)
      if (!fresh.count(key) && !(prefs.contains(key) && Same(prefs[key], v)))
        Fail(round, "\"" + key + "\" was committed as " + AsJson(v).dump() + " but the restarted game holds " +
                        (prefs.contains(key) ? prefs[key].dump() : "nothing"));
  }

  static nlohmann::json AsJson(const PrefValue& v) {
    return std::visit([](const auto& x) { return nlohmann::json(x); }, v);
  }
  // A float goes through the dump as a double and comes back the same float.
  static bool Same(const nlohmann::json& j, const PrefValue& v) {
    if (const float* f = std::get_if<float>(&v)) return j.is_number() && j.get<float>() == *f;
    return j == AsJson(v);
  }

  std::string preload_;
  int loops_;
  float eggBase_ = 0;
  std::string dir_ = TempDir();
  std::string store_ = dir_ + "/prefs.db";
  State last_;
  KillReport report_;
};

TEST(SaveKill, AfterEveryKillTheRestartedGameHoldsTheLastStateCommitted) {
  const int rounds = Rounds();
  const KillReport r = KillLoop({}, 3000).Run(rounds, 20260101);
  for (const std::string& f : r.failures) ADD_FAILURE() << f;
  EXPECT_EQ(r.rounds, rounds);
  EXPECT_EQ(r.restarts, rounds);
  EXPECT_GT(r.statesSeen, 0);
  EXPECT_GT(r.backups, 0);
  std::cout << "[ kill    ] " << r.rounds << " kills, " << r.restarts << " restarts, " << r.statesSeen
            << " committed states read during play, " << r.stepsPlayed << " loops of play committed, " << r.stoppedEarly
            << " rounds whose script stopped first, at most " << r.backups << " backups kept\n";
}

// The planted fault: a game whose every COMMIT is turned into a ROLLBACK believes it saves and saves nothing.
TEST(SaveKill, AGameThatNeverCommitsFailsTheKillTest) {
  const KillReport r = KillLoop(QT_DROP_COMMITS, 5).Run(2, 7);
  ASSERT_FALSE(r.failures.empty());
  EXPECT_NE(r.failures.front().find("never reached the store"), std::string::npos) << r.failures.front();
}

}  // namespace
}  // namespace qt::test
