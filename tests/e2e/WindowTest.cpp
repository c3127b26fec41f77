// The real window under Xvfb: a script plays through the loading screen, merges two eggs with pointer events sent
// through the window's input, and the drawn frame is checked.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Distinct colours of a PNG, counted on a grid; 0 when it cannot be read.
size_t ColoursIn(const std::string& png) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return 0;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  std::set<Uint32> colours;
  const auto* pixels = static_cast<const Uint8*>(s->pixels);
  for (int y = 0; y < s->h; y += 4)
    for (int x = 0; x < s->w; x += 4) colours.insert(*reinterpret_cast<const Uint32*>(pixels + y * s->pitch + x * 4));
  SDL_FreeSurface(s);
  return colours.size();
}

// A fresh folder for one window run.
fs::path RunFolder(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("quarrytail-e2e-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Runs `script` (a file in `dir`) on the store in `dir`, with `options` and `env` set, in the window under Xvfb unless
// `options` says --headless (on a screen of `screen` pixels, "WxH", when given); the final state is dumped to
// dump.json. True when it exits with status 0.
bool RunGame(const fs::path& dir, const std::string& script, const std::string& options, const std::string& env = "",
             const std::string& screen = "") {
  const bool window = options.find("--headless") == std::string::npos;
  // The window's system libraries (X11, GL, D-Bus) keep what they allocate until exit: leaks are checked headless.
  const std::string xvfb =
      " ASAN_OPTIONS=detect_leaks=0 xvfb-run -a " + (screen.empty() ? "" : "-s '-screen 0 " + screen + "x24' ");
  const std::string cmd = env + (window ? xvfb : " ") + Quoted(QT_GAME_BINARY) + " " + options + " --prefs " +
                          Quoted((dir / "prefs.db").string()) + " --assets " + Quoted(QT_ASSETS_DIR) +
                          " --seed 3 --script " + Quoted(script) + " --dump " + Quoted((dir / "dump.json").string()) +
                          " >>" + Quoted((dir / "out.txt").string()) + " 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

nlohmann::json Read(const fs::path& file) {
  std::ifstream in(file);
  return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json::object();
}

// Plays merge-two-eggs.txt and then `more` in the window under Xvfb, with `env` set, in `dir`; the final state.
nlohmann::json PlayInWindow(const fs::path& dir, const std::string& more, const std::string& env = "") {
  const std::string script = (dir / "script.txt").string();
  fs::copy_file(std::string(QT_E2E_DIR) + "/merge-two-eggs.txt", script);
  std::ofstream(script, std::ios::app) << more;
  EXPECT_TRUE(RunGame(dir, script, "", env)) << (dir / "out.txt");
  return Read(dir / "dump.json");
}

// Plays the script text in `dir` at the moment `now` with `options`.
bool Play(const fs::path& dir, const std::string& text, const std::string& now, const std::string& options = "") {
  const std::string script = (dir / "script.txt").string();
  std::ofstream(script) << text;
  return RunGame(dir, script, options + " --now " + Quoted(now));
}

// The offline card is modal: a click on the environment bar while it is open changes nothing; once collected, the
// same click takes the player to the Country.
TEST(Window, TheOfflineCardBlocksTheEnvironmentBarUntilCollected) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path dir = RunFolder("offline");
  ASSERT_TRUE(Play(dir,
                   "advance 4\npress Canvas/Sihlouette/Start\npress Canvas/WatchTut/No\n"
                   "set GameManager.currentEggSpawnTimer 1000000\nspawn 0 2\n"
                   "set GameManager.currentMaxMoneyOfflineHours 4\nset GameManager.highestDinoUnlocked 6\nclose\n",
                   "2026-01-01 12:00:00", "--headless"))
      << (dir / "out.txt");
  // Reference pixels: the Country button of the environment bar, the card's Collect button, "Tap to play".
  const std::string country = "332 1615", collect = "350 1150";
  auto click = [](const std::string& at) { return "pointer press " + at + "\npointer release " + at + "\nframes 2\n"; };
  const std::string card = (dir / "card.png").string(), there = (dir / "country.png").string();
  const std::string script = "advance 4\n" + click("540 960") + "screenshot " + card + "\n" + click(country) + "dump " +
                             (dir / "blocked.json").string() + "\n" + click(collect) + click(country) + "screenshot " +
                             there + "\n";
  ASSERT_TRUE(Play(dir, script, "2026-01-01 13:00:00")) << (dir / "out.txt");

  const auto blocked = Read(dir / "blocked.json");
  ASSERT_FALSE(blocked.is_discarded());
  EXPECT_TRUE(blocked["UIManager"]["canvasOfflineEarn"]["open"]) << "the card is up";
  EXPECT_EQ(blocked["DinoManager"]["currentEnvironment"]["name"], "Zoo") << "the click behind the card did nothing";
  const auto after = Read(dir / "dump.json");
  ASSERT_FALSE(after.is_discarded());
  EXPECT_FALSE(after["UIManager"]["canvasOfflineEarn"]["open"]);
  EXPECT_GT(after["GameManager"]["money"].get<double>(), 7000) << "an hour of two coins a second, collected";
  EXPECT_EQ(after["DinoManager"]["currentEnvironment"]["name"], "Country") << "the same click, after Collect";
  EXPECT_GT(ColoursIn(card), 50u);
  EXPECT_GT(ColoursIn(there), 50u);
  fs::remove_all(dir);
}

TEST(Window, ScriptedPlayMergesTwoEggsWithTheMouseAndDrawsTheReveal) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path dir = RunFolder("merge");
  const std::string shot = (dir / "merged.png").string();
  const auto state = PlayInWindow(dir, "screenshot " + shot + "\n");
  const auto& zoo = state["world"]["ZOO"];
  ASSERT_EQ(zoo.size(), 1u) << zoo.dump();
  EXPECT_EQ(zoo[0]["dinoNumber"], 1);
  EXPECT_EQ(state["GameManager"]["highestDinoUnlocked"], 1);
  EXPECT_TRUE(state["UIManager"]["canvasUnlocked"]["open"]);
  EXPECT_EQ(state["UIManager"]["dinoUnlockedNameText"]["text"], state["world"]["ZOO"][0]["dinoName"]);
  EXPECT_GT(ColoursIn(shot), 50u) << "the screenshot is blank: " << shot;
  fs::remove_all(dir);
}

// The unlock screen's share button in the real window: the drawn frame, read back as 24-bit RGB, kept as a PNG in
// the pictures folder; the message on the clipboard; the toast on screen. Without an audio device the game says so.
TEST(Window, ASharedPictureIsTheDrawnFrameAsA24BitPngInThePicturesFolder) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path dir = RunFolder("share");
  const std::string shot = (dir / "toast.png").string();
  const auto state =
      PlayInWindow(dir, "advance 1.5\npress Canvas/Unlocked/Continue/Share\nframes 2\nscreenshot " + shot + "\n",
                   "XDG_PICTURES_DIR=" + Quoted((dir / "Pictures").string()) +
                       " XDG_CACHE_HOME=" + Quoted((dir / "cache").string()) + " SDL_AUDIODRIVER=none");

  std::vector<fs::path> kept;
  for (const auto& e : fs::directory_iterator(dir / "Pictures" / "Quarrytail")) kept.push_back(e.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].extension(), ".png");
  SDL_Surface* picture = IMG_Load(kept[0].c_str());
  ASSERT_TRUE(picture) << IMG_GetError();
  EXPECT_EQ(picture->format->BytesPerPixel, 3) << "24-bit RGB";
  SDL_Surface* screen = IMG_Load(shot.c_str());
  ASSERT_TRUE(screen);
  EXPECT_EQ(picture->w, screen->w);
  EXPECT_EQ(picture->h, screen->h);
  SDL_FreeSurface(picture);
  SDL_FreeSurface(screen);
  EXPECT_GT(ColoursIn(kept[0].string()), 50u) << "the shared picture is blank";
  EXPECT_TRUE(fs::exists(dir / "cache" / "quarrytail" / "shared img.png"));

  const auto& shared = state["platform"]["shares"];
  ASSERT_EQ(shared.size(), 1u);
  const std::string name = state["UIManager"]["dinoUnlockedNameText"]["text"];
  EXPECT_EQ(shared[0]["text"].get<std::string>().rfind("I just unlocked " + name + " in Quarrytail! https://", 0), 0u);
  EXPECT_EQ(shared[0]["savedTo"], kept[0].string());
  EXPECT_EQ(shared[0]["textCopied"], true);
  EXPECT_EQ(state["Toast"]["panel"]["alpha"], 1.0);
  EXPECT_EQ(state["Toast"]["message"]["text"].get<std::string>().rfind("Picture saved in ", 0), 0u);
  int silent = 0;
  for (const auto& line : state["log"]) silent += line.get<std::string>().rfind("SOUND: no audio device (", 0) == 0;
  EXPECT_EQ(silent, 1);
  fs::remove_all(dir);
}

