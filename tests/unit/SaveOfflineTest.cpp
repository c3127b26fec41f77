// Offline earnings and the advert cooldowns carried across restarts.
#include "SaveGame.h"
#include "core/GameManager.h"
#include "rewards/AdManager.h"

namespace qt::test {
namespace {

// A game whose two Zoo eggs earn 2 coins a second (and lay no more eggs), with an offline cap of `cap` hours.
void EarnTwoASecond(SaveGame& game, int cap) {
  game.PlayDeclined();
  // The spawn timer is pushed out to 1000000 seconds so that no new egg changes the rate while a
  // test runs; the two creatures spawned here are the whole income.
  game.Run("set GameManager.currentEggSpawnTimer 1000000\nspawn 0 2\nset GameManager.currentMaxMoneyOfflineHours " +
           std::to_string(cap));
  // The amounts expected by the callers are seconds times this rate. A failed ASSERT leaves only
  // this helper, so the calling test still runs on.
  ASSERT_EQ(game.hub().moneyPerSec, 2);
}

TEST(SaveOffline, ThreeHoursAwayWithACapOfFourPaysEveryCoinOnce) {
  SaveGame game;
  EarnTwoASecond(game, 4);
  // The clock is moved between close and restart, so the time counts as time away. 10800 s is
  // below the cap of 4 * 3600 = 14400 s, so all of it is paid: 10800 * 2 = 21600 coins.
  game.Run("close\nclock +10800\nrestart");
  SaveManager& s = game.save();
  EXPECT_EQ(s.timePassedInSeconds, 10800);
  EXPECT_EQ(s.finalCoinsEarned, 21600);
  EXPECT_EQ(s.moneyEarnedOffline->text, "+ 21.6K");
  // The amount is already worked out at load, but the panel that offers it waits until "Tap to
  // play" has been pressed.
  EXPECT_FALSE(game.ui().canvasOfflineEarn->IsOpen());
  game.Play();
  EXPECT_TRUE(game.ui().canvasOfflineEarn->IsOpen());
  // Taken after Play, so that whatever the balance did during loading stays out of the comparison.
  const float before = game.hub().money;
  game.Run("press Canvas/OfflineEarn/Collect");
  EXPECT_EQ(game.hub().money, before + 21600);
  EXPECT_FALSE(game.ui().canvasOfflineEarn->IsOpen());
  EXPECT_EQ(game.ui().clickCurrencyEarnedText->text, "+ 21600");
  // Collecting has set the waiting coins to zero, so a further call must add nothing with either
  // value of the argument.
  game.Run("call SaveManager.OfflineRewards false\ncall SaveManager.OfflineRewards true");
  EXPECT_EQ(game.hub().money, before + 21600) << "a second press credits nothing";
  EXPECT_EQ(s.finalCoinsEarned, 0);
}

TEST(SaveOffline, TheCapLimitsTheSecondsCredited) {
  // A cap of 4 hours is 14400 s: 36000 s away is cut to that, 7200 s passes whole, and a cap of 0
  // leaves nothing.
  const struct {
    int cap;
    int awaySeconds;
    int credited;
  } cases[] = {{4, 36000, 14400}, {4, 7200, 7200}, {0, 36000, 0}};
  for (const auto& c : cases) {
    SaveGame game;
    EarnTwoASecond(game, c.cap);
    game.Run("close\nclock +" + std::to_string(c.awaySeconds) + "\nrestart");
    // This field holds the seconds after the cap was applied, not the time really spent away.
    EXPECT_EQ(game.save().timePassedInSeconds, c.credited) << c.cap << " " << c.awaySeconds;
    EXPECT_EQ(game.save().finalCoinsEarned, 2 * c.credited) << c.cap << " " << c.awaySeconds;
    game.Play();
    EXPECT_EQ(game.ui().canvasOfflineEarn->IsOpen(), c.cap > 0) << "a cap of 0 never offers anything";
  }
}

TEST(SaveOffline, TheAdvertOfferCreditsNowAndLeavesTheSameAmountToTheAdvert) {
  SaveGame game;
  EarnTwoASecond(game, 4);
  // 100 s at 2 coins a second leaves 200 coins waiting.
  game.Run("close\nclock +100\nrestart");
  game.Play();
  const float before = game.hub().money;
  game.Run("press Canvas/OfflineEarn/Double");
  // The first 200 is paid on the press itself. The advert manager keeps a second 200 to give
  // later, which makes the 400 named in the log.
  EXPECT_EQ(game.hub().money, before + 200);
  EXPECT_EQ(AdManager::MyInstance()->amountToGive, 200);
  EXPECT_TRUE(
      game.engine.log.Contains("AD REWARD: We get 200 and after the ad we get another 200 but making it 400 in total"));
  EXPECT_TRUE(game.engine.log.Contains("ADS: We earned 200 and if this is offline rewards then an extra 200!"));
}

TEST(SaveOffline, TheCosmodonAndDinochronRowsFollowTheHighestDino) {
  // The rows bracket the two thresholds without pinning them: cosmodons appear somewhere above 20
  // and by 27, dinochrons above 27 and by 33.
  const struct {
    int highest;
    bool cosmodons, dinochrons;
  } cases[] = {{3, false, false}, {10, false, false}, {20, false, false}, {27, true, false}, {33, true, true}};
  for (const auto& c : cases) {
    SaveGame game(StoreWith([&](Prefs& p) {
      p.SetInt("highestDinoUnlocked", c.highest);
      // The test clock starts at 2026-01-01 12:00:00, so this moment is one hour ago and lies
      // within the cap of 2 hours set below.
      p.SetString("timeNowStr", "2026-01-01 11:00:00");
      p.SetInt("currentMaxMoneyOfflineHours", 2);
      p.SetFloat("cosmodonsPerMin", 6);
    }));
    EXPECT_EQ(game.save().cosmodonsEarned->ActiveSelf(), c.cosmodons) << c.highest;
    EXPECT_EQ(game.save().dinochronsEarned->ActiveSelf(), c.dinochrons) << c.highest;
    // 6 * 60 = 360 in each row of the table: the amount is counted even where its label stays
    // hidden.
    EXPECT_EQ(game.save().finalCosmodonsEarned, 360) << "6 a minute for an hour";
    EXPECT_EQ(game.save().cosmodonsEarnedOffline->text, "+ 360.0");
  }
}

TEST(SaveOffline, TheEarningsTextUsesTheShortFormat) {
  SaveGame game;
  SaveManager& s = game.save();
  Text* label = s.moneyEarnedOffline;
  const struct {
    int coins;
    float amount;
    const char* text;
  } cases[] = {{532, 532, "+ 532"},   {0, 12, "+ 12.0"},     {1500, 1500, "+ 1.5K"},
               {0, 2.5e6f, "+ 2.5M"}, {0, 3.2e9f, "+ 3.2B"}, {0, 999.5f, "+ 999.5"}};
  for (const auto& c : cases) {
    // Set anew for each row, since the label is written with this field as well as the amount in
    // place: 532 with 532 coins waiting gives "+ 532", while 12 with none waiting gives "+ 12.0".
    s.finalCoinsEarned = c.coins;
    s.UpdateEarningsText(c.amount, label);
    EXPECT_EQ(label->text, c.text);
  }
}

TEST(SaveOffline, AMomentInTheFutureOrUnreadableCreditsNothing) {
  const struct {
    const char* saved;
    const char* logged;
  } cases[] = {{"2026-01-01 15:00:00",
                "SAVE: the save moment '2026-01-01 15:00:00' is later than now (the clock went back); nothing earned"},
               {"01/01/2026 11:00:00",
                "SAVE: the save moment '01/01/2026 11:00:00' cannot be read; no offline earnings this time"},
               {"yesterday", "SAVE: the save moment 'yesterday' cannot be read; no offline earnings this time"}};
  for (const auto& c : cases) {
    SaveGame game(StoreWith([&](Prefs& p) {
      p.SetString("timeNowStr", c.saved);
      // The cap and the rate are both above zero, so a result of zero can only come from the saved
      // moment.
      p.SetInt("currentMaxMoneyOfflineHours", 4);
      p.SetFloat("moneyPerSec", 2);
    }));
    EXPECT_EQ(game.save().finalCoinsEarned, 0) << c.saved;
    EXPECT_EQ(game.save().timePassedInSeconds, 0) << c.saved;
    // 15:00 is three hours after the clock's 12:00; taken as it stands it would give -10800 s and
    // a negative amount on the label.
    EXPECT_EQ(game.save().moneyEarnedOffline->text.find('-'), std::string::npos) << c.saved;
    EXPECT_TRUE(game.engine.log.Contains(c.logged)) << c.saved;
  }
}

// A cooldown of 600 s begun 100 s before closing.
TEST(SaveOffline, ACooldownContinuesAcrossARestart) {
  // Pointers to members let one loop set and check all three cooldowns, each with the key that
  // stores its end.
  const struct {
    const char* key;
    float GameManager::*delay;
    bool GameManager::*disabled;
  } cooldowns[] = {{"nextShowerTimeText", &GameManager::currentEggShowerDelay, &GameManager::eggShowerDisabled},
                   {"nextAdRewardTimeText", &GameManager::currentAdRewardDelay, &GameManager::adRewardDisabled},
                   {"nextUpgCoinsTimeText", &GameManager::currentUpgCoinsDelay, &GameManager::upgCoinsDisabled}};
  const struct {
    int away;
    float left;
  } restarts[] = {{200, 300}, {700, 0}};
  for (const auto& c : cooldowns)
    for (const auto& r : restarts) {
      SaveGame game;
      game.PastLoading();
      game.hub().*c.disabled = true;
      game.hub().*c.delay = 600;
      // The stored end is 600 s after the clock's start at 12:00:00. With 100 s played and 200 s
      // away, 600 - 300 = 300 remain; with 700 s away the end has passed and the delay is 0, not
      // -200.
      game.Run(std::string("store set ") + c.key + " string \"2026-01-01 12:10:00\"\nclock +100\nclose\nclock +" +
               std::to_string(r.away) + "\nrestart");
      EXPECT_EQ(game.hub().*c.delay, r.left) << c.key << " " << r.away;
      // Even when no time is left, the flag is still set right after the load.
      EXPECT_TRUE(game.hub().*c.disabled) << c.key;
    }
}

// The wall clock moved while the game was closed, 100 s into a rest of 600 s, with 2 coins a second and a cap of four
// hours: nothing is paid for a clock set back, no more than the cap for one set forward, and hours seen once are never
// paid again when the clock comes back.
TEST(SaveOffline, TheClockTable) {
  const struct {
    const char* name;
    const char* away;
    int seconds;
    float coinsWaiting;
    float restLeft;
  } cases[] = {
      {"back a day", "clock -86400\nrestart", 0, 0, 500},
      {"forward a year", "clock +31536000\nrestart", 14400, 28800, 0},
      {"back a day, played, then forward again",
       "clock -86400\nrestart\nadvance 5\nclock +20\nclose\nclock +86400\nrestart", 20, 40, 480},
      // The cap paid for the year still waits on the panel; coming back pays nothing more.
      {"forward a year, played, then back again",
       "clock +31536000\nrestart\nadvance 5\nclose\nclock -31536000\nrestart", 0, 28800, 0},
  };
  // In the third row the clock ends 20 s past the moment of closing, so only those 20 s count: 20
  // * 2 = 40 coins, and the rest falls from 500 to 480. In the second, a year is cut to 14400 s,
  // which gives 28800 coins.
  for (const auto& c : cases) {
    SaveGame game;
    EarnTwoASecond(game, 4);
    game.hub().eggShowerDisabled = true;
    game.hub().currentEggShowerDelay = 600;
    // The clock moves before the close, so the saved moment is 12:01:40 and 500 s of the rest
    // remain.
    game.Run("store set nextShowerTimeText string \"2026-01-01 12:10:00\"\nclock +100\nclose");
    game.Run(c.away);
    const SaveManager& s = game.save();
    // In the last row this is 0 although 28800 coins wait: it belongs to the latest start alone,
    // while the coins carry over from the one before.
    EXPECT_EQ(s.timePassedInSeconds, c.seconds) << c.name;
    EXPECT_EQ(s.finalCoinsEarned, c.coinsWaiting) << c.name;
    EXPECT_EQ(s.moneyEarnedOffline->text.find('-'), std::string::npos) << c.name;
    EXPECT_EQ(game.hub().currentEggShowerDelay, c.restLeft) << c.name << ": a rest never grows";
    EXPECT_GE(game.hub().money, 0) << c.name;
  }
}

// A store from before the latest moment was kept counts from its save moment.
TEST(SaveOffline, AStoreWithoutTheLatestMomentCountsFromItsSaveMoment) {
  SaveGame game(StoreWith([](Prefs& p) {
    p.SetString("timeNowStr", "2026-01-01 11:00:00");
    p.SetInt("currentMaxMoneyOfflineHours", 4);
    p.SetFloat("moneyPerSec", 2);
  }));
  EXPECT_EQ(game.save().timePassedInSeconds, 3600);
  EXPECT_EQ(game.save().latestSeenTimeStr, "2026-01-01 12:00:00");
  // The first save keeps 12:00:00 as the latest moment. After the clock goes back ten minutes, the
  // second save moves only the save moment, to 11:50:00.
  game.Run("call SaveManager.SaveData\nclock -600\ncall SaveManager.SaveData");
  EXPECT_EQ(game.store().GetString("latestSeenTimeStr"), "2026-01-01 12:00:00") << "it never moves back";
  EXPECT_EQ(game.store().GetString("timeNowStr"), "2026-01-01 11:50:00");
}

TEST(SaveOffline, TimeInTheBackgroundWaitsOnThePanelWhenTheGameComesBack) {
  for (int cap : {4, 0}) {
    SaveGame game;
    EarnTwoASecond(game, cap);
    // There is no restart here: the resume itself counts the 600 s, 1200 coins at this rate.
    game.Run("pause\nclock +600\nresume");
    EXPECT_EQ(game.save().finalCoinsEarned, cap > 0 ? 1200 : 0);
    EXPECT_EQ(game.ui().canvasOfflineEarn->IsOpen(), cap > 0) << cap;
  }
}

// A window that loses focus keeps running: its income tick pays those seconds, so nothing waits on the panel.
TEST(SaveOffline, SecondsPlayedWhilePausedAreNotPaidTwice) {
  SaveGame game;
  EarnTwoASecond(game, 4);
  const float before = game.hub().money;
  // advance runs the game but does not move the wall clock, so clock +10 brings the two into step.
  // The ten seconds played pay 20 coins, and the resume must not pay them again.
  game.Run("pause\nadvance 10\nclock +10\nresume");
  EXPECT_EQ(game.hub().money, before + 20);
  EXPECT_EQ(game.save().finalCoinsEarned, 0);
  EXPECT_FALSE(game.ui().canvasOfflineEarn->IsOpen());
}

TEST(SaveOffline, APauseBeforeCollectingDoesNotCountTheSameHoursAgain) {
  SaveGame game;
  EarnTwoASecond(game, 4);
  game.Run("close\nclock +3600\nrestart");
  game.PastLoading();
  // The 5 s pass before the pause, so they are not time away, and the 7200 coins from the hour
  // must stay as they are.
  game.Run("clock +5\npause\nresume");
  EXPECT_EQ(game.save().finalCoinsEarned, 7200);
  // 60 s at 2 coins a second adds 120 to the 7200 still waiting.
  game.Run("pause\nclock +60\nresume");
  EXPECT_EQ(game.save().finalCoinsEarned, 7320) << "the minute away joins what is waiting";
}

TEST(SaveOffline, CoinsNotYetCollectedAreFoundAgainAfterACrash) {
  SaveGame game;
  EarnTwoASecond(game, 4);
  game.Run("close\nclock +100\nrestart");
  game.PastLoading();
  // No close comes before this reload, so the 200 coins must already have been in the store.
  game.Run("advance 5\nreload");
  EXPECT_EQ(game.save().finalCoinsEarned, 200);
}

}  // namespace
}  // namespace qt::test
