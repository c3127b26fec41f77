// Where the window opens on the desktop, and the file that keeps the player's placement.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/WindowPlacement.h"

namespace qt {
namespace {

// Compares with exact equality, so a placement must come out in whole pixels; the label tells
// which row of a table failed.
void ExpectRect(Rect got, Rect want, const std::string& what) {
  EXPECT_EQ(got.x, want.x) << what;
  EXPECT_EQ(got.y, want.y) << what;
  EXPECT_EQ(got.w, want.w) << what;
  EXPECT_EQ(got.h, want.h) << what;
}

// Portrait means 9:16. In the first row 728 * 9 / 16 = 409.5 becomes a width of 410, centred at
// (1366 - 410) / 2 = 478. In the 800 wide row the height is 800 * 16 / 9 = 1422, leaving 89 above.
TEST(WindowPlacement, AFreshStartTakesTheLargestPortraitOfTheFirstUsableArea) {
  const struct {
    Rect area, want;
  } cases[] = {
      {{0, 0, 1366, 728}, {478, 0, 410, 728}},         // a laptop with a panel at the bottom
      {{0, 0, 360, 640}, {0, 0, 360, 640}},            // exactly portrait
      {{0, 0, 1080, 1920}, {0, 0, 1080, 1920}},        // a portrait monitor
      {{0, 0, 800, 1600}, {0, 89, 800, 1422}},         // narrower than portrait: the width decides
      {{1920, 24, 2560, 1416}, {2801, 24, 797, 1416}}  // a second display, below a top bar
  };
  for (const auto& c : cases) ExpectRect(WindowPlacement::Opening({c.area}, std::nullopt).rect, c.want, "fresh");
}

TEST(WindowPlacement, ASavedPlacementIsKeptOnItsDisplayAndBroughtBackOntoTheScreenOtherwise) {
  // The displays stand side by side. The window at x 1200 covers 166 pixels of the first and 134
  // of the second, so it moves to 1366 - 300 = 1066. One that touches neither goes to the first
  // display.
  const std::vector<Rect> displays{{0, 0, 1366, 768}, {1366, 0, 1920, 1080}};
  const struct {
    WindowPlacement saved;
    Rect want;
    const char* what;
  } cases[] = {
      {{{40, 30, 300, 560}, false}, {40, 30, 300, 560}, "on the first display"},
      {{{1500, 10, 600, 1000}, true}, {1500, 10, 600, 1000}, "on the second display"},
      {{{1200, 100, 300, 560}, false}, {1066, 100, 300, 560}, "across the edge: onto the display it mostly covers"},
      {{{5000, 40, 300, 560}, false}, {1066, 40, 300, 560}, "a display that went away"},
      {{{10, 10, 1080, 1920}, false}, {10, 0, 1080, 768}, "larger than its display: shrunk onto it"},
  };
  for (const auto& c : cases) {
    const WindowPlacement p = WindowPlacement::Opening(displays, c.saved);
    ExpectRect(p.rect, c.want, c.what);
    EXPECT_EQ(p.fullscreen, c.saved.fullscreen) << c.what;
  }
}

TEST(WindowPlacement, TheFileKeepsAPlacementAndAnythingElseReadsAsNone) {
  // The process id keeps test runs at the same time off each other's file.
  const auto file = std::filesystem::temp_directory_path() / ("placement-" + std::to_string(getpid()));
  ASSERT_TRUE((WindowPlacement{{12, -30, 450, 800}, true}.Write(file.string())));
  const auto back = WindowPlacement::Read(file.string());
  ASSERT_TRUE(back);
  ExpectRect(back->rect, {12, -30, 450, 800}, "round trip");
  EXPECT_TRUE(back->fullscreen);
  // Too few fields, words, a 10 by 10 window, a NaN and a huge width must each read as no
  // placement.
  for (const char* bad : {"", "12 30 450", "a b c d e", "0 0 10 10 0", "0 0 nan 900 0", "0 0 1e30 900 0"}) {
    std::ofstream(file) << bad;
    EXPECT_FALSE(WindowPlacement::Read(file.string())) << "'" << bad << "'";
  }
  std::filesystem::remove(file);
  EXPECT_FALSE(WindowPlacement::Read(file.string())) << "no file";
  EXPECT_FALSE(WindowPlacement{}.Write("/nonexistent-folder/placement"));
}

}  // namespace
}  // namespace qt
