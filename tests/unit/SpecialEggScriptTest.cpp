// Special and shiny eggs played by the real program from console scripts, headless.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestGame.h"

namespace qt::test {
namespace {

bool Logged(const nlohmann::json& d, const std::string& line) {
  for (const auto& l : d["log"])
    if (l == line) return true;
  return false;
}

int InWorld(const nlohmann::json& d, int n) {
  int k = 0;
  for (const auto& [env, list] : d["world"].items())
    for (const auto& c : list) k += c["dinoNumber"] == n;
  return k;
}

TEST(SpecialEggScript, ANewGameLaysASpecialEggByMergingAndEvolvesItWithDNA) {
  const nlohmann::json d = PlayScript("special-egg-evolved.txt", 5);
  EXPECT_TRUE(Logged(d, "DINO MANAGER: Added a special egg"));
  EXPECT_GE(d["GameManager"]["highestDinoUnlocked"], 4);
  EXPECT_EQ(d["GameManager"]["specialEggCounter"], 0);
  const int drawn = d["DinoManager"]["dinoToSpawn"];
  const std::string hatched = d["RandomDinoImage"]["dinoName"]["text"];
  EXPECT_TRUE(Logged(d, "RANDOM IMAGE: Final sprite #" + std::to_string(drawn + 1)));
  // The evolved creature is in the world, the egg back in the pool, the DNA paid and the evolution counted.
  bool found = false;
  for (const auto& c : d["world"]["ZOO"]) found |= c["dinoName"] == hatched && c["dinoNumber"] == drawn + 1;
  EXPECT_TRUE(found) << hatched;
  EXPECT_EQ(InWorld(d, 99), 0);
  EXPECT_EQ(d["pool"]["specialDino0"], d["DinoManager"]["dinoMaxNumber"]);
  EXPECT_EQ(d["GameManager"]["DNA"], 0);
  EXPECT_EQ(d["prefs"]["specialEvolved"], 1);
  EXPECT_EQ(d["prefs"]["clickedSpecial"], 1);
  EXPECT_EQ(d["prefs"]["level99"], 0);
  EXPECT_EQ(d["UIManager"]["canvasRandomSpecialEgg"]["open"], false);
}

TEST(SpecialEggScript, AShinyEggIsOpenedAndTheShinySold) {
  const nlohmann::json d = PlayScript("shiny-opened-and-sold.txt", 5);
  EXPECT_TRUE(Logged(d, "SHINY OPEN"));
  EXPECT_EQ(d["GameManager"]["unlockedCorrupted"], true);
  EXPECT_EQ(d["ShopManager"]["corruptButton"]["active"], true);
  EXPECT_EQ(d["ShopManager"]["numberOfShinySold"], 1);
  EXPECT_EQ(d["prefs"]["numberOfShinySold"], 1);
  EXPECT_EQ(d["prefs"]["shinyClicked"], 1);
  // The shiny left the world and its egg is back among the 101 of the pool.
  for (const auto& [env, list] : d["world"].items())
    for (const auto& c : list) EXPECT_FALSE(c["isShiny"].get<bool>()) << env;
  EXPECT_EQ(d["pool"]["shinyDinos"], 101);
  EXPECT_GT(d["GameManager"]["money"].get<double>(), 0);
  bool sold = false;
  for (const auto& l : d["log"]) sold |= l.get<std::string>().rfind("SOLD SHINY: Earned ", 0) == 0;
  EXPECT_TRUE(sold);
  EXPECT_EQ(d["ShopCorrButton"].size(), 0u);
}

}  // namespace
}  // namespace qt::test
