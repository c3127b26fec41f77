// Clips and controllers as authored content: every fault named by file, entry and field; a good library drives
// the real game, where the console reaches the animators and the dump shows them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestGame.h"
#include "platform/anim/Animator.h"

namespace qt::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Exercises authored animation in two stages. The first feeds JSON text straight to
// ParseAnimations and checks either the message of the ContentError or the values kept in the
// library. The second copies the real content to a temporary directory, adds one animated "Flyer",
// and starts a TestGame on that copy. These tests act through console scripts or advancing frames
// and read the result back from the dump, the scene or the log. The content must be fully written
// before the game is constructed, because its path is a constructor argument and bad content is
// refused there.
struct BadLibrary {
  // Only labels the case in a failure trace; it plays no part in the match.
  const char* name;
  std::string text;
  std::vector<std::string> message;  // every piece must appear
};

// A clip "fade" and a controller "Fader" around the one fault of each case.
std::string Library(const std::string& clip, const std::string& controller) {
  // Both arguments are spliced in as they are, so each must be a complete JSON value. The clip's
  // name "fade" is fixed here, which is why the cases expect clip "fade" in the message and
  // kController can refer to it.
  return R"({"clips": {"fade": )" + clip + R"(}, "controllers": {"Fader": )" + controller + "}}";
}
// The sound half for cases whose fault lies in the controller; kController below does the same for
// faults in the clip. With one half sound, the message can only come from the fault under test.
const std::string kClip = R"({"length": 1, "loop": false, "keys": [{"time": 0, "alpha": 0}]})";
const std::string kController =
    R"({"triggers": ["GO"], "flags": {"ON": false}, "entry": "Idle", "states": {"Idle": {}, "Fade": {"clip": "fade"}},
        "transitions": [{"from": "Idle", "to": "Fade", "trigger": "GO"}]})";

// The argument becomes the only transition, so a fault in it is reported as transition 0. Around
// it GO, ON, Idle and Fade are valid names, and Idle has no clip, which is what makes "atEnd" from
// Idle a fault.
std::string WithTransition(const std::string& t) {
  return R"({"triggers": ["GO"], "flags": {"ON": false}, "entry": "Idle",
             "states": {"Idle": {}, "Fade": {"clip": "fade"}}, "transitions": [)" +
         t + "]}";
}

