// The hidden creature of the Zoo's scenery: a finger on it finds it, and the find is kept.
#include "SaveGame.h"
#include "core/GameManager.h"

namespace qt::test {
namespace {

TEST(FaultQuillop, AFingerOnTheHiddenCreatureFindsItAndTheFindIsSavedAtOnce) {
  SaveGame game;
  game.Play();
  game.Run("press Canvas/WatchTut/No");
  ASSERT_FALSE(game.save().quillopFound);
  game.Run("tap object Quillop");
  EXPECT_TRUE(game.save().quillopFound);
  EXPECT_TRUE(game.engine.log.Contains("FOUND QUILLOP"));
  EXPECT_EQ(game.store().GetInt("quillopFound", 0), 1);
  // It is scenery: the census and the world's creatures leave it out.
  game.Run("call DinoManager.GetAllPopulation");
  EXPECT_EQ(game.dm().popZoo, 0);
  EXPECT_TRUE(game.Dump()["world"]["ZOO"].empty());
  game.Run("reload");
  EXPECT_TRUE(game.save().quillopFound);
}

// While another environment is in front of the Zoo, what hides in the Zoo cannot be touched.
TEST(FaultQuillop, ItHidesWhileAnotherEnvironmentIsInFront) {
  SaveGame game;
  game.Play();
  game.Run("press Canvas/WatchTut/No\ncall DinoManager._EnterEnvironment COUNTRY\ntap object Quillop");
  EXPECT_FALSE(game.save().quillopFound) << "the Country is in front";
  EXPECT_FALSE(game.engine.log.Contains("FOUND QUILLOP"));
}

}  // namespace
}  // namespace qt::test
