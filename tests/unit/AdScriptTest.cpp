// Adverts played by the real program from console scripts: one watched to the end, one skipped.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestGame.h"

namespace qt::test {
namespace {

// Compares whole lines, so a message must be given in full, with its unit name and numbers. The
// dump is const, and operator[] on a const nlohmann json does not add a missing key, so d must
// contain "log".
bool Logged(const nlohmann::json& d, const std::string& line) {
  for (const auto& l : d["log"])
    if (l == line) return true;
  return false;
}

TEST(AdScript, AGoodsAdvertWatchedToTheEndPaysItsShareAndRestsTheOffer) {
  const nlohmann::json d = PlayScript("ad-watched.txt", 5);
  const auto& g = d["GameManager"];
  const double extra = g["extraMoneyGoodsNumber"];
  EXPECT_GE(extra, 100);
  EXPECT_LE(extra, 300);
  // The share may fall anywhere from 100 to 300, so the balance is checked against the share the
  // game reports: an extra of 150 must leave 1150.
  EXPECT_EQ(g["money"], 1000 + extra);
  EXPECT_EQ(g["adRewardDisabled"], true);
  EXPECT_EQ(d["prefs"]["nextAdRewardTimeText"], "2026-01-01 12:10:00");
  EXPECT_EQ(d["LocalAds"]["shows"], 1);
  EXPECT_EQ(d["AdManager"]["buttonAdReward"]["interactable"], false);
  EXPECT_EQ(d["UIManager"]["canvasAdGoodsEarned"]["open"], false) << "collected";
  EXPECT_TRUE(Logged(d, "LOCAL ADS: showing Rewarded_Android for 8 s"));
  EXPECT_TRUE(Logged(d, "ADS: Rewarded_Android watched to the end"));
}

TEST(AdScript, ACoinAdvertSkippedPaysNothingAndCanBeWatchedAgain) {
  const nlohmann::json d = PlayScript("ad-skipped.txt", 5);
  EXPECT_EQ(d["GameManager"]["money"], 0);
  EXPECT_EQ(d["AdManager"]["extraCoins"], false) << "a skipped advert gives its reward up";
  EXPECT_EQ(d["AdManager"]["watchingAd"], false);
  EXPECT_EQ(d["LocalAds"]["showing"], "");
  EXPECT_EQ(d["RewardedAdsButton"]["_showAdButton"]["interactable"], true);
  EXPECT_TRUE(Logged(d, "ADS: Rewarded_Android ended SKIPPED; no reward"));
  // This matches a payment of 500 alone; the money check above is what rules out any other amount.
  EXPECT_FALSE(Logged(d, "ADS: We gave another 500!"));
}

}  // namespace
}  // namespace qt::test
