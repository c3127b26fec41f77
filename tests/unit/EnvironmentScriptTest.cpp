// A whole first stretch of play, run by the real program from a console script.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "TestGame.h"

namespace qt::test {
namespace {

TEST(EnvironmentScript, ANewGameReachesTheCountryByBuyingAndMerging) {
  const nlohmann::json d = PlayScript("zoo-to-country.txt");
  ASSERT_FALSE(d.is_null());

  EXPECT_EQ(d["GameManager"]["highestDinoUnlocked"], 6);
  ASSERT_EQ(d["world"]["COUNTRY"].size(), 1u);
  EXPECT_EQ(d["world"]["COUNTRY"][0]["dinoName"], "Hayrex");
  // The bar now offers the Country, highlighted as the newest.
  const auto& buttons = d["DinoManager"]["environmentButton"];
  const auto& pickers = d["DinoManager"]["environmentPicker"];
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(buttons[i]["active"], i <= 1) << i;
    EXPECT_EQ(pickers[i]["active"], i == 1) << i;
  }
  // It was bought, not spawned: egg rows were used and their counters saved.
  int bought = 0;
  for (const auto& row : d["ShopEggButton"]) bought += row["timesBought"].get<int>();
  EXPECT_GT(bought, 0);
  EXPECT_EQ(d["prefs"]["eggNumbers0"], d["ShopEggButton"][0]["timesBought"]);
  EXPECT_GT(d["SaveManager"]["spentCoins"].get<double>(), 0);
  EXPECT_GE(d["GameManager"]["money"].get<double>(), 0);
  // Reaching level 4 opened the row two numbers below it.
  EXPECT_EQ(d["ShopManager"]["allEggButtons"][2]["active"], true);
  EXPECT_EQ(d["ShopManager"]["allEggButtons"][5]["active"], false);
}

TEST(EnvironmentScript, AFullCountryRefusesTheMergeRightAfterARestart) {
  const nlohmann::json d = PlayScript("country-full-after-restart.txt");
  ASSERT_FALSE(d.is_null());
  EXPECT_EQ(d["world"]["COUNTRY"].size(), 22u);
  EXPECT_EQ(d["DinoManager"]["popCountry"], 22);
  int trundlehorns = 0;
  for (const auto& c : d["world"]["ZOO"]) trundlehorns += c["dinoNumber"] == 5;
  EXPECT_EQ(trundlehorns, 2);
  const auto& log = d["log"];
  auto logged = [&log](const char* line) { return std::find(log.begin(), log.end(), line) != log.end(); };
  EXPECT_TRUE(logged("TEST: NO SPACE"));
  EXPECT_FALSE(logged("TEST: HAS SPACE"));
  EXPECT_EQ(d["UIManager"]["canvasAreaFull"]["open"], true);
  EXPECT_EQ(d["UIManager"]["areaNumber"], 1);
}

}  // namespace
}  // namespace qt::test
