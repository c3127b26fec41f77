// The five environments: the bar, entering each one, Zoo dragging, the animation groups, and the final dino.
#include <gtest/gtest.h>

#include "ShopWorld.h"
#include "core/Drag.h"

namespace qt::test {
namespace {

// Drives the environment screens through console commands and button presses in a simulated game,
// then reads DinoManager's objects, the log, the dump and the stored values. One index names an
// environment throughout: kNames, the lists from Environments and the bar's arrays share its
// order, with the Zoo at 0. ExpectOnScreen and Group hold the checks that several tests repeat.
// Most tests build fresh worlds, while the one about reaching the final dino opens two in turn
// over the same store to cover a restart.
constexpr const char* kNames[] = {"ZOO", "COUNTRY", "PLANET", "SPACE", "DIVINE"};

struct Screen {
  std::vector<GameObject*> roots, backgrounds;
};

// Both lists must keep the order of kNames, because callers compare roots[k] and backgrounds[k]
// with the manager's current pointers.
Screen Environments(const DinoManager& d) {
  return {{d.envZoo, d.envCountry, d.envPlanet, d.envSpace, d.envDivine},
          {d.bgZoo, d.bgCountry, d.bgPlanet, d.bgSpace, d.bgDivine}};
}

// Checks that environment k alone is on screen, with the Zoo's container and background always kept.
void ExpectOnScreen(const ShopWorld& w, int k) {
  const DinoManager& d = w.dm();
  const Screen s = Environments(d);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(kNames[i]);
    // With k = 3, roots 0 and 3 must be shown and 1, 2 and 4 hidden. The marker has no such
    // exception for the Zoo, so it tells a Zoo the player is in from one that is merely kept.
    EXPECT_EQ(ShopWorld::Shown(s.roots[i]), i == k || i == 0);
    EXPECT_EQ(ShopWorld::Shown(s.backgrounds[i]), i == k || i == 0);
    EXPECT_EQ(ShopWorld::Shown(d.environmentIndicator[i]), i == k) << "marker";
  }
  // Visibility alone does not prove which environment is current: after an unknown name the
  // current one stays SPACE although its root is hidden.
  EXPECT_EQ(d.currentEnvironment, s.roots[k]);
  EXPECT_EQ(d.currentBG, s.backgrounds[k]);
  EXPECT_EQ(d.currentIndicator, d.environmentIndicator[k]);
}

// Where an animation group stands: "in" its environment, "parked" off screen, or "off" (never brought in).
std::string Group(const ShopWorld& w, const GameObject* group, const GameObject* home) {
  // Activity is tested before position, so a group that was never brought in reads "off" wherever
  // it happens to stand.
  if (!group->ActiveSelf()) return "off";
  if (group->position == home->position) return "in";
  // "elsewhere" matches no entry in the expectation table, so a group left at a third position
  // fails the test.
  return group->position == w.dm().hideAnimsEnv->position ? "parked" : "elsewhere";
}

TEST(Environment, EnteringEachShowsItAloneWithItsCurrencyBarAndZooDragging) {
  // The bar is a pointer to member, which lets a row name a panel before the world exists; it is
  // applied later as w.ui().*bar.
  struct Case {
    int k;
    Panel* UIManager::*bar;
    const char* country;
    const char* planet;
    const char* logLine;
  };
  // One world serves all the rows, so state carries over: Planet's group is "off" until row three
  // enters it and "parked" once Space is entered.
  ShopWorld w;
  // A single Zoo creature gives the recount a known answer, 1, and supplies a Drag component to
  // watch.
  w.gm().CheatSpawn(2, 1);
  const Dino* zooDino = w.gm().dinosInPool.back();
  // In order, so each entry also leaves the one before; Country twice keeps its group in place.
  const Case cases[] = {
      {1, &UIManager::canvasDinoCoins, "in", "off", "CURRENT COUNTRY 2"},
      {1, &UIManager::canvasDinoCoins, "in", "off", "CURRENT COUNTRY 2"},
      {2, &UIManager::canvasDinoCoins, "parked", "in", ""},
      {3, &UIManager::canvasCosmodons, "parked", "parked", ""},
      {4, &UIManager::canvasDinochrons, "parked", "parked", ""},
      {0, &UIManager::canvasDinoCoins, "parked", "parked", "CURRENT ZOO"},
      {2, &UIManager::canvasDinoCoins, "parked", "in", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kNames[c.k]);
    // Without clearing, a "ZOO: Disabled" from an earlier row would satisfy the check for this
    // one.
    w.engine.log.Clear();
    // No count can be -1, so the 1 expected below must come from a recount during this entry.
    w.dm().popZoo = -1;
    w.Run(std::string("call DinoManager._EnterEnvironment ") + kNames[c.k]);
    ExpectOnScreen(w, c.k);
    // Exactly one of the three bars may be open. Zoo, Country and Planet share the coin bar, so
    // moving between them must leave it open.
    for (Panel* UIManager::*bar :
         {&UIManager::canvasDinoCoins, &UIManager::canvasCosmodons, &UIManager::canvasDinochrons})
      EXPECT_EQ(ShopWorld::Open(w.ui().*bar), bar == c.bar);
    EXPECT_EQ(w.dm().zooEnabled, c.k == 0);
    // The manager's flag and the creature's own component are checked separately, since updating
    // one does not prove the other followed.
    EXPECT_EQ(zooDino->gameObject->GetComponent<Drag>()->enabled, c.k == 0);
    EXPECT_EQ(Group(w, w.dm().animsCountry, w.dm().envCountry), c.country);
    EXPECT_EQ(Group(w, w.dm().animsPlanet, w.dm().envPlanet), c.planet);
    // An empty string means the row expects no particular line for that environment.
    if (*c.logLine) {
      EXPECT_TRUE(w.engine.log.Contains(c.logLine));
    }
    EXPECT_TRUE(w.engine.log.Contains(c.k == 0 ? "ZOO: Enabled" : "ZOO: Disabled"));
    EXPECT_EQ(w.dm().popZoo, 1) << "entering recounts the environments";
  }
}

TEST(Environment, ABarButtonTakesThePlayerThere) {
  ShopWorld w;
  // Level 27 makes Space the newest environment, so its bar button is shown before it is pressed.
  w.Run("call DinoManager.UnlockNewEnvironment 27");
  w.Run("press Canvas/EnvironmentBar/Space");
  ExpectOnScreen(w, 3);
  w.Run("press Canvas/EnvironmentBar/Zoo");
  ExpectOnScreen(w, 0);
  EXPECT_TRUE(w.dm().zooEnabled);
}

// Erasing the game from another environment leaves the player in the Zoo, its background on screen.
TEST(Environment, AnEraseFromAnotherEnvironmentReturnsToTheZoo) {
  ShopWorld w;
  w.Run("call DinoManager.UnlockNewEnvironment 27");
  w.Run("press Canvas/EnvironmentBar/Space");
  // Confirms the player really is in Space first; otherwise ending in the Zoo would prove nothing
  // about the erase.
  ExpectOnScreen(w, 3);
  w.Run("call SaveManager.EraseData");
  ExpectOnScreen(w, 0);
  EXPECT_TRUE(w.dm().zooEnabled);
  EXPECT_FALSE(ShopWorld::Shown(w.dm().environmentButton[3])) << "the Space is locked again";
}

TEST(Environment, CurrentReShowsTheScreenAndLeavesTheBarAndDraggingAlone) {
  for (int k : {0, 1, 2, 3}) {
    SCOPED_TRACE(kNames[k]);
    ShopWorld w;
    w.Run(std::string("call DinoManager._EnterEnvironment ") + kNames[k]);
    // Something else changed them meanwhile: CURRENT must not put them back.
    w.ui()._ChangeCurrencies(w.ui().canvasDinochrons);
    // This is the opposite of what the entry above set: false for the Zoo, true elsewhere. If
    // CURRENT reset dragging, the later check would see the value flip.
    w.dm().zooEnabled = k != 0;
    w.engine.log.Clear();
    w.Run("call DinoManager._EnterEnvironment CURRENT");
    ExpectOnScreen(w, k);
    EXPECT_TRUE(ShopWorld::Open(w.ui().canvasDinochrons));
    EXPECT_FALSE(ShopWorld::Open(w.ui().canvasDinoCoins));
    EXPECT_EQ(w.dm().zooEnabled, k != 0);
    EXPECT_EQ(w.engine.log.Contains("CURRENT COUNTRY MOVE"), k == 1);
    EXPECT_EQ(w.engine.log.Contains("CURRENT PLANET MOVE"), k == 2);
    // Only "in" is compared, because a group not yet entered in this fresh world is "off" rather
    // than "parked".
    EXPECT_EQ(Group(w, w.dm().animsCountry, w.dm().envCountry) == "in", k == 1);
    EXPECT_EQ(Group(w, w.dm().animsPlanet, w.dm().envPlanet) == "in", k == 2);
  }
}

TEST(Environment, AnUnknownNameOnlyHidesTheOthersAndRecounts) {
  ShopWorld w;
  w.Run("call DinoManager._EnterEnvironment SPACE");
  w.dm().popZoo = -1;
  w.Run("call DinoManager._EnterEnvironment MOON");
  const Screen s = Environments(w.dm());
  // Starts at 1 because the Zoo's root stays shown even for a name that matches nothing.
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(ShopWorld::Shown(s.roots[i])) << kNames[i];
  EXPECT_TRUE(ShopWorld::Shown(w.dm().envZoo));
  EXPECT_EQ(w.dm().currentEnvironment, w.dm().envSpace);
  // The world has no creatures, so the recount turns the -1 into 0.
  EXPECT_EQ(w.dm().popZoo, 0);
  // Every container again, for a recount of the whole world.
  w.Run("call DinoManager.EnableEnvs");
  for (GameObject* root : s.roots) EXPECT_TRUE(ShopWorld::Shown(root));
}

TEST(Environment, TheBarShowsEveryEnvironmentTheBestDinoHasReachedAndHighlightsTheNewest) {
  struct Case {
    int dino, newest;
  };
  ShopWorld w;
  // The levels go down as well as up, so the bar must also hide buttons again: 27 shows four, then
  // 20 leaves three. The pairs 5 and 6, 16 and 17, and 31 and 32 sit on both sides of a boundary.
  for (const Case c : {Case{0, 0}, Case{5, 0}, Case{6, 1}, Case{16, 1}, Case{27, 3}, Case{20, 2}, Case{17, 2},
                       Case{25, 3}, Case{31, 3}, Case{32, 4}, Case{34, 4}, Case{3, 0}}) {
    SCOPED_TRACE(c.dino);
    w.Run("call DinoManager.UnlockNewEnvironment " + std::to_string(c.dino));
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(ShopWorld::Shown(w.dm().environmentButton[i]), i <= c.newest) << kNames[i];
      EXPECT_EQ(ShopWorld::Shown(w.dm().environmentPicker[i]), i == c.newest) << kNames[i];
    }
    // The lookup must agree with what the bar displays for the same level.
    EXPECT_EQ(w.dm().EnvironmentIndex(c.dino), c.newest);
  }
  EXPECT_FALSE(w.dm().finalDino) << "below the last ordinary Divine level";
  // The reset with true leaves only the Zoo's button and highlight, and the unknown name that
  // follows must add nothing to them.
  w.Run("call DinoManager.ResetEnvironmentUI true\ncall DinoManager.NewEnvironmentUI MOON");
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(ShopWorld::Shown(w.dm().environmentButton[i]), i == 0);
    EXPECT_EQ(ShopWorld::Shown(w.dm().environmentPicker[i]), i == 0);
  }
  // With false even the Zoo's button is hidden.
  w.Run("call DinoManager.ResetEnvironmentUI false");
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(ShopWorld::Shown(w.dm().environmentButton[i]));
}

