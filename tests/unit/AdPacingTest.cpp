// Interstitial adverts: the merges and taps that ask for one, the cover before it, the limits a restart puts on the
// counters, and adverts switched off.
#include "AdWorld.h"
#include "eggs/UIManager.h"

namespace qt::test {
namespace {

bool Open(const Panel* p) { return p && p->IsOpen(); }

class Pacing : public ::testing::Test {
 protected:
  // Dino 1 is known already, so a merge of eggs reveals nothing that covers the pen.
  Pacing() {
    w.StopIncome();
    w.Run("set GameManager.highestDinoUnlocked 3");
  }
  void Merge() { w.Run("spawn 0 2\nframes 1\ndrag dino 0 onto dino 0 #2\nframes 2"); }
  void Tap(int times) {
    for (int i = 0; i < times; ++i) w.Run("tap dino 1");
  }
  bool Covered() const { return w.ui().adsSihlouette->ActiveSelf(); }
  AdWorld w;
};

TEST_F(Pacing, MergesOpenTheInterstitialBehindItsCoverAndItPaysNothing) {
  w.Run("set GameManager.defaultMergesForAd 2");
  Merge();
  EXPECT_FALSE(Covered());
  const int merges = w.hub().totalNumberOfMerges;
  Merge();
  ASSERT_EQ(w.hub().totalNumberOfMerges, merges + 1);
  EXPECT_EQ(w.hub().adMergeCounter, 0);
  EXPECT_TRUE(w.engine.log.Contains("Playing Interstitial Ad"));
  EXPECT_TRUE(Covered());
  EXPECT_TRUE(w.ads().showInterstitial);
  w.Run("press Canvas/BottomShops/Eggs");
  EXPECT_FALSE(Open(w.ui().canvasShopEgg)) << "the cover takes the presses";
  w.Advance(1.9);
  EXPECT_TRUE(w.service().showing.empty()) << "two seconds of cover first";
  w.Advance(0.2);
  EXPECT_EQ(w.service().showing, "Interstitial_Android");
  EXPECT_TRUE(w.ads().watchingAd);
  EXPECT_TRUE(w.engine.log.Contains("Showing Ad: Interstitial_Android"));
  const float money = w.hub().money;
  w.Advance(5.2);
  EXPECT_TRUE(w.service().showing.empty());
  EXPECT_FALSE(Covered());
  EXPECT_FALSE(w.ads().showInterstitial);
  EXPECT_FALSE(w.ads().watchingAd);
  EXPECT_EQ(w.hub().money, money);
  w.Advance(1.2);
  EXPECT_EQ(std::count(w.service().loaded.begin(), w.service().loaded.end(), "Interstitial_Android"), 1)
      << "the next one is loaded";
}

TEST_F(Pacing, AnInterstitialThatCannotShowOnlyTakesItsCoverAway) {
  w.Run("set LocalAds.failShow true\nset GameManager.defaultMergesForAd 1");
  Merge();
  w.Advance(2.2);
  EXPECT_FALSE(Covered());
  EXPECT_FALSE(w.ads().watchingAd);
  EXPECT_FALSE(Open(w.ui().canvasAdNone)) << "the no-advert card is for rewarded adverts";
  EXPECT_TRUE(w.engine.log.Contains(
      "Error showing Ad Unit Interstitial_Android: VIDEO_PLAYER_ERROR - set to fail by the test"));
}

// Three taps in a row ask for an interstitial and hold the merge advert back; a merge in between starts the run
// of taps again.
TEST_F(Pacing, OnlyARunOfTapsWithoutAMergeOpensAnInterstitial) {
  w.Run("spawn 1 1\nframes 1");
  Tap(2);
  Merge();
  EXPECT_EQ(w.hub().adClickDinoCounter, 0) << "a merge starts the run of taps again";
  w.Run("set GameManager.adMergeCounter 24");
  Tap(2);
  EXPECT_FALSE(Covered());
  Tap(1);
  EXPECT_TRUE(Covered());
  EXPECT_EQ(w.hub().adClickDinoCounter, 0);
  EXPECT_EQ(w.hub().adMergeCounter, w.hub().defaultMergesForAd - 7);
}

// A restart leaves at least 7 merges and 75 taps before the next interstitial, whatever the saved counters said.
TEST(PacingAtLoad, ARestartHoldsBothCountersBack) {
  AdWorld w(StoreWith([](Prefs& p) {
    p.SetInt("adMergeCounter", 24);
    p.SetInt("adClickDinoCounter", 2);
  }));
  EXPECT_EQ(w.hub().adMergeCounter, 18);
  EXPECT_EQ(w.hub().adClickDinoCounter, -72);
  w.Run("set GameManager.highestDinoUnlocked 3\nspawn 1 1\nframes 1");
  for (int i = 0; i < 74; ++i) w.Run("tap dino 1");
  EXPECT_FALSE(w.ads().showInterstitial);
  w.Run("tap dino 1");
  EXPECT_TRUE(w.ads().showInterstitial) << "the 75th tap";
  w.Advance(8);
  ASSERT_FALSE(w.ads().showInterstitial);
  for (int i = 0; i < 7; ++i) {
    EXPECT_FALSE(w.ads().showInterstitial) << "merge " << i;
    w.Run("spawn 0 2\nframes 1\ndrag dino 0 onto dino 0 #2\nframes 2");
  }
  EXPECT_TRUE(w.ads().showInterstitial) << "the seventh merge after the tap advert";
}

// Adverts off: a rewarded offer pays at once and leaves the pacing counters; merges and taps still count, but no
// interstitial shows.
TEST(AdsOff, RewardsPayAtOnceAndNoInterstitialShows) {
  AdWorld w;
  w.Run("call UIManager._ToggleSettings\npress Canvas/Settings/Main/Ads\ncall UIManager._ToggleSettings");
  EXPECT_FALSE(w.hub()._playAds);
  EXPECT_EQ(w.hub().adToggleText->text, "Ads: OFF");
  w.Run("set AdManager.amountToGive 250\nset GameManager.adMergeCounter 12\nset GameManager.adClickDinoCounter 250");
  w.Offer("COIN");
  EXPECT_EQ(w.hub().money, 250);
  EXPECT_TRUE(w.engine.log.Contains("ADS: No ads for you!"));
  EXPECT_EQ(w.hub().adMergeCounter, 12);
  EXPECT_EQ(w.hub().adClickDinoCounter, 250);
  EXPECT_FALSE(w.ads().watchingAd);

  w.Run(
      "set GameManager.highestDinoUnlocked 3\nset GameManager.adClickDinoCounter 0\nset GameManager.defaultMergesForAd "
      "1\nspawn 0 2\nframes 1");
  const int merges = w.hub().totalNumberOfMerges;
  w.Run("drag dino 0 onto dino 0 #2\nframes 2");
  EXPECT_EQ(w.hub().totalNumberOfMerges, merges + 1);
  EXPECT_EQ(w.hub().adMergeCounter, 0);
  w.Advance(3);
  EXPECT_FALSE(w.ui().adsSihlouette->ActiveSelf());
  EXPECT_EQ(w.service().shows, 0);

  w.Run("call AdManager.DisableAds");
  EXPECT_TRUE(w.hub()._playAds);
  EXPECT_EQ(w.hub().adToggleText->text, "Ads: ON");
}

}  // namespace
}  // namespace qt::test
