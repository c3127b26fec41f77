// The two saved flags of every achievement row: written on a claim, read back at a restart, erased with the save,
// and stored keys that do not fit.
#include "AchievementWorld.h"
#include "persistence/SaveManager.h"

namespace qt::test {
namespace {

using F = AchievementFeat;
using W = AchievementWorld;

TEST(AchievementSave, ClaimedRowsComeBackAfterARestartAndGoWithAnErase) {
  W w;
  // Ten merges meet the goal of the first merge tier. Two rows are then completed but only the
  // merge row is claimed, so the two flags can be told apart after the restart.
  w.hub().totalNumberOfMerges = 10;
  w.save().quillopFound = true;
  w.OpenScreen();
  AchievementButton& merges = w.row(F::AllTimeMerge);
  w.Claim(merges);
  // The rows are looked up again by index after the restart, so the test does not rely on the row
  // objects from before it.
  const size_t index = static_cast<size_t>(merges.achivementLevel);
  const size_t quillop = static_cast<size_t>(w.row(F::Quillop).achivementLevel);
  ASSERT_TRUE(w.row(quillop).achievementCompleted);

  w.Run("restart");
  w.Play();
  EXPECT_TRUE(w.row(index).achievementCompleted);
  EXPECT_TRUE(w.row(index).achievementClaimed);
  EXPECT_FALSE(w.row(index).achievementButton->interactable);
  EXPECT_EQ(W::Progress(w.row(index)), "COMPLETED");
  EXPECT_TRUE(W::Shown(w.row(index).checkmarkImage));
  EXPECT_TRUE(w.row(index + 1).gameObject->ActiveSelf()) << "the next tier stays revealed";
  EXPECT_FALSE(w.row(index + 2).gameObject->ActiveSelf());
  EXPECT_TRUE(w.row(quillop).achievementCompleted) << "completed, not claimed, is kept too";
  // Despite its name this counts claimed rows: the Quillop row is completed too, but it is not
  // counted.
  EXPECT_EQ(w.ach().numberCompleted, 1);
  EXPECT_TRUE(w.Indicated()) << "the hidden row waits to be claimed";
  EXPECT_EQ(w.row(quillop).achievementNameText->text, "Quillop");

  w.Run("call SaveManager.EraseData");
  for (const AchievementButton* b : w.ach().allAchievementButtons) {
    const std::string key = b->achievementName + std::to_string(b->achivementLevel);
    // The default of -1 tells a stored 0 from an absent key, so the erase must write zeros and not
    // merely drop the keys.
    EXPECT_EQ(w.store().GetInt(key + " completed", -1), 0) << key;
    EXPECT_EQ(w.store().GetInt(key + " claimed", -1), 0) << key;
    EXPECT_FALSE(b->achievementCompleted || b->achievementClaimed) << key;
    EXPECT_TRUE(b->achievementButton->interactable) << key;
    EXPECT_FALSE(W::Shown(b->notifierImage) || W::Shown(b->checkmarkImage)) << key;
  }
  EXPECT_FALSE(w.row(index + 1).gameObject->ActiveSelf()) << "back to the first tier";
  EXPECT_EQ(w.row(quillop).achievementNameText->text, "??? ");
  EXPECT_EQ(w.ach().numberCompleted, 0);
  EXPECT_FALSE(w.Indicated());

  // A second restart shows that the erased state was stored and not just reset in memory.
  w.Run("restart");
  w.Play();
  EXPECT_FALSE(w.row(index).achievementClaimed);
  EXPECT_FALSE(w.row(index + 1).gameObject->ActiveSelf());
}

// A flag of the wrong type is read as not set; a key of a row that no longer exists is left where it is.
TEST(AchievementSave, StoredKeysThatDoNotFitAreIgnoredWithALogLine) {
  // The number in the key is the row's index, so both "Matchmaker1" keys belong to row 1.
  W w(StoreWith([](Prefs& p) {
    p.SetString("Matchmaker1 claimed", "yes");
    p.SetInt("Matchmaker1 completed", 1);
    p.SetInt("Gone99 completed", 1);
  }));
  // The two flags are read separately: the unusable "claimed" text does not cost the row its valid
  // "completed" flag.
  EXPECT_TRUE(w.row(1).achievementCompleted);
  EXPECT_FALSE(w.row(1).achievementClaimed);
  EXPECT_TRUE(w.row(1).achievementButton->interactable);
  EXPECT_TRUE(w.engine.log.Contains("SAVE: \"Matchmaker1 claimed\" holds a text, not a flag; using false"));
  EXPECT_TRUE(w.engine.log.Contains("ACHIEVEMENT: \"Gone99 completed\" is the key of no achievement; ignored"));
  EXPECT_EQ(w.store().GetInt("Gone99 completed"), 1);
}

}  // namespace
}  // namespace qt::test