TEST(Environment, ZooDraggingFollowsTheSwitchForEveryZooCreature) {
  ShopWorld w;
  w.gm().CheatSpawn(0, 3);
  w.Run("call DinoManager.DisableZooInteraction");
  EXPECT_FALSE(w.dm().zooEnabled);
  EXPECT_TRUE(w.engine.log.Contains("ZOO: Disabled"));
  // Every pooled creature here was spawned in the Zoo, so the whole list can be checked without
  // filtering by environment.
  for (const Dino* d : w.gm().dinosInPool) EXPECT_FALSE(d->gameObject->GetComponent<Drag>()->enabled);
  w.Run("call DinoManager.EnableZooInteraction");
  EXPECT_TRUE(w.dm().zooEnabled);
  for (const Dino* d : w.gm().dinosInPool) EXPECT_TRUE(d->gameObject->GetComponent<Drag>()->enabled);
}

// The bonus is a tenth of the level, held at 8 from level 80, and is added to the base multiplier:
// level 85 with base 1.5 gives 1.5 + 8, shown as "x9.5".
TEST(FinalDino, ItsLevelAddsOneToTheMultiplierEveryTenLevelsUpToTheCap) {
  struct Case {
    int level;
    float base, bonus;
    const char* label;
  };
  for (const Case c : {Case{0, 1, 0, "x1.0"}, Case{10, 1, 1, "x2.0"}, Case{79, 1, 7.9f, "x8.9"}, Case{80, 1, 8, "x9.0"},
                       Case{85, 1, 8, "x9.0"}, Case{85, 1.5f, 8, "x9.5"}}) {
    SCOPED_TRACE(c.level);
    ShopWorld w;
    w.gm().currencyMultiplier = c.base;
    // Hidden first, so finding it open afterwards shows that CheckFinalLevel opened it, even at
    // level 0.
    w.ui().HidePanel(w.gm().canvasMultiplier);
    w.dm().finalDinoLevel = c.level;
    w.Run("call DinoManager.CheckFinalLevel");
    EXPECT_FLOAT_EQ(w.gm().finalDinoMultiplier, c.bonus);
    EXPECT_EQ(w.gm().moneyMultiplierText->text, c.label);
    EXPECT_TRUE(ShopWorld::Open(w.gm().canvasMultiplier));
  }
}