std::string Slurp(const fs::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every screen, card and page of a late game, in windows of a phone's and a laptop's shape: no label is too long for
// its box at the smallest size a label may shrink to.
TEST(Window, EveryLabelOfEveryPanelFitsItsBoxInALateGame) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  for (const char* screen : {"540x960", "1366x768"}) {
    const fs::path dir = RunFolder(std::string("labels-") + screen);
    const std::string script = (dir / "script.txt").string();
    std::ofstream(script) << Slurp(std::string(QT_E2E_DIR) + "/late-game.txt")
                          << Slurp(std::string(QT_E2E_DIR) + "/every-panel.txt");
    ASSERT_TRUE(RunGame(dir, script, "", "", screen)) << (dir / "out.txt");
    const auto state = Read(dir / "dump.json");
    ASSERT_TRUE(state.contains("platform")) << (dir / "out.txt");
    EXPECT_EQ(state["DinoManager"]["currentEnvironment"]["name"], "Divine") << "the tour reached its end";
    for (const auto& u : state["platform"]["unfitText"])
      ADD_FAILURE() << screen << ": " << u["path"] << " \"" << u["text"].get<std::string>() << "\" is " << u["width"]
                    << " wide in a box of " << u["box"];
    fs::remove_all(dir);
  }
}

// Width and height of a PNG; {0, 0} when it cannot be read.
std::pair<int, int> SizeOf(const std::string& png) {
  SDL_Surface* s = IMG_Load(png.c_str());
  if (!s) return {0, 0};
  const std::pair<int, int> size{s->w, s->h};
  SDL_FreeSurface(s);
  return size;
}

