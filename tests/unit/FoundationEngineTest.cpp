// The engine layer: lifecycle order, deferred destruction, schedule and routines, store, clock, random, text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "TestGame.h"
#include "platform/app/Engine.h"
#include "platform/app/FramePacing.h"
#include "platform/clock/Clock.h"
#include "platform/prefs/Prefs.h"
#include "platform/text/NumberText.h"

namespace qt {
namespace {

// Points at the running fixture's log. Recorder writes through it without a null check, so its
// lifecycle steps may run only between SetUp and TearDown.
std::vector<std::string>* journal = nullptr;

// Writes each lifecycle step to the journal under its tag, so one list shows the order across
// several objects. Updates are counted apart, which keeps the expected lists independent of how
// many frames a test plays.
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) { wantsUpdate = true; }
  const char* ClassName() const override { return "Recorder"; }
  void Awake() override { journal->push_back(tag_ + ".Awake"); }
  void OnEnable() override { journal->push_back(tag_ + ".OnEnable"); }
  void Start() override { journal->push_back(tag_ + ".Start"); }
  void Update(float) override { ++updates; }
  void OnDisable() override { journal->push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { journal->push_back(tag_ + ".OnDestroy"); }
  int updates = 0;

 private:
  std::string tag_;
};

class EngineTest : public ::testing::Test {
 protected:
  // The scene is not loaded here: each test first places its objects and then calls Load itself,
  // because what happens at loading is part of what is tested.
  void SetUp() override {
    journal = &log;
    scene = &engine.NewScene();
  }
  void TearDown() override { journal = nullptr; }
  Engine engine;
  Scene* scene = nullptr;
  std::vector<std::string> log;
};

// Awake and OnEnable run object by object, as a pair, and Start follows once all objects have had
// both. A Start step may therefore rely on what another object set up in its Awake.
TEST_F(EngineTest, EveryCreationStepRunsBeforeAnySceneStartStep) {
  scene->Create("a")->AddComponent<Recorder>("a");
  scene->Create("b")->AddComponent<Recorder>("b");
  scene->Load();
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start"}));
}

TEST_F(EngineTest, AnInactiveObjectWakesOnItsFirstActivationOnly) {
  GameObject* o = scene->Create("idle", nullptr, false);
  auto* r = o->AddComponent<Recorder>("idle");
  scene->Load();
  // A frame played while the object is inactive gives it neither a lifecycle step nor an update.
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(r->updates, 0);
  o->SetActive(true);
  engine.Frame(1.0 / 60);
  // Switching off and on between two frames runs OnDisable and OnEnable again, but not Awake or
  // Start, which an object gets once.
  o->SetActive(false);
  o->SetActive(true);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(log,
            (std::vector<std::string>{"idle.Awake", "idle.OnEnable", "idle.Start", "idle.OnDisable", "idle.OnEnable"}));
  // Three frames were played, the first of them while the object was still inactive.
  EXPECT_EQ(r->updates, 2);
}

// The child is active itself and is held back only by its parent. Waking happens inside SetActive,
// before any frame; Start is absent from the list because no frame follows.
TEST_F(EngineTest, ActivatingAParentWakesItsInactiveSubtree) {
  GameObject* parent = scene->Create("p", nullptr, false);
  scene->Create("c", parent)->AddComponent<Recorder>("c");
  scene->Load();
  EXPECT_TRUE(log.empty());
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(EngineTest, ClonesAreNamedAfterTheirTemplateAndDestructionWaitsForTheFrameEnd) {
  scene->Load();
  Prefab egg{"Egg", [](GameObject& o) { o.AddComponent<Recorder>("egg"); }};
  GameObject* parent = scene->Create("Pen");
  GameObject* clone = scene->Instantiate(egg, parent, {1, 2});
  EXPECT_EQ(clone->name, "Egg(Clone)");
  EXPECT_EQ(clone->position, (Vec2{1, 2}));
  auto* rec = clone->GetComponent<Recorder>();
  // A handle does not keep its component alive: it gives the pointer while the component exists
  // and null once it has been destroyed.
  Handle<Recorder> handle;
  handle.Set(rec);
  scene->Destroy(clone);
  EXPECT_EQ(parent->ChildCount(), 1) << "still there until the end of the frame";
  EXPECT_EQ(handle.Get(), rec);
  // The end of this frame carries out the destruction: the clone leaves its parent, OnDestroy runs
  // and the handle turns null.
  engine.Frame(1.0 / 60);
  EXPECT_EQ(parent->ChildCount(), 0);
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_EQ(log.back(), "egg.OnDestroy");
}

// The roots are kept between changes: each way an object becomes or stops being a root shows at once, in the order
// the objects were made, and a copy taken before stays as it was.
TEST_F(EngineTest, RootsFollowEveryMakeDestroyAndChangeOfParent) {
  // Asks the scene for its roots again at each call, so every check sees the current list.
  auto names = [&] {
    std::vector<std::string> n;
    for (GameObject* r : scene->Roots()) n.push_back(r->name);
    return n;
  };
  GameObject* a = scene->Create("a");
  GameObject* b = scene->Create("b", a);
  EXPECT_EQ(names(), (std::vector<std::string>{"a"}));
  // Taken by value on purpose: a reference would follow the later changes, and the size check
  // below would prove nothing.
  const std::vector<GameObject*> before = scene->Roots();
  b->SetParent(nullptr);
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(before.size(), 1u);
  GameObject* c = scene->Create("c");
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c"}));
  c->SetParent(b);
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
  scene->Create("d", c);
  // By now b, c and d hang under b, so a goes alone. It leaves the list inside Destroy, before the
  // frame that ends it.
  scene->Destroy(a);
  EXPECT_EQ(names(), (std::vector<std::string>{"b"})) << "a destroyed root goes at once";
  engine.Frame(1.0 / 60);
  EXPECT_EQ(names(), (std::vector<std::string>{"b"}));
  // c and d go with b, and neither turns up as a root once its parent is gone.
  scene->Destroy(b);
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(names().empty());
}

// At 60 frames a second the first delay of 1 s ends on frame 60, and each period of 0.5 s adds 30
// frames: 60, 90, 120, 150.
TEST_F(EngineTest, RepeatingCallsWaitTheirFirstDelayThenKeepThePeriod) {
  auto* owner = scene->Create("o")->AddComponent<Recorder>("o");
  scene->Load();
  std::vector<long> frames;
  engine.scheduler.InvokeRepeating(
      owner, "tick", [&] { frames.push_back(engine.time.frameCount); }, 1.0, 0.5);
  for (int i = 0; i < 150; ++i) engine.Frame(1.0 / 60);
  EXPECT_EQ(frames, (std::vector<long>{60, 90, 120, 150}));
  engine.scheduler.CancelInvoke(owner, "tick");
  // Without the cancel these 60 frames would bring two more calls, at frames 180 and 210.
  for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
  EXPECT_EQ(frames.size(), 4u);
}

// The routine keeps references to both arguments across its waits, so the list and the clock must
// outlive it.
Routine Steps(std::vector<std::string>& out, const Time& t) {
  out.push_back("begin");
  co_await wait(0.5);
  out.push_back("after wait at frame " + std::to_string(t.frameCount));
  co_await nextFrame();
  out.push_back("next frame " + std::to_string(t.frameCount));
  co_await endOfFrame();
  out.push_back("end of frame " + std::to_string(t.frameCount));
}

TEST_F(EngineTest, RoutinesResumeAfterWaitsAndStopWhenTheirOwnerIsDisabled) {
  GameObject* o = scene->Create("o");
  auto* owner = o->AddComponent<Recorder>("o");
  scene->Load();
  std::vector<std::string> steps;
  // The routine runs up to its first wait before this call returns, so "begin" is there without a
  // frame.
  engine.scheduler.StartRoutine(owner, Steps(steps, engine.time));
  EXPECT_EQ(steps, std::vector<std::string>{"begin"});
  // The wait of 0.5 s ends on frame 30 and nextFrame resumes on frame 31; endOfFrame resumes
  // within that same frame, so 32 frames are enough.
  for (int i = 0; i < 32; ++i) engine.Frame(1.0 / 60);
  EXPECT_EQ(steps, (std::vector<std::string>{"begin", "after wait at frame 30", "next frame 31", "end of frame 31"}));

  std::vector<std::string> stopped;
  engine.scheduler.StartRoutine(owner, Steps(stopped, engine.time));
  // The owner is disabled during the first wait. The 60 frames that follow are twice as long as
  // that wait, yet the routine does not go on.
  o->SetActive(false);
  for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
  EXPECT_EQ(stopped, std::vector<std::string>{"begin"});
}

TEST(Store, GroupWritesAreOneTransactionAndTypesStayApart) {
  const std::string path = test::TempDir() + "/prefs.db";
  {
    PrefsOpenResult r = OpenSqlitePrefs(path);
    ASSERT_TRUE(r.prefs);
    // Declared after the store, so it is destroyed first: the group ends, and its writes go out,
    // while the store is still open.
    PrefsGroup g(*r.prefs);
    r.prefs->SetInt("count", 3);
    r.prefs->SetFloat("money", 12.5f);
    r.prefs->SetString("moment", "2026-01-01 12:00:00");
  }
  // A second opening reads what reached the file, not what the first store held in memory.
  PrefsOpenResult again = OpenSqlitePrefs(path);
  ASSERT_TRUE(again.prefs);
  Prefs& p = *again.prefs;
  EXPECT_EQ(p.GetInt("count"), 3);
  EXPECT_FLOAT_EQ(p.GetFloat("money"), 12.5f);
  EXPECT_EQ(p.GetString("moment"), "2026-01-01 12:00:00");
  EXPECT_EQ(p.GetInt("money", -1), -1) << "a float is not read as an int";
  EXPECT_EQ(p.GetFloat("absent", 4.f), 4.f);
  p.DeleteKey("count");
  // Closes the store before the file is opened again, so the check sees the deletion on disk.
  again.prefs.reset();
  EXPECT_FALSE(OpenSqlitePrefs(path).prefs->HasKey("count"));
}

TEST(Store, AFileThatIsNotADatabaseIsMovedAsideAndAFreshStoreStarts) {
  const std::string dir = test::TempDir();
  const std::string path = dir + "/prefs.db";
  { std::ofstream(path) << "this is not a database, just a player's file"; }
  // Opening must not fail or overwrite the file. It renames the unreadable one, reports the new
  // path in movedAsideTo and starts empty, so the old bytes can still be read below.
  PrefsOpenResult r = OpenSqlitePrefs(path);
  ASSERT_TRUE(r.prefs);
  EXPECT_TRUE(r.prefs->All().empty());
  ASSERT_FALSE(r.movedAsideTo.empty());
  std::ifstream kept(r.movedAsideTo);
  std::string content((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_EQ(content, "this is not a database, just a player's file");
}

TEST(LocalClock, TextRoundTripsAndBadTextIsRefused) {
  const Locale iso{}, dayFirst{',', '.', true};
  const DateTime t = *ParseIsoDateTime("2024-02-29 23:59:58");
  EXPECT_EQ(iso.FormatDateTime(t), "2024-02-29 23:59:58");
  EXPECT_EQ(dayFirst.FormatDateTime(t), "29/02/2024 23:59:58");
  EXPECT_EQ(*dayFirst.ParseDateTime("29/02/2024 23:59:58"), t);
  // Two seconds later it is 2024-03-01 00:00:00, so the sum crosses midnight, the leap day and the
  // month.
  EXPECT_EQ(t.AddSeconds(2).SecondsSince(t), 2);
  // Refused in turn: empty text, a leap day in a common year, month 13, hour 24, text left over
  // after a valid moment, and a word.
  for (const char* bad : {"", "2023-02-29 10:00:00", "2024-13-01 10:00:00", "2024-01-01 24:00:00",
                          "2024-01-01 10:00:00 extra", "yesterday"})
    EXPECT_FALSE(iso.ParseDateTime(bad)) << bad;
  ManualClock c(t);
  c.Advance(3 * 3600);
  EXPECT_EQ(c.Now().SecondsSince(t), 10800);
}

TEST(RandomNumbers, IntegerRangesExcludeTheMaximumAndFloatRangesIncludeBothEnds) {
  Random r(42);
  std::set<int> ints;
  // The bounds start the wrong way round so that the first draw replaces both.
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    ints.insert(r.Range(1, 4));
    // The argument types pick the overload: with the integers 0 and 1 the maximum would be
    // excluded and every draw would be 0.
    const float f = r.Range(0.f, 1.f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  EXPECT_EQ(ints, (std::set<int>{1, 2, 3}));
  EXPECT_GE(lo, 0.f);
  EXPECT_LE(hi, 1.f);
  // An empty integer range gives its lower bound.
  EXPECT_EQ(r.Range(5, 5), 5);
  // Equal seeds give equal sequences, which lets a run be repeated.
  Random a(9), b(9);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

// Rounding comes before the layout: 999.96 to one decimal is "1000.0", and 999.6 is grouped as
// 1000, so it gains a separator. A minus sign does not count as a digit when grouping.
TEST(NumberText, FormatsFollowTheDeviceConventions) {
  const Locale en{}, de{',', '.', true};
  struct Case {
    std::string got, want;
  } cases[] = {
      {numtext::General(12.f, en), "12"},           {numtext::General(0.5f, en), "0.5"},
      {numtext::General(12.7f, de), "12,7"},        {numtext::Fixed(12, 1, en), "12.0"},
      {numtext::Fixed(999.96f, 1, en), "1000.0"},   {numtext::Fixed(1.2345, 3, de), "1,235"},
      {numtext::Grouped(1234567, en), "1,234,567"}, {numtext::Grouped(1234567, de), "1.234.567"},
      {numtext::Grouped(999.6, en), "1,000"},       {numtext::Grouped(-4500, en), "-4,500"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

}  // namespace
}  // namespace qt

namespace qt {
namespace {

// A store whose disk refuses the next `refusals` commits or syncs; it records which commits synced, and the syncs
// made without a commit.
class RefusingPrefs : public Prefs {
 public:
  int refusals = 0;
  std::vector<std::map<std::string, std::optional<PrefValue>>> committed;
  std::vector<bool> synced;
  int syncsAlone = 0;

 protected:
  // Refuses first, so a commit that throws is not recorded as made.
  void Commit(const std::map<std::string, std::optional<PrefValue>>& changes, bool, bool sync) override {
    Refuse();
    committed.push_back(changes);
    synced.push_back(sync);
  }
  void SyncCommitted() override {
    Refuse();
    ++syncsAlone;
  }

 private:
  // Each refused attempt uses up one refusal. The text thrown is what Problem() later reports.
  void Refuse() {
    if (refusals > 0) {
      --refusals;
      throw std::runtime_error("disk full");
    }
  }
};

TEST(Store, ARefusedCommitKeepsItsChangesForTheNextWriteAndNeverThrows) {
  RefusingPrefs p;
  std::vector<std::string> told;
  p.onSavingChanged = [&] { told.push_back(p.Problem()); };
  p.refusals = 1;
  {
    // The commit happens as the group is destroyed. An exception leaving a destructor would end
    // the program, so the store has to catch the refusal and keep both changes pending.
    PrefsGroup g(p);
    p.SetInt("a", 1);
    p.SetFloat("b", 2);
  }
  EXPECT_EQ(p.failedCommits, 1);
  EXPECT_EQ(told, std::vector<std::string>{"disk full"});
  EXPECT_TRUE(p.HasPending());
  EXPECT_EQ(p.GetInt("a"), 1) << "the game keeps playing on the values in memory";
  // Outside a group a single write commits at once, and it takes the two waiting changes along: a,
  // b and c in one commit.
  p.SetString("c", "x");
  ASSERT_EQ(p.committed.size(), 1u);
  EXPECT_EQ(p.committed[0].size(), 3u) << "the refused group goes with the next write";
  EXPECT_FALSE(p.HasPending());
  EXPECT_EQ(told, (std::vector<std::string>{"disk full", ""})) << "told again when it saves";
  EXPECT_TRUE(p.Saving());
}

TEST(Store, CommitsSyncAfterTheIntervalAndOnAFullSaveWithNothingLeftUnsynced) {
  RefusingPrefs p;
  // An interval this long cannot run out during the test, so commits stay unsynced until a sync is
  // asked for.
  p.syncSeconds = 1e9;
  p.SetInt("a", 1);
  p.SetInt("a", 2);
  EXPECT_EQ(p.synced, (std::vector<bool>{false, false})) << "within the interval commits only reach the WAL";
  p.Sync();
  EXPECT_EQ(p.syncsAlone, 1) << "a sync with nothing new brings the earlier commits to the disk";
  p.Sync();
  EXPECT_EQ(p.syncsAlone, 1) << "nothing is left unsynced";
  {
    PrefsGroup save(p);
    p.SetInt("a", 3);
    p.Sync();
    EXPECT_EQ(p.committed.size(), 2u) << "a sync inside a group waits for its end";
  }
  EXPECT_EQ(p.synced.back(), true) << "the group's own commit syncs";
  EXPECT_EQ(p.syncsAlone, 1);
  // One sync was made alone and one came with the group's commit.
  EXPECT_EQ(p.syncs, 2);

  p.SetInt("a", 4);
  // The value 4 is already committed, so the refusal hits the sync and not a commit.
  p.refusals = 1;
  p.Sync();
  EXPECT_FALSE(p.Saving()) << "a refused sync is told";
  p.Retry();
  EXPECT_EQ(p.syncsAlone, 2) << "and tried again";
  EXPECT_TRUE(p.Saving());

  p.syncSeconds = 0;
  p.SetInt("a", 5);
  EXPECT_EQ(p.synced.back(), true) << "with no interval every commit syncs";
  p.syncSeconds = 0.05;
  // This write has to come within 50 ms of the synced one before it; the sleep below then outlasts
  // the interval.
  p.SetInt("a", 6);
  EXPECT_EQ(p.synced.back(), false);
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
  p.SetInt("a", 7);
  EXPECT_EQ(p.synced.back(), true) << "the first commit after the interval syncs";
}

TEST(DebugLog, KeepsTheLastLinesAndEchoesEveryOne) {
  Log log;
  log.echo = true;
  testing::internal::CaptureStdout();
  for (size_t i = 0; i < Log::kKept + 5; ++i) log.Write("line " + std::to_string(i));
  const std::string echoed = testing::internal::GetCapturedStdout();
  ASSERT_EQ(log.Lines().size(), Log::kKept);
  EXPECT_EQ(log.Lines().front(), "line 5");
  EXPECT_EQ(log.Lines().back(), "line " + std::to_string(Log::kKept + 4));
  EXPECT_FALSE(log.Contains("line 4"));
  EXPECT_EQ(log.CountPrefix("line "), static_cast<int>(Log::kKept));
  EXPECT_EQ(std::count(echoed.begin(), echoed.end(), '\n'), static_cast<long>(Log::kKept + 5));
  EXPECT_EQ(echoed.rfind("line 0\n", 0), 0u);
}

TEST(FramePacing, GameTimeFollowsTheClockAtEveryRateAndOnlyWhatIsSeenIsDrawn) {
  using Presence = Window::Presence;
  // In the background the game runs 10 frames a second but draws once a second, so 100 frames give
  // 10 drawings; minimised it runs at the same rate and draws nothing.
  const struct Case {
    Presence seen;
    int fps;
    int drawsInTenSeconds;
  } cases[] = {{Presence::Focused, 60, 600}, {Presence::Background, 10, 10}, {Presence::Minimised, 10, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(FramePacing::FramesPerSecond(c.seen), c.fps);
    Engine engine;
    engine.NewScene().Load();
    FramePacing pacing;
    int draws = 0;
    engine.draw = [&] { ++draws; };
    // Ten seconds at the case's own rate, each call passing the real time since the last one.
    for (int i = 0; i < 10 * c.fps; ++i) pacing.Play(engine, 1.0 / c.fps, c.seen);
    EXPECT_EQ(draws, c.drawsInTenSeconds) << c.fps << " frames a second";
    // A gap of a third of a second (a slow frame, a window dragged) is played in several frames, drawn at most once.
    const long frames = engine.time.frameCount;
    pacing.Play(engine, 0.35, Presence::Focused);
    EXPECT_EQ(engine.time.frameCount - frames, 4);
    EXPECT_EQ(draws, c.drawsInTenSeconds + 1);
    EXPECT_NEAR(engine.time.time, 10.35, 1e-9) << c.fps << " frames a second";
    EXPECT_LE(engine.time.deltaTime, FramePacing::kLongestFrame);
    // Frames played without drawing must leave the flag as they found it.
    EXPECT_TRUE(engine.drawing);
  }
  Engine engine;
  engine.NewScene().Load();
  FramePacing pacing;
  // A gap longer than kLongestGap is cut to it, so game time moves by that much and not by an
  // hour.
  pacing.Play(engine, 3600, Presence::Focused);
  EXPECT_NEAR(engine.time.time, FramePacing::kLongestGap, 1e-9) << "an hour asleep is not replayed frame by frame";
}

}  // namespace
}  // namespace qt
