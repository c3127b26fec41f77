// The shops' layout: which egg rows are unlocked, the advert marker and its reset, the upgrade shop's tabs, the
// purchase totals and the paged grids.
#include <gtest/gtest.h>

#include "ShopWorld.h"
#include "shops/ScrollGrid.h"

namespace qt::test {
namespace {

// Checks the shops by reading which rows are active, where the advert marker sits and which panels
// are open. Row visibility and the marker both follow the best dino minus
// defaultReverseUnlockNumber, with row 0 as the floor. Adverts from either shop add to
// currentAdNumber; once it reaches maxAdWatchedNumber, the timed reset may put the marker back and
// zero the count. After unlocking, adding or moving rows, the grid tests let a frame pass before
// they read positions and pages.
std::vector<bool> ShownEggRows(const ShopWorld& w) {
  std::vector<bool> shown;
  for (const ShopEggButton* b : w.shop().allEggButtons) shown.push_back(b->gameObject->ActiveSelf());
  return shown;
}

std::vector<bool> Expected(size_t rows, std::initializer_list<int> shown) {
  std::vector<bool> v(rows, false);
  for (int i : shown) v[static_cast<size_t>(i)] = true;
  return v;
}

// The row whose marker shows; -1 for none.
int MarkerRow(const ShopWorld& w) {
  // The scan goes on after a hit, so a second marker is reported as a failure; the later row is
  // then returned.
  int at = -1;
  for (size_t i = 0; i < w.shop().allEggButtons.size(); ++i)
    if (ShopWorld::Shown(w.shop().allEggButtons[i]->shopAd)) {
      EXPECT_EQ(at, -1) << "two markers";
      at = static_cast<int>(i);
    }
  return at;
}

TEST(ShopVisibility, ASavedBestDinoShowsTheRowsItHasReached) {
  struct Case {
    int reverse, highest;
    std::initializer_list<int> shown;
  };
  // Rows 0 to highest minus reverse show: 7 - 2 opens rows 0 to 5. When the result is below 0, as
  // with 4 - 5, row 0 still shows.
  for (const Case c : {Case{2, 0, {0}}, Case{2, 3, {0, 1}}, Case{2, 7, {0, 1, 2, 3, 4, 5}}, Case{0, 0, {0}},
                       Case{0, 3, {0, 1, 2, 3}}, Case{5, 4, {0}}}) {
    SCOPED_TRACE("reverse " + std::to_string(c.reverse) + ", highest " + std::to_string(c.highest));
    const std::string store = TempDir() + "/prefs.db";
    {
      ShopWorld first(store);
      first.Run("store set highestDinoUnlocked int " + std::to_string(c.highest));
    }
    ShopWorld w(store);
    // Set after the world has already loaded with its default, so the shops are populated and the
    // saved best is read again for the new number to count.
    w.shop().defaultReverseUnlockNumber = c.reverse;
    w.shop().PopulateShops();
    w.hub().save_M->PrefsGetEggShop();
    EXPECT_EQ(ShownEggRows(w), Expected(w.shop().allEggButtons.size(), c.shown));
    for (size_t i = 0; i < w.shop().allEggButtons.size(); ++i)
      EXPECT_EQ(w.shop().EggButtonUnlocked(static_cast<int>(i)), ShownEggRows(w)[i]) << i;
  }
}

TEST(ShopVisibility, ANewBestDinoOpensTheRowItReachesAndMovesTheMarkerThere) {
  struct Case {
    int reverse, newHighest, opened;
  };
  // The row reached is newHighest minus reverse: 9 - 2 opens row 7. A result of 0 or less is
  // written as -1 here, since row 0 is already open.
  for (const Case c : {Case{2, 3, 1}, Case{2, 9, 7}, Case{0, 4, 4}, Case{2, 2, -1}, Case{2, 1, -1}, Case{0, 0, -1}}) {
    SCOPED_TRACE("reverse " + std::to_string(c.reverse) + ", dino " + std::to_string(c.newHighest));
    ShopWorld w;
    w.shop().defaultReverseUnlockNumber = c.reverse;
    w.Run("call ShopManager.CheckIfEggShopUnlock " + std::to_string(c.newHighest));
    const std::vector<bool> shown = ShownEggRows(w);
    if (c.opened < 0) {
      EXPECT_EQ(shown, Expected(shown.size(), {0}));
      EXPECT_EQ(MarkerRow(w), 0) << "the marker stays where it was";
      EXPECT_EQ(w.shop().resetAdTimerSec, 600);
    } else {
      // Just the reached row opens: with dino 9 and reverse 2, rows 1 to 6 stay shut, whereas
      // loading a saved best opens the whole run.
      EXPECT_EQ(shown, Expected(shown.size(), {0, c.opened}));
      EXPECT_EQ(MarkerRow(w), c.opened);
      // Opening a row takes this field from 600 to 0, so a reset scheduled later cannot rely on it
      // for its period.
      EXPECT_EQ(w.shop().resetAdTimerSec, 0);
      EXPECT_TRUE(w.engine.log.Contains("SHOP MANAGER: The new dino numbered " + std::to_string(c.newHighest) +
                                        " has unlocked egg shop button number " + std::to_string(c.opened)));
    }
  }
}

TEST(ShopAdMarker, ItSitsOnTheNewestRowAndRow0BelowTheReverseNumber) {
  // The default reverse number of 2 shows in the pairs: 5 gives row 3 and 35 gives row 33, while 1
  // would give -1 and is held at row 0.
  for (const auto& [highest, row] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{5, 3}, std::pair{35, 33}}) {
    ShopWorld w;
    w.gm().highestDinoUnlocked = highest;
    w.shop().ActivateAdButtonOnHighest();
    EXPECT_EQ(MarkerRow(w), row) << highest;
  }
}

TEST(ShopAdMarker, IsWithdrawnAfterTheLimitAndComesBackAtTheNextReset) {
  ShopWorld w;
  const int max = w.shop().maxAdWatchedNumber;
  ASSERT_GT(max, 1);
  for (int i = 1; i < max; ++i) w.Run("press Canvas/ShopEgg/Content/ShopEggButton(Clone)/ShopAd");
  // The shop is closed: its marker cannot be pressed.
  EXPECT_EQ(w.shop().currentAdNumber, 0);
  w.Run("call UIManager._ToggleShop EGG");
  for (int i = 1; i < max; ++i) w.Run("press Canvas/ShopEgg/Content/ShopEggButton(Clone)/ShopAd");
  EXPECT_EQ(w.shop().currentAdNumber, max - 1);
  EXPECT_EQ(MarkerRow(w), 0);
  EXPECT_FALSE(w.shop().adCanReset);
  w.Run("call ShopEggButton[0]._TriggerWatchAd");
  EXPECT_EQ(MarkerRow(w), -1);
  EXPECT_TRUE(w.shop().adCanReset);
  EXPECT_TRUE(w.engine.log.Contains("EGG SHOP BUTTON: Make sure to add something here where we play an ad"));
  // Meanwhile a better dino opened row 2: the marker comes back there.
  w.gm().highestDinoUnlocked = 4;
  w.Advance(w.shop().resetAdTimerSec);
  // Best 4 minus 2 gives row 2: the reset works out the row from the present best and does not
  // simply return to row 0.
  EXPECT_EQ(MarkerRow(w), 2);
  EXPECT_EQ(w.shop().currentAdNumber, 0);
  EXPECT_FALSE(w.shop().adCanReset);
}

TEST(ShopAdMarker, UpgradeShopAdvertsCountTowardsTheSameLimit) {
  ShopWorld w;
  const int max = w.shop().maxAdWatchedNumber;
  for (int i = 0; i < max; ++i) w.Run("call ShopUpgButton[0]._TriggerWatchAd");
  EXPECT_TRUE(w.shop().adCanReset);
  EXPECT_EQ(MarkerRow(w), 0) << "an upgrade advert does not touch the egg marker";
  // Past the limit the egg marker still goes.
  w.Run("call ShopEggButton[0]._TriggerWatchAd");
  // The limit had already been reached before this advert, so a check for a count of exactly the
  // limit could miss it.
  EXPECT_EQ(MarkerRow(w), -1);
}

TEST(ShopAdMarker, AResetWithNothingWithdrawnOnlyZeroesTheCount) {
  ShopWorld w;
  // One advert is counted and the marker is then hidden directly, short of the limit, so the reset
  // has no withdrawal to undo.
  w.Run("call ShopEggButton[0]._TriggerWatchAd\ncall ShopManager.HideAdButtons");
  w.Run("call ShopManager.ResetAdTimer");
  EXPECT_EQ(w.shop().currentAdNumber, 0);
  EXPECT_EQ(MarkerRow(w), -1);
}

TEST(ShopAdMarker, TheResetKeepsItsPeriodWhenTheFinalDinoLoaderClearedIt) {
  const std::string store = TempDir() + "/prefs.db";
  {
    ShopWorld first(store);
    first.Run("store set finalDino int 1\nstore set highestDinoUnlocked int 35");
  }
  ShopWorld w(store);
  ASSERT_TRUE(w.dm().finalDino);
  EXPECT_EQ(w.shop().resetAdTimerSec, 0) << "the loader opened the rows below the final dino";
  const int max = w.shop().maxAdWatchedNumber;
  for (int i = 0; i < max; ++i) w.Run("call ShopEggButton[33]._TriggerWatchAd");
  ASSERT_EQ(MarkerRow(w), -1);
  // A reset scheduled with the cleared value 0 would have fired within these five seconds.
  w.Advance(5);
  EXPECT_EQ(MarkerRow(w), -1) << "the reset must not run every second";
  w.Advance(600);
  EXPECT_EQ(MarkerRow(w), 33);
  for (int i = 0; i < max; ++i) w.Run("call ShopEggButton[33]._TriggerWatchAd");
  w.Advance(600);
  EXPECT_EQ(MarkerRow(w), 33) << "and it keeps repeating";
}

TEST(ShopTabs, TheCoinAndDNATabsSwitchThePricesShownOnEveryPricedRow) {
  ShopWorld w;
  ShopUpgButton& instant = w.upg(UpgradeType::InstantTimeBonus);
  // Advert-only rows keep their advert panel on either tab; a priced row shows exactly one of its
  // two prices.
  auto shown = [&](bool dna) {
    for (ShopUpgButton* b : w.shop().allUpgButtons) {
      if (b->onlyAd) {
        EXPECT_TRUE(ShopWorld::Open(b->canvasAd));
        EXPECT_FALSE(ShopWorld::Open(b->canvasCoin) || ShopWorld::Open(b->canvasDNA));
      } else {
        EXPECT_EQ(ShopWorld::Open(b->canvasDNA), dna) << b->upgradeName;
        EXPECT_EQ(ShopWorld::Open(b->canvasCoin), !dna) << b->upgradeName;
        EXPECT_FALSE(ShopWorld::Open(b->canvasAd));
      }
    }
  };
  ASSERT_TRUE(instant.onlyAd);
  shown(false);
  w.Run("press Canvas/ShopUpg/DNATab");
  EXPECT_TRUE(w.shop().showCoin) << "a closed shop's tab does nothing";
  w.Run("call UIManager._ToggleShop UPG");
  w.Run("press Canvas/ShopUpg/DNATab");
  EXPECT_FALSE(w.shop().showCoin);
  EXPECT_TRUE(w.shop().usingDNA);
  EXPECT_EQ(w.shop().DNATab->sprite, "ui_tab_active");
  shown(true);
  w.Run("call ShopManager._ChangeUpgradeCurrency GOLD");
  shown(true);
  w.Run("press Canvas/ShopUpg/CoinTab");
  EXPECT_TRUE(w.shop().showCoin);
  EXPECT_FALSE(w.shop().usingDNA);
  shown(false);
  // The two flags are independent: the shown prices and the paying currency.
  w.Run("call ShopManager._ToggleOnDNA true");
  EXPECT_TRUE(w.shop().showCoin);
  EXPECT_TRUE(w.shop().usingDNA);
}

TEST(ShopTotals, CountEveryPurchaseOfEitherShop) {
  ShopWorld w;
  w.egg(0).timesBought = 3;
  w.egg(4).timesBought = 2;
  w.upg(1).timesBought = 4;
  w.upg(5).timesBought = 1;
  w.Run("call ShopManager.TrackShopPurchases false");
  EXPECT_EQ(w.shop().numberOfEggBought, 5);
  // The flag picks the shop, false for eggs and true for upgrades; one call leaves the other
  // shop's total alone.
  EXPECT_EQ(w.shop().numberOfUpgBought, 0);
  w.Run("call ShopManager.TrackShopPurchases true");
  EXPECT_EQ(w.shop().numberOfUpgBought, 5);
}

TEST(ShopGrid, RowsFillColumnsAndPagesShowOnlyTheRowsThatFit) {
  ShopWorld w;
  // 35 minus 2 makes rows 0 to 33 active: 34 rows in 17 lines, which at three lines a page need 6
  // pages.
  w.gm().highestDinoUnlocked = 35;
  w.hub().save_M->EnableEggButtonsBelowHighest();
  w.Advance(1.0 / 60);
  // Active means unlocked, an open panel means on the current page; a row must be both to be
  // counted.
  auto inView = [&] {
    int n = 0;
    for (const ShopEggButton* b : w.shop().allEggButtons)
      n += b->gameObject->ActiveSelf() && b->gameObject->GetComponent<Panel>()->IsOpen();
    return n;
  };
  // 34 rows, two to a line, three lines to a page.
  EXPECT_EQ(inView(), 6);
  EXPECT_EQ(w.shop().eggPageText->text, "1 / 6");
  const Rect first = w.egg(0).gameObject->GetComponent<UIRect>()->rect;
  const Rect second = w.egg(1).gameObject->GetComponent<UIRect>()->rect;
  EXPECT_EQ(first.y, second.y);
  EXPECT_GT(second.x, first.x + first.w);
  w.Run("call ShopManager._ScrollEggShop 1");
  EXPECT_EQ(w.shop().eggPageText->text, "2 / 6");
  EXPECT_FALSE(w.egg(0).gameObject->GetComponent<Panel>()->IsOpen());
  EXPECT_TRUE(w.egg(6).gameObject->GetComponent<Panel>()->IsOpen());
  // Ten pages forward is clamped to page 6, just as ten back is clamped to page 1 below.
  w.Run("call ShopManager._ScrollEggShop 10");
  EXPECT_EQ(w.shop().eggPageText->text, "6 / 6");
  // The last page ends with the last row rather than showing empty lines.
  EXPECT_EQ(inView(), 6);
  // Counting from 0, the last three of 17 lines are 14 to 16, so this page starts at row 28 and
  // repeats part of the page before it.
  EXPECT_TRUE(w.egg(28).gameObject->GetComponent<Panel>()->IsOpen());
  EXPECT_FALSE(w.egg(27).gameObject->GetComponent<Panel>()->IsOpen());
  w.Run("call ShopManager._ScrollEggShop -10");
  EXPECT_EQ(w.shop().eggPageText->text, "1 / 6");
}

TEST(ShopGrid, AGridLeftWithNoRowsLaysOutTheRowsThatComeLater) {
  ShopWorld w;
  ShopManager& shop = w.shop();
  const ScrollGrid& grid = *shop.corrShopParent->GetComponent<ScrollGrid>();
  // Inactive rows take no cells, so the grid is left with none even though the objects are still
  // its children.
  for (GameObject* ch : shop.corrShopParent->Children()) ch->SetActive(false);
  w.Advance(0.5);
  const auto arrive = [&] {
    GameObject* row = w.engine.scene->Instantiate(shop.corrButtonTemplate, shop.corrShopParent, {});
    w.Advance(1.0 / 60);
    return row;
  };
  const GameObject* first = arrive();
  EXPECT_EQ(grid.totalRows, 1);
  EXPECT_EQ(shop.corrPageText->text, "1 / 1");
  EXPECT_TRUE(first->GetComponent<Panel>()->IsOpen());
  // The second row takes the next cell: beside the first, or below it in a single column.
  const GameObject* second = arrive();
  const Rect a = first->GetComponent<UIRect>()->rect, b = second->GetComponent<UIRect>()->rect;
  EXPECT_EQ(b.x, grid.columns > 1 ? a.x + a.w + grid.spacing : a.x);
  EXPECT_EQ(b.y, grid.columns > 1 ? a.y : a.y + a.h + grid.spacing);
  EXPECT_TRUE(second->GetComponent<Panel>()->IsOpen());
}

TEST(ShopGrid, RowsMovedToTheFrontTakeTheFirstCell) {
  // The tutorial brings the upgrade it buys to the top of the shop by moving its row among the children.
  ShopWorld w;
  ShopManager& shop = w.shop();
  ASSERT_GE(shop.allUpgButtons.size(), 2u);
  w.Advance(0.5);
  GameObject* first = shop.allUpgButtons[0]->gameObject;
  GameObject* second = shop.allUpgButtons[1]->gameObject;
  const Rect top = first->GetComponent<UIRect>()->rect;
  // The two rows must start on different lines, or the move would not show in y.
  ASSERT_NE(second->GetComponent<UIRect>()->rect.y, top.y);
  // Changes the order of the children but not of allUpgButtons, so the layout has to follow the
  // hierarchy.
  second->SetSiblingIndex(0);
  w.Advance(1.0 / 60);
  EXPECT_EQ(second->GetComponent<UIRect>()->rect.x, top.x);
  EXPECT_EQ(second->GetComponent<UIRect>()->rect.y, top.y);
  EXPECT_NE(first->GetComponent<UIRect>()->rect.y, top.y);
}

}  // namespace
}  // namespace qt::test
