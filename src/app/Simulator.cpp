/*
 * Plays the real game without a window on a simulated clock, with a bot as the player, and
 * collects a BalanceRun for the report. Run is the main loop: it opens a session, lets the bot
 * act, advances the engine by a frame, and takes samples until the session or the run ends. time_
 * is simulated time and sets the game's clock, while played_ grows only with frames, so the two
 * part when a plan leaves the game closed. The store, the counters and the best dino live in the
 * Simulator and carry over from one session's scene to the next. SimulateFromCommandLine loads the
 * content, runs this and writes the report.
 */
#include "app/Simulator.h"

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/Options.h"
#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "persistence/SaveManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "shops/ShopManager.h"
#include "shops/ShopUpgButton.h"

namespace qt {

namespace {

using WallClock = std::chrono::steady_clock;

double SecondsSince(WallClock::time_point t) { return std::chrono::duration<double>(WallClock::now() - t).count(); }

// Samples: every simulated minute at first, then one percent of the time so far, so a month stays readable.
double NextSampleAfter(double t) { return std::max(t + 60, t * 1.01); }

// Simulated seconds between two commits of the store.
constexpr double kCommitEvery = 30;

// Income per minute of a currency, multiplier included.
double PerMinute(const GameManager& g, const std::string& currency) {
  // Coins are kept per second and the other two currencies per minute, hence the factor 60 in the
  // last line. Any other currency name is counted as coins.
  const double m = g.EffectiveMultiplier();
  if (currency == "COSMODONS") return g.cosmodonsPerMin * m;
  if (currency == "DINOCHRONS") return g.dinochronPerMin * m;
  return g.moneyPerSec * 60.0 * m;
}

// Minutes of play until an upgrade that adds eggs or better eggs has earned its price back: the extra income grows
// with every extra egg, so what it earned by then is half the rate it reached times the time.
std::optional<double> PaybackMinutes(const GameManager& g, const ShopUpgButton& u, double price) {
  // A number outside the catalogue earns 0, so being at the last dino gives no growth instead of
  // reading past the end.
  const auto& master = g.dino_M->dinoMaster;
  const auto income = [&](int n) {
    return n >= 0 && n < static_cast<int>(master.size()) ? master[static_cast<size_t>(n)].moneyPerSec : 0.0;
  };
  const double m = g.EffectiveMultiplier(), period = g.currentEggSpawnTimer;
  // Two eggs hatch one dino of eggMin + 1: each egg brings half its income.
  double growth = 0;
  // The present period is taken as already one second shorter than before the upgrade. With a
  // period of 4 s the gain is 1/4 - 1/5 = 0.05 eggs per second.
  if (u.upgradeType == UpgradeType::FasterEggs && period > 0)
    growth = (1 / period - 1 / (period + 1)) * income(g.eggMin + 1) / 2 * m;
  else if (u.upgradeType == UpgradeType::BetterEggs && period > 0)
    growth = (income(g.eggMin + 1) - income(g.eggMin)) / 2 / period * m;
  // Other kinds of upgrade leave growth at 0 and so have no payback; this also keeps the division
  // below from dividing by zero.
  if (growth <= 0) return std::nullopt;
  // Solves price = growth * t * t / 2 for t in seconds. A price of 7200 with a growth of 1 gives
  // sqrt(14400) = 120 s, which is 2 minutes.
  return std::sqrt(2 * price / growth) / 60;
}

}  // namespace

Simulator::Simulator(const Content& content, SimulationSettings settings)
    : backend_(MakeHeadlessBackend()),
      content_(content),
      settings_(std::move(settings)),
      game_(engine_, content),
      finger_(engine_),
      bot_(finger_) {
  // The engine gets its backend, store, random seed and clock here, before Open starts the first
  // scene on it.
  backend_.Install(engine_);
  engine_.prefs = &store_;
  engine_.contentDir = content.dir;
  engine_.random.Seed(settings_.seed);
  start_ = ParseIsoDateTime(settings_.start).value_or(DateTime{});
  engine_.clock = std::make_unique<ManualClock>(start_);
  run_.bot = settings_.plan.name;
  run_.seed = settings_.seed;
  run_.hours = settings_.hours;
}

// Ends the scene while the engine and the store it uses still exist, also when Run was left by an
// exception.
Simulator::~Simulator() { game_.Stop(); }

double Simulator::StepLength() const {
  // Without a maximum step the simulation runs at a fixed 60 frames per second.
  if (settings_.maxStep <= 0) return 1.0 / 60;
  const GameManager* g = game_.hub();
  // Halving keeps the clock's share of a step a power of two, so the egg period adds up exactly.
  double s = g ? g->currentEggSpawnTimer : 0;
  if (!(s > 0)) return settings_.maxStep;
  while (s > settings_.maxStep) s /= 2;
  // For an egg period of 10 s and a maximum of 1 s, the halving goes 5, 2.5, 1.25, 0.625, and 16
  // such steps make exactly 10 s.
  return s;
}

// Computed from the fixed start and the total time, so dropping the fraction of a second never
// adds up over many frames.
void Simulator::SetClock() { engine_.clock->SetNow({start_.seconds + static_cast<int64_t>(std::floor(time_))}); }

// The clock is set first so that the scene starts at the session's own time. Each start makes a
// new scene, so the bot and the event handlers have to be attached to its manager again.
void Simulator::Open() {
  SetClock();
  game_.Start();
  bot_.Attach(*game_.hub());
  Listen();
}

// Destroying the open action is what commits it; with none open this does nothing.
void Simulator::Commit() { action_.reset(); }

// The sample comes first because it reads the manager of the scene that is about to end. The
// action is closed before the quit notification, so what the game writes on quitting is not held
// in it.
void Simulator::Close() {
  Sample();
  Commit();
  engine_.app.NotifyQuit();
  game_.Stop();
}

void Simulator::Listen() {
  GameManager& g = *game_.hub();
  g.events.Subscribe<DinosMerged>([this](const DinosMerged&) { ++merges_; });
  g.events.Subscribe<Purchased>([this, &g](const Purchased& p) {
    if (p.shop == Shop::Egg) {
      ++eggsBought_;
      return;
    }
    // Purchases outside the egg shop are all counted, but only those whose row exists in the
    // upgrade list get an entry in the report.
    ++upgradesBought_;
    const auto& rows = g.shop_M->allUpgButtons;
    if (p.row < 0 || p.row >= static_cast<int>(rows.size())) return;
    const ShopUpgButton& u = *rows[static_cast<size_t>(p.row)];
    const double perMinute = PerMinute(g, p.currency);
    run_.upgrades.push_back({time_, u.upgradeName, p.timesBought, p.currency, p.price,
                             perMinute > 0 ? p.price / perMinute : 0.0, PaybackMinutes(g, u, p.price)});
  });
}

void Simulator::NoteBest() {
  const GameManager& g = *game_.hub();
  // If the best dino rises by several numbers in one frame, each gets its own milestone with the
  // same time: going from 3 to 5 notes 4 and 5. best_ outlives the scene, so a reopened game does
  // not note them again.
  for (; best_ < g.highestDinoUnlocked; ++best_) run_.milestones.push_back({best_ + 1, time_, played_});
  const bool finalNoted = !run_.milestones.empty() && run_.milestones.back().dinoNumber == kFinalLevelMilestone;
  if (!finalNoted && g.dino_M->finalDinoLevel >= 1) run_.milestones.push_back({kFinalLevelMilestone, time_, played_});
}

void Simulator::Frame(double dt) {
  engine_.Frame(dt);
  // Time moves on after the engine's frame, so during a frame the game's clock still shows the
  // moment the frame began.
  time_ += dt;
  played_ += dt;
  ++run_.frames;
  SetClock();
  // A month of play would keep every log line and sound; nothing here reads them.
  engine_.log.Clear();
  engine_.audio->ClearPlayed();
  NoteBest();
}

void Simulator::Sample() {
  const GameManager& g = *game_.hub();
  BalanceSample s;
  s.seconds = time_;
  s.played = played_;
  s.coins = g.money;
  s.cosmodons = g.cosmodons;
  s.dinochrons = g.dinochrons;
  s.dna = g.DNA;
  s.coinsEarned = g.save_M->totEarnCoins;
  s.multiplier = g.EffectiveMultiplier();
  s.coinsPerSec = g.moneyPerSec * s.multiplier;
  s.cosmodonsPerMin = g.cosmodonsPerMin * s.multiplier;
  s.dinochronsPerMin = g.dinochronPerMin * s.multiplier;
  s.best = g.highestDinoUnlocked;
  s.finalLevel = g.dino_M->finalDinoLevel;
  // With no next purchase, both fields keep their defaults.
  if (const auto next = bot_.NextPurchase()) {
    s.nextPurchaseMinutes = next->minutes;
    s.nextPurchase = next->what;
  }
  s.merges = merges_;
  s.eggsBought = eggsBought_;
  s.upgradesBought = upgradesBought_;
  run_.samples.push_back(s);
}

BalanceRun Simulator::Run(const std::function<void(const SimulationProgress&)>& progress) {
  const auto wallStart = WallClock::now();
  auto lastTold = wallStart;
  const double end = settings_.hours * 3600;
  const BotPlan& plan = settings_.plan;
  double sessionStart = 0, nextLook = 0, nextSample = 0;
  bool open = true;
  Open();
  while (time_ < end) {
    if (!open) {
      // Sessions start on a fixed grid. Five minutes every hour means play from 0 to 300 s, then a
      // jump straight to 3600 s; no frames run in between, and the game finds the later time on
      // its clock when it opens.
      sessionStart += plan.period;
      time_ = sessionStart;
      if (time_ >= end) break;
      Open();
      open = true;
    }
    if (!action_) {
      // Groups the store's writes of the next 30 simulated seconds into one commit.
      action_.emplace(&store_);
      actionEnds_ = time_ + kCommitEvery;
    }
    if (time_ >= nextLook) {
      bot_.Act();
      nextLook = time_ + settings_.reaction;
    }
    // The last frame is cut short so that the run ends at `end` and not beyond it.
    Frame(std::min(StepLength(), end - time_));
    if (time_ >= actionEnds_) Commit();
    if (time_ >= nextSample) {
      Sample();
      // At 600 s the next sample is due at 660 s. From 6000 s on, one percent is the longer wait:
      // after 100000 s comes 101000 s.
      nextSample = NextSampleAfter(time_);
    }
    if (!plan.AlwaysOpen() && time_ >= sessionStart + plan.session) {
      Close();
      open = false;
    }
    if (progress && WallClock::now() - lastTold > std::chrono::milliseconds(200)) {
      lastTold = WallClock::now();
      // The manager can be gone here when the session was closed just above, and the coins are
      // then told as 0.
      const GameManager* g = game_.hub();
      progress({time_, end, best_, g ? g->money : 0.0, SecondsSince(wallStart)});
    }
  }
  // The jump to a next session may have passed the end before the loop was left.
  time_ = std::min(time_, end);
  Commit();
  // A closed session took its last sample in Close, so only an open one needs it here.
  if (open) Sample();
  run_.missedDrags = bot_.missedDrags;
  run_.blockedBy = bot_.blockedBy;
  run_.wallSeconds = SecondsSince(wallStart);
  run_.step = settings_.maxStep <= 0 ? 1.0 / 60 : settings_.maxStep;
  return run_;
}

int SimulateFromCommandLine(const Options& options, const std::string& contentDir) {
  const auto plan = Bot::PlanNamed(options.bot);
  if (!plan) {
    std::fprintf(stderr, "quarrytail: --bot needs one of %s, not '%s'\n", Bot::PlanNames(), options.bot.c_str());
    return 2;
  }
  Content content;
  try {
    content = LoadContent(contentDir);
  } catch (const ContentError& e) {
    std::fprintf(stderr, "quarrytail: content error: %s\n", e.what());
    return 2;
  }
  SimulationSettings settings;
  settings.plan = *plan;
  settings.hours = *options.simulateHours;
  // Without --seed the seed is 1, so such runs use the same random sequence each time.
  settings.seed = options.seed.value_or(1);
  const std::string dir = options.report.empty() ? "build/balance" : options.report;
  // Progress rewrites a single line with "\r", which only suits a terminal, so redirected output
  // gets none of it.
  const bool terminal = isatty(STDERR_FILENO);
  BalanceRun run;
  // Starting the game can also throw ContentError, for a bad layout, even though the content
  // itself loaded.
  try {
    Simulator sim(content, settings);
    run = sim.Run([&](const SimulationProgress& p) {
      if (!terminal) return;
      std::fprintf(stderr, "\r%s: %s of %s, best dino %d, %.3g coins, %.0fx real time   ", plan->name.c_str(),
                   BalanceReport::Duration(p.seconds).c_str(), BalanceReport::Duration(p.end).c_str(), p.best, p.coins,
                   p.seconds / std::max(1e-9, p.wallSeconds));
    });
  } catch (const ContentError& e) {
    std::fprintf(stderr, "\nquarrytail: content error: %s\n", e.what());
    return 2;
  }
  if (terminal) std::fputs("\n", stderr);
  try {
    BalanceReport(run, content.catalogue).WriteAll(dir);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quarrytail: %s\n", e.what());
    return 1;
  }
  std::printf("%s: %s simulated in %.1f s (%.0fx real time); report in %s/%s.*\n", plan->name.c_str(),
              BalanceReport::Duration(settings.hours * 3600).c_str(), run.wallSeconds,
              settings.hours * 3600 / std::max(1e-9, run.wallSeconds), dir.c_str(), plan->name.c_str());
  std::fputs(BalanceReport(run, content.catalogue).EnvironmentTable().c_str(), stdout);
  return 0;
}

}  // namespace qt
