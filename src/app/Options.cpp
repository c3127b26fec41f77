#include "app/Options.h"

#include <stdexcept>

namespace qt {

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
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
      try {
        size_t used = 0;
        o.seed = std::stoull(v, &used);
        if (used != v.size()) throw std::invalid_argument(v);
      } catch (...) {
        throw std::invalid_argument("--seed needs a whole number, not '" + v + "'");
      }
    } else if (a == "--now")
      o.now = value();
    else if (a == "--script")
      o.script = value();
    else if (a == "--dump")
      o.dump = value();
    else if (a == "--log")
      o.log = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--version")
      o.version = true;
    else
      throw std::invalid_argument("unknown option '" + a + "' (see --help)");
  }
  return o;
}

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
  --version           print the version
  --help              print this text
)";
}

}  // namespace qt
