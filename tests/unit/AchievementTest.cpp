// Achievement rows: the progress each feat shows, completion, the claim that pays once, the next tier, the
// indicator on the main screen, the count of claimed rows, and the hidden rows.
#include <functional>

#include "AchievementWorld.h"
#include "eggs/DinoManager.h"
#include "persistence/SaveManager.h"
#include "shops/ShopEggButton.h"
#include "shops/ShopManager.h"
#include "shops/ShopUpgButton.h"

namespace qt::test {
namespace {

using F = AchievementFeat;
using W = AchievementWorld;

// Each feat's progress before and after its goal, with the authored goals of the first tiers.
TEST(Achievement, EachFeatShowsItsProgressAndItsCompletion) {
  // `before` leaves the feat short of its goal and `reach` meets or passes it; `shown` and `done`
  // are the texts expected after each. Running totals are shown as whole numbers, so 999.4 coins
  // read "Spent: 999". Earned and exchanged amounts have a thousands comma while in progress, as
  // in "2,500", but the completion text has none, as in "10000".
  const struct {
    F feat;
    std::function<void(W&)> before, reach;
    const char* shown;
    const char* done;
  } cases[] = {
      {F::DinoLevelUnlocked, [](W& w) { w.hub().highestDinoUnlocked = 3; },
       [](W& w) { w.hub().highestDinoUnlocked = 5; }, "3/5", "5/5"},
      {F::AllTimeMerge, [](W& w) { w.hub().totalNumberOfMerges = 4; }, [](W& w) { w.hub().totalNumberOfMerges = 11; },
       "4/10", "10/10"},
      // Only the final dinosaur completes it, whatever the highest number shows.
      {F::AllDinos, [](W& w) { w.hub().highestDinoUnlocked = 35; }, [](W& w) { w.hub().dino_M->finalDino = true; },
       "35/36", "Good Job!"},
      {F::UsedDinoCoins, [](W& w) { w.save().spentCoins = 999.4f; }, [](W& w) { w.save().spentCoins = 1500; },
       "Spent: 999", "Spent: 1000"},
      {F::UsedDNA, [](W& w) { w.save().spentDNA = 12; }, [](W& w) { w.save().spentDNA = 50; }, "Spent: 12",
       "Spent: 50"},
      {F::EarnedDinoCoins, [](W& w) { w.save().totEarnCoins = 2500; }, [](W& w) { w.save().totEarnCoins = 1e6f; },
       "Earned: 2,500", "Earned: 10000"},
      {F::EarnedDNA, [](W& w) { w.save().dinoEarnedDNA = 5; }, [](W& w) { w.save().dinoEarnedDNA = 12; }, "Earned:  5",
       "Earned: 10"},
      {F::ExchangeDinoCoins, [](W& w) { w.save().currencyExchanged = 1234; },
       [](W& w) { w.save().currencyExchanged = 2e6f; }, "Exchanged: 1,234", "Exchanged: 1000000"},
      {F::DinoClick, [](W& w) { w.hub().totalDinoClicks = 42; }, [](W& w) { w.hub().totalDinoClicks = 2500; },
       "Tapped: 42", "Tapped: 100"},
      {F::SocialFeed, [](W&) {}, [](W& w) { w.ach().socialFeed = true; }, "0/1", "1/1"},
      {F::AdWatched, [](W&) {}, [](W& w) { w.save().watchedEggShower = true; }, "0/1", "1/1"},
      {F::SpecialEggClick, [](W&) {}, [](W& w) { w.save().specialClicked = 1; }, "0/1", "1/1"},
      {F::ShinyEggClick, [](W&) {}, [](W& w) { w.save().shinyClicked = 3; }, "0/1", "1/1"},
      {F::Evolve, [](W&) {}, [](W& w) { w.save().specialEvolved = 1; }, "0/1", "1/1"},
      {F::AchievementCount, [](W& w) { w.ach().numberCompleted = 2; }, [](W& w) { w.ach().numberCompleted = 5; }, "2/5",
       "5/5"},
      {F::UpgradeCount, [](W& w) { w.hub().shop_M->allUpgButtons[0]->timesBought = 2; },
       [](W& w) { w.hub().shop_M->allUpgButtons[1]->timesBought = 3; }, "2/5", "5/5"},
      {F::EggCount, [](W& w) { w.hub().shop_M->allEggButtons[0]->timesBought = 7; },
       [](W& w) { w.hub().shop_M->allEggButtons[2]->timesBought = 3; }, "7/10", "10/10"},
  };
  for (const auto& c : cases) {
    // A new game for each case, so that counters and completed rows of one feat cannot reach the
    // next.
    W w;
    AchievementButton& b = w.row(c.feat);
    c.before(w);
    // The fields are set directly, so no game event refreshes the row. This call reads the feat's
    // value again, rewrites the text and decides on completion.
    b.CurrentFeatNumber();
    EXPECT_EQ(W::Progress(b), c.shown) << AchievementFeatName(c.feat);
    EXPECT_FALSE(b.achievementCompleted) << AchievementFeatName(c.feat);
    EXPECT_FALSE(W::Shown(b.notifierImage)) << AchievementFeatName(c.feat);
    // This adds to the state `before` left. For upgrades, 2 bought on one button and 3 on another
    // make 5; for eggs, 7 and 3 make 10. The count is therefore a sum over the buttons.
    c.reach(w);
    b.CurrentFeatNumber();
    // A value beyond the goal is shown as the goal: 11 merges read "10/10" and 1,500 spent coins
    // read "Spent: 1000".
    EXPECT_EQ(W::Progress(b), c.done) << AchievementFeatName(c.feat);
    EXPECT_TRUE(b.achievementCompleted) << AchievementFeatName(c.feat);
    EXPECT_TRUE(W::Shown(b.notifierImage)) << AchievementFeatName(c.feat);
    // The checkmark stands for a claim, so a row that is completed but unclaimed shows the
    // notifier alone.
    EXPECT_FALSE(W::Shown(b.checkmarkImage)) << AchievementFeatName(c.feat);
  }
}

// The four hidden rows show "???" until completed, then their own title and description.
TEST(Achievement, AHiddenRowKeepsItsSecretUntilCompleted) {
  // The 37 shinies are the same number repeated, so "37/37" rests on how many entries the list has
  // and not on which dinosaurs they name.
  const struct {
    F feat;
    std::function<void(W&)> reach;
    const char* name;
    const char* desc;
    const char* done;
  } cases[] = {
      {F::Corrupted, [](W& w) { w.hub().dino_M->corruptedDino = true; }, "Corruption", "404 ERRAWR", "1/1"},
      {F::Quillop, [](W& w) { w.save().quillopFound = true; }, "Quillop", "The bear", "1/1"},
      {F::AllShinies, [](W& w) { w.save().shinyDinoNumbers.assign(37, 1); }, "All Shinies", "You are a star", "37/37"},
      {F::ShinySoldCount, [](W& w) { w.hub().shop_M->numberOfShinySold = 10; }, "Stardust", "Nom Nom", "10/10"},
  };
  for (const auto& c : cases) {
    W w;
    AchievementButton& b = w.row(c.feat);
    // These two feats can be partly done, so they start one short of the goal, at 36 of 37 and 9
    // of 10. The row must give away neither its name nor how close the player is. The other two
    // are plain flags with nothing in between.
    if (c.feat == F::AllShinies) w.save().shinyDinoNumbers.assign(36, 1);
    if (c.feat == F::ShinySoldCount) w.hub().shop_M->numberOfShinySold = 9;
    b.CurrentFeatNumber();
    EXPECT_EQ(W::Progress(b), "???") << c.name;
    EXPECT_EQ(b.achievementNameText->text, "??? ") << c.name;
    EXPECT_EQ(b.achievementDescText->text, "???") << c.name;
    EXPECT_EQ(b.medalImage->sprite, "ach_hidden") << c.name;
    EXPECT_FALSE(b.achievementCompleted) << c.name;
    c.reach(w);
    b.CurrentFeatNumber();
    EXPECT_TRUE(b.achievementCompleted) << c.name;
    EXPECT_EQ(W::Progress(b), c.done) << c.name;
    EXPECT_EQ(b.achievementNameText->text, c.name);
    EXPECT_EQ(b.achievementDescText->text, c.desc);
    EXPECT_EQ(b.medalImage->sprite, "ach_medal_bronze") << c.name;
  }
}

// A completed row keeps the indicator on until it is claimed; the claim pays its DNA once, and the next tier of
// its feat appears.
TEST(Achievement, AClaimPaysOnceAndRevealsTheNextTier) {
  W w;
  AchievementButton& first = w.row(F::AllTimeMerge, 0);
  AchievementButton& second = w.row(F::AllTimeMerge, 1);
  EXPECT_FALSE(second.gameObject->ActiveSelf()) << "a higher tier waits for the claim of the one before";
  w.OpenScreen();
  // The helper does nothing when the button cannot be reached, so an unclaimed row alone would
  // prove little. The log line checked below shows that the press arrived and was refused.
  w.Claim(first);
  EXPECT_FALSE(first.achievementClaimed) << "not completed yet";
  EXPECT_TRUE(w.engine.log.Contains("ACHIEVEMENT: 'Matchmaker' is not completed yet"));

  w.hub().totalNumberOfMerges = 10;
  // The merge counter was set without a merge, so nothing has told the row about it. Opening the
  // screen again brings the rows up to date.
  w.Run("press Canvas/Achievements/Close");
  w.OpenScreen();
  EXPECT_TRUE(first.achievementCompleted);
  EXPECT_TRUE(w.ach().canClaim);
  EXPECT_TRUE(w.Indicated());
  w.Advance(6);
  EXPECT_TRUE(w.Indicated()) << "the repeating check keeps it on while something waits";
  EXPECT_EQ(first.achievementButton->gameObject->GetComponent<Image>()->sprite, "ui_button_green");

  const float dna = w.hub().DNA;
  w.Claim(first);
  EXPECT_EQ(w.hub().DNA, dna + first.dnaEarned);
  EXPECT_TRUE(first.achievementClaimed);
  EXPECT_FALSE(first.achievementButton->interactable);
  EXPECT_EQ(W::Progress(first), "COMPLETED");
  // A claim adds the checkmark and leaves the notifier on, so the notifier by itself does not mean
  // that something is waiting.
  EXPECT_TRUE(W::Shown(first.notifierImage) && W::Shown(first.checkmarkImage));
  EXPECT_TRUE(w.engine.log.Contains("ACHIEVEMENT: Rewarded " + std::to_string(first.dnaEarned) + " DNA"));
  EXPECT_TRUE(second.gameObject->ActiveSelf());
  EXPECT_FALSE(W::Shown(second.notifierImage) || W::Shown(second.checkmarkImage));
  EXPECT_TRUE(w.engine.log.Contains("Achievement " + std::to_string(second.achivementLevel) +
                                    " exists and is called 'Matchmaker'"));
  EXPECT_EQ(w.ach().numberCompleted, 1);
  // The key is the name plus the row's index, which is 1 here. Both tiers are called 'Matchmaker',
  // so the index is what keeps their flags apart.
  EXPECT_EQ(w.store().GetInt("Matchmaker1 claimed"), 1);
  EXPECT_EQ(w.store().GetInt("Matchmaker1 completed"), 1);
  EXPECT_EQ(w.store().GetFloat("DNA"), dna + first.dnaEarned) << "the DNA and the claim are written together";

  // Calls the method directly because the button is no longer interactable. The row itself has to
  // refuse a second claim, without help from the screen.
  w.Run("call AchievementButton[" + std::to_string(first.achivementLevel) + "].ClaimAchievement");
  EXPECT_EQ(w.hub().DNA, dna + first.dnaEarned) << "claiming twice pays once";
  EXPECT_EQ(w.ach().numberCompleted, 1);

  // "First Steps" completed when the tutorial was declined; once it is claimed nothing waits.
  EXPECT_TRUE(w.Indicated());
  w.Claim(w.row(F::TutorialCompleted));
  EXPECT_FALSE(w.ach().canClaim);
  EXPECT_FALSE(w.Indicated());
}

TEST(Achievement, AMergeCompletesItsRowAtOnce) {
  W w;
  // One short of the first goal, so the single merge below is the tenth. Dinosaur 1 already counts
  // as known, which keeps the merge from revealing a new one.
  w.hub().totalNumberOfMerges = 9;
  w.hub().highestDinoUnlocked = 3;
  w.Run("spawn 0 2\nframes 1\ndrag dino 0 onto dino 0 #2\nframes 2");
  EXPECT_TRUE(w.row(F::AllTimeMerge).achievementCompleted) << "without waiting for the ten-second check";
  EXPECT_TRUE(w.Indicated());
}

// The last tier of a feat reveals nothing; the row after a claimed tier is revealed only when it has the same
// feat, the last row of the list included.
TEST(Achievement, OnlyTheNextTierOfTheSameFeatIsRevealed) {
  W w({}, ContentWithAchievements(R"([
    {"name": "Tiny", "tierNumber": "I", "achFeat": "AllTimeMerge", "neededToComplete": 1, "achDesc": "Merge once",
     "dnaEarned": 1},
    {"name": "Tap", "tierNumber": "I", "achFeat": "DinoClick", "neededToComplete": 1, "achDesc": "Tap once",
     "dnaEarned": 2},
    {"name": "Tap", "tierNumber": "II", "achFeat": "DinoClick", "neededToComplete": 2, "achDesc": "Tap twice",
     "dnaEarned": 3}])"));
  // The rows are fetched by index below, and a shorter list would throw there.
  ASSERT_EQ(w.ach().allAchievementButtons.size(), 3u);
  // One merge and two taps meet all three goals at once, so row 2 stays hidden only because row 1
  // has not been claimed.
  w.hub().totalNumberOfMerges = 1;
  w.hub().totalDinoClicks = 2;
  w.OpenScreen();
  EXPECT_TRUE(w.row(1).gameObject->ActiveSelf()) << "a first tier shows from the start";
  EXPECT_FALSE(w.row(2).gameObject->ActiveSelf());
  w.Claim(w.row(0));
  // Row 1 is visible from the start, so its visibility cannot show whether the claim of row 0
  // touched it. The missing log line can.
  EXPECT_FALSE(w.engine.log.Contains("Achievement 1 exists and is called 'Tap'")) << "another feat is left alone";
  EXPECT_FALSE(w.row(2).gameObject->ActiveSelf());
  w.Claim(w.row(1));
  EXPECT_TRUE(w.engine.log.Contains("Achievement 2 exists and is called 'Tap'"));
  EXPECT_TRUE(w.row(2).gameObject->ActiveSelf());
  // Refreshes the newly revealed row by hand, so that the claim below does not depend on the
  // reveal having done it.
  w.Run("call AchievementButton[2].CurrentFeatNumber");
  w.Claim(w.row(2));
  EXPECT_TRUE(w.row(2).achievementClaimed);
  // Index 3 is one past the end of the list. The claim of the last row must notice this before it
  // looks at a next row.
  EXPECT_TRUE(w.engine.log.Contains("Achievement 3 does not exist"));
  // The three rewards, 1 + 2 + 3, each paid once into a game that began with no DNA.
  EXPECT_EQ(w.hub().DNA, 6);
}

// The count of claimed rows grows by one a claim and is recounted when the screen opens.
TEST(Achievement, TheClaimedCountIsRecountedWhenTheScreenOpens) {
  W w;
  w.OpenScreen();
  w.Claim(w.row(F::TutorialCompleted));
  EXPECT_EQ(w.ach().numberCompleted, 1);
  // Plants a wrong count while the screen is closed. The goal of the counting row is 5, so a 9
  // that survived would complete it; the expected "1/5" also shows that the recount comes before
  // that row reads the number.
  w.Run("press Canvas/Achievements/Close\nset AchievementManager.numberCompleted 9");
  w.OpenScreen();
  EXPECT_EQ(w.ach().numberCompleted, 1);
  EXPECT_EQ(W::Progress(w.row(F::AchievementCount)), "1/5");
}

// The earned-coins rows follow the income while the screen is open, and only the rows not completed.
TEST(Achievement, TheEarnedCoinsRowsFollowTheIncomeWhileTheScreenIsOpen) {
  W w;
  AchievementButton& b = w.row(F::EarnedDinoCoins);
  // The tracker works through this list, so the test makes sure that the row it watches is the one
  // at the front.
  ASSERT_EQ(w.ach().earnedDinoAchivements.front(), &b);
  // The argument is finished text, comma included, and is shown as it stands after "Earned: ".
  w.Run("call AchievementManager.AchTextTracker 5,000");
  EXPECT_NE(W::Progress(b), "Earned: 5,000") << "the screen is closed";
  w.OpenScreen();
  w.Run("call AchievementManager.AchTextTracker 5,000");
  EXPECT_EQ(W::Progress(b), "Earned: 5,000");
  // The total passes the goal of 10,000, and the refresh marks the row completed. The next tracker
  // call must then skip it, or the completion text would be replaced by "Earned: 1,000,000".
  w.save().totEarnCoins = 1e6f;
  b.CurrentFeatNumber();
  w.Run("call AchievementManager.AchTextTracker 1,000,000");
  EXPECT_EQ(W::Progress(b), "Earned: 10000") << "a completed row keeps its completion text";
}

}  // namespace
}  // namespace qt::test
