/*
 * Turns the measurements of a simulated run into a CSV of its samples, a text report of Markdown
 * tables and a plot. WriteAll prepares the folder and writes the three in turn, taking the text
 * from Csv and Tables and leaving the picture to BalancePlot. Tables joins a summary with the four
 * table builders, which assemble their lines through Header and Row and look up milestones through
 * Reached. The run and the catalogue are held by reference and only read, so both must outlive the
 * report.
 */
#include "app/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "app/BalancePlot.h"
#include "app/Content.h"

namespace qt {

namespace {

// The format must take exactly one double. Output beyond 63 characters is cut.
std::string Format(const char* fmt, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

// Amounts as a reader takes them in: 950, 12.5K, 3.2M, 41.0B, 7.3e+15.
std::string Amount(double x) {
  if (x < 1000) return Format("%.0f", x);
  if (x < 1e6) return Format("%.1fK", x / 1e3);
  if (x < 1e9) return Format("%.1fM", x / 1e6);
  if (x < 1e12) return Format("%.1fB", x / 1e9);
  return Format("%.2g", x);
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path);
  if (!out || !(out << text)) throw std::runtime_error("cannot write " + path.string());
}

// Environments without a label of their own, such as None, give a dash.
const char* EnvironmentLabel(Environment e) {
  switch (e) {
    case Environment::Zoo: return "Zoo";
    case Environment::Country: return "Country";
    case Environment::Planet: return "Planet";
    case Environment::Space: return "Space";
    case Environment::Divine: return "Divine";
    default: return "-";
  }
}

// Cells go in as they are, so they must not contain a pipe or a line break.
std::string Row(const std::vector<std::string>& cells) {
  std::string s = "|";
  for (const std::string& c : cells) s += " " + c + " |";
  return s + "\n";
}

// The rule beneath the titles makes this a Markdown table; two cells give |---|---|.
std::string Header(const std::vector<std::string>& cells) {
  std::string rule = "|";
  for (size_t i = 0; i < cells.size(); ++i) rule += "---|";
  return Row(cells) + rule + "\n";
}

// The value at a fraction of the sorted values.
double Quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(std::lround(q * static_cast<double>(v.size() - 1)))];
}

}  // namespace

std::string BalanceReport::Duration(double seconds) {
  // Rounds to whole seconds first, so the parts below always agree with each other, and negative
  // times count as zero. 100,000 seconds come out as "1 d 03:46:40".
  const long s = std::lround(std::max(0.0, seconds));
  const long days = s / 86400, h = s / 3600 % 24, m = s / 60 % 60, sec = s % 60;
  char buf[48];
  if (days > 0)
    std::snprintf(buf, sizeof buf, "%ld d %02ld:%02ld:%02ld", days, h, m, sec);
  else
    std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", h, m, sec);
  return buf;
}

std::string BalanceReport::NameOf(int n) const {
  const auto& m = catalogue_.dinoMaster;
  // The milestone's number is no catalogue index, so it is handled before the lookup. Other
  // numbers outside the catalogue come back as digits.
  if (n == kFinalLevelMilestone) return m.empty() ? "final dino" : m.back().name + " level 1";
  return n >= 0 && n < static_cast<int>(m.size()) ? m[static_cast<size_t>(n)].name : std::to_string(n);
}

// Returns the first match in list order, or null when the run never got there. The pointer leads
// into the run's own vector and must not be kept past a change to it.
const BalanceMilestone* BalanceReport::Reached(int n) const {
  for (const BalanceMilestone& m : run_.milestones)
    if (m.dinoNumber == n) return &m;
  return nullptr;
}

std::string BalanceReport::Csv() const {
  std::string out =
      "seconds,hours,played_hours,coins,cosmodons,dinochrons,dna,coins_earned,coins_per_sec,cosmodons_per_min,"
      "dinochrons_per_min,"
      "multiplier,best_dino,environment,final_level,next_purchase_minutes,merges,eggs_bought,upgrades_bought,"
      "next_purchase\n";
  const auto& master = catalogue_.dinoMaster;
  for (const BalanceSample& s : run_.samples) {
    // A best dino outside the catalogue gets None, which prints as a dash.
    const Environment env = s.best >= 0 && s.best < static_cast<int>(master.size())
                                ? master[static_cast<size_t>(s.best)].env
                                : Environment::None;
    char line[512];
    // The values must follow the order of the header's columns. The string from Format lives until
    // the end of this statement, so its c_str() stays valid for the call; a sample without a next
    // purchase leaves that column empty.
    std::snprintf(line, sizeof line,
                  "%.1f,%.4f,%.4f,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g,%.3g,%d,%s,%d,%s,%ld,%ld,%ld,%s\n", s.seconds,
                  s.seconds / 3600, s.played / 3600, s.coins, s.cosmodons, s.dinochrons, s.dna, s.coinsEarned,
                  s.coinsPerSec, s.cosmodonsPerMin, s.dinochronsPerMin, s.multiplier, s.best, EnvironmentLabel(env),
                  s.finalLevel, s.nextPurchaseMinutes ? Format("%.3g", *s.nextPurchaseMinutes).c_str() : "", s.merges,
                  s.eggsBought, s.upgradesBought, s.nextPurchase.c_str());
    out += line;
  }
  return out;
}

