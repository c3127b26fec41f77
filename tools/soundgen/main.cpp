/*
 * Renders each entry of sounds.json to a WAV file. The entry's synth type picks a recipe, which
 * takes that same synth object as its parameters and returns the samples to write. The first
 * failure ends the run with exit code 1, leaving files already written in place.
 */
#include "Synth.h"
#include "Wav.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>

namespace {

using nlohmann::json;
using Recipe = Buffer (*)(const json&);

const std::map<std::string, Recipe> kRecipes{{"pop", Pop},     {"grab", Grab}, {"chime", Chime}, {"blips", Blips},
                                             {"click", Click}, {"roar", Roar}, {"theme", Theme}};

struct Options {
  std::string content, out;
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string arg = argv[i];
    if (arg == "--content")
      o.content = argv[i + 1];
    else if (arg == "--out")
      o.out = argv[i + 1];
    else
      throw std::runtime_error("unknown argument '" + arg + "'");
  }
  // argc includes the program name, so complete pairs make it odd: two pairs give 5. An even count
  // means a flag without a value, which the loop skips.
  if (o.content.empty() || o.out.empty() || argc % 2 == 0) throw std::runtime_error("want --content DIR --out DIR");
  return o;
}

void Synthesize(const json& entry, const std::string& outDir) {
  std::string name = entry.at("name").get<std::string>();
  try {
    const json& synth = entry.at("synth");
    auto recipe = kRecipes.find(synth.at("type").get<std::string>());
    if (recipe == kRecipes.end()) throw std::runtime_error("unknown synth type");
    WriteWav(outDir + "/" + entry.at("clip").get<std::string>() + ".wav", recipe->second(synth));
  } catch (const std::exception& e) {
    // Needs the entry's name, which is why that is read before the try.
    throw std::runtime_error("sounds.json, '" + name + "': " + e.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Options o = Parse(argc, argv);
    std::ifstream in(o.content + "/sounds.json");
    if (!in) throw std::runtime_error("cannot open " + o.content + "/sounds.json");
    json table = json::parse(in);
    // Runs after parsing, so malformed JSON creates no directory.
    std::filesystem::create_directories(o.out);
    for (const json& entry : table) Synthesize(entry, o.out);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "soundgen: " << e.what() << "\nusage: soundgen --content DIR --out DIR\n";
    return 1;
  }
}
