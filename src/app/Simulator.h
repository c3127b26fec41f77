#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/BalanceReport.h"
#include "app/Bot.h"
#include "app/Finger.h"
#include "app/Game.h"
#include "platform/app/Backend.h"
#include "platform/app/Engine.h"
#include "platform/prefs/Prefs.h"

namespace qt {

struct Options;

struct SimulationSettings {
  BotPlan plan;
  double hours = 1;
  uint64_t seed = 1;
  // The longest world step in seconds: the egg period halved until it fits, so the egg clock stays exact.
  // 0 steps at the frame rate of play, 1/60 s.
  double maxStep = 3.5;
  // The player looks at the game at most once in this many seconds.
  double reaction = 1;
  // The local time the run starts at.
  std::string start = "2026-01-05 08:00:00";
};

struct SimulationProgress {
  double seconds = 0;
  double end = 0;
  int best = 0;
  double coins = 0;
  double wallSeconds = 0;
};

// The real game, headless, played by a bot as fast as the machine allows, on a store kept in memory; the wall clock
// follows the simulated time, so a closed game earns its offline earnings.
class Simulator {
 public:
  Simulator(const Content& content, SimulationSettings settings);
  ~Simulator();
  // Plays the whole run; `progress` is told about every fifth of a wall second.
  BalanceRun Run(const std::function<void(const SimulationProgress&)>& progress = {});
  // The next world step.
  double StepLength() const;
  Engine& engine() { return engine_; }

 private:
  void Open();
  void Close();
  // The store commits one action every few simulated seconds: a frame and a finger each commit on their own in play,
  // and a month of those commits would be nearly the whole cost of a run.
  void Commit();
  void Frame(double dt);
  void Sample();
  void NoteBest();
  void Listen();
  void SetClock();

  // Declared first so it outlives the engine that uses it.
  Backend backend_;
  Engine engine_;
  const Content& content_;
  SimulationSettings settings_;
  MemoryPrefs store_;
  Game game_;
  Finger finger_;
  Bot bot_;
  BalanceRun run_;
  std::optional<PrefsAction> action_;
  double actionEnds_ = 0;
  DateTime start_;
  double time_ = 0, played_ = 0;
  int best_ = 0;
  long merges_ = 0, eggsBought_ = 0, upgradesBought_ = 0;
};

// `quarrytail --simulate HOURS --bot NAME [--seed N] [--report DIR]`: runs, shows a progress line on a terminal,
// writes the report; the exit status.
int SimulateFromCommandLine(const Options& options, const std::string& contentDir);

}  // namespace qt
