// The tutorial: the typed speech, each step's grant and trigger, the first step played to the first merge, the steps
// a new dino calls for and their order, a step never granting twice, and the saved flags across a restart.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "SaveGame.h"
#include "core/GameManager.h"
#include "extras/Painter.h"
#include "extras/TutorialManager.h"
#include "extras/TutorialText.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CutOutMaskUI.h"
#include "platform/ui/Ui.h"
#include "rewards/AchievementButton.h"
#include "rewards/AchievementManager.h"
#include "shops/ShopEggButton.h"
#include "shops/ShopManager.h"
#include "shops/ShopUpgButton.h"

namespace qt::test {
namespace {

// A game past its loading screen and its "tap to play", the tutorial offer still open, the egg clock stopped.
class TutorialWorld : public SaveGame {
 public:
  explicit TutorialWorld(std::string prefs = {}) : SaveGame(std::move(prefs)) {
    hub().currentEggSpawnTimer = 1e9f;
    dm().zooEnabled = true;
    Play();
  }
  GameManager& gm() const { return hub(); }
  TutorialManager& tut() const { return *hub().tutorial_M; }
  TutorialText& speech() const { return *tut().tutTextMaster; }
  std::string State() const { return speech().gameObject->GetComponent<Animator>()->StateName(); }
  // A null object counts as hidden, and so does an active object under an inactive parent.
  static bool Shown(const GameObject* o) { return o && o->ActiveInHierarchy(); }
  // Gives -1 for a key that was never written, so a test can tell it from a flag stored as 0.
  int Stored(const std::string& key) const { return store().HasKey(key) ? store().GetInt(key, 0) : -1; }
  // Lets the animation enter its state and type its sentence out.
  void Settle() { Advance(2); }
  // A step's panels and the speech are all gone.
  bool NothingShown() const {
    // The tutorial's root is not in this list: it may stay active with nothing under it showing,
    // as it does for a step number that does not exist.
    const TutorialManager& t = tut();
    for (const GameObject* o :
         {t.tutorial1, t.tutorial2, t.tutorial3, t.tutorial4, t.tutorial5, t.tutorial6, t.tutorial7, t.tutorial8,
          t.tutorialScreen, t.tutorialBlack, t.startTutorial, t.tutorialArrow, speech().sentencesText->gameObject})
      if (Shown(o)) return false;
    return true;
  }
};

TEST(TutorialText, TypesACharacterEveryTimePerCharacterAndALongFrameTypesSeveral) {
  TutorialWorld w;
  TutorialText& t = w.speech();
  const std::string fifty(50, 'a');
  t.TypingSentence(fifty);
  EXPECT_EQ(t.sentencesText->text, "");
  int frames = 0;
  // The cap of 200 frames makes typing that stalls fail the checks below instead of looping for
  // ever.
  while (t.sentencesText->text.size() < fifty.size() && frames < 200) {
    t.Update(1.f / 60);
    ++frames;
  }
  // Fifty characters at 0.02 s take one second of frames.
  EXPECT_NEAR(frames, 60, 1);
  EXPECT_EQ(t.sentencesText->text, fifty);
  struct Case {
    std::string sentence;
    float frame;
    std::string shown;
  };
  // From an empty timer the first letter needs no wait, and each further one needs 0.02 s. So 0.09
  // s gives one letter plus four more, "Hello"; 0.03 s gives one plus one, "Hé"; and 0.5 s would
  // cover far more than "Hi" has, so typing must stop at its end.
  for (const Case& c : {Case{"Hello there", 0.09f, "Hello"}, Case{"Hi", 0.5f, "Hi"},
                        // A letter of several bytes is typed whole.
                        Case{"Héllo", 0.03f, "Hé"}}) {
    t.Update(1);  // ends whatever was typing, leaving the timer as it is
    t.TypingSentence(c.sentence);
    // Starting from an empty timer.
    w.Run("set TutorialText.timer 0");
    t.Update(c.frame);
    EXPECT_EQ(t.sentencesText->text, c.shown) << c.sentence;
  }
  // An empty sentence ends at once and leaves the timer alone; the next sentence starts from that timer.
  w.Run("set TutorialText.timer 0.015");
  t.TypingSentence("");
  // This long frame must not run the timer down: if it did, the first letter of the next sentence
  // would already show after the 0.01 s frame below.
  t.Update(0.1f);
  EXPECT_EQ(t.sentencesText->text, "");
  t.TypingSentence("Okay");
  t.Update(0.01f);
  EXPECT_EQ(t.sentencesText->text, "") << "0.005 s still to wait";
  // The second 0.01 s passes the 0.005 s left, which lets one letter out; the 0.005 s over is too
  // short for another.
  t.Update(0.01f);
  EXPECT_EQ(t.sentencesText->text, "O");
}

TEST(Tutorial, EachStepGrantsItsPartStartsItsSpeechAndIsSavedAsSeen) {
  struct Case {
    int step;
    std::function<bool(TutorialWorld&)> granted;
  };
  // Each check looks for what its own step hands out. Steps 5 and 6 must unlock nothing, so theirs
  // pass only while shiny and corrupted stay locked.
  const Case cases[] = {
      {1, [](TutorialWorld& w) { return w.gm().unlockedEggShop && !w.dm().startEggTimer; }},
      {2, [](TutorialWorld& w) { return w.gm().unlockedUpgradeShop && w.ui().canvasUpgradeMini->IsOpen(); }},
      {3,
       [](TutorialWorld& w) {
         const auto& bar = w.dm().environmentButton;
         return w.gm().unlockedCountry && TutorialWorld::Shown(bar[0]->gameObject) &&
                !TutorialWorld::Shown(bar[1]->gameObject);
       }},
      {4, [](TutorialWorld& w) { return TutorialWorld::Shown(w.gm().painter->paintButton); }},
      {5, [](TutorialWorld& w) { return !w.gm().unlockedShiny && !w.gm().unlockedCorrupted; }},
      {6, [](TutorialWorld& w) { return !w.gm().unlockedShiny && !w.gm().unlockedCorrupted; }},
      {7, [](TutorialWorld& w) { return w.gm().unlockedSpace && w.dm().currentEnvironment == w.dm().envSpace; }},
      {8, [](TutorialWorld& w) { return w.gm().unlockedDivine && w.dm().currentEnvironment == w.dm().envDivine; }},
  };
  for (const Case& c : cases) {
    // A new world for each step, so no flag, panel or waiting step of the one before can affect
    // the result.
    TutorialWorld w;
    w.Run("press Canvas/WatchTut/No\ncall TutorialManager.RunTutorial " + std::to_string(c.step));
    SCOPED_TRACE(c.step);
    EXPECT_TRUE(c.granted(w));
    // The grant, the stored flag and the step number are checked before Settle, because they must
    // be in place as soon as the step is called; only the speech and its panel need time. Stored
    // keys count steps from 1, while the tutorialSeen list counts from 0.
    EXPECT_EQ(w.Stored("tutorialSeen" + std::to_string(c.step)), 1);
    EXPECT_EQ(w.tut().tutorialShowing, c.step);
    w.Settle();
    EXPECT_EQ(w.State(), "S" + std::to_string(c.step) + "Hello");
    const GameObject* panels[] = {w.tut().tutorial1, w.tut().tutorial2, w.tut().tutorial3, w.tut().tutorial4,
                                  w.tut().tutorial5, w.tut().tutorial6, w.tut().tutorial7, w.tut().tutorial8};
    // Exactly one of the eight panels may show, so a panel left open by mistake fails here too.
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(TutorialWorld::Shown(panels[k - 1]), k == c.step) << k;
    EXPECT_FALSE(w.speech().sentencesText->text.empty());
  }
}

TEST(Tutorial, ANumberOutsideTheStepsShowsTheRootAloneAndTheGameGoesOn) {
  // The numbers just below and just above the valid range of 1 to 8, and a negative one.
  for (int n : {0, 9, -3}) {
    TutorialWorld w;
    w.Run("press Canvas/WatchTut/No\ncall TutorialManager.RunTutorial " + std::to_string(n));
    w.Settle();
    EXPECT_TRUE(TutorialWorld::Shown(w.tut().tutMaster));
    EXPECT_TRUE(w.NothingShown()) << n;
    EXPECT_EQ(w.State(), "Idle");
    EXPECT_TRUE(w.engine.log.Contains("TUTORIAL: There is no step " + std::to_string(n)));
    // The root is still active at this point, so a real press shows that it does not cover the
    // buttons beneath it.
    w.Run("press Canvas/BottomShops/Eggs");
    EXPECT_TRUE(w.ui().canvasShopEgg->IsOpen()) << n;
  }
}

TEST(Tutorial, TheFirstStepBuysAnEggUnderTheCutOutAndEndsAfterTheFirstMerge) {
  TutorialWorld w;
  w.Run("press Canvas/WatchTut/Yes");
  w.Settle();
  EXPECT_EQ(w.State(), "S1Hello");
  // The darkening leaves the egg shop button in the light, and nothing else can be pressed.
  const Rect eggs = w.engine.scene->FindPath("Canvas/BottomShops/Eggs")->GetComponent<UIRect>()->Absolute();
  const std::vector<Rect> holes = w.tut().tutorialBlack->GetComponent<CutOutMaskUI>()->Holes();
  ASSERT_EQ(holes.size(), 1u);
  // With its top left and bottom right corners both inside the one hole, the whole button lies in
  // the light.
  EXPECT_TRUE(holes[0].Contains({eggs.x, eggs.y}) && holes[0].Contains({eggs.x + eggs.w, eggs.y + eggs.h}));
  w.Run("press Canvas/BottomShops/Upgrades");
  EXPECT_FALSE(w.ui().canvasShopUpg->IsOpen());
  EXPECT_FALSE(TutorialWorld::Shown(w.tut().allTutButtons[0]->gameObject)) << "the step waits for the egg shop";
  // This is the tutorial's own button, not the one in the bottom bar that the hole leaves lit.
  w.Run("press Canvas/Tutorial/Start/EggShop");
  w.Settle();
  EXPECT_EQ(w.State(), "S1Egg");
  EXPECT_EQ(w.hub().shop_M->allEggButtons[0]->timesBought, 1);
  EXPECT_FALSE(w.ui().canvasShopNoBuy->IsOpen()) << "the step paid for its egg";
  EXPECT_FALSE(w.tut().tutorialBlack->GetComponent<Panel>()->IsOpen());
  w.Run("press Canvas/Tutorial/Speech/Next");
  w.Settle();
  EXPECT_EQ(w.State(), "S1Merge");
  EXPECT_TRUE(w.tut().tutOn);
  EXPECT_TRUE(TutorialWorld::Shown(w.tut().tutorialScreen));
  // One spawn adds one dino 0 and the drag needs two, so the other has to be in the world already.
  w.Run("spawn 0\nframes 1\ndrag dino 0 onto dino 0 #2\nframes 1");
  // Checked before Settle: the merge itself must end the guided part, without waiting for the
  // speech to move on.
  EXPECT_FALSE(w.tut().tutOn);
  EXPECT_FALSE(TutorialWorld::Shown(w.tut().tutorialScreen));
  w.Settle();
  EXPECT_EQ(w.State(), "S1Done");
  // The merge brings up the card for the new dino, which is given time to open and then closed
  // before the guide's last Next is pressed.
  w.Run("advance 1.5\npress Canvas/Unlocked/Continue\npress Canvas/Tutorial/Speech/Next");
  w.Settle();
  EXPECT_EQ(w.State(), "Idle");
  EXPECT_TRUE(w.NothingShown());
  EXPECT_EQ(w.tut().tutorialShowing, 0);
  EXPECT_FALSE(TutorialWorld::Shown(w.tut().allTutButtons[0]->gameObject));
  EXPECT_EQ(w.Stored("unlockedEggShop"), 1);
}

TEST(Tutorial, AnEggThePlayerCannotAffordShowsTheCannotBuyPanelAndTheClockRunsAgain) {
  TutorialWorld w;
  // The money is taken away after the step has begun, so the purchase called next cannot be paid
  // for.
  w.Run("press Canvas/WatchTut/Yes\nset GameManager.money 0\ncall TutorialManager._BuyEggShop");
  EXPECT_TRUE(w.ui().canvasShopNoBuy->IsOpen());
  EXPECT_EQ(w.hub().shop_M->allEggButtons[0]->timesBought, 0);
  // Step 1 holds the egg timer back while it waits for the purchase; a refused purchase must
  // release it, or no more eggs would come.
  EXPECT_TRUE(w.dm().startEggTimer);
}

TEST(Tutorial, DecliningStillOpensTheEggShopAndCompletesTheTutorialAchievement) {
  TutorialWorld w;
  w.Run("press Canvas/WatchTut/No\ncall AchievementManager.CheckAchievements");
  EXPECT_TRUE(w.gm().unlockedEggShop);
  EXPECT_EQ(w.Stored("unlockedEggShop"), 1);
  // Declining opens the shop and completes the achievement, yet the step itself stays unseen: the
  // three are kept separately.
  EXPECT_EQ(w.tut().tutorialSeen[0], 0);
  EXPECT_FALSE(TutorialWorld::Shown(w.tut().tutMaster));
  // Starting from false, this also fails when no button carries the tutorial achievement.
  bool completed = false;
  for (const AchievementButton* b : w.hub().ach_M->allAchievementButtons)
    if (b->achievementFeat == AchievementFeat::TutorialCompleted) completed = b->achievementCompleted;
  EXPECT_TRUE(completed);
}

TEST(Tutorial, ANewDinoStartsTheStepsItCallsForInTheWrittenOrder) {
  struct Case {
    int dino;
    bool upgradesOpen;
    std::vector<int> steps;
  };
  // Dino 5 calls for step 2 only while the upgrade shop is closed. Dino 11 calls for two steps,
  // with 4 before 3, so the order is not that of the step numbers. Dinos 4, 20 and 99 call for
  // none.
  const Case cases[] = {{5, false, {2}},  {5, true, {}},    {6, false, {3}}, {11, false, {4, 3}}, {20, false, {}},
                        {25, false, {7}}, {32, false, {8}}, {4, false, {}},  {99, false, {}}};
  for (const Case& c : cases) {
    TutorialWorld w;
    SCOPED_TRACE(c.dino);
    w.Run("press Canvas/WatchTut/No");
    // Set directly, without playing step 2, so that only this flag decides whether dino 5 calls
    // for the step.
    w.gm().unlockedUpgradeShop = c.upgradesOpen;
    w.tut().tutDinoUnlocked = c.dino;
    w.Run("call TutorialManager._Tut");
    std::vector<int> started;
    // The log shows which steps were started and in what order, including one that still waits its
    // turn. The prefix is 15 characters long, so "TUTORIAL: Step 4" yields 4; lines saying a step
    // was shown already are refusals and are left out.
    for (const std::string& line : w.engine.log.Lines())
      if (line.rfind("TUTORIAL: Step ", 0) == 0 && line.find("already") == std::string::npos)
        started.push_back(std::stoi(line.substr(15)));
    EXPECT_EQ(started, c.steps);
    // Only the dino 11 case gets past this line, which is why the checks below name step 3
    // outright.
    if (c.steps.size() < 2) continue;
    // The second waits for the first to end.
    w.Settle();
    EXPECT_EQ(w.tut().tutorialShowing, c.steps[0]);
    EXPECT_FALSE(TutorialWorld::Shown(w.tut().tutorial3));
    w.Run("call TutorialText._EndTutorial");
    w.Settle();
    EXPECT_EQ(w.tut().tutorialShowing, c.steps[1]);
    EXPECT_EQ(w.State(), "S3Hello");
    EXPECT_TRUE(w.gm().unlockedCountry);
    // Step 4's grant must outlast its speech, which has ended by now.
    EXPECT_TRUE(TutorialWorld::Shown(w.gm().painter->paintButton));
  }
}

TEST(Tutorial, TheGuideSpeaksOverTheCardItsStepOpensAndWhatOpensLaterComesOverTheGuide) {
  TutorialWorld w;
  w.Run("press Canvas/WatchTut/No");
  // Goes through the unlock card rather than calling the step: closing the card of dino 5 is what
  // starts step 2.
  w.ui().ShowUnlockDino(5);
  w.Run("advance 1.5\npress Canvas/Unlocked/Continue");
  w.Settle();
  ASSERT_EQ(w.State(), "S2Hello");
  ASSERT_TRUE(w.ui().canvasUpgradeMini->IsOpen());
  // The upgrade card takes every press drawn before it; the guide is drawn after it, and the card still answers.
  w.Run("press Canvas/Tutorial/Speech/Next");
  w.Settle();
  EXPECT_EQ(w.State(), "S2Gift");
  w.Run("press Canvas/UpgradeMini/Later");
  EXPECT_FALSE(w.ui().canvasUpgradeMini->IsOpen());
  // A screen the player opens covers the guide until it is closed.
  w.Run("press Canvas/BottomShops/Upgrades\npress Canvas/Tutorial/Speech/Next");
  w.Settle();
  // The state has not moved, which shows that the press on Next did not get through the open shop.
  EXPECT_EQ(w.State(), "S2Gift");
  w.Run("press Canvas/ShopUpg/Close\npress Canvas/Tutorial/Speech/Next");
  w.Settle();
  EXPECT_EQ(w.State(), "S2Done");
}

TEST(Tutorial, TheTipsPageShowsTheTipOfEveryStepSeenAndLocksTheRest) {
  TutorialWorld w;
  // Each step is ended before the next is called, since a step called while another is showing has
  // to wait. The reload then makes the page work from the stored flags, not from what was left in
  // memory.
  w.Run("press Canvas/WatchTut/No\ncall TutorialManager.RunTutorial 2\ncall TutorialText._EndTutorial");
  w.Run("call TutorialManager.RunTutorial 5\ncall TutorialText._EndTutorial\nreload");
  w.PastLoading();
  w.Run("call UIManager._ToggleSettings\npress Canvas/Settings/Main/Tutorials");
  const TutorialManager& t = w.tut();
  // The sizes are asserted first because the loop below indexes both lists up to 8.
  ASSERT_EQ(t.tutorialTipsSeen.size(), 8u);
  ASSERT_EQ(t.tutorialTipsLocked.size(), 8u);
  for (int n = 1; n <= 8; ++n) {
    const bool seen = n == 2 || n == 5;
    EXPECT_EQ(TutorialWorld::Shown(t.tutorialTipsSeen[static_cast<size_t>(n - 1)]), seen) << n;
    EXPECT_EQ(TutorialWorld::Shown(t.tutorialTipsLocked[static_cast<size_t>(n - 1)]), !seen) << n;
  }
}

TEST(Tutorial, NoStepGrantsTwice) {
  TutorialWorld w;
  // With the money at 0, any gift handed out before step 2 has been called would show up in the
  // next check.
  w.Run("press Canvas/WatchTut/No\nset GameManager.money 0\ncall TutorialManager._BuyUpgTut");
  EXPECT_EQ(w.gm().money, 0) << "no gift outside its step";
  w.Run("call TutorialManager.RunTutorial 2");
  ShopUpgButton& faster = *w.hub().shop_M->allUpgButtons[1];
  // The level before the gift, used both to count the levels bought and to pick the price of the
  // one the gift pays for.
  const int level = faster.timesBought;
  // Called twice in a row: the second call must add neither a level nor money.
  w.Run("call TutorialManager._BuyUpgTut\ncall TutorialManager._BuyUpgTut");
  EXPECT_EQ(faster.timesBought, level + 1);
  // The gift is 500 coins, and what the level costs beyond them: the guide says it bought the level.
  EXPECT_EQ(w.gm().money, std::max(0.f, 500 - faster.dinoCoinsCost[static_cast<size_t>(level)]));
  EXPECT_FALSE(w.ui().canvasShopNoBuy->IsOpen());
  w.Run("call TutorialText._EndTutorial\ncall TutorialManager.RunTutorial 2\ncall TutorialManager._BuyUpgTut");
  EXPECT_TRUE(w.engine.log.Contains("TUTORIAL: Step 2 has been shown already"));
  EXPECT_EQ(faster.timesBought, level + 1);
  // The refused step must not count as showing either, or later steps would wait for it.
  EXPECT_EQ(w.tut().tutorialShowing, 0);
}

TEST(Tutorial, StepsStaySeenAcrossARestartAndAGameEndedMidStepPlaysOn) {
  TutorialWorld w;
  // Step 3 is called while step 1 is still showing, so it is left waiting for its turn.
  w.Run("press Canvas/WatchTut/Yes\ncall TutorialManager.RunTutorial 3");
  w.Settle();
  ASSERT_EQ(w.tut().tutorialShowing, 1);
  // Ended as a crash would, with the first step's darkening up and the third step waiting.
  w.Run("reload");
  w.Play();
  EXPECT_FALSE(w.ui().canvasWatchTut->IsOpen()) << "the offer is not made again";
  EXPECT_TRUE(w.gm().unlockedEggShop);
  EXPECT_TRUE(w.gm().unlockedCountry);
  // Step 3 is marked as seen although its speech never came up: grant and flag are saved when a
  // step is called, not when it is shown. That is why a game ended here loses neither the shop nor
  // the country.
  EXPECT_EQ(w.tut().tutorialSeen, (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(w.NothingShown());
  w.Run("press Canvas/BottomShops/Eggs");
  EXPECT_TRUE(w.ui().canvasShopEgg->IsOpen());
  // Both steps are called again after the restart, and each must be refused from its stored flag
  // alone.
  w.Run("call TutorialManager.RunTutorial 3\ncall TutorialManager._StartTutorial");
  EXPECT_TRUE(w.engine.log.Contains("TUTORIAL: Step 3 has been shown already"));
  EXPECT_TRUE(w.engine.log.Contains("TUTORIAL: Step 1 has been shown already"));
  EXPECT_TRUE(w.NothingShown());
  // An erase starts every step afresh.
  w.Run("call SaveManager.EraseData");
  EXPECT_EQ(w.tut().tutorialSeen, std::vector<int>(8, 0));
  // An erase leaves the key in the store with the value 0; a missing key would read as -1 here.
  EXPECT_EQ(w.Stored("tutorialSeen1"), 0);
}

TEST(Tutorial, AFlagOfTheWrongTypeReadsAsItsDefaultWithALogLine) {
  TutorialWorld w;
  w.Run("press Canvas/WatchTut/No\ncall TutorialManager.RunTutorial 2");
  // Step 2 has just set both flags, so a false after the reload can only come from the default.
  // The float 1 matters as much as the text: it must not be converted to true.
  w.Run("store set tutorialSeen2 string yes\nstore set unlockedUpgradeShop float 1\nreload");
  w.PastLoading();
  EXPECT_EQ(w.tut().tutorialSeen[1], 0);
  EXPECT_FALSE(w.gm().unlockedUpgradeShop);
  EXPECT_TRUE(w.engine.log.Contains("SAVE: \"tutorialSeen2\" holds a text, not a flag; using false"));
  EXPECT_TRUE(w.engine.log.Contains("SAVE: \"unlockedUpgradeShop\" holds a float, not a flag; using false"));
}

TEST(Tutorial, TheStepActionsMoveTheUpgradeRowsTheEnvironmentBarAndThePaint) {
  TutorialWorld w;
  // Raises the progress far enough for a third environment button, so that the shortened bar and
  // the restored one can be told apart.
  w.Run("press Canvas/WatchTut/No\nset GameManager.highestDinoUnlocked 20\ncall DinoManager.UnlockNewEnvironment 20");
  const auto& rows = w.hub().shop_M->allUpgButtons;
  w.Run("call TutorialManager._SetUpgShop");
  // Only the place on screen changes: the row is still entry 1 of the list, now drawn as the first
  // child.
  EXPECT_EQ(rows[1]->gameObject->SiblingIndex(), 0);
  w.Run("call TutorialManager._ResetUpgShop");
  EXPECT_EQ(rows[0]->gameObject->SiblingIndex(), 0);
  // Gives the index of the last button showing, or -1 when none is; a gap before it would not be
  // noticed.
  auto shownUpTo = [&w] {
    int last = -1;
    for (int i = 0; i < 5; ++i)
      if (TutorialWorld::Shown(w.dm().environmentButton[static_cast<size_t>(i)]->gameObject)) last = i;
    return last;
  };
  w.Run("call TutorialManager._SetEnv");
  // The step cuts the bar down to its first two buttons, and the reset brings back the third that
  // the progress allows.
  EXPECT_EQ(shownUpTo(), 1);
  w.Run("call TutorialManager._ResetEnv");
  EXPECT_EQ(shownUpTo(), 2);
  w.Run("call TutorialManager._TutColorChange");
  EXPECT_EQ(w.save().colorsSaved[1], 8);
  // The colour must reach the store as well as memory, or it would be gone after a restart.
  EXPECT_EQ(w.Stored("colorsSaved1"), 8);
}

TEST(TutorialScript, ANewGamePlaysTheFirstStepToTheFirstMerge) {
  const nlohmann::json d = PlayScript("tutorial-first-step.txt");
  // Stops here when the run gave no state, since the lookups below need one.
  ASSERT_FALSE(d.is_null());
  const auto& prefs = d["prefs"];
  EXPECT_EQ(prefs["tutorialSeen1"], 1);
  EXPECT_EQ(prefs["unlockedEggShop"], 1);
  // The grant: the first egg, paid for by the guide.
  EXPECT_EQ(prefs["eggNumbers0"], 1);
  EXPECT_EQ(d["ShopEggButton"][0]["timesBought"], 1);
  // Two dinos 0 merge into a dino 1, so this shows that the merge took place.
  EXPECT_EQ(prefs["highestDinoUnlocked"], 1);
  EXPECT_EQ(d["TutorialManager"]["tutOn"], false);
  // The script stops at the closing speech, before its Next is pressed: the guided part is over,
  // but step 1 still counts as showing.
  EXPECT_EQ(d["TutorialManager"]["tutorialShowing"], 1);
  EXPECT_EQ(d["TutorialManager"]["tutorialScreen"]["active"], false);
  bool done = false;
  // The state only counts on the speech's own animator; with no such entry in the dump, done stays
  // false and the test fails.
  for (const auto& a : d["animators"]) done |= a["path"] == "Canvas/Tutorial/Speech" && a["state"] == "S1Done";
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace qt::test
