/*
 * Command-line entry of the art generator: it parses the options, loads the content, then either
 * writes contact sheets or renders the sprite jobs of all the lists, followed by atlas pages if
 * asked for. Failures travel as exceptions to main, which prints them with the usage line and
 * returns 1.
 */
#include "Atlas.h"
#include "Content.h"
#include "Sprites.h"

#include <filesystem>
#include <iostream>

// Declared outside the unnamed namespace because its definition lives in another source file and
// needs external linkage.
void WriteContactSheets(const Content& content, const std::string& outDir);

namespace {

struct Options {
  std::string content = QT_DEFAULT_CONTENT;
  std::string out;
  std::string atlases;  // empty: no atlas pages
  bool contactSheet = false;
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // A value option given last, such as a bare --out, matches no branch and ends in the unknown
    // argument error.
    bool hasValue = i + 1 < argc;
    if (arg == "--content" && hasValue)
      o.content = argv[++i];
    else if (arg == "--out" && hasValue)
      o.out = argv[++i];
    else if (arg == "--atlases" && hasValue)
      o.atlases = argv[++i];
    else if (arg == "--contact-sheet")
      o.contactSheet = true;
    else
      throw std::runtime_error("unknown argument '" + arg + "'");
  }
  if (o.out.empty()) throw std::runtime_error("missing --out DIR");
  return o;
}

std::vector<SpriteJob> AllJobs(const Content& content) {
  std::vector<SpriteJob> jobs;
  // The loop works because these functions all share one signature. Jobs are moved out of each
  // temporary list, keeping list order.
  for (auto list : {CreatureJobs, EffectJobs, SceneryJobs, IconJobs, UiSkinJobs, RewardJobs, RevealJobs, MergerJobs,
                    IndexJobs, TutorialJobs, ExtrasJobs, AmbientJobs})
    for (SpriteJob& job : list(content)) jobs.push_back(std::move(job));
  return jobs;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Options o = Parse(argc, argv);
    Content content = LoadContent(o.content);
    std::filesystem::create_directories(o.out);
    if (o.contactSheet)
      WriteContactSheets(content, o.out);
    else {
      // Rendering and atlas writing take the same list, so both see identical jobs.
      const std::vector<SpriteJob> jobs = AllJobs(content);
      RenderAll(jobs, o.out);
      if (!o.atlases.empty()) WriteAtlases(content, jobs, o.out, o.atlases);
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "artgen: " << e.what() << "\n"
              << "usage: artgen [--content DIR] --out DIR [--atlases DIR] [--contact-sheet]\n";
    return 1;
  }
}
