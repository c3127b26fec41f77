// The animator's state machine: triggers and flags, the order of its listeners, events at clip times, loops,
// the pose it draws, and the frame time it runs on.
#include <gtest/gtest.h>

#include "AnimWorld.h"

namespace qt::test {
namespace {

// Idle waits; GO plays a one-second clip that returns to Idle at its end. HOLD keeps Busy until cleared and the
// clip's pass has ended (the nest's way out). Spin loops.
const char* kLibrary = R"({
  "clips": {
    "jump": {"length": 1, "loop": false,
             "keys": [{"time": 0, "position": [0, 0], "alpha": 0}, {"time": 0.5, "alpha": 1},
                      {"time": 1, "position": [0, 2]}],
             "events": [{"time": 1, "call": "Probe.Note", "args": ["end"]},
                        {"time": 0, "call": "Probe.Note", "args": ["start"]},
                        {"time": 0.25, "call": "Probe.Note", "args": ["quarter"]}]},
    "busy": {"length": 0.5, "loop": true, "keys": [{"time": 0, "scale": 1}, {"time": 0.5, "scale": 2}]},
    "spin": {"length": 1, "loop": true,
             "keys": [{"time": 0, "rotation": 0}, {"time": 1, "rotation": 360}],
             "events": [{"time": 0, "call": "Probe.Note", "args": ["lap"]}]}
  },
  "controllers": {
    "Hopper": {
      "triggers": ["GO", "SPIN"],
      "flags": {"HOLD": false},
      "entry": "Idle",
      "states": {"Idle": {}, "Jump": {"clip": "jump"}, "Busy": {"clip": "busy"}, "Spin": {"clip": "spin"}},
      "transitions": [
        {"from": "Idle", "to": "Jump", "trigger": "GO"},
        {"from": "Jump", "to": "Idle", "atEnd": true},
        {"from": "Idle", "to": "Busy", "flags": {"HOLD": true}},
        {"from": "Busy", "to": "Idle", "flags": {"HOLD": false}, "atEnd": true},
        {"from": "any", "to": "Spin", "trigger": "SPIN"}
      ]
    }
  }
})";

// Gives each test its own world with one "Hopper" that has already settled in Idle. The tests
// count in frames of 1/60 s, and a frame that takes a transition enters the new state at time 0
// without playing any of it; that is where the extra single frames come from.
class AnimMachine : public ::testing::Test {
 protected:
  AnimWorld world{kLibrary};
  // Must stay declared after `world`: members are initialised in order of declaration, and this
  // one is made by calling it. It also puts the animator in the scene before SetUp loads it.
  Animator& hopper = world.Sprite("Hopper", "Hopper");
  void SetUp() override {
    world.Load();
    world.Frames(1);
  }
};

TEST_F(AnimMachine, ATriggerStartsTheClipOnceAndTheClipsEndReturnsToIdle) {
  EXPECT_EQ(hopper.StateName(), "Idle");
  hopper.SetTrigger("GO");
  world.Frames(1);
  EXPECT_EQ(hopper.StateName(), "Jump");
  EXPECT_TRUE(hopper.Dump()["triggers"].empty()) << "the transition consumes the trigger";
  world.Frames(59);
  EXPECT_EQ(hopper.StateName(), "Jump");
  EXPECT_NEAR(hopper.NormalizedTime(), 59.0 / 60, 1e-6);
  // The 60th frame after entry reaches the clip's end but stays in Jump; the exit is taken on the
  // frame after.
  world.Frames(1);
  EXPECT_FLOAT_EQ(hopper.NormalizedTime(), 1);
  world.Frames(1);
  EXPECT_EQ(hopper.StateName(), "Idle");
  world.Frames(30);
  EXPECT_EQ(hopper.StateName(), "Idle") << "nothing pending, nothing replays";
}

TEST_F(AnimMachine, ATriggerNoStateListensToWaitsUntilOneDoes) {
  hopper.SetFlag("HOLD", true);
  world.Frames(1);
  ASSERT_EQ(hopper.StateName(), "Busy");
  // Only Idle listens to GO, so in Busy it stays pending instead of being dropped.
  hopper.SetTrigger("GO");
  world.Frames(10);
  EXPECT_EQ(hopper.StateName(), "Busy");
  EXPECT_EQ(hopper.Dump()["triggers"], nlohmann::ordered_json::array({"GO"}));
  hopper.SetFlag("HOLD", false);
  // Ten of the pass's 30 frames are played: 20 finish it and the 21st leaves. The waiting GO is
  // not used on that same frame, as a step takes one transition at most.
  world.Frames(21);  // the rest of the pass, then out
  EXPECT_EQ(hopper.StateName(), "Idle");
  world.Frames(1);
  EXPECT_EQ(hopper.StateName(), "Jump");
}

