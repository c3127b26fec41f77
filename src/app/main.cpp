// Quarrytail: command line, choice of backend, the main loop and the scripted console.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/Console.h"
#include "app/Content.h"
#include "app/Game.h"
#include "app/Options.h"
#include "app/SaveCommands.h"
#include "app/Simulator.h"
#include "core/WalkCycle.h"
#include "platform/app/FramePacing.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/render/SceneDrawer.h"
#include "platform/sdl/SdlBackend.h"

#ifndef QT_CONTENT_DIR
#define QT_CONTENT_DIR "content"
#endif
#ifndef QT_VERSION
#define QT_VERSION "0.0.0"
#endif

namespace {

// A signal handler may do very little portably, so it only raises this flag; the loop in main sees
// it at the top of its next pass and leaves through NotifyQuit.
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

// Resolves the running binary's own link, so the default assets directory does not depend on the
// working directory: /opt/game/quarrytail gives /opt/game. Where /proc cannot be read, argv[0] is
// made absolute against the current directory instead.
std::string ExeDir(const char* argv0) {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) p = std::filesystem::absolute(argv0);
  return p.parent_path().string();
}

// Hands `status` back so a caller can print and leave main in one statement. In main, 2 goes with
// bad options, content, sprites or scripts, and 1 with a window or store that would not open.
int Fail(const std::string& what, int status) {
  std::fprintf(stderr, "quarrytail: %s\n", what.c_str());
  return status;
}

