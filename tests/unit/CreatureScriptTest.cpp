// Console scripts played by the real program, headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "TestGame.h"

namespace qt::test {
namespace {

nlohmann::json RunScript(const std::string& script) {
  const std::string dir = TempDir();
  const std::string dump = dir + "/dump.json";
  const std::string cmd = std::string(QT_GAME_BINARY) + " --headless --seed 3 --now \"2026-01-01 12:00:00\" --prefs " +
                          dir + "/prefs.db --script " + script + " --dump " + dump + " > " + dir + "/out.txt 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(dump);
  return nlohmann::json::parse(in);
}

TEST(CreatureScript, TwoEggsDraggedTogetherHatchTheFirstDinosaur) {
  const nlohmann::json d = RunScript(std::string(QT_TEST_DIR) + "/scripts/merge-two-eggs.txt");
  const auto& zoo = d["world"]["ZOO"];
  ASSERT_EQ(zoo.size(), 1u);
  EXPECT_EQ(zoo[0]["dinoNumber"], 1);
  EXPECT_EQ(d["GameManager"]["highestDinoUnlocked"], 1);
  EXPECT_EQ(d["GameManager"]["totalNumberOfMerges"], 1);
  EXPECT_EQ(d["GameManager"]["totalDinoClicks"], 1);
  EXPECT_EQ(d["GameManager"]["specialEggCounter"], 1);
  EXPECT_EQ(d["DinoManager"]["popZoo"], 1);
  const int max = d["DinoManager"]["dinoMaxNumber"];
  EXPECT_EQ(d["pool"]["dinos0"], max + 4);
  EXPECT_EQ(d["pool"]["dinos1"], max + 3);
  bool hatched = false;
  for (const auto& line : d["log"])
    hatched |= line == "MERGE: Skipped evolution? This dino is 0 and the next dino is 1";
  EXPECT_TRUE(hatched);
  bool merged = false;
  for (const auto& s : d["sounds"]) merged |= s == "Merge Sound";
  EXPECT_TRUE(merged);
}

}  // namespace
}  // namespace qt::test
