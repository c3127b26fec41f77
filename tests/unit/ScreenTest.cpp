// The screens: main screens behind the tinted backdrop, the currency bar, prompts, the loading screen, the unlock
// screen, the advert offers, and the buttons every layout file authors.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "SaveGame.h"
#include "core/GameManager.h"
#include "extras/TutorialManager.h"
#include "platform/scene/GameObject.h"

namespace qt::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// A null panel reads as closed, so only a true result proves that the pointer is set.
bool Open(const Panel* p) { return p && p->IsOpen(); }

// GoogleTest builds this fixture anew for each TEST_F, so a panel left open by one test can't
// reach the next. The loading tests below build their own SaveGame because they have to watch what
// comes before PlayDeclined.
class Screens : public ::testing::Test {
 protected:
  Screens() { game.PlayDeclined(); }
  SaveGame game;
  // Bound from game, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  UIManager& ui = game.ui();
  Color Backdrop() const { return ui.imageSihlouette->color; }
};

TEST_F(Screens, TheEggShopOpensOverThePenAndTheSameButtonClosesIt) {
  game.Run("press Canvas/BottomShops/Eggs");
  EXPECT_TRUE(Open(ui.canvasShopEgg));
  EXPECT_TRUE(Open(ui.uiSihlouette));
  EXPECT_FALSE(Open(ui.bottomShops));
  EXPECT_TRUE(Open(ui.canvasCurrency));
  EXPECT_EQ(Backdrop(), ui.shopEggColor);
  game.Run("press Canvas/ShopEgg/Close");
  EXPECT_FALSE(Open(ui.canvasShopEgg));
  EXPECT_FALSE(Open(ui.uiSihlouette));
  EXPECT_TRUE(Open(ui.bottomShops));
  EXPECT_TRUE(Open(ui.canvasCurrency));
  // The tint goes back to the default although the backdrop is already closed, so the egg shop's
  // colour isn't left for whatever opens it next.
  EXPECT_EQ(Backdrop(), ui.defaultColor);
}

// Every main screen opens from its bar button and closes with its own close button; the later ones hide the
// currency bar while open.
TEST_F(Screens, EveryMainScreenOpensWithItsColourAndClosesAgain) {
  // Pointers to members let one loop read a different panel and colour of the same ui in each row.
  // The open field is a whole console command, while close is a bare path that gets its "press "
  // in the loop.
  const struct {
    const char* open;
    const char* close;
    Panel* UIManager::*panel;
    Color UIManager::*color;
    bool currencyShown;
  } cases[] = {
      {"press Canvas/BottomShops/Upgrades", "Canvas/ShopUpg/Close", &UIManager::canvasShopUpg, &UIManager::shopUpgColor,
       true},
      {"press Canvas/BottomShops/VezeVaz", "Canvas/Dex/Close", &UIManager::canvasDex, &UIManager::shopDexColor, true},
      {"press Canvas/BottomShops/Awards", "Canvas/Achievements/Close", &UIManager::canvasAch, &UIManager::achColor,
       false},
      {"call UIManager._TogglePaint", "Canvas/Paint/Close", &UIManager::canvasPaint, &UIManager::painterColor, false},
      {"call UIManager._ToggleCorrupted", "Canvas/Corrupted/Close", &UIManager::canvasCorrupted,
       &UIManager::corruptedColor, false}};
  // The rows share one game, so each close must restore the pen view for the next row; a screen
  // left open can make later rows fail too.
  for (const auto& c : cases) {
    game.Run(c.open);
    EXPECT_TRUE(Open(ui.*c.panel)) << c.open;
    EXPECT_EQ(Backdrop(), ui.*c.color) << c.open;
    // Comparing the two booleans checks both directions: the bar must stay for the rows marked
    // true and be gone for those marked false.
    EXPECT_EQ(Open(ui.canvasCurrency), c.currencyShown) << c.open;
    EXPECT_FALSE(Open(ui.bottomShops)) << c.open;
    game.Run(std::string("press ") + c.close);
    EXPECT_FALSE(Open(ui.*c.panel)) << c.close;
    EXPECT_FALSE(Open(ui.uiSihlouette)) << c.close;
    EXPECT_TRUE(Open(ui.bottomShops)) << c.close;
    EXPECT_TRUE(Open(ui.canvasCurrency)) << c.close;
  }
}

// Nothing closes the market by hand. The painter's colour has to be what remains, so closing the
// market must not reset the tint after the painter has set it.
TEST_F(Screens, OpeningThePainterClosesTheShinyMarket) {
  game.Run("call UIManager._ToggleCorrupted\ncall UIManager._TogglePaint");
  EXPECT_FALSE(Open(ui.canvasCorrupted));
  EXPECT_TRUE(Open(ui.canvasPaint));
  EXPECT_EQ(Backdrop(), ui.painterColor);
}

