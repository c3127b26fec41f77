// The walk cycles and breaths of the pen sprites, the golden sheen of shinies and the weight of long bodies.
#include "AssetFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace assets;

namespace {

size_t PaletteSize() {
  static const size_t n = ReadJson(ContentDir() / "palette.json").at("colors").size();
  return n;
}

Image Sprite(const std::string& name) { return LoadPng(AssetsDir() / "sprites" / (name + ".png")); }

const nlohmann::json& PivotOf(const std::string& name) {
  static const nlohmann::json m = ReadJson(AssetsDir() / "sprites" / "manifest.json");
  return m.at("sprites").at(name).at("pivot");
}

}  // namespace

TEST(WalkCycleArt, EveryFrameOfEveryWalkingPenSpriteIsItsOwnPicture) {
  for (int n = 0; n <= 36; ++n) {
    if (!Walks(n)) continue;
    for (const std::string& pen : WalkingPenSprites(n, PaletteSize())) {
      SCOPED_TRACE(pen);
      std::set<uint64_t> pictures{Sprite(pen).hash};
      for (const std::string& frame : FramesOf(pen)) {
        const Image f = Sprite(frame);
        ASSERT_TRUE(f.loaded) << frame;
        EXPECT_TRUE(pictures.insert(f.hash).second) << frame << " repeats an earlier frame";
      }
    }
  }
}

TEST(WalkCycleArt, FramesKeepTheCreaturesSizeAndGroundLine) {
  for (int n = 0; n <= 36; ++n) {
    if (!Walks(n)) continue;
    for (const std::string& pen : WalkingPenSprites(n, PaletteSize())) {
      const Image rest = Sprite(pen);
      const int height = rest.bottom - rest.top, width = rest.right - rest.left;
      for (const std::string& frame : FramesOf(pen)) {
        SCOPED_TRACE(frame);
        const Image f = Sprite(frame);
        EXPECT_NEAR(f.visiblePixels, rest.visiblePixels, rest.visiblePixels * 0.08) << "the creature changed size";
        EXPECT_NEAR(f.bottom - f.top, height, std::max(4.0, height * 0.06));
        EXPECT_NEAR(f.right - f.left, width, std::max(4.0, width * 0.08));
        EXPECT_NEAR(f.solidBottom, rest.solidBottom, 2) << "the feet left the ground line";
        EXPECT_EQ(PivotOf(frame), PivotOf(pen));
      }
    }
  }
}

// Level by level the pen creatures grow a little; a long body drawn by its length alone would look a size smaller
// than the levels around it.
TEST(CreatureArt, LongBodiesWeighLikeTheirNeighbours) {
  std::vector<std::pair<int, double>> weights;
  for (int n = 1; n <= 36; ++n)
    if (Walks(n)) weights.emplace_back(n, static_cast<double>(Sprite("dino_" + std::to_string(n)).opaquePixels));
  for (size_t i = 1; i + 1 < weights.size(); ++i) {
    const double neighbours = std::sqrt(weights[i - 1].second * weights[i + 1].second);
    const double ratio = weights[i].second / neighbours;
    EXPECT_TRUE(ratio > 0.75 && ratio < 1.3)
        << "level " << weights[i].first << " weighs " << ratio << " of its neighbours";
  }
}

TEST(CreatureArt, ShiniesWearAGoldenSheenOnTheBodyInEveryPose) {
  for (int n = 1; n <= 36; ++n) {
    const std::string id = "dino_" + std::to_string(n);
    std::vector<std::string> shinies{id + "_shiny"};
    if (Walks(n))
      for (const std::string& frame : FramesOf(id + "_shiny")) shinies.push_back(frame);
    const Image own = Sprite(id);
    const double ownGold = static_cast<double>(own.goldPixels) / own.opaquePixels;
    for (const std::string& name : shinies) {
      const Image shiny = Sprite(name);
      const double gold = static_cast<double>(shiny.goldPixels) / shiny.opaquePixels;
      // Stars and a glow alone leave the body its own colours; the gold has to be on the body itself.
      EXPECT_GT(gold, 0.45) << name;
      EXPECT_GT(gold, ownGold + 0.25) << name << " is hardly more golden than " << id;
    }
  }
}
