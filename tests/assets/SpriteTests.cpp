/*
 * Checks the palette, the sprite manifest and the generated PNGs against each other. Manifest and
 * PaletteSize read their JSON once and keep it for later tests, while Sprite loads its PNG again
 * on each call. The contract tests compare manifest entries with required names, sizes and pivots;
 * the art tests build names from a level number and a palette index, then compare measurements of
 * the loaded pictures. The palette's length therefore sets how many colour variants are expected
 * for a level.
 */
#include "AssetFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

using namespace assets;

namespace {

const nlohmann::json& Manifest() {
  static const nlohmann::json m = ReadJson(AssetsDir() / "sprites" / "manifest.json");
  return m;
}

size_t PaletteSize() {
  static const size_t n = ReadJson(ContentDir() / "palette.json").at("colors").size();
  return n;
}

Image Sprite(const std::string& name) { return LoadPng(AssetsDir() / "sprites" / (name + ".png")); }

// Share of the canvas height the creature's visible pixels span.
double Reach(const std::string& name) {
  Image img = Sprite(name);
  // The longer of the two extents counts, so a long, low body is measured by its length. The + 1
  // counts both edge pixels: top 48 and bottom 143 span 96 pixels, which is 0.5 of a canvas 192
  // high.
  return static_cast<double>(std::max(img.bottom - img.top, img.right - img.left) + 1) / img.height;
}

}  // namespace

TEST(Palette, HoldsTenToTwelveDistinctNamedColours) {
  nlohmann::json p = ReadJson(ContentDir() / "palette.json");
  ASSERT_TRUE(p.contains("colors"));
  std::set<std::string> names, hexes;
  for (const auto& c : p.at("colors")) {
    names.insert(c.at("name").get<std::string>());
    std::string hex = c.at("hex").get<std::string>();
    EXPECT_TRUE(std::regex_match(hex, std::regex("#[0-9A-Fa-f]{6}"))) << hex;
    hexes.insert(hex);
  }
  EXPECT_GE(p.at("colors").size(), 10u);
  EXPECT_LE(p.at("colors").size(), 12u);
  // The sets drop repeats, so their sizes match the list only when each name and each hex string
  // is unique.
  EXPECT_EQ(names.size(), p.at("colors").size()) << "colour names repeat";
  EXPECT_EQ(hexes.size(), p.at("colors").size()) << "colours repeat";
}

TEST(SpriteContract, ManifestListsEverySpriteTheGameLoads) {
  ASSERT_TRUE(Manifest().contains("sprites")) << "manifest.json missing or unreadable";
  const auto& sprites = Manifest().at("sprites");
  for (const std::string& name : ContractSprites(PaletteSize())) {
    SCOPED_TRACE(name);
    // Stops at the first missing name, because the lookup on the next line would throw without it.
    ASSERT_TRUE(sprites.contains(name));
    const auto& e = sprites.at(name);
    EXPECT_GT(e.at("width").get<int>(), 0);
    EXPECT_GT(e.at("height").get<int>(), 0);
    for (const char* axis : {"x", "y"}) {
      double v = e.at("pivot").at(axis).get<double>();
      // Pivots are fractions of the sprite's size, not pixels, so both axes must lie within 0 to
      // 1.
      EXPECT_TRUE(v >= 0 && v <= 1) << axis << " = " << v;
    }
  }
}

TEST(SpriteContract, EveryListedPngLoadsAtItsSizeWithVisibleContent) {
  const auto& sprites = Manifest().at("sprites");
  ASSERT_FALSE(sprites.empty());
  for (const auto& [name, e] : sprites.items()) {
    SCOPED_TRACE(name);
    Image img = Sprite(name);
    ASSERT_TRUE(img.loaded);
    EXPECT_EQ(img.width, e.at("width").get<int>());
    EXPECT_EQ(img.height, e.at("height").get<int>());
    // The threshold is one percent in integer arithmetic: a 192 by 192 sprite gives 36864 / 100 =
    // 368, so at least 369 pixels must be visible.
    EXPECT_GT(img.visiblePixels, img.width * img.height / 100) << "next to nothing drawn";
  }
}

