// The balance bot's finger on the eggs: it opens every special and shiny egg it finds in the Zoo, wherever the game
// keeps it.
#include <algorithm>

#include "SpecialWorld.h"
#include "app/Bot.h"
#include "app/Finger.h"

namespace qt::test {
namespace {

TEST(Bot, OpensAShinyEggKeptWithTheShinies) {
  SpecialWorld game;
  Dino* egg = game.SpawnAt(kShinyEggNumber, {0, -1});
  ASSERT_NE(egg, nullptr);
  const auto& ordinary = game.gm().dinosInPool;
  ASSERT_EQ(std::find(ordinary.begin(), ordinary.end(), egg), ordinary.end()) << "a shiny egg is not an ordinary one";
  Finger finger(game.engine);
  Bot bot(finger);
  bot.Attach(game.gm());
  bot.OpenEggsInZoo();
  EXPECT_NE(egg->dinoNumber, kShinyEggNumber) << "the egg was left shut";
  EXPECT_TRUE(egg->isShiny);
  EXPECT_TRUE(game.Logged("SHINY OPEN"));
}

}  // namespace
}  // namespace qt::test
