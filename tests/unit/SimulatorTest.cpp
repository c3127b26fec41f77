// The balance simulator: a seed repeats a run exactly, its larger world steps keep the first hour of play as 60 Hz
// play has it, closed games earn offline, and the report's files; the command line's faults.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameProcess.h"
#include "TestGame.h"
#include "app/Simulator.h"

namespace qt::test {
namespace {

const Content& RepoContent() {
  static const Content c = LoadContent(ContentDir());
  return c;
}

BalanceRun Simulate(const char* bot, double hours, uint64_t seed, double maxStep = SimulationSettings{}.maxStep) {
  SimulationSettings s;
  s.plan = *Bot::PlanNamed(bot);
  s.hours = hours;
  s.seed = seed;
  s.maxStep = maxStep;
  return Simulator(RepoContent(), s).Run();
}

std::string Csv(const BalanceRun& r) { return BalanceReport(r, RepoContent().catalogue).Csv(); }

const BalanceMilestone* Reached(const BalanceRun& r, int dinoNumber) {
  for (const BalanceMilestone& m : r.milestones)
    if (m.dinoNumber == dinoNumber) return &m;
  return nullptr;
}

TEST(Simulator, TheSameSeedGivesTheSameReport) {
  for (const char* bot : {"greedy", "casual"}) {
    SCOPED_TRACE(bot);
    const BalanceRun a = Simulate(bot, 3, 11), b = Simulate(bot, 3, 11);
    ASSERT_FALSE(a.samples.empty());
    EXPECT_EQ(Csv(a), Csv(b));
    const BalanceReport ra(a, RepoContent().catalogue), rb(b, RepoContent().catalogue);
    EXPECT_EQ(ra.EnvironmentTable(), rb.EnvironmentTable());
    EXPECT_EQ(a.frames, b.frames);
    ASSERT_EQ(a.upgrades.size(), b.upgrades.size());
    for (size_t i = 0; i < a.upgrades.size(); ++i) EXPECT_EQ(a.upgrades[i].seconds, b.upgrades[i].seconds) << i;
  }
}

// The world steps of the simulation against play's frames: every level of the first hour comes within a few
// percent (or a few steps) of its 60 Hz moment, and so do the coins earned.
TEST(Simulator, ItsLargerStepsKeepTheFirstHourWithinAFewPercentOfPlayAt60Hz) {
  const BalanceRun fast = Simulate("greedy", 1, 5), play = Simulate("greedy", 1, 5, 0);
  EXPECT_GT(play.frames, 60 * 3600 - 10);
  EXPECT_LT(fast.frames * 20, play.frames) << "the simulation steps the world far less often";
  ASSERT_GE(play.milestones.size(), 6u) << "the first hour reaches the Country";
  for (const BalanceMilestone& m : play.milestones) {
    SCOPED_TRACE(m.dinoNumber);
    const BalanceMilestone* f = Reached(fast, m.dinoNumber);
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(f->seconds, m.seconds, std::max(0.05 * m.seconds, 4 * fast.step));
  }
  const double earnedFast = fast.samples.back().coinsEarned, earnedPlay = play.samples.back().coinsEarned;
  EXPECT_GT(earnedPlay, 0);
  EXPECT_NEAR(earnedFast / earnedPlay, 1, 0.05);
}

// A greedy player opens the Country after 20 to 40 minutes and keeps going: the guide's steps, the cards and the
// environment buttons never leave it stuck, so its first day reaches the Planet.
TEST(Simulator, AGreedyDayOpensTheCountryInTwentyToFortyMinutesAndReachesThePlanet) {
  const BalanceRun r = Simulate("greedy", 24, 1);
  const BalanceMilestone* country = Reached(r, 6);
  ASSERT_NE(country, nullptr);
  EXPECT_GE(country->seconds, 20 * 60);
  EXPECT_LE(country->seconds, 40 * 60);
  EXPECT_NE(Reached(r, 17), nullptr) << "the Planet within the first day";
}

TEST(Simulator, AClosedGameEarnsOfflineAndTheNextSessionCollects) {
  const BalanceRun r = Simulate("casual", 6, 2);
  // Six sessions of five minutes, the game closed for the rest of each hour; the last sample is the last close.
  EXPECT_NEAR(r.samples.back().played, 6 * 300, 10);
  EXPECT_NEAR(r.samples.back().seconds, 5 * 3600 + 300, 2);
  // The last session began with the hour away collected: it earned more than fifty minutes at the rate it closed
  // with, far more than its five minutes of play.
  size_t closed = 0;
  for (size_t i = 1; i < r.samples.size(); ++i)
    if (r.samples[i].seconds - r.samples[i - 1].seconds > 3000) closed = i - 1;
  ASSERT_GT(closed, 0u);
  const BalanceSample &atClose = r.samples[closed], &last = r.samples.back();
  EXPECT_LE(last.played - atClose.played, 300 + SimulationSettings{}.maxStep);
  EXPECT_GT(last.coinsEarned - atClose.coinsEarned, atClose.coinsPerSec * 3000);
}

TEST(BalanceReport, WritesTheCsvTheTablesAndThePlot) {
  const BalanceRun r = Simulate("greedy", 0.5, 1);
  const std::string dir = TempDir() + "/report";
  BalanceReport(r, RepoContent().catalogue).WriteAll(dir);
  std::ifstream csv(dir + "/greedy.csv");
  std::string header;
  std::getline(csv, header);
  EXPECT_EQ(header.rfind("seconds,hours,played_hours,coins,", 0), 0u) << header;
  // Every sample with a price names what it prices.
  for (std::string line; std::getline(csv, line);) {
    if (line.find(",,") == std::string::npos) {
      EXPECT_NE(line.back(), ',') << line;
    }
  }
  std::stringstream tables;
  tables << std::ifstream(dir + "/greedy.txt").rdbuf();
  for (const char* piece :
       {"## Time to each environment", "| Country | Hayrex (6) |", "## Time to each dino",
        "## Minutes of income the next useful purchase costs", "| most often |", "| Zoo | ", "## Upgrades bought"})
    EXPECT_NE(tables.str().find(piece), std::string::npos) << piece;
  std::ifstream png(dir + "/greedy.png", std::ios::binary);
  char signature[8] = {};
  png.read(signature, 8);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  EXPECT_GT(std::filesystem::file_size(dir + "/greedy.png"), 20000u) << "a plot, not an empty picture";
}

TEST(BalanceReport, DurationsReadAsDaysHoursMinutesAndSeconds) {
  EXPECT_EQ(BalanceReport::Duration(0), "0:00:00");
  EXPECT_EQ(BalanceReport::Duration(1659), "0:27:39");
  EXPECT_EQ(BalanceReport::Duration(3 * 86400 + 4 * 3600 + 10 * 60), "3 d 04:10:00");
}

TEST(SimulatorCommandLine, AFaultyCommandLineStopsWithStatusTwo) {
  const std::string dir = TempDir();
  for (const char* args : {"--simulate 1", "--simulate 1 --bot sleepy", "--simulate -2 --bot greedy",
                           "--simulate soon --bot greedy", "--bot greedy"}) {
    SCOPED_TRACE(args);
    const std::string cmd = ShellWord(QT_GAME_BINARY) + " " + args + " --report " + ShellWord(dir) + " > " +
                            ShellWord(dir + "/out.txt") + " 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/greedy.csv"));
}

TEST(SimulatorCommandLine, ARunWritesItsReportAndPrintsTheEnvironments) {
  const std::string dir = TempDir();
  const std::string cmd = ShellWord(QT_GAME_BINARY) + " --simulate 0.25 --bot idle --seed 4 --report " +
                          ShellWord(dir) + " > " + ShellWord(dir + "/out.txt") + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::stringstream out;
  out << std::ifstream(dir + "/out.txt").rdbuf();
  EXPECT_NE(out.str().find("| environment | first dino | reached after | of it played |"), std::string::npos)
      << out.str();
  for (const char* file : {"/idle.csv", "/idle.txt", "/idle.png"})
    EXPECT_TRUE(std::filesystem::exists(dir + file)) << file;
}

}  // namespace
}  // namespace qt::test
