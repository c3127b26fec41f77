// Console scripts played by the real program, headless.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestGame.h"

namespace qt::test {
namespace {

// Plays a console script and checks the state it returns as JSON: one hatched dinosaur in the Zoo,
// counters that agree with a single merge, and the log line and sound that go with it. A null
// result stops the test before anything is read from it.
TEST(CreatureScript, TwoEggsDraggedTogetherHatchTheFirstDinosaur) {
  const nlohmann::json d = PlayScript("merge-two-eggs.txt");
  ASSERT_FALSE(d.is_null());
  const auto& zoo = d["world"]["ZOO"];
  ASSERT_EQ(zoo.size(), 1u);
  EXPECT_EQ(zoo[0]["dinoNumber"], 1);
  EXPECT_EQ(d["GameManager"]["highestDinoUnlocked"], 1);
  EXPECT_EQ(d["GameManager"]["totalNumberOfMerges"], 1);
  EXPECT_EQ(d["GameManager"]["totalDinoClicks"], 1);
  EXPECT_EQ(d["GameManager"]["specialEggCounter"], 1);
  EXPECT_EQ(d["DinoManager"]["popZoo"], 1);
  // Pool sizes are compared relative to dinoMaxNumber from the same result, so a changed limit
  // does not break them.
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