// The window's backend, or nothing with the reason; status 1 when there is no display to open it on.
// The window remembers its place in a file beside the saved game.
std::optional<qt::Backend> OpenWindow(const qt::Engine& eng, const qt::Options& opt, const std::string& prefsPath,
                                      std::string& error) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as absent, and either display system is enough.
  if ((!display || !*display) && (!wayland || !*wayland)) {
    error = "no display found (DISPLAY is not set); run with --headless to play without a window";
    return std::nullopt;
  }
  std::optional<qt::Backend> b = qt::OpenSdlBackend(eng.assetsDir, opt.font, prefsPath + ".window", error);
  // `error` comes back holding the backend's own reason, which is wrapped here into the full
  // message.
  if (!b) error = "cannot open the window (" + error + "); run with --headless to play without a window";
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace qt;
  Options opt;
  try {
    opt = ParseOptions(argc, argv);
  } catch (const std::invalid_argument& e) {
    return Fail(e.what(), 2);
  }
  if (opt.help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  if (opt.version) {
    std::printf("quarrytail %s\n", QT_VERSION);
    return 0;
  }
  // Branches off before this function builds an engine or opens the saved game; the Simulator
  // holds its own engine, backend and in-memory store.
  if (opt.simulateHours) return SimulateFromCommandLine(opt, opt.content.empty() ? QT_CONTENT_DIR : opt.content);

  // The store outlives the engine, whose scene holds the game that watches it.
  std::unique_ptr<Prefs> store;
  Engine eng;
  eng.app.version = QT_VERSION;
  eng.log.echo = opt.log;
  eng.locale = Locale::FromEnvironment();
  if (opt.seed) eng.random.Seed(*opt.seed);
  eng.contentDir = opt.content.empty() ? QT_CONTENT_DIR : opt.content;
  eng.assetsDir = opt.assets.empty() ? ExeDir(argv[0]) + "/assets" : opt.assets;
  // A script runs on a clock that stands still; headless play without one runs on the wall clock, so the save
  // moment is the real one.
  if (opt.headless && !opt.script.empty()) {
    eng.clock = std::make_unique<ManualClock>(SystemClock().Now());
  }
  if (!opt.now.empty()) {
    auto t = ParseIsoDateTime(opt.now);
    if (!t) return Fail("--now needs \"YYYY-MM-DD HH:MM:SS\", not '" + opt.now + "'", 2);
    // Has to follow the choice of clock above, because it sets whichever clock the engine ends up
    // with.
    eng.clock->SetNow(*t);
  }

  Content content;
  try {
    content = LoadContent(eng.contentDir);
  } catch (const ContentError& e) {
    return Fail(std::string("content error: ") + e.what(), 2);
  }
  const std::string spritesDir = eng.assetsDir + "/sprites";
  // Checked before the store or a window is opened, so a missing walking frame ends the start with
  // the file's name and leaves the save alone.
  const std::string missingFrame =
      WalkCycle::MissingFrame(WalkCycle::WalkingSprites(content.catalogue.dinoMaster), spritesDir);
  if (!missingFrame.empty())
    return Fail("asset error: the sprite " + missingFrame + " is missing from " + spritesDir +
                    " (generate the art again: make build)",
                2);

  const std::string prefsPath = opt.prefs.empty() ? DefaultPrefsPath() : opt.prefs;
  // Must come before openStore, so that this process does not hold the store open while a backup
  // is put back.
  if (opt.restoreBackup) return RestoreFromCommandLine(prefsPath, opt.restoreChoice, content.catalogue.dinoMaster);
  // Moving the save needs no window.
  const bool saveCommand = !opt.exportTo.empty() || !opt.importFrom.empty();
  if (saveCommand) opt.headless = true;
  // Used for the first opening and again by the console's reopenStore. The old store is let go
  // before the same path is opened, so the two never overlap; on failure it throws with `store`
  // left empty.
  auto openStore = [&] {
    store.reset();
    PrefsOpenResult r = OpenSqlitePrefs(prefsPath);
    if (!r.movedAsideTo.empty())
      eng.log.Write("SAVE: the store could not be read (" + r.error + "); it was kept as " + r.movedAsideTo);
    // Tested before the general failure below, so the player is told to close the other copy and
    // does not just read that opening failed.
    if (r.status == PrefsOpen::AlreadyRunning) throw std::runtime_error(r.error + "; close the other copy first");
    if (!r.prefs) throw std::runtime_error("cannot open the saved game: " + r.error);
    store = std::move(r.prefs);
    eng.prefs = store.get();
  };

  std::optional<Backend> backend;
  if (opt.headless) {
    // Replaces the locale taken from the environment above, so number formatting in headless runs
    // does not vary with the machine's settings.
    eng.locale = Locale{};
    backend = MakeHeadlessBackend();
  } else {
    std::string error;
    backend = OpenWindow(eng, opt, prefsPath, error);
    if (!backend) return Fail(error, 1);
  }
  backend->Install(eng);
  if (const std::string& silent = backend->audio->Unavailable(); !silent.empty())
    std::fprintf(stderr, "quarrytail: %s\n", silent.c_str());

  try {
    openStore();
  } catch (const std::exception& e) {
    return Fail(e.what(), 1);
  }

  // Declared after the store, engine, content and backend, so it is destroyed before all of them.
  Game game(eng, content);
  SceneDrawer drawer(eng.sortingLayers);
  // Scene, renderer and camera are looked up through the engine at each call, so a scene replaced
  // later is the one drawn.
  eng.draw = [&] { drawer.Draw(*eng.scene, *eng.renderer, eng.camera, {0.56f, 0.78f, 0.45f, 1}); };
  try {
    game.Start();
  } catch (const ContentError& e) {
    return Fail(std::string("content error: ") + e.what(), 2);
  }

  // Either command ends the process here with its own status; if both are given, only the export
  // runs.
  if (!opt.exportTo.empty()) return ExportFromCommandLine(opt.exportTo);
  if (!opt.importFrom.empty()) return ImportFromCommandLine(opt.importFrom);

  Console console(eng, game, *backend);
  if (!opt.headless) console.drawer = &drawer;
  console.reopenStore = [&] {
    // Cleared first because openStore destroys the old store before it opens the new one; if that
    // throws, the engine is left with null and not a dangling pointer.
    eng.prefs = nullptr;
    openStore();
  };
  // Until this point the signals keep their default action and end the process at once.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  if (!opt.script.empty()) {
    try {
      console.RunFile(opt.script);
      // Reached only when the whole script ran; a ScriptError or ContentError skips the dump.
      if (!opt.dump.empty()) console.WriteDump(opt.dump);
    } catch (const ScriptError& e) {
      return Fail("script " + opt.script + ": " + e.what(), 2);
    } catch (const ContentError& e) {
      return Fail(std::string("content error: ") + e.what(), 2);
    }
    return 0;
  }

  // Interactive play in real time, at the rate what the player sees of the window needs.
  FramePacing pacing;
  // A steady clock is used because a change of the system time must not make the game jump or run
  // backwards.
  auto last = std::chrono::steady_clock::now();
  // Three things end the loop: a signal, a quit asked for inside the game, and Pump returning
  // false. Headless play without a script comes through here too.
  while (!stopRequested && !eng.app.quitRequested) {
    if (!backend->window->Pump(eng.pointer.get(), eng.app)) break;
    const Window::Presence seen = backend->window->Seen();
    const auto now = std::chrono::steady_clock::now();
    // The step runs from the top of one pass to the top of the next, so it includes the drawing
    // and the wait in Pace. Reusing `now` as the next `last` loses no time between frames.
    pacing.Play(eng, std::chrono::duration<double>(now - last).count(), seen);
    last = now;
    backend->window->Pace(FramePacing::FramesPerSecond(seen));
  }
  // Comes before the dump, so the dump shows the state after the game has reacted to quitting.
  eng.app.NotifyQuit();
  if (!opt.dump.empty()) console.WriteDump(opt.dump);
  return 0;
}
