// The VezeVaz: discovery and the census of each section, the shiny section, the section buttons, and the entries
// across a restart, an erase and a second load.
#include <gtest/gtest.h>

#include "CreatureWorld.h"
#include "eggs/DinoIndex.h"
#include "extras/ShareButton.h"
#include "platform/share/Share.h"
#include "platform/ui/Ui.h"
#include "shops/ScrollGrid.h"

namespace qt::test {
namespace {

constexpr Vec2 kLeft{-2, -1}, kRight{2, -1};
// Used only to label failures. The order must match the labels in Sections and the section
// buttons, or a failure would be blamed on the wrong section.
constexpr const char* kSections[] = {"Zoo", "Country", "Planet", "Space", "Divine", "Shiny"};

struct Census {
  std::string label;
  bool button;
};

// Each section's "discovered/total" label and whether its button shows, in the order of the section buttons.
std::vector<Census> Sections(const CreatureWorld& w) {
  const DinoManager& d = w.dm();
  const Text* labels[] = {d.dexZooEntriesText,   d.dexCountryEntriesText, d.dexPlanetEntriesText,
                          d.dexSpaceEntriesText, d.dexDivineEntriesText,  d.dexShinyEntriesText};
  std::vector<Census> out;
  for (int s = 0; s < 6; ++s)
    out.push_back({labels[s]->text, w.ui().canvasVezevazStart[static_cast<size_t>(s)]->ActiveSelf()});
  return out;
}

// `want` may be shorter than six, and then only the leading sections are checked; it must not be
// longer, since it sets how far `got` is read.
void ExpectSections(const CreatureWorld& w, const std::vector<Census>& want) {
  const std::vector<Census> got = Sections(w);
  for (size_t s = 0; s < want.size(); ++s) {
    SCOPED_TRACE(kSections[s]);
    EXPECT_EQ(got[s].label, want[s].label);
    EXPECT_EQ(got[s].button, want[s].button);
  }
}

bool Discovered(const DinoIndex& e) {
  const Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
  const bool face = e.imageToChange->color == white;
  EXPECT_TRUE(face || e.imageToChange->color == black) << e.dinoNumber;
  EXPECT_EQ(face, e.dinoNameText->text != "???") << e.dinoNumber;
  return face;
}

// Merges a pair of `n` by dragging one onto the other.
void MergePair(CreatureWorld& w, int n) {
  Dino* a = w.SpawnAt(n, kLeft);
  Dino* b = w.SpawnAt(n, kRight);
  w.DropOnto(a, b);
}

TEST(Index, ANewGameKnowsOnlyItsFirstEntryAndShowsOnlyTheZoo) {
  CreatureWorld w;
  const DinoManager& d = w.dm();
  // The loop below indexes both lists up to 36, so a wrong size has to end the test here.
  ASSERT_EQ(d.allDinoIndexes.size(), 37u);
  ASSERT_EQ(d.allShinyIndexes.size(), 37u);
  for (size_t n = 0; n < 37; ++n) {
    EXPECT_EQ(d.allDinoIndexes[n]->dinoNumber, static_cast<int>(n));
    EXPECT_EQ(d.allDinoIndexes[n]->imageToChange->sprite, d.dinoMaster[n].dinoFace);
    EXPECT_EQ(d.allShinyIndexes[n]->imageToChange->sprite, d.dinoMaster[n].dinoShinyFace);
    EXPECT_EQ(Discovered(*d.allDinoIndexes[n]), n == 0) << n;
    EXPECT_FALSE(Discovered(*d.allShinyIndexes[n])) << n;
  }
  EXPECT_EQ(d.allDinoIndexes[0]->dinoNameText->text, "Zoo Egg");
  // The five environments add up to 6 + 11 + 8 + 7 + 5 = 37, the same total as the shiny section,
  // which has one entry for each dino.
  ExpectSections(w, {{"1/6", true}, {"0/11", false}, {"0/8", false}, {"0/7", false}, {"0/5", false}, {"0/37", false}});
  // Every entry sits in its environment's section.
  EXPECT_EQ(d.dexZooParent->ChildCount(), 6);
  EXPECT_EQ(d.dexCountryParent->ChildCount(), 11);
  EXPECT_EQ(d.dexShinyParent->ChildCount(), 37);
  // Zoo holds numbers 0 to 5 and Country 6 to 16, so 17 is the first entry of Planet.
  EXPECT_EQ(d.allDinoIndexes[17]->gameObject->Parent(), d.dexPlanetParent);
}

TEST(Index, MergingIntoANewBestDiscoversItAndTheFirstCountryDinoOpensTheCountry) {
  CreatureWorld w;
  MergePair(w, 0);
  EXPECT_TRUE(Discovered(*w.dm().allDinoIndexes[1]));
  EXPECT_EQ(w.dm().allDinoIndexes[1]->dinoNameText->text, "Pebblit");
  ExpectSections(w, {{"2/6", true}, {"0/11", false}});
  // With the best at 4, merging two 5s makes a 6 and a new best. Everything up to the best counts
  // as discovered, so Zoo is complete at 6/6 and number 6 is the first of Country.
  w.gm().highestDinoUnlocked = 4;
  MergePair(w, 5);
  ASSERT_EQ(w.gm().highestDinoUnlocked, 6);
  EXPECT_TRUE(Discovered(*w.dm().allDinoIndexes[6]));
  ExpectSections(w, {{"6/6", true}, {"1/11", true}, {"0/8", false}});
  EXPECT_EQ(w.dm().dexCountryUnlockedEntries, 1);
  EXPECT_EQ(w.dm().dexZooUnlockedEntries, 6);
}

TEST(Index, AShinyIsFoundByItsCountAndItsSectionWaitsForTheFirstShiny) {
  CreatureWorld w;
  // A best of 8 covers all six of Zoo and numbers 6, 7 and 8 of Country, hence 3/11 below. The
  // fields are set directly, so the entries change only once UpdateIndexEntries is called.
  w.gm().highestDinoUnlocked = 8;
  w.save_M().shinyStatNumbers[3] = 2;
  w.dm().UpdateIndexEntries();
  EXPECT_TRUE(Discovered(*w.dm().allShinyIndexes[3]));
  EXPECT_EQ(w.dm().allShinyIndexes[3]->dinoNameText->text, "Snoutlet");
  // Known as a dino, never found shiny.
  EXPECT_TRUE(Discovered(*w.dm().allDinoIndexes[5]));
  EXPECT_FALSE(Discovered(*w.dm().allShinyIndexes[5]));
  EXPECT_TRUE(w.engine.log.Contains("SHINY: Dino number 3 has been obtained 2 times"));
  EXPECT_TRUE(w.engine.log.Contains("SHINY: Dino number 5 has been obtained 0 times"));
  // Two shinies of number 3 are still one entry, so the label says 1/37. The button stays hidden
  // because unlockedShiny has not been set yet.
  ExpectSections(w, {{"6/6", true}, {"3/11", true}, {"0/8", false}, {"0/7", false}, {"0/5", false}, {"1/37", false}});
  w.gm().unlockedShiny = true;
  w.dm().UpdateIndexEntries();
  EXPECT_TRUE(Sections(w)[5].button);
  // The button follows the flag, not the count.
  w.save_M().shinyStatNumbers[3] = 0;
  w.dm().UpdateIndexEntries();
  EXPECT_EQ(Sections(w)[5].label, "0/37");
  EXPECT_TRUE(Sections(w)[5].button);
}

TEST(Index, TheEntriesFollowTheSaveAcrossARestartASecondLoadAndAnErase) {
  CreatureWorld w;
  // The save is asked for explicitly, so that the restart has these values to read back. The four
  // seconds after it outlast the loading phase.
  w.Run("set GameManager.highestDinoUnlocked 20\nset GameManager.unlockedShiny true\ncall SaveManager.SaveData");
  w.Run("restart\nadvance 4");
  // A best of 20 reaches numbers 17 to 20 of Planet, which gives 4/8. The shiny button shows
  // beside 0/37 because the flag was saved and no shiny was ever counted.
  ExpectSections(w, {{"6/6", true}, {"11/11", true}, {"4/8", true}, {"0/7", false}, {"0/5", false}, {"0/37", true}});
  // A second load builds nothing twice.
  w.hub().save_M->LoadData();
  EXPECT_EQ(w.dm().allDinoIndexes.size(), 37u);
  EXPECT_EQ(w.dm().dexShinyParent->ChildCount(), 37);
  // The total is checked along with the lists: a load that counted the entries again would make it
  // 74.
  EXPECT_EQ(w.dm().dexShinyEntries, 37);
  // The census is checked right after the erase, with no restart and no update call in between.
  w.hub().save_M->EraseData();
  ExpectSections(w, {{"1/6", true}, {"0/11", false}, {"0/8", false}, {"0/7", false}, {"0/5", false}, {"0/37", false}});
}

TEST(Index, TheLastEntryOffersToShareTheCompletedVezeVaz) {
  CreatureWorld w;
  const ShareButton& share = *w.dm().dexShare;
  // 36 is the last of the 37 numbers and 35 the one just short of it. Going back to 20 at the end
  // shows that the button is also hidden again.
  for (int highest : {0, 35, 36, 20}) {
    w.gm().highestDinoUnlocked = highest;
    w.dm().UpdateIndexEntries();
    EXPECT_EQ(share.gameObject->ActiveSelf(), highest == 36) << highest;
    EXPECT_EQ(share.lastDino, highest == 36) << highest;
  }
  w.Run("set GameManager.highestDinoUnlocked 36\ncall DinoManager.UpdateIndexEntries\ncall UIManager._ToggleDex");
  w.Run("press Canvas/Dex/Share\nframes 1");
  ASSERT_FALSE(w.engine.share->SentSoFar().empty());
  // rfind with a start of 0 can match only at the front, so this checks how the text begins and
  // leaves open what follows.
  EXPECT_EQ(w.engine.share->SentSoFar().back().request.text.rfind("I have completed my VezeVaz in Quarrytail! ", 0),
            0u);
}

TEST(Index, TheShinySectionPagesThroughItsEntries) {
  CreatureWorld w;
  const ScrollGrid& grid = *w.dm().dexShinyParent->GetComponent<ScrollGrid>();
  // The flag and the update come first, as the section's button shows only after both and is
  // pressed next.
  w.Run("call UIManager._ToggleDex\nset GameManager.unlockedShiny true\ncall DinoManager.UpdateIndexEntries");
  w.Run("press Canvas/Dex/Sections/Shiny\nframes 1");
  EXPECT_EQ(w.dm().dexShinyPageText->text, "1 / 3");
  // Two presses reach page 3 and the third has nowhere to go, so it must leave the page as it is.
  w.Run("press Canvas/Dex/Shiny/Pager/Next\npress Canvas/Dex/Shiny/Pager/Next\npress Canvas/Dex/Shiny/Pager/Next");
  EXPECT_EQ(w.dm().dexShinyPageText->text, "3 / 3");
  // On the last page the final row is the last visible one, so the grid does not scroll past its
  // end into empty rows.
  EXPECT_EQ(grid.firstRow, grid.totalRows - grid.visibleRows);
  w.Run("press Canvas/Dex/Shiny/Pager/Prev");
  EXPECT_EQ(w.dm().dexShinyPageText->text, "2 / 3");
}

}  // namespace
}  // namespace qt::test
