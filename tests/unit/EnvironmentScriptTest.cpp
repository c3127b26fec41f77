// A whole first stretch of play, run by the real program from a console script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "TestGame.h"

namespace qt::test {
namespace {

TEST(EnvironmentScript, ANewGameReachesTheCountryByBuyingAndMerging) {
  const std::string dir = TempDir();
  const std::string script = std::string(QT_TEST_DIR) + "/scripts/zoo-to-country.txt";
  const std::string cmd = std::string(QT_GAME_BINARY) + " --headless --seed 3 --now \"2026-01-01 12:00:00\" --prefs " +
                          dir + "/prefs.db --script " + script + " --dump " + dir + "/dump.json > " + dir +
                          "/out.txt 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << std::ifstream(dir + "/out.txt").rdbuf();
  std::ifstream in(dir + "/dump.json");
  const nlohmann::json d = nlohmann::json::parse(in);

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

}  // namespace
}  // namespace qt::test
