// Console input that could hang, overflow or crash the game: counts and times are bounded, paths are checked before
// the game starts, Windows scripts run, and comments and selectors are read exactly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CreatureWorld.h"
#include "GameProcess.h"
#include "TestGame.h"

namespace qt {
namespace {

using test::CreatureWorld;

// Reads what a finished run left in its folder. If the run wrote no dump, the parse throws and the
// test fails at this point.
nlohmann::json ReadDump(const std::string& dir) {
  std::ifstream in(dir + "/dump.json");
  return nlohmann::json::parse(in);
}

// The frame limit is the same game day as the one for advance: 86400 seconds at 60 frames each
// make 5184000. Values that are not finite get cases of their own, since a comparison with nan is
// false and a plain range check can let it through.
TEST(ConsoleInput, CountsTimesAndCoordinatesOutOfBoundsStopTheScriptWithTheirLine) {
  struct Case {
    const char* line;
    const char* says;
  } cases[] = {
      {"spawn 0 2147483647", "spawn's COUNT"},
      {"spawn 0 -1", "spawn's COUNT"},
      {"frames 100000000", "frames (at most a game day a line) must be from 0 to 5184000"},
      {"advance 1e9", "advance runs at most 86400 seconds"},
      {"advance 1e20", "advance runs at most 86400 seconds"},
      {"clock +1e308", "between the years 1970 and 9999"},
      {"clock -1e12", "between the years 1970 and 9999"},
      {"clock \"10000-01-01 00:00:00\"", "clock needs"},
      {"drag dino 0 to 1e30 0", "farther than 10000"},
      {"drag dino 0 to inf 0", "'inf' is not a number"},
      {"pointer press 540 nan", "'nan' is not a number"},
      {"pointer press 1e9 960", "farther than 100000"},
      {"set GameManager.money inf", "'inf' is not a number"},
      {"call GameManager.ModifyCurrency ADD COINS -nan", "not a number"},
      {"tap dino 0 #-1", "counts from 1"},
      {"tap dino 0 #0", "counts from 1"},
      {"tap dino 0 #first", "'first' is not an integer"},
      {"set TutorialManager.x \"open", "a quote is not closed"},
      {"dump /no/such/folder/dump.json", "cannot write the dump to /no/such/folder/dump.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string err;
    EXPECT_EQ(test::RunScript("spawn 0 1\nframes 2\n" + std::string(c.line) + "\n", test::TempDir(), err), 2);
    EXPECT_NE(err.find("line 3: "), std::string::npos) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}

TEST(ConsoleInput, ALongRunIsSeveralLinesOfAtMostTheLimit) {
  test::TestGame game;
  // Lowered from a day so the limit can be reached quickly. At 60 frames a second 10 seconds are
  // 600 frames, which makes 601 the first count refused.
  game.console->mostSeconds = 10;
  game.Run("advance 10\nframes 600\nadvance 10");
  EXPECT_NEAR(game.engine.time.time, 30, 1e-6);
  for (const char* line : {"advance 10.5", "frames 601"}) EXPECT_THROW(game.console->Run(line), ScriptError) << line;
  // The time is still that of the three accepted lines, 10 + 10 + 10, so the length is checked
  // before the first frame and not while running.
  EXPECT_NEAR(game.engine.time.time, 30, 1e-6) << "a refused line runs no frame";
}

TEST(ConsoleInput, OperationsAskedForMoreThanThePoolHoldsStopAtThePool) {
  CreatureWorld w;
  const int pool = w.dm().dinoMaxNumber + 4;
  // The number of creatures that exist before the calls. It must not grow, as spawning wakes idle
  // creatures and does not make new ones.
  const size_t made = w.gm().allDinos.size();
  w.Run("call SaveManager.LoadDinos 0 2147483647\ncall GameManager.SpawnDino 3 2147483647\nspawn 1 100");
  EXPECT_EQ(w.InWorld(0), pool);
  EXPECT_EQ(w.InWorld(1), pool);
  EXPECT_EQ(w.gm().allDinos.size(), made) << "no creature beyond the pool was made";
  EXPECT_TRUE(w.engine.log.Contains("GAME MANAGER: A pool holds at most " + std::to_string(pool) +
                                    " of a dino, not 2147483647"));
  EXPECT_EQ(w.engine.log.CountPrefix("GAME MANAGER: No idle dino left"), 2) << "one refusal a call";
  EXPECT_TRUE(w.PoolInvariant());
}

TEST(ConsoleInput, AWindowsScriptRunsAsItsUnixTwin) {
  const std::string windows = test::TempDir(), unix = test::TempDir();
  const std::string lines[] = {"advance 2", "call GameManager.ModifyCurrency ADD COINS 1500", "clock +60"};
  // The three bytes are the UTF-8 byte order mark. It stands right before the first command, so a
  // reader that kept it would not recognise "advance".
  std::string crlf = "\xEF\xBB\xBF", lf;
  for (const std::string& l : lines) {
    crlf += l + "\r\n";
    lf += l + "\n";
  }
  std::string err;
  // One moment for both, whenever each run starts.
  const std::vector<std::string> now = {"--now", "2026-01-01 12:00:00"};
  ASSERT_EQ(test::RunScript(crlf, windows, err, now), 0) << err;
  ASSERT_EQ(test::RunScript(lf, unix, err, now), 0) << err;
  const nlohmann::json a = ReadDump(windows), b = ReadDump(unix);
  // Without this, two runs that both skipped their commands would agree with each other and pass
  // the comparison below.
  EXPECT_GE(a["GameManager"]["money"].get<double>(), 1500);
  for (const char* key : {"time", "now", "GameManager", "world"}) EXPECT_EQ(a[key], b[key]) << key;
}

TEST(ConsoleInput, CommentsSelectorsAndQuotesAreReadExactly) {
  CreatureWorld w;
  // '#' starts a comment anywhere but in the K of "dino N #K"; inside quotes it is text.
  w.Run("set RewardedAdsButton._adUnitId \"unit #7\" # a comment\nframes 1 #a comment too");
  EXPECT_EQ(w.Dump()["RewardedAdsButton"]["_adUnitId"], "unit #7");
  // Spawned in this order to be #1, #2 and #3, and far enough apart that moving the wrong one
  // shows in its position.
  Dino* first = w.SpawnAt(0, {-3, -2});
  Dino* second = w.SpawnAt(0, {0, -2});
  Dino* third = w.SpawnAt(0, {3, -2});
  // One line with both meanings of '#': the first picks the creature, the second starts the
  // comment.
  w.Run("frames 2\ndrag dino 0 #3 to 3 -6 # the third one\nframes 1");
  EXPECT_LT(CreatureWorld::Distance(third->gameObject->position, {3, -6}), 0.5f);
  EXPECT_LT(CreatureWorld::Distance(first->gameObject->position, {-3, -2}), 0.5f);
  EXPECT_LT(CreatureWorld::Distance(second->gameObject->position, {0, -2}), 0.5f);
  std::string why;
  try {
    // The 9 is the line number the console is told to report, so it comes back in the message.
    // Only three eggs exist, which makes #4 the first selector with nothing to find.
    w.console->Run("tap dino 0 #4", 9);
  } catch (const ScriptError& e) {
    why = e.what();
  }
  EXPECT_EQ(why, "line 9: no dino 0 #4 in the world");
}

TEST(ConsoleInput, ScriptAndDumpPathsAreCheckedBeforeTheGameStarts) {
  const std::string dir = test::TempDir();
  // A script that would run, so that in the later cases only the dump path can be what is refused.
  std::ofstream(dir + "/script.txt") << "advance 1\n";
  struct Case {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"--script", dir + "/missing.txt"}, "does not exist"},
      {{"--script", dir}, "is not a file"},
      {{"--script", dir + "/script.txt", "--dump", dir + "/no/dump.json"}, "the folder " + dir + "/no does not exist"},
      {{"--script", dir + "/script.txt", "--dump", dir}, "is a folder"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.says);
    std::string err;
    c.args.insert(c.args.begin(), {"--prefs", dir + "/p.db"});
    EXPECT_EQ(test::RunGame(c.args, err), 2);
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    // The store's file would appear once the game opened it. All cases share this path, so it must
    // still be absent after each one.
    EXPECT_FALSE(std::filesystem::exists(dir + "/p.db")) << "the game started";
  }
}

TEST(ConsoleInput, TextThatIsNotUtf8StillDumpsAsJson) {
  const std::string dir = test::TempDir();
  std::string err;
  // The bytes ff and fe never occur in UTF-8, and c3 opens a two-byte character whose second byte
  // does not follow. The JSON library throws on such text by default when it writes. One value
  // goes through a component's field and the other through the store, so both ways into the dump
  // are covered.
  ASSERT_EQ(test::RunScript("set RewardedAdsButton._adUnitId \"\xff\xfe\"\nstore set note string \xc3\n", dir, err), 0)
      << err;
  const nlohmann::json d = ReadDump(dir);
  EXPECT_TRUE(d["RewardedAdsButton"]["_adUnitId"].is_string());
  EXPECT_TRUE(d["prefs"]["note"].is_string());
}

}  // namespace
}  // namespace qt
