/*
 * Turns the command line into an Options value and holds the help text. ParseOptions reads the
 * words from left to right, then checks which options may stand together, and last has CheckPaths
 * look at the script and dump paths on disk. Problems found on the way leave as
 * std::invalid_argument with a message naming the option, so a caller gets either a complete
 * Options or an exception. When an option is repeated, the later value replaces the earlier one.
 */
#include "app/Options.h"

#include <filesystem>
#include <stdexcept>

namespace qt {

namespace {

// The number a whole text spells with `parse` (std::stoull, std::stod); nothing for any other text.
template <class T, class Parse>
std::optional<T> Number(const std::string& text, Parse parse) {
  // The std parsers throw when the text starts with no number or the number does not fit, and they
  // stop quietly at the first character they cannot use. Comparing `used` with the length catches
  // the second case: "12x" parses as 12 with `used` 2 of 3, so it gives nothing.
  try {
    size_t used = 0;
    const T n = parse(text, &used);
    if (used == text.size()) return n;
  } catch (...) {}
  return std::nullopt;
}

// The script and the dump's folder are checked before the game starts, not once the script has run.
void CheckPaths(const Options& o) {
  namespace fs = std::filesystem;
  // The overloads taking an error code report a failed lookup as false instead of throwing a
  // filesystem_error, so callers meet only std::invalid_argument here.
  std::error_code ec;
  if (!o.script.empty() && !fs::is_regular_file(o.script, ec))
    throw std::invalid_argument("--script " + o.script +
                                (fs::exists(o.script, ec) ? " is not a file" : " does not exist"));
  if (o.dump.empty()) return;
  // A bare name such as "out.json" has an empty parent path, which means the current folder, so
  // there is nothing to look up.
  const fs::path folder = fs::path(o.dump).parent_path();
  if (!folder.empty() && !fs::is_directory(folder, ec))
    throw std::invalid_argument("--dump " + o.dump + ": the folder " + folder.string() + " does not exist");
  if (fs::is_directory(o.dump, ec)) throw std::invalid_argument("--dump " + o.dump + " is a folder, not a file");
}

}  // namespace

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the word after the option and moves the loop's own index past it, so that word is not
    // read as an option in the next round. It accepts whatever follows, including the lone "-"
    // that --export and --import use.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
      return argv[++i];
    };
    if (a == "--headless")
      o.headless = true;
    else if (a == "--prefs")
      o.prefs = value();
    else if (a == "--content")
      o.content = value();
    else if (a == "--assets")
      o.assets = value();
    else if (a == "--font")
      o.font = value();
    else if (a == "--seed") {
      const std::string v = value();
      o.seed = Number<unsigned long long>(v, [](const std::string& t, size_t* u) { return std::stoull(t, u); });
      if (!o.seed) throw std::invalid_argument("--seed needs a whole number, not '" + v + "'");
    } else if (a == "--now")
      o.now = value();
    else if (a == "--script")
      o.script = value();
    else if (a == "--dump")
      o.dump = value();
    else if (a == "--log")
      o.log = true;
    else if (a == "--simulate") {
      const std::string v = value();
      o.simulateHours = Number<double>(v, [](const std::string& t, size_t* u) { return std::stod(t, u); });
      // Written as !(x > 0) so that "nan", which std::stod accepts, is refused together with zero
      // and negative numbers. The upper limit is 24 * 366 = 8784 hours, which also stops "inf".
      if (!o.simulateHours || !(*o.simulateHours > 0) || *o.simulateHours > 24 * 366)
        throw std::invalid_argument("--simulate needs a number of hours above 0 and at most a year, not '" + v + "'");
    } else if (a == "--bot")
      o.bot = value();
    else if (a == "--report")
      o.report = value();
    else if (a == "--export")
      o.exportTo = value();
    else if (a == "--import")
      o.importFrom = value();
    else if (a == "--restore-backup") {
      o.restoreBackup = true;
      // The number is optional, so the next word is taken only when it does not begin with "--".
      // "--restore-backup 2" chooses 2, while "--restore-backup --prefs P" leaves the choice empty
      // and still reads --prefs.
      if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) o.restoreChoice = argv[++i];
    } else if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--version")
      o.version = true;
    else
      throw std::invalid_argument("unknown option '" + a + "' (see --help)");
  }
  // Only the presence of a bot is checked here; whether the name is a known one is decided in
  // SimulateFromCommandLine.
  if (o.simulateHours && o.bot.empty()) throw std::invalid_argument("--simulate needs --bot greedy, casual or idle");
  // Each condition counts as 0 or 1, so a sum above 1 means that at least two of the four were
  // given.
  if ((!o.exportTo.empty()) + (!o.importFrom.empty()) + o.restoreBackup + (!o.script.empty()) > 1)
    throw std::invalid_argument("--export, --import, --restore-backup and --script go one at a time");
  if (!o.simulateHours && (!o.bot.empty() || !o.report.empty()))
    throw std::invalid_argument("--bot and --report belong to --simulate HOURS");
  CheckPaths(o);
  return o;
}

// The defaults described here are plain text: Options itself leaves the fields empty and the code
// using them fills them in. A changed default, option or bot name has to be changed here by hand
// as well.
std::string HelpText() {
  return R"(Usage: quarrytail [OPTIONS]

Quarrytail, an idle merge game: merge eggs into dinosaurs that earn while you play and while you are away.

Options:
  --headless          run without a window (scripts, tests, servers)
  --prefs PATH        the save store (default: $XDG_DATA_HOME/quarrytail/prefs.db)
  --content DIR       the authored content folder (default: the one the game was built with)
  --assets DIR        the generated sprites and sounds (default: beside the program)
  --font FILE         the font file (default: fontconfig's match for Comfortaa)
  --seed N            seed the random numbers (headless runs repeat exactly)
  --now "YYYY-MM-DD HH:MM:SS"
                      start the local clock at this moment
  --script FILE       run a console script, then exit
  --dump FILE         write the final state as JSON when the script ends
  --log               print the debug log as it is written
  --simulate HOURS    play HOURS of game time headless as fast as the machine allows, driven by a bot, and
                      report the economy (needs --bot; --seed repeats a run exactly)
  --bot NAME          who plays the simulation: greedy (always playing), casual (five minutes every hour) or
                      idle (five minutes twice a day)
  --report DIR        where the simulation writes its CSV, tables and plot (default: build/balance/NAME)
  --export FILE       write the save as one line of text to FILE ("-": print it), then exit
  --import FILE       replace the save with the one in FILE ("-": read it from the input), the game before it
                      backed up first, then exit; a text cut short, altered, too new or out of range changes nothing
  --restore-backup [N]
                      list the backups beside the store, or restore number N of that list (the game before it
                      backed up first), then exit
  --version           print the version
  --help              print this text
)";
}

}  // namespace qt