std::string BalanceReport::EnvironmentTable() const {
  const auto& master = catalogue_.dinoMaster;
  std::string out = Header({"environment", "first dino", "reached after", "of it played"});
  for (Environment e : kEnvironments) {
    int first = -1;
    // Stops at the first row of the environment. Zoo is reported from dino 1 whichever of its rows
    // matched, in line with LevelTable, which also starts at 1.
    for (size_t n = 0; n < master.size() && first < 0; ++n)
      if (master[n].env == e) first = e == Environment::Zoo ? 1 : static_cast<int>(n);
    // An environment without rows keeps first at -1 and is shown as not reached.
    const BalanceMilestone* m = first < 0 ? nullptr : Reached(first);
    out += Row({EnvironmentLabel(e), NameOf(first) + " (" + std::to_string(first) + ")",
                m ? Duration(m->seconds) : "not reached", m ? Duration(m->played) : "-"});
  }
  const BalanceMilestone* f = Reached(kFinalLevelMilestone);
  out += Row({"final dino", NameOf(kFinalLevelMilestone), f ? Duration(f->seconds) : "not reached",
              f ? Duration(f->played) : "-"});
  return out;
}

std::string BalanceReport::LevelTable() const {
  const auto& master = catalogue_.dinoMaster;
  std::string out = Header({"dino", "name", "environment", "reached after", "of it played"});
  for (int n = 1; n < static_cast<int>(master.size()); ++n) {
    const BalanceMilestone* m = Reached(n);
    out += Row({std::to_string(n), NameOf(n), EnvironmentLabel(master[static_cast<size_t>(n)].env),
                m ? Duration(m->seconds) : "not reached", m ? Duration(m->played) : "-"});
  }
  return out;
}

// Samples are grouped by the environment of the best dino at that moment. Those without a next
// purchase or with a best dino outside the catalogue count nowhere.
std::string BalanceReport::MoneyTable() const {
  const auto& master = catalogue_.dinoMaster;
  std::string out = Header({"best dino in", "samples", "10 %", "median", "90 %", "most often"});
  for (Environment e : kEnvironments) {
    std::vector<double> minutes;
    std::map<std::string, int> what;
    for (const BalanceSample& s : run_.samples)
      if (s.nextPurchaseMinutes && s.best >= 0 && s.best < static_cast<int>(master.size()) &&
          master[static_cast<size_t>(s.best)].env == e) {
        minutes.push_back(*s.nextPurchaseMinutes);
        ++what[s.nextPurchase];
      }
    // Quantile and the search for the most frequent purchase both need at least one entry.
    if (minutes.empty()) {
      out += Row({EnvironmentLabel(e), "0", "-", "-", "-", "-"});
      continue;
    }
    // The map is sorted by name and max_element keeps the first of equals, so a tie goes to the
    // name that sorts first.
    const auto often =
        std::max_element(what.begin(), what.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    out += Row({EnvironmentLabel(e), std::to_string(minutes.size()), Format("%.2g", Quantile(minutes, 0.1)),
                Format("%.2g", Quantile(minutes, 0.5)), Format("%.2g", Quantile(minutes, 0.9)), often->first});
  }
  return out;
}

std::string BalanceReport::UpgradeTable() const {
  std::string out = Header(
      {"bought after", "upgrade", "level", "price", "saved up for (min of income)", "paid back after (min of play)"});
  // Rows keep the order in which the run recorded the purchases; a dash marks an upgrade without a
  // payback time.
  for (const BalanceUpgrade& u : run_.upgrades)
    out += Row({Duration(u.seconds), u.name, std::to_string(u.level), Amount(u.price) + " " + u.currency,
                Format("%.2g", u.waitMinutes), u.paybackMinutes ? Format("%.2g", *u.paybackMinutes) : "-"});
  return out;
}

std::string BalanceReport::Tables() const {
  std::string out = "# Balance run: " + run_.bot + ", " + Duration(run_.hours * 3600) + " simulated, seed " +
                    std::to_string(run_.seed) + "\n\n";
  // The lower limit on wall time avoids a division by zero. 24 simulated hours in 60 seconds read
  // as 1440x.
  out += Format("World step %.3g s at most; ", run_.step) + std::to_string(run_.frames) + " frames in " +
         Format("%.1f", run_.wallSeconds) + " s of wall time (" +
         Format("%.0f", run_.hours * 3600 / std::max(1e-9, run_.wallSeconds)) + "x real time); " +
         std::to_string(run_.missedDrags) + " drags picked up another creature.\n\n";
  for (const auto& [path, times] : run_.blockedBy)
    out += "A finger meant for a creature met " + path + " " + std::to_string(times) + " times.\n";
  // Closes the list of blocking paths with an empty line, which is needed only when there is a
  // list.
  if (!run_.blockedBy.empty()) out += "\n";
  out += "## Time to each environment\n\n" + EnvironmentTable() + "\n";
  out += "## Time to each dino\n\n" + LevelTable() + "\n";
  out += "## Minutes of income the next useful purchase costs, by stage\n\n" + MoneyTable() + "\n";
  out += "## Upgrades bought\n\n" + UpgradeTable();
  return out;
}

void BalanceReport::WriteAll(const std::string& dir) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  // With an error code, a folder that already exists passes quietly and a failure can be reported
  // with the folder's name.
  fs::create_directories(dir, ec);
  if (ec) throw std::runtime_error("cannot make the report folder " + dir + ": " + ec.message());
  const fs::path base = fs::path(dir) / run_.bot;
  // Endings are appended to the string, so a dot in the bot's name survives. Each step throws on
  // failure, which leaves the files written before it in place.
  WriteFile(base.string() + ".csv", Csv());
  WriteFile(base.string() + ".txt", Tables());
  BalancePlot(run_, catalogue_).Write(base.string() + ".png");
}

}  // namespace qt