TEST_F(AnimMachine, AFlagLeavesALoopOnlyAtTheEndOfAPass) {
  hopper.SetFlag("HOLD", true);
  world.Frames(1);
  ASSERT_EQ(hopper.StateName(), "Busy");
  world.Frames(10);
  // Clearing the flag meets only half of the condition; the way out also asks for the end of the
  // pass.
  hopper.SetFlag("HOLD", false);
  // 10 of the pass's 30 frames are played: 20 more finish it, the next frame takes the way out.
  world.Frames(20);
  EXPECT_EQ(hopper.StateName(), "Busy");
  world.Frames(1);
  EXPECT_EQ(hopper.StateName(), "Idle");
  EXPECT_FALSE(hopper.GetFlag("HOLD"));
}

TEST_F(AnimMachine, AnyStateTransitionsComeFirstAndMayRestartTheirOwnState) {
  hopper.SetTrigger("GO");
  world.Frames(5);
  // Jump is only four frames in here: the transition from "any" does not wait for the clip's end.
  hopper.SetTrigger("SPIN");
  world.Frames(1);
  EXPECT_EQ(hopper.StateName(), "Spin");
  world.Frames(30);
  // Half a lap is played by now, so a time of 0 afterwards can only mean that Spin was entered
  // afresh.
  hopper.SetTrigger("SPIN");
  world.Frames(1);
  EXPECT_EQ(hopper.StateName(), "Spin");
  EXPECT_FLOAT_EQ(hopper.NormalizedTime(), 0) << "entered again from its start";
}

TEST_F(AnimMachine, ListenersHearEnteredThenUpdatedEachLaterFrameThenLeft) {
  std::vector<std::string> heard;
  // The state's name is read when the callback runs, so "left Idle" also shows that the animator
  // still reports the old state while it is being left.
  auto note = [&](const char* what) {
    return [&heard, what](Animator& a) { heard.push_back(std::string(what) + " " + a.StateName()); };
  };
  // The callbacks are given in the order entered, updated, left; an empty one is skipped. The
  // first argument is the owner, the key by which Unsubscribe later finds them.
  ASSERT_TRUE(hopper.Subscribe(this, "Busy", {note("entered"), note("updated"), note("left")}));
  ASSERT_TRUE(hopper.Subscribe(this, "Idle", {note("entered"), nullptr, note("left")}));
  // As the nest does: the first update releases the flag, and the clip runs out to its exit.
  ASSERT_TRUE(hopper.Subscribe(&heard, "Busy", {nullptr, [](Animator& a) { a.SetFlag("HOLD", false); }, nullptr}));
  hopper.SetFlag("HOLD", true);
  world.Frames(1);
  // The frame of a transition brings "left" and "entered" but no "updated", which starts with the
  // next frame.
  EXPECT_EQ(heard, (std::vector<std::string>{"left Idle", "entered Busy"}));
  world.Frames(30);
  // Two entries from the transition and one for each of the 30 frames of the pass. The flag is
  // cleared on the first of them, yet Busy is heard until the pass is over.
  ASSERT_EQ(heard.size(), 32u);
  for (size_t i = 2; i < 32; ++i) EXPECT_EQ(heard[i], "updated Busy") << i;
  world.Frames(1);
  EXPECT_EQ(heard.back(), "entered Idle");
  EXPECT_EQ(heard[heard.size() - 2], "left Busy");
  hopper.Unsubscribe(this);
  // Entering Busy from Idle would have added "left Idle" and "entered Busy", so an unchanged last
  // entry shows that both subscriptions of this owner are gone.
  hopper.Play("Busy");
  EXPECT_EQ(heard.back(), "entered Idle") << "an owner that left hears nothing more";
  EXPECT_FALSE(hopper.Subscribe(this, "Nowhere", {}));
  EXPECT_TRUE(
      world.engine.log.Contains("ANIM: no state \"Nowhere\" to listen to (animator of Hopper, controller \"Hopper\")"));
}

TEST_F(AnimMachine, EventsCallTheirOperationOnTheFrameTheClipReachesThem) {
  hopper.SetTrigger("GO");
  world.Frames(1);
  // The frame on which Jump is entered, and on which its event at time 0 already fires. The others
  // follow from 60 frames a second: 0.25 s is frame 15 and 1 s is frame 60, in order of time and
  // not as written in the library.
  const long entered = world.frame();
  world.Frames(70);
  const auto at = [&](long frames) { return std::to_string(entered + frames); };
  EXPECT_EQ(world.probe->notes, (std::vector<std::string>{"start@" + at(0), "quarter@" + at(15), "end@" + at(60)}));
}

TEST_F(AnimMachine, AnEventCallsTheClassOnTheAnimatorsOwnObjectFirst) {
  // The world now has two Probes, and the one on the animator's own object must take the call. One
  // frame enters Jump, so just the "start" event has fired.
  auto* own = hopper.gameObject->AddComponent<Probe>();
  hopper.SetTrigger("GO");
  world.Frames(1);
  EXPECT_EQ(own->notes.size(), 1u);
  EXPECT_TRUE(world.probe->notes.empty());
}

