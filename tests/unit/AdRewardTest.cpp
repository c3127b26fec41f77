// What each reward of a watched rewarded advert pays, the rest it starts, and which reward a press pays.
#include <functional>

#include "AdWorld.h"
#include "eggs/UIManager.h"
#include "shops/ShopManager.h"
#include "shops/ShopUpgButton.h"

namespace qt::test {
namespace {

bool Open(const Panel* p) { return p && p->IsOpen(); }

std::string In(const AdWorld& w, int seconds) {
  return w.engine.locale.FormatDateTime(w.engine.clock->Now().AddSeconds(seconds));
}

// The offline panel's advert: the coins are credited at once, and the same coins again once the advert is watched.
TEST(AdReward, TheOfflineOfferPaysItsCoinsASecondTimeAfterTheAdvert) {
  AdWorld w;
  w.Run("spawn 0 2\nset GameManager.currentMaxMoneyOfflineHours 4");
  w.Run("close\nclock +100\nreload");
  w.Play();
  ASSERT_TRUE(Open(w.ui().canvasOfflineEarn));
  w.StopIncome();
  ASSERT_TRUE(w.AwaitReady());
  const float before = w.hub().money;
  w.Run("press Canvas/OfflineEarn/Double");
  EXPECT_EQ(w.hub().money, before + 200);
  EXPECT_FALSE(Open(w.ui().canvasOfflineEarn));
  EXPECT_TRUE(w.offer().IsOpen());
  EXPECT_EQ(w.rewarded().adText->text, "Watch an ad for double coins?");
  w.Run("press Canvas/AdOffer/Watch");
  w.WatchToTheEnd();
  EXPECT_EQ(w.hub().money, before + 400);
  EXPECT_TRUE(w.engine.log.Contains("AD REWARDED: Dino coins to be given 200"));
  EXPECT_TRUE(w.engine.log.Contains("ADS: We gave another 200!"));
  EXPECT_EQ(w.ui().clickCurrencyEarnedText->text, "+ 200");
  EXPECT_EQ(w.ads().amountToGive, 200) << "the amount stays for the next coin advert";
}

TEST(AdReward, GoodsPayAShareOfEachBalanceAndRestTheirOffer) {
  AdWorld w;
  w.StopIncome();
  w.Run("set GameManager.money 1000\nset GameManager.cosmodons 100\nset GameManager.dinochrons 50");
  w.Run("press Canvas/AdGoods");
  EXPECT_TRUE(w.offer().IsOpen());
  EXPECT_TRUE(w.ads().extraGoods);
  w.Run("press Canvas/AdOffer/Watch");
  const std::string rest = In(w, 600);
  w.WatchToTheEnd();
  GameManager& g = w.hub();
  EXPECT_GE(g.extraMoneyGoodsNumber, 100);
  EXPECT_LE(g.extraMoneyGoodsNumber, 300);
  EXPECT_GE(g.extraCosmodonGoodsNumber, 8);
  EXPECT_LE(g.extraCosmodonGoodsNumber, 20);
  EXPECT_GE(g.extraDinochronGoodsNumber, 2);
  EXPECT_LE(g.extraDinochronGoodsNumber, 5);
  EXPECT_EQ(g.money, 1000 + g.extraMoneyGoodsNumber);
  EXPECT_EQ(g.cosmodons, 100 + g.extraCosmodonGoodsNumber);
  EXPECT_EQ(g.dinochrons, 50 + g.extraDinochronGoodsNumber);
  EXPECT_TRUE(Open(w.ui().canvasAdGoodsEarned));
  EXPECT_TRUE(g.adRewardDisabled);
  EXPECT_NEAR(g.currentAdRewardDelay, 600, 1) << "the rest runs from the reward on";
  EXPECT_EQ(w.store().GetString("nextAdRewardTimeText"), rest);
  EXPECT_EQ(w.save().adRewardStartTimeText, In(w, 0));
  EXPECT_FALSE(w.ads().buttonAdReward->interactable);
  EXPECT_FALSE(w.ads().readyAdReward->ActiveSelf());
  EXPECT_FALSE(w.ads().extraGoods);
  // The reward and its rest were written together: a game killed now still rests the offer.
  const float paid = g.money;
  w.Run("reload");
  EXPECT_TRUE(w.hub().adRewardDisabled);
  EXPECT_GT(w.hub().currentAdRewardDelay, 590);
  EXPECT_EQ(w.hub().money, paid);
}

// The instant time bonus of the upgrade shop plays the advert directly and pays its minutes of income straight onto
// the balances, not counted as earned.
TEST(AdReward, TheInstantBonusPaysMinutesOfIncome) {
  const struct {
    float moneyPerSec, cosmodonsPerMin, dinochronPerMin, multiplier;
    float coins, cosmodons, dinochrons;
    const char* label;
  } cases[] = {{12, 0, 0, 1, 21600, 0, 0, "+ 21.6K"},
               {12, 6, 0, 1, 21600, 180, 0, "+ 21.6K"},
               {10, 6, 2, 2, 36000, 360, 120, "+ 36.0K"}};
  for (const auto& c : cases) {
    AdWorld w;
    w.StopIncome();
    GameManager& g = w.hub();
    const ShopUpgButton* row = nullptr;
    for (const ShopUpgButton* b : g.shop_M->allUpgButtons)
      if (b->upgradeType == UpgradeType::InstantTimeBonus) row = b;
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->instantBonusTime, 30);
    const float earned = w.save().totEarnCoins;
    w.Run("call ShopUpgButton[" + std::to_string(row->upgradeNumber) + "]._PurchaseUpgrade");
    EXPECT_TRUE(w.ads().watchingAd);
    // The income the bonus pays is the one in force when the advert ends.
    g.moneyPerSec = c.moneyPerSec;
    g.cosmodonsPerMin = c.cosmodonsPerMin;
    g.dinochronPerMin = c.dinochronPerMin;
    g.currencyMultiplier = c.multiplier;
    const std::string rest = In(w, 600);
    w.WatchToTheEnd();
    EXPECT_EQ(g.money, c.coins) << c.label;
    EXPECT_EQ(g.cosmodons, c.cosmodons) << c.label;
    EXPECT_EQ(g.dinochrons, c.dinochrons) << c.label;
    EXPECT_EQ(w.save().totEarnCoins, earned) << "not counted as earned";
    EXPECT_TRUE(Open(w.ui().canvasInstaReward));
    EXPECT_EQ(w.ui().moneyFromInstaAd->text, c.label);
    EXPECT_TRUE(g.upgCoinsDisabled);
    EXPECT_NEAR(g.currentUpgCoinsDelay, 600, 1) << "the rest runs from the reward on";
    EXPECT_FALSE(w.ads().buttonUpgCoins->interactable);
    EXPECT_EQ(w.store().GetString("nextUpgCoinsTimeText"), rest);
  }
}

// The egg shower and the evolved special egg are the shower's and the egg's own work; the advert hands over to
// them and rests the shower's offer.
TEST(AdReward, TheShowerAndTheEvolutionAreHandedOver) {
  const struct {
    const char* offer;
    bool AdManager::*flag;
    bool showerRests;
  } cases[] = {{"FASTEGGS", &AdManager::extraEggs, true}, {"LEVELUP", &AdManager::extraLevel, false}};
  for (const auto& c : cases) {
    AdWorld w;
    w.StopIncome();
    w.Offer(c.offer);
    w.WatchToTheEnd();
    EXPECT_FALSE(w.ads().*c.flag) << c.offer;
    EXPECT_EQ(w.ads().buttonEggShower->interactable, !c.showerRests) << c.offer;
    EXPECT_EQ(w.hub().money, 0) << c.offer;
    EXPECT_FALSE(w.hub().adRewardDisabled || w.hub().upgCoinsDisabled) << c.offer;
  }
}

// Rewards are paid in a fixed order and a watched advert pays only the first chosen; every choice goes with it.
TEST(AdReward, OneAdvertPaysTheFirstChosenRewardOnly) {
  AdWorld w;
  w.StopIncome();
  w.Run("set AdManager.amountToGive 70\nset GameManager.money 1000\ncall AdManager._RewardedAdType GOODS");
  w.Offer("COIN");
  w.WatchToTheEnd();
  EXPECT_EQ(w.hub().money, 1070);
  EXPECT_FALSE(w.ads().extraCoins || w.ads().extraGoods);
  EXPECT_FALSE(w.hub().adRewardDisabled);
  EXPECT_FALSE(Open(w.ui().canvasAdGoodsEarned));

  w.Run("call AdManager._RewardedAdType GOLD\ncall RewardedAdsButton.RewardAd");
  EXPECT_TRUE(w.engine.log.Contains("ADS: There is no reward called 'GOLD'"));
  EXPECT_TRUE(w.engine.log.Contains("ADS: Rewarded Ad type not selected!"));
  EXPECT_EQ(w.hub().money, 1070);
}

// An advert that failed or was skipped gives its reward up: the next offer's advert pays that offer's own reward.
TEST(AdReward, AnAdvertNotWatchedLeavesNoRewardForTheNextOne) {
  AdWorld w;
  w.StopIncome();
  w.Run("set GameManager.money 1000\nset LocalAds.failShow true");
  w.Offer("GOODS");
  w.Advance(0.5);
  w.Run("press Canvas/AdNone/Ok\nset LocalAds.failShow false\nset AdManager.amountToGive 5");
  ASSERT_TRUE(w.AwaitReady());
  w.Offer("COIN");
  w.Advance(2);
  w.Run("press Canvas/AdvertCard/Skip");
  ASSERT_TRUE(w.AwaitReady());
  w.Offer("FASTEGGS");
  w.WatchToTheEnd();
  EXPECT_EQ(w.hub().money, 1000) << "neither the goods nor the coins";
  EXPECT_FALSE(w.hub().adRewardDisabled);
  EXPECT_FALSE(w.ads().buttonEggShower->interactable) << "the shower it was watched for";
}

// The offer asks for what it gives, and "No thanks" gives the choice up.
TEST(AdReward, TheOfferFollowsTheChoiceAndCanBeDeclined) {
  AdWorld w;
  const struct {
    const char* reward;
    const char* question;
  } cases[] = {{"COIN", "Watch an ad for double coins?"},
               {"LEVELUP", "Watch an ad to for next evolution?"},
               {"GOODS", "Watch an ad for rewards?"}};
  for (const auto& c : cases) {
    w.Run(std::string("call AdManager._RewardedAdType ") + c.reward + "\ncall UIManager._ShowCanvas Canvas/AdOffer");
    EXPECT_EQ(w.rewarded().adText->text, c.question) << c.reward;
    w.Run("press Canvas/AdOffer/NoThanks");
    EXPECT_FALSE(w.offer().IsOpen()) << c.reward;
    EXPECT_FALSE(w.ads().extraCoins || w.ads().extraLevel || w.ads().extraGoods) << c.reward;
  }
  EXPECT_EQ(w.service().shows, 0);
}

}  // namespace
}  // namespace qt::test
