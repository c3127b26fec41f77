#pragma once
// Worlds the frame benchmarks share.
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "../tests/unit/TestGame.h"

namespace qt::bench {

// The largest population limit content may give; a stress world past it raises the limit after loading.
constexpr int kContentLimitMost = 100;

// The content folder with another population limit (the pool is sized from it at load).
inline std::string ContentWithLimit(int dinoMaxNumber) {
  namespace fs = std::filesystem;
  const fs::path dir = test::TempDir() + "/content";
  fs::copy(test::ContentDir(), dir, fs::copy_options::recursive);
  nlohmann::ordered_json cat;
  {
    std::ifstream in(dir / "dinos.json");
    cat = nlohmann::ordered_json::parse(in);
  }
  cat["dinoMaxNumber"] = dinoMaxNumber;
  std::ofstream(dir / "dinos.json") << cat.dump(1);
  return dir.string();
}

}  // namespace qt::bench