TEST_F(AnimMachine, ALoopRepeatsItsEventsEachPassWhileAOneShotHoldsItsLastKey) {
  hopper.SetTrigger("SPIN");
  world.Frames(1);
  // 210 frames are 3.5 laps of 60. The event at time 0 fires on entry and at each of the three
  // wraps, which makes four notes, and half a lap of 360 degrees leaves the rotation at 180.
  world.Frames(210);  // three and a half laps
  EXPECT_EQ(world.probe->notes.size(), 4u) << "the start and three more laps";
  EXPECT_NEAR(hopper.NormalizedTime(), 0.5, 1e-4);
  EXPECT_NEAR(hopper.gameObject->GetComponent<SpriteRenderer>()->pose.rotation, 180, 0.05);

  hopper.Play("Jump");
  world.Frames(300);
  EXPECT_EQ(hopper.StateName(), "Idle");
  // Play enters at time 0 at once, so all 30 frames count and the clip stands at 0.5 s, with no
  // extra frame for a transition.
  hopper.Play("Jump");
  world.Frames(30);
  const Pose& pose = hopper.gameObject->GetComponent<SpriteRenderer>()->pose;
  EXPECT_FLOAT_EQ(pose.alpha, 1) << "half-way: the second key";
  // The key at 0.5 s has no position, so the channel runs from 0 at the start to 2 at the end and
  // passes 1 here.
  EXPECT_FLOAT_EQ(pose.offset.y, 1) << "between the first and the last position key";
  EXPECT_FLOAT_EQ(pose.rotation, 0) << "a clip without rotation leaves the object upright";
}

TEST_F(AnimMachine, SwitchingTheObjectOffAndOnStartsOverAtTheEntryState) {
  hopper.SetFlag("HOLD", true);
  world.Frames(1);
  ASSERT_EQ(hopper.StateName(), "Busy");
  hopper.gameObject->SetActive(false);
  world.Frames(5);
  EXPECT_EQ(hopper.StateName(), "Busy") << "an object switched off stands still";
  // Fired before the object is switched on again, so that the restart has a pending trigger to
  // drop.
  hopper.SetTrigger("GO");
  hopper.gameObject->SetActive(true);
  // The flag and the pose are checked before any frame runs: switching on resets them by itself.
  EXPECT_FALSE(hopper.GetFlag("HOLD"));
  EXPECT_EQ(hopper.gameObject->GetComponent<SpriteRenderer>()->pose.scale, (Vec2{1, 1}));
  world.Frames(1);
  EXPECT_EQ(hopper.StateName(), "Idle");
  world.Frames(1);
  EXPECT_EQ(hopper.StateName(), "Idle") << "the trigger fired while it was off was dropped";
}

TEST_F(AnimMachine, ItRunsOnFrameTimeOnlySoAPauseWithNoFramesFreezesIt) {
  hopper.SetTrigger("SPIN");
  // One frame enters Spin and twelve play, so it stands at 0.2 of a lap.
  world.Frames(13);
  const float before = hopper.NormalizedTime();
  world.engine.app.NotifyPause(true);
  world.engine.clock->Advance(3600);
  // The transition from "any" would restart Spin at 0 if this frame took a step, so the trigger
  // still pending and the time unchanged both show that none was taken.
  hopper.SetTrigger("SPIN");
  world.engine.Frame(0);  // a frame in which the game's time stands still
  EXPECT_EQ(hopper.NormalizedTime(), before);
  EXPECT_EQ(hopper.Dump()["triggers"], nlohmann::ordered_json::array({"SPIN"})) << "no step is taken without time";
  // Left pending, the trigger would restart the lap on the first frame after the pause, spoiling
  // the time and adding a second note.
  hopper.ResetTrigger("SPIN");
  world.engine.app.NotifyPause(false);
  world.Frames(3);
  EXPECT_NEAR(hopper.NormalizedTime(), before + 3.f / 60, 1e-5) << "it goes on from where it stood";
  EXPECT_EQ(world.probe->notes.size(), 1u) << "the hour on the wall clock played no lap";
}

TEST_F(AnimMachine, UnknownNamesFromTheGameAreLoggedAndChangeNothing) {
  hopper.SetTrigger("GOO");
  hopper.SetFlag("HOLDD", true);
  hopper.Play("Nowhere");
  // Gives a wrongly accepted name the chance to act before the state is read.
  world.Frames(2);
  EXPECT_EQ(hopper.StateName(), "Idle");
  EXPECT_TRUE(world.engine.log.Contains("ANIM: no trigger \"GOO\" (animator of Hopper, controller \"Hopper\")"));
  EXPECT_TRUE(world.engine.log.Contains("ANIM: no flag \"HOLDD\" (animator of Hopper, controller \"Hopper\")"));
  EXPECT_TRUE(world.engine.log.Contains("ANIM: no state \"Nowhere\" (animator of Hopper, controller \"Hopper\")"));
}

}  // namespace
}  // namespace qt::test