TEST(AnimContent, EachFaultOfAClipOrControllerIsNamedByEntryAndField) {
  // The expected pieces name the entry, then the field, then what is wrong with it. Entries count
  // from 0 and the blame falls on the later one: with keys at 0.5 and 0.2 it is key 1 that comes
  // too early.
  const std::vector<BadLibrary> cases = {
      {"clips not an object", R"({"clips": [], "controllers": {}})", {"\"clips\"", "object"}},
      {"no controllers", R"({"clips": {}})", {"\"controllers\"", "missing"}},
      {"no length",
       R"({"clips": {"fade": {"loop": true}}, "controllers": {}})",
       {"clip \"fade\"", "\"length\"", "missing"}},
      {"length of 0",
       R"({"clips": {"fade": {"length": 0, "loop": true}}, "controllers": {}})",
       {"clip \"fade\"", "\"length\"", "above 0"}},
      {"loop not a flag",
       R"({"clips": {"fade": {"length": 1, "loop": "yes"}}, "controllers": {}})",
       {"clip \"fade\"", "\"loop\"", "true or false"}},
      {"key after the end",
       Library(R"({"length": 1, "loop": false, "keys": [{"time": 1.5, "alpha": 1}]})", "{}"),
       {"clip \"fade\": key 0", "\"time\""}},
      {"keys out of order",
       Library(R"({"length": 1, "loop": false, "keys": [{"time": 0.5, "alpha": 1}, {"time": 0.2, "alpha": 0}]})",
               kController),
       {"clip \"fade\": key 1", "\"time\"", "not before"}},
      {"misspelt channel",
       Library(R"({"length": 1, "loop": false, "keys": [{"time": 0, "alpah": 1}]})", kController),
       {"clip \"fade\": key 0", "\"alpah\"", "one of time, position"}},
      {"alpha beyond 1",
       Library(R"({"length": 1, "loop": false, "keys": [{"time": 0, "alpha": 2}]})", kController),
       {"key 0", "\"alpha\"", "0 to 1"}},
      {"scale of text",
       Library(R"({"length": 1, "loop": false, "keys": [{"time": 0, "scale": "big"}]})", kController),
       {"key 0", "\"scale\"", "a number or [x, y]"}},
      {"position of one number",
       Library(R"({"length": 1, "loop": false, "keys": [{"time": 0, "position": 3}]})", kController),
       {"key 0", "\"position\"", "[x, y]"}},
      {"key with no value",
       Library(R"({"length": 1, "loop": false, "keys": [{"time": 0}]})", kController),
       {"key 0", "a value besides its time"}},
      {"event without a class",
       Library(R"({"length": 1, "loop": false, "events": [{"time": 0.5, "call": "Sway"}]})", kController),
       {"clip \"fade\": event 0", "\"call\"", "Class.operation"}},
      {"event argument of a list",
       Library(R"({"length": 1, "loop": false, "events": [{"time": 0.5, "call": "A.b", "args": [[1]]}]})", kController),
       {"event 0", "\"args\""}},
      {"state of an unknown clip",
       Library(kClip, R"({"entry": "Idle", "states": {"Idle": {"clip": "fadde"}}})"),
       {"controller \"Fader\": state \"Idle\"", "\"clip\"", "\"fadde\""}},
      {"unknown entry",
       Library(kClip, R"({"entry": "Start", "states": {"Idle": {}}})"),
       {"controller \"Fader\"", "\"entry\""}},
      {"no states", Library(kClip, R"({"entry": "Idle", "states": {}})"), {"controller \"Fader\"", "\"states\""}},
      {"a state called any",
       Library(kClip, R"({"entry": "any", "states": {"any": {}}})"),
       {"controller \"Fader\"", "\"any\""}},
      {"unknown trigger",
       Library(kClip, WithTransition(R"({"from": "Idle", "to": "Fade", "trigger": "GOO"})")),
       {"controller \"Fader\": transition 0", "\"trigger\""}},
      {"unknown flag",
       Library(kClip, WithTransition(R"({"from": "Idle", "to": "Fade", "flags": {"OFF": true}})")),
       {"transition 0", "\"flags\"", "\"OFF\""}},
      {"unknown target",
       Library(kClip, WithTransition(R"({"from": "Idle", "to": "Gone", "trigger": "GO"})")),
       {"transition 0", "\"to\""}},
      {"unknown source",
       Library(kClip, WithTransition(R"({"from": "Idel", "to": "Fade", "trigger": "GO"})")),
       {"transition 0", "\"from\""}},
      {"no condition",
       Library(kClip, WithTransition(R"({"from": "Idle", "to": "Fade"})")),
       {"transition 0", "needs a trigger, a flag or atEnd"}},
      {"end of a state without a clip",
       Library(kClip, WithTransition(R"({"from": "Idle", "to": "Fade", "atEnd": true})")),
       {"transition 0", "\"atEnd\"", "never ends"}},
      {"a trigger twice",
       Library(kClip, R"({"triggers": ["GO", "GO"], "entry": "Idle", "states": {"Idle": {}}})"),
       {"controller \"Fader\"", "\"triggers\"", "\"GO\" twice"}},
  };
  for (const BadLibrary& c : cases) {
    SCOPED_TRACE(c.name);
    // Stays empty when the parser accepts the text, which is how acceptance is told from refusal
    // after the try block.
    std::string message;
    try {
      // Only a ContentError is caught. A case whose text is not even valid JSON makes json::parse
      // throw its own exception, which leaves the loop and fails the test instead of passing as a
      // refusal.
      ParseAnimations(json::parse(c.text), "content/anim.json");
    } catch (const ContentError& e) {
      message = e.what();
    }
    // An accepted fault ends the whole test here, so later cases do not run; the two checks below
    // let the loop go on.
    ASSERT_FALSE(message.empty()) << "accepted";
    // Searching backwards from position 0 can match only at the very start, so this demands that
    // the message begins with the file name.
    EXPECT_EQ(message.rfind("content/anim.json: ", 0), 0u) << message;
    // The pieces may appear in any order; only their presence is checked.
    for (const std::string& piece : c.message) EXPECT_NE(message.find(piece), std::string::npos) << message;
  }
}

