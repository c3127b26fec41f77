#pragma once
#include <optional>
#include <string>

namespace qt {

// The command line.
struct Options {
  bool headless = false;
  std::string prefs;
  std::string content;
  std::string assets;
  std::string font;
  std::optional<unsigned long long> seed;
  std::string now;
  std::string script;
  std::string dump;
  bool log = false;
  // --simulate HOURS --bot NAME [--report DIR]: a headless balance run instead of play.
  std::optional<double> simulateHours;
  std::string bot;
  std::string report;
  // --export FILE and --import FILE: the save as one line of text ("-" for the standard output or input).
  std::string exportTo;
  std::string importFrom;
  // --restore-backup [N]: list the backups, or restore number N of the list.
  bool restoreBackup = false;
  std::string restoreChoice;
  bool help = false;
  bool version = false;
};

// Parses argv; throws std::invalid_argument with a message for unknown or incomplete options.
Options ParseOptions(int argc, char** argv);
// The text of --help.
std::string HelpText();

}  // namespace qt