TEST_F(Screens, OpeningTheSettingsClosesTheEggShopOnAWhiteBackdrop) {
  // The first run's tutorial offer stands over every screen until it is answered.
  game.Run("press Canvas/WatchTut/No\npress Canvas/BottomShops/Eggs\npress Canvas/CurrencyBar/SettingsButton");
  EXPECT_FALSE(Open(ui.canvasShopEgg));
  EXPECT_TRUE(Open(ui.canvasSettings));
  EXPECT_TRUE(Open(ui.canvasMainSettings));
  EXPECT_FALSE(Open(ui.canvasStats));
  // The channels are compared singly and alpha is left out, so the test asks for white at whatever
  // opacity.
  EXPECT_EQ(Backdrop().r, 1.f);
  EXPECT_EQ(Backdrop().g, 1.f);
  EXPECT_EQ(Backdrop().b, 1.f);
  // Statistics and back again.
  game.Run("set SaveManager.totEarnCoins 1234567\npress Canvas/Settings/Main/Statistics");
  EXPECT_TRUE(Open(ui.canvasStats));
  EXPECT_FALSE(Open(ui.canvasMainSettings));
  EXPECT_EQ(game.dm().coinsEarnedStats->statNumberSpecialEggText->text, "1,234,567");
  // A late game's totals in the short format, so they fit the row.
  game.Run("set SaveManager.totEarnCoins 98765432100000\ncall SaveManager._OpenStats");
  // 98,765,432,100,000 divided by a thousand million is 98,765.4321, shown with one decimal. The
  // figure stays in B even above a thousand B, without thousands separators.
  EXPECT_EQ(game.dm().coinsEarnedStats->statNumberSpecialEggText->text, "98765.4B");
  // ... and still after the income ticks on.
  game.Run("advance 2\ncall SaveManager._OpenStats");
  // One step of the shown decimal is 100,000,000 coins, so two seconds of income must not move the
  // text or bring back the long format.
  EXPECT_EQ(game.dm().coinsEarnedStats->statNumberSpecialEggText->text, "98765.4B");
  game.Run("press Canvas/Settings/Back/BackButton");
  EXPECT_TRUE(Open(ui.canvasMainSettings));
  EXPECT_FALSE(Open(ui.canvasStats));
}

TEST_F(Screens, TheVezeVazChooserLeadsIntoASectionAndBack) {
  // The Country's button shows once a Country dino has been found.
  game.Run("set GameManager.highestDinoUnlocked 6\ncall DinoManager.UpdateIndexEntries");
  game.Run("call UIManager._ToggleDex\npress Canvas/Dex/Sections/Country");
  // The sections are indexed from zero and Country is number 1. A section and the chooser replace
  // each other, hence the paired checks here and after Back.
  EXPECT_TRUE(Open(ui.canvasDexEnvironments[1]));
  EXPECT_FALSE(Open(ui.canvasDexEnvSelector));
  game.Run("press Canvas/Dex/Country/Back");
  EXPECT_TRUE(Open(ui.canvasDexEnvSelector));
  EXPECT_FALSE(Open(ui.canvasDexEnvironments[1]));
}

TEST_F(Screens, TheCurrencyBarShowsOneCurrencyAtATime) {
  EXPECT_TRUE(Open(ui.canvasDinoCoins));
  EXPECT_FALSE(Open(ui.canvasCosmodons));
  // The argument is the scene path of the currency panel to show; the operation has to close the
  // one shown before.
  game.Run("call UIManager._ChangeCurrencies Canvas/CurrencyBar/Dinochrons");
  EXPECT_FALSE(Open(ui.canvasDinoCoins));
  EXPECT_FALSE(Open(ui.canvasCosmodons));
  EXPECT_TRUE(Open(ui.canvasDinochrons));
}

TEST_F(Screens, TheShopPromptSaysWhatHappenedAndKeepsItsTextForOtherNames) {
  // The quotes keep the two words together as one argument.
  game.Run("call UIManager.ShopPrompt \"NO COIN\"");
  EXPECT_TRUE(Open(ui.canvasShopPrompt));
  EXPECT_EQ(ui.shopPromptText->text, "Not enough coins to purchase this item!");
  EXPECT_TRUE(game.engine.log.Contains("SHOP: Not enough coins"));
  game.Run("call UIManager.ShopPrompt PURCHASED");
  EXPECT_EQ(ui.shopPromptText->text, "You have succesfully purchased this item!");
  EXPECT_TRUE(game.engine.log.Contains("SHOP: Purchased"));
  game.Run("call UIManager.ShopPrompt SOLD");
  // SOLD has no message of its own. PURCHASED ran just before, so finding its text here shows that
  // an unknown name leaves the label alone and does not clear it.
  EXPECT_EQ(ui.shopPromptText->text, "You have succesfully purchased this item!");
}