TEST(AnimContent, AGoodLibraryKeepsWhatWasAuthored) {
  // The events are written latest first, and the second key leaves out the position, so that the
  // sorting and the gaps between channels show in the checks below.
  const AnimLibrary lib =
      ParseAnimations(json::parse(Library(
                          R"({"length": 2, "loop": true,
        "keys": [{"time": 0, "scale": 0.5, "position": [1, -2]}, {"time": 1, "scale": [2, 3], "sprite": "egg"}],
        "events": [{"time": 1.5, "call": "GameManager.ModifyCurrency", "args": ["ADD", "COINS", 2.5]},
                   {"time": 0.5, "call": "Tree._SwayNow"}]})",
                          WithTransition(R"({"from": "any", "to": "Idle", "flags": {"ON": true}})"))),
                      "anim.json");
  ASSERT_EQ(lib.clips.size(), 1u);
  const AnimClip& c = lib.clips[0];
  EXPECT_TRUE(c.loop);
  // A scale written as the single number 0.5 applies to both axes.
  EXPECT_EQ(c.scale.Sample(0), (Vec2{0.5f, 0.5f}));
  // Half-way between the keys at 0 and 1: x is 0.5 + 0.5 * 1.5 = 1.25 and y is 0.5 + 0.5 * 2.5 =
  // 1.75.
  EXPECT_EQ(c.scale.Sample(0.5f), (Vec2{1.25f, 1.75f}));
  // Position has one key, at 0, and holds its value after it; the key at 1 sets other channels
  // only.
  EXPECT_EQ(c.position.Sample(1.5f), (Vec2{1, -2}));
  EXPECT_TRUE(c.rotation.empty());
  ASSERT_EQ(c.events.size(), 2u);
  EXPECT_EQ(c.events[0].call, "Tree._SwayNow") << "events in time order";
  // Arguments are kept as text, so the JSON number 2.5 arrives as "2.5".
  EXPECT_EQ(c.events[1].args, (OpArgs{"ADD", "COINS", "2.5"}));
  const AnimController* f = lib.Controller("Fader");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->entry, f->State("Idle"));
  ASSERT_EQ(f->transitions.size(), 1u);
  // A source of "any" is stored as -1, while named states are held by index.
  EXPECT_EQ(f->transitions[0].from, -1);
  // A flag condition is the flag's index paired with the value it must have.
  EXPECT_EQ(f->transitions[0].flags, (std::vector<std::pair<int, bool>>{{f->Flag("ON"), true}}));
}

