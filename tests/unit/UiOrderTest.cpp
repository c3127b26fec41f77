// The order of what the player meets: a popup comes to the front as it opens, a modal one takes every press behind
// it, and a card the game raises while another is open waits its turn.
#include <gtest/gtest.h>

#include "SaveGame.h"
#include "ShopWorld.h"
#include "core/GameManager.h"
#include "platform/input/PointerRouter.h"
#include "platform/scene/GameObject.h"

namespace qt::test {
namespace {

// The surface pixel at the centre of a UI element.
Vec2 PixelOf(TestGame& g, const std::string& path) {
  const Rect r = g.engine.scene->FindPath(path)->GetComponent<UIRect>()->Absolute();
  return g.engine.pointer->View().FromReference(r.Center());
}

void Click(TestGame& g, const std::string& path) {
  const Vec2 at = PixelOf(g, path);
  g.engine.pointer->Press(at);
  g.engine.pointer->Release(at);
}

bool Reachable(TestGame& g, const std::string& path) {
  return IsReachable(*g.engine.scene->FindPath(path)->GetComponent<Button>());
}

int Index(const Panel* p) { return p->gameObject->SiblingIndex(); }

// A game that reached the Country and was closed for an hour with two eggs earning: it opens on the offline card.
class OfflineCard : public ::testing::Test {
 protected:
  OfflineCard() {
    game.PlayDeclined();
    game.Run(
        "set GameManager.currentEggSpawnTimer 1000000\nspawn 0 2\nset GameManager.currentMaxMoneyOfflineHours 4\n"
        "set GameManager.highestDinoUnlocked 6\nclose\nclock +3600\nrestart");
    game.Play();
  }
  SaveGame game;
  // The UI of the game as it is now: a restart builds it anew.
  UIManager& ui() { return game.ui(); }
};

TEST_F(OfflineCard, TakesEveryPressOnTheBarsTheSideButtonsAndThePenUntilCollected) {
  ASSERT_TRUE(ui().canvasOfflineEarn->IsOpen());
  DinoManager& dm = game.dm();
  ASSERT_TRUE(game.engine.scene->FindPath("Canvas/EnvironmentBar/Country")->ActiveInHierarchy());
  const char* behind[] = {
      "Canvas/EnvironmentBar/Country", "Canvas/BottomShops/Eggs", "Canvas/BottomShops/Upgrades",
      "Canvas/TrackerButton",          "Canvas/AdEggShower",      "Canvas/CurrencyBar/SettingsButton"};
  for (const char* path : behind) {
    EXPECT_FALSE(Reachable(game, path)) << path;
    Click(game, path);
  }
  EXPECT_EQ(dm.currentEnvironment, dm.envZoo);
  EXPECT_FALSE(ui().canvasShopEgg->IsOpen());
  EXPECT_FALSE(ui().canvasShopUpg->IsOpen());
  EXPECT_FALSE(ui().canvasSettings->IsOpen());
  EXPECT_TRUE(ui().canvasOfflineEarn->IsOpen());
  // A finger on a creature of the pen meets the card first.
  try {
    game.console->Run("tap dino 0", 1);
    ADD_FAILURE() << "the tap reached the pen";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Canvas/OfflineEarn"), std::string::npos) << e.what();
  }

  Click(game, "Canvas/OfflineEarn/Collect");
  EXPECT_FALSE(ui().canvasOfflineEarn->IsOpen());
  Click(game, "Canvas/EnvironmentBar/Country");
  EXPECT_EQ(dm.currentEnvironment, dm.envCountry);
}

TEST_F(OfflineCard, AskedForWithAPressACardOpensOverItAndOneTheGameRaisesWaits) {
  game.Run("call UIManager.AreaPrompt 1");
  EXPECT_TRUE(ui().canvasAreaFull->IsWaiting());
  EXPECT_FALSE(ui().canvasAreaFull->IsOpen());
  Click(game, "Canvas/OfflineEarn/Double");
  EXPECT_TRUE(game.engine.scene->FindPath("Canvas/AdOffer")->GetComponent<Panel>()->IsOpen());
  EXPECT_TRUE(ui().canvasAreaFull->IsWaiting()) << "still its turn to come";
  Click(game, "Canvas/AdOffer/NoThanks");
  EXPECT_TRUE(ui().canvasAreaFull->IsOpen());
  EXPECT_EQ(ui().areaNumber, 1);
}

TEST(PanelOrder, TheFullPenPromptOfTheEggShopShowsOverTheShopAndAnswers) {
  ShopWorld w;
  w.gm().money = 1e6f;
  w.Run("spawn 1 22\nframes 1\npress Canvas/BottomShops/Eggs");
  ASSERT_TRUE(w.ui().canvasShopEgg->IsOpen());
  const std::string buy = w.egg(0).gameObject->Path() + "/Buy";
  Click(w, buy);
  EXPECT_TRUE(w.ui().canvasAreaFull->IsOpen()) << "a full pen says so";
  EXPECT_GT(Index(w.ui().canvasAreaFull), Index(w.ui().canvasShopEgg));
  EXPECT_FALSE(Reachable(w, buy));
  EXPECT_TRUE(Reachable(w, "Canvas/AreaFull/Close"));
  Click(w, "Canvas/AreaFull/Close");
  EXPECT_FALSE(w.ui().canvasAreaFull->IsOpen());
  EXPECT_TRUE(Reachable(w, buy));
}

TEST(PanelOrder, PopupsOpenedTogetherKeepTheirOrderAndEverySideButtonStaysBehind) {
  ShopWorld w;
  w.Run("press Canvas/BottomShops/Eggs");
  UIManager& ui = w.ui();
  EXPECT_LT(Index(ui.uiSihlouette), Index(ui.canvasShopEgg)) << "the backdrop under its screen";
  for (const char* side : {"Canvas/TrackerButton", "Canvas/AdEggShower", "Canvas/AdGoods", "Canvas/EggClock"}) {
    EXPECT_LT(w.engine.scene->FindPath(side)->SiblingIndex(), Index(ui.uiSihlouette)) << side;
    if (w.engine.scene->FindPath(side)->GetComponent<Button>()) {
      EXPECT_FALSE(Reachable(w, side)) << side;
    }
  }
  // A screen takes presses only where it lies: the currency bar's settings button still answers.
  EXPECT_TRUE(Reachable(w, "Canvas/CurrencyBar/SettingsButton"));
  w.Run("frames 1\ncall UIManager.ShowUnlockDino 3");
  EXPECT_LT(Index(ui.eggSihlouette), Index(ui.canvasUnlocked)) << "the shade under its reveal";
  EXPECT_GT(Index(ui.eggSihlouette), Index(ui.canvasShopEgg));
  // Reward popups never take a press and stay in front of what opens.
  EXPECT_GT(w.engine.scene->FindPath("Canvas/TapPopup")->SiblingIndex(), Index(ui.canvasUnlocked));
}

TEST(PanelOrder, TheFortuneCardDrawsOverTheSideButtonsAndTakesTheirPresses) {
  ShopWorld w;
  w.Run("press Canvas/TrackerButton");
  ASSERT_TRUE(w.ui().canvasTracker->IsOpen());
  EXPECT_GT(Index(w.ui().canvasTracker), w.engine.scene->FindPath("Canvas/AdEggShower")->SiblingIndex());
  EXPECT_FALSE(Reachable(w, "Canvas/AdEggShower"));
  w.Run("press Canvas/Tracker/TrackerClose");
  EXPECT_FALSE(w.ui().canvasTracker->IsOpen());
  EXPECT_TRUE(Reachable(w, "Canvas/AdEggShower"));
}

// Esc backs out of the topmost popup with its cancel button, one popup a press, and does nothing with none open.
TEST(PanelOrder, EscClosesTheTopPopupFirst) {
  ShopWorld w;
  UIManager& ui = w.ui();
  w.gm().money = 1e6f;
  w.Run("spawn 1 22\nframes 1\npress Canvas/BottomShops/Eggs\nframes 1");
  Click(w, w.egg(0).gameObject->Path() + "/Buy");
  ASSERT_TRUE(ui.canvasAreaFull->IsOpen());
  w.Run("key escape");
  EXPECT_FALSE(ui.canvasAreaFull->IsOpen());
  EXPECT_TRUE(ui.canvasShopEgg->IsOpen());
  w.Run("key escape");
  EXPECT_FALSE(ui.canvasShopEgg->IsOpen());
  EXPECT_TRUE(ui.bottomShops->IsOpen()) << "closed as its own button closes it";
  w.Run("key escape");
  EXPECT_TRUE(ui.bottomShops->IsOpen());
  EXPECT_FALSE(ui.canvasShopEgg->IsOpen());
}

TEST(PromptsOnce, TheUpgradeHintFollowsTheMergeThatOpensTheShopAndNotEveryStart) {
  ShopWorld w;
  UIManager& ui = w.ui();
  w.Run("spawn 4 2\nframes 1\ndrag dino 4 onto dino 4 #2\nframes 2");
  ASSERT_EQ(w.gm().highestDinoUnlocked, 5);
  ASSERT_TRUE(ui.canvasUnlocked->IsOpen());
  EXPECT_TRUE(ui.canvasUpgradeMini->IsWaiting()) << "after the reveal, not over it";
  w.Run("advance 2\npress Canvas/Unlocked/Continue");
  EXPECT_TRUE(ui.canvasUpgradeMini->IsOpen());
  w.Run("press Canvas/UpgradeMini/Later\nclose\nrestart\nadvance 4\npress Canvas/Sihlouette/Start");
  // The restarted game's own UI.
  const UIManager& again = w.ui();
  EXPECT_FALSE(again.canvasUpgradeMini->IsOpen() || again.canvasUpgradeMini->IsWaiting());
}

}  // namespace
}  // namespace qt::test
