// Faults of the start-up found in play: the census after the rebuild, the final dino's bonus in the offline
// earnings, and seconds paid twice when the game is killed before the offline coins are collected.
#include "SaveGame.h"
#include "core/GameManager.h"
#include "platform/ui/Ui.h"

namespace qt::test {
namespace {

// Every environment's population is counted as soon as the rebuild has put the saved creatures back.
TEST(FaultStart, TheCensusCountsTheRebuiltWorldBeforeTheFirstFrame) {
  SaveGame game(StoreWith([](Prefs& p) {
    p.SetInt("dinoNumbers1", 22);
    p.SetInt("dinoNumbers6", 5);
    p.SetInt("dinoNumbers20", 3);
    p.SetInt("dinoNumbers27", 2);
    p.SetInt("dinoNumbers33", 1);
    p.SetInt("level99", 1);
  }));
  const DinoManager& d = game.dm();
  EXPECT_EQ(d.popZoo, 23) << "the special egg lives in the Zoo too";
  EXPECT_EQ(d.popCountry, 5);
  EXPECT_EQ(d.popPlanet, 3);
  EXPECT_EQ(d.popSpace, 2);
  EXPECT_EQ(d.popDivine, 1);
  game.Run("frames 1");
  EXPECT_TRUE(d.eggFull->gameObject->ActiveSelf()) << "a full pen shows its marker after a restart";
}

TEST(FaultStart, AFullCountryStaysFullAcrossARestart) {
  SaveGame game;
  game.Play();
  game.Run("press Canvas/WatchTut/No\nset GameManager.currentEggSpawnTimer 1000000\nspawn 6 22\nspawn 5 2\nrestart");
  game.Play();
  game.Run("press Canvas/WatchTut/No\ndrag dino 5 onto dino 5 #2\nframes 2");
  EXPECT_EQ(game.Living(game.dm().envCountry, 6), 22);
  EXPECT_EQ(game.Living(game.dm().envZoo, 5), 2);
  EXPECT_TRUE(game.engine.log.Contains("TEST: NO SPACE"));
  EXPECT_TRUE(game.ui().canvasAreaFull->IsOpen());
  EXPECT_EQ(game.ui().areaNumber, 1);
}

// A game whose two Zoo eggs earn 2 coins a second (and lay no more eggs), with an offline cap of four hours.
void EarnTwoASecond(SaveGame& game) {
  game.PastLoading();
  game.Run("set GameManager.currentEggSpawnTimer 1000000\nspawn 0 2\nset GameManager.currentMaxMoneyOfflineHours 4");
  ASSERT_EQ(game.hub().moneyPerSec, 2);
}

// Final level 20 adds 2 to the multiplier: closed for 200 s at 2 coins a second pays what 200 s of play pay.
TEST(FaultStart, OfflineEarningsAtStartUpIncludeTheFinalDinosBonus) {
  SaveGame game;
  EarnTwoASecond(game);
  game.Run("set DinoManager.finalDino true\nset DinoManager.finalDinoLevel 20\nclose\nclock +200\nrestart");
  EXPECT_EQ(game.hub().finalDinoMultiplier, 2);
  EXPECT_EQ(game.save().finalCoinsEarned, 1200);
  const float before = game.hub().money;
  game.Run("call GameManager.AddMoneyPerSec");
  EXPECT_EQ(game.hub().money - before, 6) << "the running game pays 2 x 3 a second";
}

// The wall clock moves as the game plays: each second of play is paid by the income tick, and only once.
void PlaySeconds(SaveGame& game, int seconds) {
  for (int i = 0; i < seconds; ++i) game.Run("clock +1\nadvance 1");
}

TEST(FaultStart, AKillBeforeCollectingPaysNoSecondTwice) {
  SaveGame game;
  EarnTwoASecond(game);
  game.Run("close\nclock +100\nrestart");
  game.PastLoading();
  ASSERT_EQ(game.save().finalCoinsEarned, 200);
  PlaySeconds(game, 30);
  const float paid = game.hub().money;
  game.Run("reload");
  EXPECT_EQ(game.hub().money, paid) << "every tick was saved";
  EXPECT_EQ(game.save().finalCoinsEarned, 200) << "the 30 s played were paid by the ticks already";
  game.Run("clock +50\nreload");
  EXPECT_EQ(game.save().finalCoinsEarned, 300) << "time closed after the kill joins what was waiting";
  game.Run("call SaveManager.OfflineRewards false");
  const float collected = game.hub().money;
  game.Run("reload");
  EXPECT_EQ(game.hub().money, collected);
  EXPECT_EQ(game.save().finalCoinsEarned, 0) << "collected coins do not wait again after a kill";
}

// What waits on the panel is the player's: a close before collecting keeps it, an erase does not.
TEST(FaultStart, CoinsWaitingOnThePanelSurviveACloseAndGoWithAnErase) {
  SaveGame game;
  EarnTwoASecond(game);
  game.Run("close\nclock +100\nrestart");
  game.PastLoading();
  game.Run("close\nclock +10\nrestart");
  EXPECT_EQ(game.save().finalCoinsEarned, 220);
  game.Play();
  game.Run("call SaveManager.EraseData\nreload");
  EXPECT_EQ(game.save().finalCoinsEarned, 0);
}

}  // namespace
}  // namespace qt::test