// The real content with one animated node: a "Flyer" in the Zoo whose clip pays 5 coins half-way through, and may
// call `landing` as it ends.
std::string FlyerContent(const std::string& landing = "GameManager.UpdateCurrencies") {
  // Work on a copy keeps the shipped content untouched. This copy call fails if a target file
  // already exists, so each call needs a fresh directory; one test below calls this twice.
  const std::string dir = TempDir() + "/content";
  fs::copy(ContentDir(), dir, fs::copy_options::recursive);
  // Beside the content's own clips and controllers, which its layout plays.
  json anim = json::parse(std::ifstream(dir + "/anim.json"));
  // The payment is event 0 and `landing` is event 1, the number a fault in it is reported under.
  // `landing` goes into the text unescaped, as Class.operation.
  anim["clips"]["fly"] = json::parse(
      R"({"length": 1, "loop": false, "keys": [{"time": 0, "position": [0, 0]}, {"time": 1, "position": [0, 3]}],
          "events": [{"time": 0.5, "call": "GameManager.ModifyCurrency", "args": ["ADD", "COINS", 5]},
                     {"time": 1, "call": ")" +
      landing + R"("}]})");
  // TIRED is heeded only in Perch, so setting it during Fly changes nothing until the clip has
  // ended.
  anim["controllers"]["Flyer"] = json::parse(R"({"triggers": ["FLY"], "flags": {"TIRED": false}, "entry": "Perch",
                              "states": {"Perch": {}, "Fly": {"clip": "fly"}, "Rest": {}},
                              "transitions": [{"from": "Perch", "to": "Fly", "trigger": "FLY"},
                                              {"from": "Fly", "to": "Perch", "atEnd": true},
                                              {"from": "Perch", "to": "Rest", "flags": {"TIRED": true}}]})");
  // The temporary stream is closed at the end of the statement, so the file is complete on disk
  // before a game reads it. The layout file below relies on the same.
  std::ofstream(dir + "/anim.json") << anim.dump();
  std::ofstream(dir + "/layout/99-flyer.json") << R"({"world": [{"name": "Flyer", "parent": "Environments/Zoo",
    "position": [0, 2], "sprite": {"sprite": "dino_1", "layer": "Effects"}, "animator": "Flyer"}]})";
  return dir;
}

// Going through text turns the ordered dump into plain json, so comparisons do not depend on the
// order of fields. Without a Flyer the result is null, which fails the checks that follow.
json FlyerIn(const nlohmann::ordered_json& dump) {
  for (const auto& a : dump["animators"])
    if (a["path"] == "Environments/Zoo/Flyer") return json::parse(a.dump());
  return nullptr;
}

TEST(AnimGame, TheConsoleFiresTriggersAndSetsFlagsAndTheDumpShowsTheAnimator) {
  TestGame game({}, FlyerContent());
  game.Advance(4);
  EXPECT_EQ(FlyerIn(game.Dump()),
            json::parse(R"({"path": "Environments/Zoo/Flyer", "controller": "Flyer", "active": true, "state": "Perch",
                            "time": 0, "flags": {"TIRED": false}, "triggers": []})"));
  // Read after the first 4 seconds, so that anything earned during them is already in the
  // baseline.
  const float money = game.hub().money;
  // The first frame takes the transition and enters Fly at time 0; the other 30, at 60 a second,
  // bring it to 0.5, exactly where the paying event sits.
  game.Run("call Animation.SetTrigger Environments/Zoo/Flyer FLY\nframes 31");
  json flyer = FlyerIn(game.Dump());
  EXPECT_EQ(flyer["state"], "Fly");
  EXPECT_NEAR(flyer["time"].get<double>(), 0.5, 1e-5);
  EXPECT_EQ(game.hub().money, money + 5) << "the event paid through the registry";
  // The clip moves the pose's offset, not the object's own position: half-way from 0 to 3 is 1.5,
  // without the authored y of 2.
  EXPECT_NEAR(game.engine.scene->FindPath("Environments/Zoo/Flyer")->GetComponent<SpriteRenderer>()->pose.offset.y, 1.5,
              1e-4);
  // The full second plays the remaining half of the clip and takes the way back to Perch, so the
  // flag finds the state that listens to it and one frame is enough to reach Rest.
  game.Run("advance 1\ncall Animation.SetFlag Environments/Zoo/Flyer TIRED true\nframes 1");
  flyer = FlyerIn(game.Dump());
  EXPECT_EQ(flyer["state"], "Rest");
  EXPECT_EQ(flyer["flags"]["TIRED"], true);
  // Play enters the state at once, without a frame and without a transition: none leads from Rest
  // to Fly.
  game.Run("call Animation.Play Environments/Zoo/Flyer Fly");
  EXPECT_EQ(FlyerIn(game.Dump())["state"], "Fly");
}

