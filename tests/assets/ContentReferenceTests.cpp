// Every sprite the authored content names must be one the generator draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "AssetFiles.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> ManifestNames() {
  std::set<std::string> names;
  const nlohmann::json m = assets::ReadJson(assets::AssetsDir() / "sprites" / "manifest.json");
  for (auto it = m["sprites"].begin(); it != m["sprites"].end(); ++it) names.insert(it.key());
  return names;
}

// Every string under a key named "sprite" (layout nodes and templates), wherever it sits.
void CollectSprites(const nlohmann::json& j, const std::string& where,
                    std::vector<std::pair<std::string, std::string>>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "sprite" && it->is_string() && !it->get<std::string>().empty())
        out.emplace_back(it->get<std::string>(), where);
      CollectSprites(*it, where, out);
    }
  } else if (j.is_array()) {
    for (const auto& e : j) CollectSprites(e, where, out);
  }
}

TEST(ContentReferences, EverySpriteNamedByTheCatalogueTheLayoutAndTheClipsIsGenerated) {
  const std::set<std::string> drawn = ManifestNames();
  ASSERT_FALSE(drawn.empty());
  std::vector<std::pair<std::string, std::string>> wanted;
  const nlohmann::json cat = assets::ReadJson(assets::ContentDir() / "dinos.json");
  CollectSprites(cat, "dinos.json", wanted);
  wanted.emplace_back(cat["shinyEggFaceSprite"].get<std::string>(), "dinos.json");
  for (size_t i = 0; i < cat["dinoMaster"].size(); ++i)
    for (const char* face : {"dinoFace", "dinoShinyFace"})
      wanted.emplace_back(cat["dinoMaster"][i][face].get<std::string>(), "dinos.json row " + std::to_string(i));
  std::vector<fs::path> layouts{assets::ContentDir() / "layout.json"};
  if (fs::is_directory(assets::ContentDir() / "layout"))
    for (const auto& e : fs::directory_iterator(assets::ContentDir() / "layout"))
      if (e.path().extension() == ".json") layouts.push_back(e.path());
  for (const fs::path& p : layouts) CollectSprites(assets::ReadJson(p), p.filename().string(), wanted);
  // Clip keys too; "{sprite}_walk_0" names a sprite per object, so only whole names are checked here.
  std::vector<std::pair<std::string, std::string>> keyed;
  CollectSprites(assets::ReadJson(assets::ContentDir() / "anim.json"), "anim.json", keyed);
  for (auto& k : keyed)
    if (k.first.find("{sprite}") == std::string::npos) wanted.push_back(std::move(k));
  ASSERT_GT(wanted.size(), 3u * 37) << "the catalogue alone names three sprites a level";
  for (const auto& [sprite, where] : wanted) EXPECT_TRUE(drawn.count(sprite)) << where << " names '" << sprite << "'";
}

}  // namespace