TEST(FinalDino, TheBonusMultipliesAllIncome) {
  ShopWorld w;
  w.gm().CheatSpawn(1, 1);
  w.gm().CheatSpawn(25, 1);
  w.dm().finalDinoLevel = 85;
  w.Run("call DinoManager.CheckFinalLevel");
  // Zeroed after the spawns, so the balances hold just one second's income: 3 coins times 9, and a
  // sixtieth of a cosmodon times 9. The 9 is the base 1 plus the capped bonus of 8.
  w.gm().money = w.gm().cosmodons = 0;
  w.gm().AddMoneyPerSec();
  EXPECT_FLOAT_EQ(w.gm().money, 3 * 9.f);
  EXPECT_FLOAT_EQ(w.gm().cosmodons, 1 / 60.f * 9.f);
}

TEST(FinalDino, FirstReachingTheLastOrdinaryLevelBringsItInAndLaterPairsRaiseIt) {
  const std::string store = TempDir() + "/prefs.db";
  {
    // The inner scope destroys the first world before a second one opens the same store.
    ShopWorld w(store);
    w.Run(
        "press Canvas/WatchTut/No\ncall DinoManager._EnterEnvironment DIVINE\nspawn 34 2\nframes 1\ndrag dino 34 onto "
        "dino 34 #2\nframes 2");
    ASSERT_EQ(w.gm().highestDinoUnlocked, 35);
    EXPECT_TRUE(w.dm().finalDino);
    EXPECT_TRUE(w.engine.log.Contains("DINO MANAGER: The final dino has been reached"));
    const auto d = w.Dump();
    ASSERT_EQ(d["world"]["DIVINE"].size(), 2u);
    EXPECT_EQ(d["world"]["DIVINE"][1]["dinoNumber"], 36);
    EXPECT_EQ(w.Stored("finalDino"), 1);
    EXPECT_EQ(w.Stored("dinoNumbers36"), 1);
    for (int row : {33, 34, 35}) EXPECT_TRUE(w.egg(row).gameObject->ActiveSelf()) << row;
    // The three lines name 33, 34 and 35, the same numbers as the rows checked above.
    for (int below : {3, 2, 1})
      EXPECT_TRUE(w.engine.log.Contains("DINO MANAGER: 1 Our final number is " + std::to_string(36 - below)));
    // Every pair of the level below it now raises its level instead of merging.
    w.Run(
        "advance 2\npress Canvas/Unlocked/Continue\npress Canvas/UpgradeMini/Later\nspawn 35 1\nframes 1\ndrag dino 35 "
        "onto dino 35 #2\nframes 2");
    // Both creatures of level 35 are used up, the one from the first merge and the one just
    // spawned, while the single 36 remains.
    EXPECT_EQ(w.InWorld(35), 0);
    EXPECT_EQ(w.InWorld(36), 1);
    EXPECT_EQ(w.dm().finalDinoLevel, 1);
    EXPECT_EQ(w.dm().finalDinoLevelText->text, "1");
    EXPECT_FLOAT_EQ(w.gm().finalDinoMultiplier, 0.1f);
    EXPECT_EQ(w.gm().moneyMultiplierText->text, "x1.1");
    EXPECT_TRUE(w.engine.log.Contains("MERGING: Cant combine further"));
    w.Run("close");
  }
  ShopWorld w(store);
  EXPECT_TRUE(w.dm().finalDino);
  EXPECT_EQ(w.dm().finalDinoLevel, 1);
  EXPECT_EQ(w.InWorld(36), 1);
  EXPECT_FLOAT_EQ(w.gm().finalDinoMultiplier, 0.1f) << "the loader applies the bonus at start-up";
  EXPECT_TRUE(w.egg(35).gameObject->ActiveSelf());
  // The second world has its own log, so a count of zero means loading did not announce the event
  // again.
  EXPECT_EQ(w.engine.log.CountPrefix("DINO MANAGER: The final dino has been reached"), 0) << "reached only once";
}

TEST(FinalDino, SpecialMergeRaisesTheLevelAndItsLabel) {
  ShopWorld w;
  w.Run("spawn 36\ncall DinoManager._EnterEnvironment DIVINE");
  // Starting from 4 distinguishes adding one from setting the level to 1.
  w.dm().finalDinoLevel = 4;
  w.Run("call DinoManager.SpecialMerge");
  EXPECT_EQ(w.dm().finalDinoLevel, 5);
  // An ASSERT, because the next line dereferences the label.
  ASSERT_NE(w.dm().finalDinoLevelText, nullptr);
  EXPECT_EQ(w.dm().finalDinoLevelText->text, "5");
  EXPECT_TRUE(w.engine.log.Contains("MERGING: Cant combine further"));
}

}  // namespace
}  // namespace qt::test