TEST(AnimGame, ABadNameInAScriptStopsItWithTheLineAndWhatIsWrong) {
  TestGame game({}, FlyerContent());
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"call Animation.SetTrigger Environments/Zoo/Flyer FLI", "controller \"Flyer\" has no trigger \"FLI\""},
      {"call Animation.SetFlag Environments/Zoo/Flyer TIRED maybe", "'maybe' is not a flag"},
      {"call Animation.SetFlag Environments/Zoo/Flyer SLEEPY true", "has no flag \"SLEEPY\""},
      {"call Animation.Play Environments/Zoo/Flyer Soar", "has no state \"Soar\""},
      {"call Animation.SetTrigger Environments/Zoo/Nobody FLY", "no animator at 'Environments/Zoo/Nobody'"},
  };
  for (const auto& [line, what] : cases) {
    SCOPED_TRACE(line);
    try {
      game.console->Run(line, 7);
      ADD_FAILURE() << "the script went on";
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find("line 7: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(what), std::string::npos) << e.what();
    }
  }
}

// Creatures' own behaviours are no managers: their operations count as offered because pooled creatures carry them.
TEST(AnimGame, AnEventMayNameAClassOfTheScenesObjectsButNoOperationItLacks) {
  std::string message;
  try {
    // Construction alone must throw, so the wrong operation is found at loading and not when the
    // clip first reaches its event. If nothing is thrown, the message stays empty and the check
    // below fails.
    TestGame game({}, FlyerContent("DinoBehaviour.Soar"));
  } catch (const ContentError& e) {
    message = e.what();
  }
  EXPECT_NE(
      message.find("anim.json: clip \"fly\": event 1: field \"call\": \"DinoBehaviour\" has no operation \"Soar\""),
      std::string::npos)
      << message;

  // The class and the operation both exist, so loading passes; that this object does not carry the
  // class shows only when the event fires.
  TestGame game({}, FlyerContent("DinoBehaviour.GetWaypoint"));
  // The clip needs one second and a frame each to enter and to leave; 1.1 seconds cover that and
  // put the Flyer back in Perch.
  game.Run("advance 4\ncall Animation.SetTrigger Environments/Zoo/Flyer FLY\nadvance 1.1");
  EXPECT_TRUE(game.engine.log.Contains(
      "ANIM: nothing offers DinoBehaviour.GetWaypoint (event at 1.000000 s, Environments/Zoo/Flyer)"))
      << "the Flyer is no creature: the call is logged, the game goes on";
  EXPECT_EQ(FlyerIn(game.Dump())["state"], "Perch");
}

// A window that loses focus keeps running its income; its animators keep the same clock, so a state that the game
// waits on (the nest's) never falls behind the game.
TEST(AnimGame, AnimatorsKeepTheGamesClockThroughAPause) {
  TestGame game({}, FlyerContent());
  game.Advance(4);
  // One frame enters Fly and six play, so the clip stands at 0.1 s when the wall clock jumps.
  game.Run("call Animation.SetTrigger Environments/Zoo/Flyer FLY\nframes 7\npause\nclock +3600");
  const double before = FlyerIn(game.Dump())["time"].get<double>();
  game.Run("resume");
  // Compared exactly, since no frame has run between the two readings.
  EXPECT_EQ(FlyerIn(game.Dump())["time"].get<double>(), before) << "an hour on the wall clock is not frame time";
  // Unlike the clock jump, advancing while paused does run frames, so the clip moves on to about
  // 0.35 s, still short of its end.
  game.Run("pause\nadvance 0.25");
  EXPECT_NEAR(FlyerIn(game.Dump())["time"].get<double>(), before + 0.25, 1e-5);
}

}  // namespace
}  // namespace qt::test
