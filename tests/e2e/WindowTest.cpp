// The real window under Xvfb: a script plays through the loading screen, merges two eggs with pointer events sent
// through the window's input, and the drawn frame is checked.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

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

TEST(Window, ScriptedPlayMergesTwoEggsWithTheMouseAndDrawsTheReveal) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path dir = fs::temp_directory_path() / ("quarrytail-e2e-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string shot = (dir / "merged.png").string();
  const std::string script = (dir / "script.txt").string();
  fs::copy_file(std::string(QT_E2E_DIR) + "/merge-two-eggs.txt", script);
  std::ofstream(script, std::ios::app) << "screenshot " << shot << "\n";
  const std::string dump = (dir / "dump.json").string();
  const std::string cmd = "xvfb-run -a " + Quoted(QT_GAME_BINARY) + " --prefs " + Quoted((dir / "prefs.db").string()) +
                          " --assets " + Quoted(QT_ASSETS_DIR) + " --seed 3 --script " + Quoted(script) + " --dump " +
                          Quoted(dump) + " >" + Quoted((dir / "out.txt").string()) + " 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;

  std::ifstream in(dump);
  const auto state = nlohmann::json::parse(in);
  const auto& zoo = state["world"]["ZOO"];
  ASSERT_EQ(zoo.size(), 1u) << zoo.dump();
  EXPECT_EQ(zoo[0]["dinoNumber"], 1);
  EXPECT_EQ(state["GameManager"]["highestDinoUnlocked"], 1);
  EXPECT_TRUE(state["UIManager"]["canvasUnlocked"]["open"]);
  EXPECT_EQ(state["UIManager"]["dinoUnlockedNameText"]["text"], state["world"]["ZOO"][0]["dinoName"]);
  EXPECT_GT(ColoursIn(shot), 50u) << "the screenshot is blank: " << shot;
  fs::remove_all(dir);
}

}  // namespace
