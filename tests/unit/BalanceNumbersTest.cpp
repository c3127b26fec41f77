// Numbers past the 32-bit range: late egg prices show what they are, and a week away pays what the rates and the
// offline cap say, however large.
#include <gtest/gtest.h>

#include <cmath>

#include "SaveGame.h"
#include "ShopWorld.h"
#include "core/ShortNumber.h"

namespace qt::test {
namespace {

std::string ShortPrice(double price) {
  ShortFormat f;
  f.small = ShortFormat::Small::General;
  return *FormatShort(static_cast<float>(price), f);
}

TEST(BalanceNumbers, EveryPlanetEggShowsItsOwnPrice) {
  ShopWorld w;
  const auto& master = w.dm().dinoMaster;
  int planet = 0;
  for (int n = 0; n < static_cast<int>(master.size()) - 1; ++n) {
    if (master[static_cast<size_t>(n)].env != Environment::Planet) continue;
    SCOPED_TRACE(master[static_cast<size_t>(n)].name);
    const ShopEggButton& b = w.egg(n);
    EXPECT_EQ(b.shopDefaultCost, static_cast<float>(master[static_cast<size_t>(n)].eggCost));
    EXPECT_EQ(b.shopCostText->text, ShortPrice(master[static_cast<size_t>(n)].eggCost));
    EXPECT_NE(b.shopCostText->text, "2.0B");
    ++planet;
  }
  EXPECT_EQ(planet, 8);
  // Past 2^31 coins, and past a thousand billions where the short form has no larger unit.
  ShopEggButton& top = w.egg(24);
  top.shopDefaultCost = 5.5e12f;
  top.timesBought = 0;
  top.UpdateShopTexts();
  EXPECT_EQ(top.shopCostText->text, "5500.0B");
  top.timesBought = 10;
  top.UpdateShopTexts();
  EXPECT_EQ(top.shopCurrentCost, ShopEggButton::PriceAfter(10, 5.5e12f));
  EXPECT_GT(top.shopCurrentCost, 1e14f);
}

// Four Orbitusks earn 2.5 billion coins a second; a week away with a cap of fourteen hours pays fourteen hours of
// that, 1.26e14 coins, far past what a 32-bit count holds.
TEST(BalanceNumbers, AWeekAwayPaysWhatTheRatesAndTheCapSay) {
  SaveGame game;
  game.PlayDeclined();
  game.Run("set GameManager.currentEggSpawnTimer 1000000\nspawn 24 4\nset GameManager.currentMaxMoneyOfflineHours 14");
  const double rate = game.hub().moneyPerSec;
  ASSERT_FLOAT_EQ(static_cast<float>(rate), 4.f * static_cast<float>(game.dm().dinoMaster[24].moneyPerSec));
  game.Run("close\nclock +604800\nrestart");
  SaveManager& s = game.save();
  EXPECT_EQ(s.timePassedInSeconds, 14 * 3600);
  const float owed = static_cast<float>(std::floor(rate * 14 * 3600));
  EXPECT_GT(owed, 1e14f);
  EXPECT_EQ(s.finalCoinsEarned, owed);
  EXPECT_EQ(s.moneyEarnedOffline->text, "+ " + ShortPrice(owed));
  // What waits on the panel survives a crash whole: it is stored as the amount it is.
  game.Run("reload");
  EXPECT_EQ(game.save().finalCoinsEarned, owed);
  game.Play();
  const float before = game.hub().money;
  game.Run("press Canvas/OfflineEarn/Collect");
  EXPECT_FLOAT_EQ(game.hub().money, before + owed);
}

}  // namespace
}  // namespace qt::test