TEST_F(Screens, TheUpgradeHintShowsOnceTheFifthDinoIsReached) {
  // Setting the number directly merges nothing, so the check is called by hand. 4 is the last
  // value without the hint and 5 the first with it.
  game.Run("set GameManager.highestDinoUnlocked 4\ncall UIManager.CheckUpgradeShop");
  EXPECT_FALSE(Open(ui.canvasUpgradeMini));
  game.Run("set GameManager.highestDinoUnlocked 5\ncall UIManager.CheckUpgradeShop");
  EXPECT_TRUE(Open(ui.canvasUpgradeMini));
}

TEST_F(Screens, ASpecialAreaPromptOnlyForAFullEnvironment) {
  // popSpace works as the number of places taken, not places free: 0 must raise no prompt, 22 must
  // raise one.
  game.Run("set DinoManager.popSpace 0\ncall UIManager.sAreaFullSpecial 27");
  EXPECT_FALSE(Open(ui.canvasAreaFull));
  game.Run("set DinoManager.popSpace 22\ncall UIManager.sAreaFullSpecial 27");
  EXPECT_TRUE(Open(ui.canvasAreaFull));
  // Dino 27 belongs to area 3, and the prompt keeps that number.
  EXPECT_EQ(ui.areaNumber, 3);
}

TEST_F(Screens, TheSellPromptShowsTheShinysFace) {
  game.Run("call UIManager.SellShinyPrompt face_12");
  EXPECT_TRUE(Open(ui.canvasSellShiny));
  EXPECT_EQ(ui.shinyFaceImage->sprite, "face_12");
}

TEST_F(Screens, TheAdvertOffersComeBackWithTheirRepeatingChecks) {
  // Both offers are hidden by hand, so seeing one active later can be put down to its repeating
  // check.
  ui.goAdEggShower->SetActive(false);
  ui.goAdGoods->SetActive(false);
  game.Advance(ui.adGoodsTimer);
  EXPECT_TRUE(ui.goAdGoods->ActiveSelf());
  EXPECT_FALSE(ui.goAdEggShower->ActiveSelf());
  // Adds just the rest of the longer period. With timers of 60 and 90, say, the first step would
  // be 60 and this one 30. The goods timer must therefore be the shorter one.
  game.Advance(ui.adEggShowerTimer - ui.adGoodsTimer);
  EXPECT_TRUE(ui.goAdEggShower->ActiveSelf());
}

TEST_F(Screens, TheUnlockScreenShowsTheNewDinoAndItsButtonAtTheEnd) {
  // Counted beforehand so that the sound checked below is known to be a new one, not a leftover
  // from an earlier screen.
  const size_t sounds = game.engine.audio->Played().size();
  game.Run("call UIManager.ShowUnlockDino 7");
  EXPECT_TRUE(Open(ui.canvasUnlocked));
  EXPECT_TRUE(Open(ui.eggSihlouette));
  EXPECT_EQ(ui.dinoUnlockedNameText->text, game.dm().dinoMaster[7].name);
  EXPECT_EQ(ui.imageUnlockedDinoImage->sprite, game.dm().dinoMaster[7].prefab.sprite);
  EXPECT_EQ(ui.unlockedDisc->color, ui.defaultColor);
  EXPECT_EQ(game.hub().tutorial_M->tutDinoUnlocked, 7);
  // Fatal on purpose: a count above the old one guarantees a non-empty list, which back() on the
  // next line needs.
  ASSERT_GT(game.engine.audio->Played().size(), sounds);
  EXPECT_EQ(game.engine.audio->Played().back(), "Collect Sound");
  EXPECT_FALSE(ui.unlockedButton->ActiveSelf());
  // The extra 0.05 seconds carries the clock clearly past the delay, so the result doesn't hang on
  // landing exactly on it.
  game.Advance(ui.unlockButtonDelay + 0.05);
  EXPECT_TRUE(ui.unlockedButton->ActiveSelf());
  game.Run("press Canvas/Unlocked/Continue");
  EXPECT_FALSE(Open(ui.canvasUnlocked));
  EXPECT_FALSE(Open(ui.eggSihlouette));
}

