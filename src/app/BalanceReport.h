#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Dinosaur.h"

namespace qt {

struct Catalogue;

// One look at the economy of a simulated run.
struct BalanceSample {
  double seconds = 0;  // simulated time since the run began
  double played = 0;   // of it, seconds the game was open
  double coins = 0, cosmodons = 0, dinochrons = 0, dna = 0;
  // Coins earned since the start, spent or not: the smooth measure of how a run went.
  double coinsEarned = 0;
  // Income with the multiplier: coins a second, cosmodons and dinochrons a minute.
  double coinsPerSec = 0, cosmodonsPerMin = 0, dinochronsPerMin = 0;
  double multiplier = 1;
  int best = 0;
  int finalLevel = 0;
  // Minutes of income the cheapest useful purchase costs; none when nothing useful is for sale.
  std::optional<double> nextPurchaseMinutes;
  // What that purchase is: a dinosaur's egg or an upgrade and the level it buys.
  std::string nextPurchase;
  long merges = 0, eggsBought = 0, upgradesBought = 0;
};

// The first moment a dino number was reached; the final dino's first level is number 37.
struct BalanceMilestone {
  int dinoNumber = 0;
  double seconds = 0;
  double played = 0;
};

// One upgrade level bought: what it cost, and how many minutes of income the player saved up for it.
struct BalanceUpgrade {
  double seconds = 0;
  std::string name;
  int level = 0;
  std::string currency;
  double price = 0;
  double waitMinutes = 0;
  // Minutes until what it adds has repaid its price, for the kinds whose effect is income; none for the others.
  std::optional<double> paybackMinutes;
};

// Everything a simulated run measured.
struct BalanceRun {
  std::string bot;
  uint64_t seed = 0;
  double hours = 0;
  double step = 0;
  std::vector<BalanceSample> samples;
  std::vector<BalanceMilestone> milestones;
  std::vector<BalanceUpgrade> upgrades;
  long frames = 0;
  long missedDrags = 0;
  std::map<std::string, long> blockedBy;
  double wallSeconds = 0;
};

// The number of the milestone "final dino's first level".
constexpr int kFinalLevelMilestone = 37;

// Writes a run as files: the samples as CSV, the tables as text, the curves as a PNG plot.
class BalanceReport {
 public:
  BalanceReport(const BalanceRun& run, const Catalogue& catalogue) : run_(run), catalogue_(catalogue) {}
  // Writes <dir>/<bot>.csv, <bot>.txt and <bot>.png; throws std::runtime_error naming a file it cannot write.
  void WriteAll(const std::string& dir) const;
  std::string Csv() const;
  // The time to each environment and each level, money per stage and the upgrades bought.
  std::string Tables() const;
  // The time-to-environment table alone.
  std::string EnvironmentTable() const;
  // "3 d 04:10:00", "0:27:40".
  static std::string Duration(double seconds);

 private:
  std::string LevelTable() const;
  std::string MoneyTable() const;
  std::string UpgradeTable() const;
  std::string NameOf(int dinoNumber) const;
  const BalanceMilestone* Reached(int dinoNumber) const;

  const BalanceRun& run_;
  const Catalogue& catalogue_;
};

}  // namespace qt
