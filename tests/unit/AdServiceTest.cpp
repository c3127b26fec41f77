// The local advertising service and every callback path of the rewarded advert: watched, skipped, ended in an
// unknown state, failed to show, failed to load, tapped, and callbacks the game never asked for.
#include <functional>

#include "AdWorld.h"

namespace qt::test {
namespace {

// A null panel counts as closed, so EXPECT_FALSE(Open(...)) also passes when the panel does not
// exist, while EXPECT_TRUE needs it both present and open.
bool Open(const Panel* p) { return p && p->IsOpen(); }

TEST(AdService, StartsInTestModeAndLoadsBothUnitsSoTheOfferCanBePressed) {
  // The constructor has already played past the loading screen, so the start of the service and
  // both loads have been answered before the first check.
  AdWorld w;
  LocalAds& s = w.service();
  EXPECT_TRUE(s.IsInitialized());
  EXPECT_EQ(s.gameId, w.content.ads.androidGameId);
  EXPECT_TRUE(s.testMode);
  EXPECT_EQ(s.loaded.size(), 2u);
  EXPECT_TRUE(w.watch().interactable);
  EXPECT_EQ(w.watch().gameObject->GetComponent<Image>()->sprite, "ui_button_gold");
  for (const char* line : {"ADS: We can load ads now!", "ADS: Initialisation complete", "Loading Ad: Rewarded_Android",
                           "Loading Ad: Interstitial_Android", "Ad Loaded: Rewarded_Android"})
    EXPECT_TRUE(w.engine.log.Contains(line)) << line;
}

// Without a service, or when it cannot start, nothing loads and the offer stays unpressable; a press on an advert
// that never loaded shows the no-advert card and leaves nothing waiting.
TEST(AdService, WithoutAServiceNothingLoadsAndAShowFailsAtOnce) {
  const struct {
    const char* name;
    std::function<void(AdsSettings&)> set;
    const char* logged;
  } cases[] = {
      {"no service", [](AdsSettings& a) { a.service.supported = false; }, nullptr},
      {"start fails", [](AdsSettings& a) { a.service.failInit = true; },
       "ADS: Initialisation failed: INTERNAL_ERROR - set to fail by the test"},
      {"real adverts asked of a test service", [](AdsSettings& a) { a.testMode = false; },
       "ADS: Initialisation failed: INVALID_ARGUMENT - this build serves test adverts only"},
  };
  for (const auto& c : cases) {
    AdWorld w;
    // AdWorld has already started once with a working service, so changed settings take effect
    // only through the restart below. The log is cleared first because that earlier start wrote
    // "ADS: We can load ads now!", which the case without a service must not find.
    c.set(w.content.ads);
    w.engine.log.Clear();
    w.Run("restart");
    w.Play();
    w.Advance(5);
    EXPECT_FALSE(w.service().IsInitialized()) << c.name;
    EXPECT_TRUE(w.service().loaded.empty()) << c.name;
    EXPECT_FALSE(w.watch().interactable) << c.name;
    EXPECT_EQ(w.watch().gameObject->GetComponent<Image>()->sprite, "ui_button_grey") << c.name;
    // The line is expected whenever a service is there to be started, even if the start then
    // fails. Only the case without a service, marked by a null `logged`, goes without it.
    EXPECT_EQ(w.engine.log.Contains("ADS: We can load ads now!"), c.logged != nullptr) << c.name;
    if (c.logged) {
      EXPECT_TRUE(w.engine.log.Contains(c.logged)) << c.name;
    }
    // The button cannot be pressed in these cases, so ShowAd is called directly. It raises
    // watchingAd at once, and the failure that arrives within the next 0.1 s must lower it again,
    // since a pause saves nothing while the flag is up.
    w.Run("call AdManager._RewardedAdType COIN\ncall RewardedAdsButton.ShowAd");
    EXPECT_TRUE(w.ads().watchingAd) << c.name;
    w.Advance(0.1);
    EXPECT_FALSE(w.ads().watchingAd) << c.name << ": a pause must save again";
    EXPECT_TRUE(Open(w.ui().canvasAdNone)) << c.name;
    EXPECT_EQ(w.hub().money, 0) << c.name;
  }
}

// How a rewarded advert ends decides what it pays; whatever the end, the offer can be pressed again once the
// next advert has loaded.
TEST(AdService, OnlyAnAdvertWatchedToTheEndPays) {
  // `setup` runs before the offer and fixes how the service will behave; `play` takes over 0.1 s
  // after Watch was pressed and carries the advert to its end.
  const struct {
    const char* name;
    const char* setup;
    std::function<void(AdWorld&)> play;
    bool paid;
    const char* logged;
  } cases[] = {
      {"watched", "", [](AdWorld& w) { w.WatchToTheEnd(); }, true, "ADS: Rewarded_Android watched to the end"},
      {"tapped and watched", "",
       [](AdWorld& w) {
         w.Advance(1);
         w.Run("press Canvas/AdvertCard/LearnMore");
         EXPECT_EQ(w.service().showing, "Rewarded_Android") << "a tap does not end the advert";
         w.WatchToTheEnd();
       },
       true, "ADS: Rewarded_Android watched to the end"},
      {"skipped with the close button", "",
       [](AdWorld& w) {
         w.Advance(2);
         w.Run("press Canvas/AdvertCard/Skip");
       },
       false, "ADS: Rewarded_Android ended SKIPPED; no reward"},
      {"skipped as it starts", "set LocalAds.outcome skip", [](AdWorld& w) { w.Advance(0.5); }, false,
       "ADS: Rewarded_Android ended SKIPPED; no reward"},
      {"ended unknown", "set LocalAds.outcome unknown", [](AdWorld& w) { w.WatchToTheEnd(); }, false,
       "ADS: Rewarded_Android ended UNKNOWN; no reward"},
      {"failed to show", "set LocalAds.failShow true", [](AdWorld& w) { w.Advance(0.5); }, false,
       "ADS: Error showing Ad Unit Rewarded_Android: VIDEO_PLAYER_ERROR - set to fail by the test"},
  };
  for (const auto& c : cases) {
    AdWorld w;
    w.StopIncome();
    // The counters start at values that a payment visibly changes: a paid advert takes 12 to 0 and
    // 250 to 150, an unpaid one leaves both as they are. An empty `setup` just gives the script a
    // blank first line.
    w.Run(
        std::string(c.setup) +
        "\nset AdManager.amountToGive 300\nset GameManager.adMergeCounter 12\nset GameManager.adClickDinoCounter 250");
    w.Offer("COIN");
    w.Advance(0.1);
    const bool failed = w.service().behaviour.failShow;
    // A failed show and the "skip" outcome are over within the first 0.1 s, so the card is closed
    // and watchingAd is down before `play` runs. An "unknown" outcome still runs its full length
    // and counts as running here.
    const bool runs = !failed && w.service().behaviour.outcome != "skip";
    EXPECT_EQ(Open(w.service().card), runs) << c.name;
    EXPECT_EQ(w.ads().watchingAd, runs) << c.name;
    EXPECT_FALSE(w.watch().interactable) << c.name;
    c.play(w);
    EXPECT_EQ(w.hub().money, c.paid ? 300 : 0) << c.name;
    EXPECT_EQ(w.hub().adMergeCounter, c.paid ? 0 : 12) << c.name;
    EXPECT_EQ(w.hub().adClickDinoCounter, c.paid ? 150 : 250) << c.name;
    EXPECT_FALSE(w.ads().extraCoins) << c.name << ": paid or given up, the choice is gone";
    EXPECT_TRUE(w.engine.log.Contains(c.logged)) << c.name;
    // A skipped or unknown end pays nothing either, but the no-advert card is kept for a show that
    // failed.
    EXPECT_EQ(Open(w.ui().canvasAdNone), failed) << c.name;
    EXPECT_FALSE(Open(w.service().card)) << c.name;
    EXPECT_FALSE(w.ads().watchingAd) << c.name;
    EXPECT_TRUE(w.AwaitReady()) << c.name;
  }
}

TEST(AdService, AFailedLoadIsRetriedUntilTheAdvertLoads) {
  AdWorld w;
  // The first advert was loaded while AdWorld started, so it can still be shown. The failure meets
  // the load that follows it.
  w.Run("set LocalAds.failLoad true\nset AdManager.amountToGive 10");
  w.Offer("COIN");
  w.WatchToTheEnd();
  // Each failed answer starts another load, so 3.5 s must hold at least three answers; a load
  // delay raised much above a second would break the count below.
  w.Advance(3.5);
  const char* error = "Error loading Ad Unit Rewarded_Android: NO_FILL - set to fail by the test";
  EXPECT_GE(w.engine.log.CountPrefix(error), 3) << "retried at once, each answer a load delay later";
  EXPECT_TRUE(w.ads().noAdsLoaded);
  EXPECT_FALSE(w.watch().interactable);
  w.Run("set LocalAds.failLoad false");
  EXPECT_TRUE(w.AwaitReady());
  EXPECT_FALSE(w.ads().noAdsLoaded);
}

TEST(AdService, AnAdvertOfAUnitNoServiceServesNeverLoads) {
  AdWorld w;
  w.rewarded()._adUnitId = "Rewarded_Nowhere";
  w.Run("call RewardedAdsButton.LoadAd");
  // Time moves by a fixed 1.2 s here: Length(), and so WatchToTheEnd(), finds the seconds by unit
  // name and needs a unit the service lists.
  w.Advance(1.2);
  EXPECT_TRUE(
      w.engine.log.Contains("Error loading Ad Unit Rewarded_Nowhere: INVALID_ARGUMENT - no ad unit of that name"));
}

// Callbacks the button did not ask for, a completion before the start, and a second completion pay nothing more.
TEST(AdService, StrayCallbacksPayAtMostOnce) {
  AdWorld w;
  RewardedAdsButton& b = w.rewarded();
  // With an amount and a reward chosen, a callback wrongly accepted would show up as 100 coins.
  w.Run("set AdManager.amountToGive 100\ncall AdManager._RewardedAdType COIN");
  b.OnShowComplete(b._adUnitId, ShowCompletionState::Completed);
  EXPECT_EQ(w.hub().money, 0) << "no show was asked for";
  EXPECT_TRUE(w.engine.log.Contains("ADS: Ignored the end of Rewarded_Android, a show this button did not ask for"));

  // No frame runs between the two calls, so the second arrives while the first is still waiting
  // for the service to start the advert.
  w.Run("call RewardedAdsButton.ShowAd\ncall RewardedAdsButton.ShowAd");
  EXPECT_TRUE(w.engine.log.Contains("ADS: The rewarded advert is on its way already"));
  w.Advance(0.1);
  b.OnShowComplete("Interstitial_Android", ShowCompletionState::Completed);
  EXPECT_EQ(w.hub().money, 0) << "another unit's end";
  EXPECT_TRUE(w.ads().watchingAd) << "another unit's end does not end this advert";
  w.WatchToTheEnd();
  EXPECT_EQ(w.hub().money, 100);
  EXPECT_EQ(w.service().shows, 1) << "two presses, one advert";
  // Payment cleared the choice, so it is made again. Without it the second completion would have
  // nothing to pay and the balance would stay at 100 whether or not the callback was ignored.
  w.Run("call AdManager._RewardedAdType COIN");
  b.OnShowComplete(b._adUnitId, ShowCompletionState::Completed);
  EXPECT_EQ(w.hub().money, 100) << "a second completion of the same show";

  // The end arrives before the start: nothing is paid, and the real start and end that follow are ignored.
  ASSERT_TRUE(w.AwaitReady());
  w.Run("call RewardedAdsButton.ShowAd");
  // Called before any frame runs, so the service has not yet reported the start. This end closes
  // the button's request, which is why the service's own start, arriving during WatchToTheEnd,
  // counts as one not asked for.
  b.OnShowComplete(b._adUnitId, ShowCompletionState::Completed);
  EXPECT_TRUE(w.engine.log.Contains("ADS: Rewarded_Android ended without having started; no reward"));
  w.WatchToTheEnd();
  EXPECT_EQ(w.hub().money, 100);
  EXPECT_TRUE(w.engine.log.Contains("ADS: Ignored the start of Rewarded_Android, a show this button did not ask for"));
  EXPECT_TRUE(w.AwaitReady());
}

TEST(AdService, PausingDuringAnAdvertSavesNothing) {
  AdWorld w;
  w.Run("set AdManager.amountToGive 40");
  w.Offer("COIN");
  w.Advance(1);
  const char* save = "SAVING STARTING";
  // Saves are counted from here, so those logged earlier do not matter.
  const int saves = w.engine.log.CountPrefix(save);
  w.Run("pause\nresume");
  EXPECT_EQ(w.engine.log.CountPrefix(save), saves);
  w.WatchToTheEnd();
  w.Run("pause");
  // Exactly one more than the count taken during the advert: this pause saved, and neither the
  // earlier pause and resume nor the coin payment wrote the line.
  EXPECT_EQ(w.engine.log.CountPrefix(save), saves + 1) << "after the advert a pause saves again";
}

}  // namespace
}  // namespace qt::test