TEST(SpriteContract, FixedFormatsHaveTheirSizes) {
  struct Case {
    std::regex pattern;
    int width, height;
  };
  // regex_match needs the whole name to fit, so the dino pattern takes dino_7, dino_7_shiny and
  // dino_7_color_3. Names that fit no pattern are not checked here.
  const Case cases[] = {{std::regex("bg_.*"), 540, 960},           {std::regex("icon_.*"), 96, 96},
                        {std::regex("dino_\\d+(_.*)?"), 192, 192}, {std::regex("egg_.*"), 192, 192},
                        {std::regex("face_.*"), 160, 160},         {std::regex("fx_merge_\\d"), 192, 192}};
  for (const auto& [name, e] : Manifest().at("sprites").items())
    for (const Case& c : cases)
      if (std::regex_match(name, c.pattern)) {
        EXPECT_EQ(e.at("width").get<int>(), c.width) << name;
        EXPECT_EQ(e.at("height").get<int>(), c.height) << name;
      }
}

TEST(SpriteContract, PenCreaturesStandOnTheirPivot) {
  for (int n = 0; n <= 36; ++n) {
    std::string name = "dino_" + std::to_string(n);
    SCOPED_TRACE(name);
    Image img = Sprite(name);
    double pivotY = Manifest().at("sprites").at(name).at("pivot").at("y").get<double>();
    EXPECT_GT(pivotY, 0.85) << "feet should be near the bottom";
    // The lowest visible row is turned into a fraction of the height to compare with the pivot. On
    // a canvas 192 high the tolerance of 0.05 is about 9.6 pixels; a bottom row of 180 gives
    // 0.9375.
    EXPECT_NEAR(img.bottom / static_cast<double>(img.height), pivotY, 0.05) << "feet are not on the pivot line";
  }
}

TEST(CreatureArt, LevelsGrowFromASmallEggToAFinalDinoThatFillsTheCanvas) {
  EXPECT_LT(Reach("dino_0"), 0.5);
  EXPECT_GT(Reach("dino_36"), 0.85);
  // Environments in order of play: every one's average creature is bigger than the one before.
  const std::vector<std::pair<int, int>> envs{{1, 5}, {6, 16}, {18, 24}, {25, 31}, {32, 36}};
  double previous = 0;
  for (auto [first, last] : envs) {
    double sum = 0;
    for (int n = first; n <= last; ++n) sum += Reach("dino_" + std::to_string(n));
    double mean = sum / (last - first + 1);
    EXPECT_GT(mean, previous) << "levels " << first << ".." << last;
    previous = mean;
  }
}

TEST(CreatureArt, EveryLevelAndVariantIsItsOwnPicture) {
  std::map<uint64_t, std::string> seen;
  // Records a picture's hash under the first name that produced it, so a failure can name both
  // sprites. One map serves all levels, so a match between different levels or between a face and
  // a pen sprite is caught too.
  auto unique = [&](const std::string& name) {
    uint64_t h = Sprite(name).hash;
    auto [it, fresh] = seen.emplace(h, name);
    EXPECT_TRUE(fresh) << name << " is identical to " << it->second;
  };
  for (int n = 0; n <= 36; ++n) {
    std::string id = std::to_string(n);
    unique("dino_" + id);
    unique("dino_" + id + "_shiny");
    unique("face_" + id);
    // Level 0 has no colour variants, so the n > 0 condition skips them. With a palette of 10
    // colours the test covers 37 * 3 + 36 * 10 = 471 pictures.
    for (size_t k = 0; n > 0 && k < PaletteSize(); ++k) unique("dino_" + id + "_color_" + std::to_string(k));
  }
}

TEST(CreatureArt, PaintVariantsKeepTheCreaturesShape) {
  for (int n = 1; n <= 36; ++n) {
    Image own = Sprite("dino_" + std::to_string(n));
    for (size_t k = 0; k < PaletteSize(); ++k) {
      std::string name = "dino_" + std::to_string(n) + "_color_" + std::to_string(k);
      Image v = Sprite(name);
      // Allows the visible area to differ by two percent, so 10000 visible pixels may become 9800
      // to 10200. The bottom row has no such leeway, since a shifted one would move the creature's
      // feet when it is painted.
      EXPECT_NEAR(v.visiblePixels, own.visiblePixels, own.visiblePixels * 0.02) << name;
      EXPECT_EQ(v.bottom, own.bottom) << name;
    }
  }
}