TEST(ScreenLoading, TheWalkersComeOneByOneAndThenThePlayerMayStart) {
  // A stored cap of two hours is what gives the offline card something to offer; the next test
  // leaves the key out and expects no card.
  SaveGame game(StoreWith([](Prefs& p) { p.SetInt("currentMaxMoneyOfflineHours", 2); }));
  UIManager& ui = game.ui();
  // Seconds between one walker and the next, 3.33 in total. Each wait must bring exactly one more,
  // so a change to the loading screen's pace has to be matched here.
  const double waits[] = {1.05, 0.95, 0.63, 0.4, 0.3};
  auto shown = [&] {
    return std::count_if(ui.walker.begin(), ui.walker.end(), [](GameObject* w) { return w->ActiveSelf(); });
  };
  EXPECT_EQ(shown(), 1);
  for (int i = 0; i < 5; ++i) {
    // Checked before each wait, so the screen must still be up with five walkers shown and may
    // close only during the last wait.
    EXPECT_TRUE(Open(ui.canvasLoading)) << i;
    game.Advance(waits[i]);
    // One walker stands there at the start, so the first wait gives 2 and the fifth gives 6.
    EXPECT_EQ(shown(), i + 2) << i;
  }
  EXPECT_FALSE(Open(ui.canvasLoading));
  EXPECT_TRUE(Open(ui.canvasPressStart));
  EXPECT_FALSE(game.save().isLoading);
  // The offline card and the welcome offer wait for "Tap to play", then come one after the other.
  EXPECT_TRUE(ui.canvasOfflineEarn->IsWaiting());
  // Waiting differs from open: the panel is queued but not shown. Pressing Start releases the
  // welcome offer first, and the offline card follows once that is answered.
  EXPECT_TRUE(ui.canvasWatchTut->IsWaiting());
  game.Run("press Canvas/Sihlouette/Start");
  EXPECT_FALSE(Open(ui.canvasSihlouette));
  EXPECT_TRUE(Open(ui.canvasWatchTut));
  EXPECT_FALSE(Open(ui.canvasOfflineEarn));
  game.Run("press Canvas/WatchTut/No");
  EXPECT_TRUE(Open(ui.canvasOfflineEarn));
}

TEST(ScreenLoading, TheLoadingScreenCannotBeDismissedEarlyAndACapOfZeroOffersNothing) {
  SaveGame game;
  // One second is well short of the 3.33 the walkers need, so the press below comes too early and
  // must change nothing.
  game.Advance(1);
  game.Run("press Canvas/Sihlouette/Start");
  EXPECT_TRUE(Open(game.ui().canvasSihlouette));
  game.PastLoading();
  EXPECT_FALSE(Open(game.ui().canvasOfflineEarn));
  // The same press as before; now that loading is over, it works.
  game.Run("press Canvas/Sihlouette/Start");
  EXPECT_FALSE(Open(game.ui().canvasSihlouette));
}

// A button that names an operation nobody offers would stop the game when pressed.
TEST(ScreenLayout, EveryButtonCallsAnOperationThatExists) {
  SaveGame game;
  // The main layout and the files directly inside the layout folder; subfolders are not searched.
  std::vector<std::string> files = {ContentDir() + "/layout.json"};
  for (const auto& e : fs::directory_iterator(ContentDir() + "/layout")) files.push_back(e.path().string());
  int calls = 0;
  // A std::function because the lambda calls itself by name, which an auto variable can't do in
  // its own initialiser.
  std::function<void(const json&, const std::string&)> walk = [&](const json& n, const std::string& file) {
    if (n.contains("button"))
      for (const auto& call : n["button"].value("onClick", json::array())) {
        // An entry holds the operation and then its arguments, so for "UIManager.ShopPrompt
        // PURCHASED" the name looked up is UIManager.ShopPrompt.
        const std::string op = SplitWords(call.get<std::string>()).front();
        // Not fatal, so one run lists each button with an unknown operation, along with its file.
        EXPECT_TRUE(game.engine.registry.HasOperation(op)) << file << ": " << n["name"] << " calls " << op;
        ++calls;
      }
    for (const auto& ch : n.value("children", json::array())) walk(ch, file);
  };
  for (const std::string& f : files) {
    std::ifstream in(f);
    const json layout = json::parse(in);
    for (const auto& n : layout.value("ui", json::array())) walk(n, f);
  }
  // Guards against an empty pass: with a renamed key or nothing to walk, the loop would check no
  // calls and still succeed.
  EXPECT_GT(calls, 40);
}

}  // namespace
}  // namespace qt::test
