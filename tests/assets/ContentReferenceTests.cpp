// Every sprite the authored content names must be one the generator draws, and the labels on the light buttons read
// against the faces drawn for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

namespace {

// Relative luminance of a colour of 0 … 1 channels.
double Luminance(double r, double g, double b) {
  auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

double HexLuminance(const std::string& hex) {
  auto channel = [&](size_t at) { return std::stoi(hex.substr(at, 2), nullptr, 16) / 255.0; };
  return Luminance(channel(1), channel(3), channel(5));
}

// The luminance of a button face: the sprite's centre column over its middle half, the light top and the dark bottom
// where a label lies.
double FaceLuminance(const std::string& sprite) {
  const assets::Pixels p = assets::LoadPixels(assets::AssetsDir() / "sprites" / (sprite + ".png"));
  if (!p.loaded) return -1;
  double lightest = 0;
  for (int y = p.height / 4; y <= 3 * p.height / 4; ++y) {
    const uint32_t px = p.At(p.width / 2, y);
    const double a = (px >> 24) / 255.0;
    if (a < 0.9) continue;
    auto ch = [&](int shift) { return ((px >> shift) & 0xff) / 255.0 / a; };
    lightest = std::max(lightest, Luminance(ch(16), ch(8), ch(0)));
  }
  return lightest;
}

const nlohmann::json& Children(const nlohmann::json& node) {
  static const nlohmann::json none = nlohmann::json::array();
  return node.contains("children") ? node["children"] : none;
}

struct Label {
  std::string path, sprite, colour;
};

// The labels on the coloured buttons under `prefix`: a button's own text and its children's.
void ButtonLabels(const nlohmann::json& node, const std::string& at, const std::string& prefix,
                  std::vector<Label>& out) {
  if (!node.is_object() || !node.contains("name")) return;
  const std::string path =
      (node.contains("parent") ? node["parent"].get<std::string>() : at) + "/" + node["name"].get<std::string>();
  const std::string sprite = node.contains("image") ? node["image"].value("sprite", "") : "";
  if (node.contains("button") && sprite.rfind("ui_button", 0) == 0 && path.rfind(prefix, 0) == 0) {
    std::vector<const nlohmann::json*> texts{&node};
    for (const auto& ch : Children(node)) texts.push_back(&ch);
    for (const nlohmann::json* t : texts)
      if (t->contains("text"))
        out.push_back({path + "/" + t->value("name", ""), sprite, (*t)["text"].value("color", "#FFFFFF")});
  }
  for (const auto& ch : Children(node)) ButtonLabels(ch, path, prefix, out);
}

// The settings and the offline card are read at a glance: every label on their light buttons stands out from the
// face at 4.5 : 1 or better.
TEST(LabelContrast, SettingsAndOfflineCardButtonsAreReadable) {
  std::vector<Label> labels;
  for (const auto& file : fs::directory_iterator(assets::ContentDir() / "layout")) {
    const nlohmann::json layout = assets::ReadJson(file.path());
    if (!layout.contains("ui")) continue;
    for (const char* prefix : {"Canvas/Settings", "Canvas/OfflineEarn"})
      for (const auto& node : layout["ui"]) ButtonLabels(node, "", prefix, labels);
  }
  ASSERT_GE(labels.size(), 10u) << "the settings' and the offline card's buttons are found";
  for (const Label& l : labels) {
    const double face = FaceLuminance(l.sprite);
    ASSERT_GE(face, 0) << l.sprite << " loads";
    EXPECT_GE(Contrast(face, HexLuminance(l.colour)), 4.5) << l.path << " " << l.colour << " on " << l.sprite;
  }
}

}  // namespace