// On a fresh start the window is the largest portrait the screen holds, so nothing is off screen.
TEST(Window, OpensAsTheLargestPortraitTheScreenHolds) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const struct {
    const char* screen;
    std::pair<int, int> window;
  } cases[] = {
      {"1366x768", {432, 768}}, {"360x640", {360, 640}}, {"1080x1920", {1080, 1920}}, {"800x1600", {800, 1422}}};
  for (const auto& c : cases) {
    const fs::path dir = RunFolder(std::string("fit-") + c.screen);
    const std::string shot = (dir / "shot.png").string(), script = (dir / "script.txt").string();
    std::ofstream(script) << "advance 0.5\nscreenshot " << shot << "\n";
    ASSERT_TRUE(RunGame(dir, script, "", "", c.screen)) << (dir / "out.txt");
    EXPECT_EQ(SizeOf(shot), c.window) << c.screen;
    EXPECT_FALSE(fs::exists(dir / "prefs.db.window")) << "nothing to remember before the player moves it";
    fs::remove_all(dir);
  }
}

// The window opens where the player left it; F11 fills the screen and is remembered, and F11 again gives back the
// window the player had.
TEST(Window, ComesBackWhereThePlayerLeftItAndF11TogglesFullscreen) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path dir = RunFolder("placement");
  const std::string shot = (dir / "shot.png").string(), script = (dir / "script.txt").string();
  const fs::path placement = dir / "prefs.db.window";
  std::ofstream(placement) << "40 30 300 560 0\n";
  std::ofstream(script) << "advance 0.5\nscreenshot " << shot << "\n";
  ASSERT_TRUE(RunGame(dir, script, "", "", "1366x768")) << (dir / "out.txt");
  EXPECT_EQ(SizeOf(shot), std::make_pair(300, 560));

  std::ofstream(script) << "advance 0.5\nkey f11\nadvance 0.5\nscreenshot " << shot << "\n";
  ASSERT_TRUE(RunGame(dir, script, "", "", "1366x768")) << (dir / "out.txt");
  EXPECT_EQ(SizeOf(shot), std::make_pair(1366, 768));
  EXPECT_EQ(Slurp(placement), "40 30 300 560 1\n");

  ASSERT_TRUE(RunGame(dir, script, "", "", "1366x768")) << (dir / "out.txt");
  EXPECT_EQ(SizeOf(shot), std::make_pair(300, 560)) << "it opened fullscreen and F11 gave the window back";
  EXPECT_EQ(Slurp(placement), "40 30 300 560 0\n");

  fs::remove_all(dir);
}

}  // namespace
