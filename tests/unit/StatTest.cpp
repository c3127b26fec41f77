// The statistics page: its rows, how a row writes its number, the names hidden until discovered, and what the page
// shows of the record.
#include <gtest/gtest.h>

#include "CreatureWorld.h"
#include "eggs/Stat.h"
#include "eggs/StatBought.h"
#include "platform/ui/Ui.h"
#include "shops/ShopEggButton.h"
#include "shops/ShopManager.h"

namespace qt::test {
namespace {

// Both helpers ask the row for its label instead of naming a field, so a test need not know which
// label the row's kind writes to. They return references to the live text, so a value read before
// a later Run may change under the caller.
const std::string& Name(const Stat* row) { return row->NameLabel()->text; }
const std::string& Number(const Stat* row) { return row->NumberLabel()->text; }

// One row is reused for every case by changing its myStat, so the label FillStats picks depends on
// the kind set just before the call and not on the list the row was built for.
TEST(Stat, EachKindWritesItsNumberIntoItsOwnLabel) {
  struct Case {
    Statistic kind;
    // Picks the FillStats overload: the float one when true, the int one when false. The two
    // format differently, as 1234 as an int Currency stays "1234" while the float total gets
    // separators.
    bool asFloat;
    float value;
    const char* text;
  };
  const Case cases[] = {
      {Statistic::Bought, false, 12, "12"},
      {Statistic::Merged, false, 7, "7"},
      {Statistic::Special, false, 3, "3"},
      {Statistic::Currency, false, 1234, "1234"},
      {Statistic::Bought, true, 2.5f, "2.5"},
      {Statistic::Special, true, 40, "40"},
      // A coin total with a fraction shows rounded to a whole number, with thousands separators.
      {Statistic::Currency, true, 1234567.6f, "1,234,568"},
  };
  CreatureWorld w;
  Stat* row = w.dm().allDinoBoughtStats[2];
  // There are three labels for four kinds: Special and Currency share the last one.
  Text* labels[] = {row->statNumberBoughtText, row->statNumberMergedText, row->statNumberSpecialEggText};
  for (const Case& c : cases) {
    // Every label is reset to a marker before each case, so a write to the wrong label shows up
    // and text left by the previous case cannot pass for a fresh result.
    for (Text* t : labels) t->text = "-";
    row->myStat = c.kind;
    if (c.asFloat)
      row->FillStats(c.value);
    else
      row->FillStats(static_cast<int>(c.value));
    // Bought maps to the first label, Merged to the second, and both remaining kinds fall through
    // to the third.
    Text* want = c.kind == Statistic::Bought ? labels[0] : c.kind == Statistic::Merged ? labels[1] : labels[2];
    for (Text* t : labels) EXPECT_EQ(t->text, t == want ? c.text : "-") << static_cast<int>(c.kind) << " " << c.text;
  }
  // A kind the game does not know writes nothing.
  for (Text* t : labels) t->text = "-";
  // The value 9 matches none of the kinds used above. Both overloads are called because each has
  // to ignore it on its own.
  row->myStat = static_cast<Statistic>(9);
  row->FillStats(5);
  row->FillStats(5.f);
  for (Text* t : labels) EXPECT_EQ(t->text, "-");
}

// Checks how the page is built before anything fills it: list sizes, the kind given to each row
// and the parent it hangs under.
TEST(Stat, ThePageHasARowPerDinoInEachListThenTheSpecialAndCurrencyRows) {
  CreatureWorld w;
  const DinoManager& d = w.dm();
  // The size is asserted before row 0 is read. The parent's child count must match too, so a
  // list's parent holds its 37 rows and nothing else.
  for (const auto* rows : {&d.allDinoBoughtStats, &d.allDinoMergedStats, &d.allDinoShinyStats}) {
    ASSERT_EQ(rows->size(), 37u);
    EXPECT_EQ((*rows)[0]->gameObject->Parent()->ChildCount(), 37);
  }
  EXPECT_EQ(d.allDinoBoughtStats[4]->myStat, Statistic::Bought);
  EXPECT_EQ(d.allDinoMergedStats[4]->myStat, Statistic::Merged);
  // Shiny rows carry the Merged kind, so their numbers go to the merged label; only their parent
  // and their list set them apart from the merged rows.
  EXPECT_EQ(d.allDinoShinyStats[4]->myStat, Statistic::Merged);
  EXPECT_EQ(d.allDinoBoughtStats[4]->gameObject->Parent(), d.statBoughtParent);
  EXPECT_EQ(d.allDinoShinyStats[4]->gameObject->Parent(), d.statShinyParent);
  // "Earned" and "Spent" repeat for each currency, so the name alone cannot tell a coin row from a
  // DNA row. The parent checks below cover that for the DNA spent row.
  const std::vector<std::pair<const Stat*, const char*>> singles = {{d.specialEggClickedStats, "Special Tapped"},
                                                                    {d.specialEggEvolvedStats, "Times Evolved"},
                                                                    {d.specialShinyClicked, "Shiny Opened"},
                                                                    {d.specialShinySold, "Shiny Sold"},
                                                                    {d.specialDinoClicked, "Dinos Tapped"},
                                                                    {d.coinsEarnedStats, "Earned"},
                                                                    {d.coinsSpentStats, "Spent"},
                                                                    {d.cosmodonsEarnedStats, "Earned"},
                                                                    {d.cosmodonsSpentStats, "Spent"},
                                                                    {d.dinochronsEarnedStats, "Earned"},
                                                                    {d.dinochronsSpentStats, "Spent"},
                                                                    {d.dnaEarnedStats, "Earned"},
                                                                    {d.dnaSpentStats, "Spent"}};
  for (const auto& [row, name] : singles) {
    ASSERT_NE(row, nullptr) << name;
    EXPECT_EQ(row->dinoNameMergedText->text, name);
  }
  EXPECT_EQ(d.specialDinoClicked->gameObject->Parent(), d.statSpecialEggParent);
  EXPECT_EQ(d.specialDinoClicked->myStat, Statistic::Special);
  EXPECT_EQ(d.dnaSpentStats->gameObject->Parent(), d.statDNAParent);
  EXPECT_EQ(d.dnaSpentStats->myStat, Statistic::Currency);
  EXPECT_EQ(d.statSpecialEggParent->ChildCount(), 5);
  EXPECT_EQ(d.statCosmodonsParent->ChildCount(), 2);
}

// The record is written straight into the managers and the page is then opened through its
// buttons, so the rows must pick the values up on opening. The totals differ from row to row,
// apart from the two dinochron rows, so most swapped rows would fail.
TEST(Stat, OpeningThePageShowsTheRecordWithUndiscoveredNamesHidden) {
  CreatureWorld w;
  GameManager& g = w.gm();
  SaveManager& s = w.save_M();
  g.highestDinoUnlocked = 3;
  // Bought counts come from the shop's egg buttons, while merged and shiny counts come from arrays
  // in the save, each indexed by dino number.
  w.hub().shop_M->allEggButtons[2]->timesBought = 4;
  s.mergedStatNumbers[1] = 9;
  s.shinyStatNumbers[2] = 1;
  s.specialClicked = 5;
  s.shinyClicked = 6;
  w.hub().shop_M->numberOfShinySold = 7;
  g.totalDinoClicks = 8;
  s.specialEvolved = 2;
  s.totEarnCoins = 1234.6f;
  s.spentCoins = 90;
  s.totEarnCosmodons = 12.4f;
  s.spentCosmodons = 3;
  s.totEarnDinochrons = 5000;
  // Fractions are chosen to test rounding: 4999.5 goes up to "5,000" and 1234.6 to "1,235", while
  // 12.4 goes down to "12".
  s.spentDinochrons = 4999.5f;
  s.dinoEarnedDNA = 17;
  s.spentDNA = 11;
  w.Run("press Canvas/CurrencyBar/SettingsButton\npress Canvas/Settings/Main/Statistics");
  const DinoManager& d = w.dm();
  for (size_t i = 0; i < 37; ++i) {
    // The best dino itself counts as discovered: with 3 as the highest, rows 0 to 3 show names and
    // rows 4 to 36 show dashes.
    const std::string want = i > 3 ? "---" : d.dinoMaster[i].name;
    EXPECT_EQ(Name(d.allDinoBoughtStats[i]), want) << i;
    EXPECT_EQ(Name(d.allDinoMergedStats[i]), want) << i;
    EXPECT_EQ(Name(d.allDinoShinyStats[i]), want) << i;
  }
  EXPECT_EQ(Number(d.allDinoBoughtStats[2]), "4");
  EXPECT_EQ(Number(d.allDinoBoughtStats[0]), "0");
  // The final dino is never sold.
  EXPECT_EQ(Number(d.allDinoBoughtStats[36]), "0");
  EXPECT_EQ(Number(d.allDinoMergedStats[1]), "9");
  EXPECT_EQ(Number(d.allDinoShinyStats[2]), "1");
  EXPECT_EQ(Number(d.allDinoShinyStats[3]), "0");
  const std::vector<std::pair<const Stat*, const char*>> shown = {{d.specialEggClickedStats, "5"},
                                                                  {d.specialShinyClicked, "6"},
                                                                  {d.specialShinySold, "7"},
                                                                  {d.specialDinoClicked, "8"},
                                                                  {d.specialEggEvolvedStats, "2"},
                                                                  {d.coinsEarnedStats, "1,235"},
                                                                  {d.coinsSpentStats, "90"},
                                                                  {d.cosmodonsEarnedStats, "12"},
                                                                  {d.cosmodonsSpentStats, "3"},
                                                                  {d.dinochronsEarnedStats, "5,000"},
                                                                  {d.dinochronsSpentStats, "5,000"},
                                                                  {d.dnaEarnedStats, "17"},
                                                                  {d.dnaSpentStats, "11"}};
  for (const auto& [row, text] : shown) EXPECT_EQ(Number(row), text) << Name(row);
  // A later discovery names the row the next time the page opens.
  g.highestDinoUnlocked = 4;
  // The page is left and entered again because names are checked after an opening. With the best
  // now 4, row 4 gains its name and row 5 stays hidden.
  w.Run("press Canvas/Settings/Back/BackButton\npress Canvas/Settings/Main/Statistics");
  EXPECT_EQ(Name(d.allDinoMergedStats[4]), "Frillopup");
  EXPECT_EQ(Name(d.allDinoMergedStats[5]), "---");
}

TEST(Stat, TheTabsShowOneListAtATimeAndTheListsPage) {
  CreatureWorld w;
  w.Run("press Canvas/CurrencyBar/SettingsButton\npress Canvas/Settings/Main/Statistics");
  // Looks the panel up by path on each call and dereferences the result unchecked, so the page
  // name must exist in the scene.
  auto open = [&](const char* page) {
    return w.engine.scene->FindPath(std::string("Canvas/Settings/Stats/") + page)->GetComponent<Panel>()->IsOpen();
  };
  EXPECT_TRUE(open("Totals"));
  // Totals comes last because it is already open at the start; pressing it after the others proves
  // its tab brings it back. After each press all four pages are checked, so exactly one may be
  // open.
  for (const char* tab : {"Bought", "Merged", "Shiny", "Totals"}) {
    w.Run(std::string("press Canvas/Settings/Stats/") + tab + "Tab");
    for (const char* page : {"Totals", "Bought", "Merged", "Shiny"})
      EXPECT_EQ(open(page), std::string(page) == tab) << tab << " " << page;
  }
  w.Run("press Canvas/Settings/Stats/MergedTab\nframes 1");
  EXPECT_EQ(w.dm().statMergedPageText->text, "1 / 2");
  w.Run("press Canvas/Settings/Stats/Merged/Pager/Next");
  EXPECT_EQ(w.dm().statMergedPageText->text, "2 / 2");
  // Two pages for 37 rows mean the first row and the last can never share a page, so these two
  // show that the pager swapped the rows and not just its label.
  EXPECT_FALSE(w.dm().allDinoMergedStats[0]->gameObject->GetComponent<Panel>()->IsOpen());
  EXPECT_TRUE(w.dm().allDinoMergedStats[36]->gameObject->GetComponent<Panel>()->IsOpen());
}

// This row type is built by hand, outside the statistics page, so its two text fields must be
// assigned before FillStats writes to them.
TEST(Stat, ThePlainRowWritesANameAndACount) {
  CreatureWorld w;
  GameObject* o = w.engine.scene->Create("Row");
  auto* row = o->AddComponent<StatBought>();
  row->dinoNameText = w.engine.scene->Create("Name", o)->AddComponent<Text>();
  row->statNumberText = w.engine.scene->Create("Number", o)->AddComponent<Text>();
  row->FillStats("Hayrex", 12);
  EXPECT_EQ(row->dinoNameText->text, "Hayrex");
  EXPECT_EQ(row->statNumberText->text, "12");
}

}  // namespace
}  // namespace qt::test
