// Sounds by name: one channel per sound record, the theme kept going while music is on and restarted from its
// beginning when music comes back, the sound switch muting effects, the click of every button, unknown names.
#include <fstream>
#include <map>

#include "SettingsWorld.h"

namespace qt::test {
namespace {

using S = SettingsWorld;

// The music state lives in two places, what the audio device plays and the settings screen's
// themePlaying flag, so each step checks both.
TEST(Audio, MusicOffSilencesTheThemeAtOnceAndMusicOnStartsItFromItsBeginning) {
  S w;
  ASSERT_TRUE(w.ThemePlaying());
  ASSERT_TRUE(w.Press("Canvas/CurrencyBar/SettingsButton"));
  const size_t before = w.PlayedCount();
  ASSERT_TRUE(w.Press("Canvas/Settings/Main/Switches/Music"));
  EXPECT_FALSE(w.ThemePlaying());
  EXPECT_FALSE(w.settings().themePlaying);
  // The watchdog leaves it silent.
  w.Advance(2);
  EXPECT_FALSE(w.ThemePlaying());
  ASSERT_TRUE(w.Press("Canvas/Settings/Main/Switches/Music"));
  EXPECT_TRUE(w.ThemePlaying());
  EXPECT_TRUE(w.settings().themePlaying);
  EXPECT_TRUE(w.engine.log.Contains("THEME: Theme number 1 is now playing"));
  const std::vector<std::string> played = w.PlayedSince(before);
  // The button presses in between are recorded too. Counting by name leaves out their clicks and
  // shows a single start of the theme since the count was taken.
  EXPECT_EQ(std::count(played.begin(), played.end(), "Theme Sound"), 1);
}

// The store is filled before the world is built, so the zero is there when the theme would first
// start. The count covers the whole recording, not a stretch after some moment, so even a start
// that was cut off at once would fail.
TEST(Audio, AStoredMusicOfZeroKeepsTheThemeFromStarting) {
  S w(StoreWith([](Prefs& p) { p.SetInt("Music", 0); }));
  w.Advance(1);
  EXPECT_FALSE(w.ThemePlaying());
  EXPECT_FALSE(w.settings().themePlaying);
  const auto& played = w.engine.audio->Played();
  EXPECT_EQ(std::count(played.begin(), played.end(), "Theme Sound"), 0);
  EXPECT_TRUE(S::Shown(w.settings().musicGO2));
}

TEST(Audio, AThemeThatEndsByItselfStartsAgainTwoFramesLater) {
  std::ifstream in(ContentDir() + "/sounds.json");
  nlohmann::json sounds = nlohmann::json::parse(in);
  // Only the theme loses its loop, in a copy of the sound table that this world alone is given.
  // The shipped file stays as it is.
  for (auto& s : sounds)
    if (s["name"] == "Theme Sound") s["loop"] = false;
  S w({}, ContentWith("sounds.json", sounds.dump()));
  // Without a loop the recorder's theme ends at once: one frame notices, the next starts it again.
  const auto themes = [&] {
    const auto& played = w.engine.audio->Played();
    return std::count(played.begin(), played.end(), "Theme Sound");
  };
  // The world may already have started the theme while it was being built, so the checks compare
  // with this count and not with zero.
  const long first = themes();
  w.console->Frames(1);
  EXPECT_EQ(themes(), first);
  EXPECT_FALSE(w.settings().themePlaying);
  w.console->Frames(1);
  EXPECT_EQ(themes(), first + 1);
  ASSERT_TRUE(w.Press("Canvas/CurrencyBar/SettingsButton"));
  ASSERT_TRUE(w.Press("Canvas/Settings/Main/Switches/Music"));
  const long off = themes();
  // At one restart every two frames, ten frames would bring about five new starts if the watchdog
  // ignored the switch.
  w.console->Frames(10);
  EXPECT_EQ(themes(), off);
}

TEST(Audio, WithTheSoundSwitchOffNoEffectOrRoarPlaysButTheThemeDoes) {
  S w;
  ASSERT_TRUE(w.Press("Canvas/CurrencyBar/SettingsButton"));
  ASSERT_TRUE(w.Press("Canvas/Settings/Main/Switches/Sound"));
  // Taken after both presses, so their own clicks are not counted. The Vibration press below would
  // add a click if the switch did not mute buttons as well.
  const size_t before = w.PlayedCount();
  w.audio().Play("Merge Sound", true);
  w.audio().PlayRandomDino();
  ASSERT_TRUE(w.Press("Canvas/Settings/Main/Switches/Vibration"));
  EXPECT_TRUE(w.PlayedSince(before).empty());
  EXPECT_TRUE(w.ThemePlaying());
  // A sound asked for without the effects flag ignores the switch.
  w.audio().Play("Collect Sound");
  EXPECT_EQ(w.PlayedSince(before), std::vector<std::string>{"Collect Sound"});
}

TEST(Audio, EveryButtonClicksWhenItIsPressed) {
  S w;
  size_t buttons = 0;
  for (GameObject* root : w.engine.scene->Roots()) {
    std::vector<GameObject*> todo{root};
    while (!todo.empty()) {
      GameObject* o = todo.back();
      todo.pop_back();
      // The children go on the stack before the button check, because the `continue` below would
      // otherwise cut off everything under an object that has no button.
      todo.insert(todo.end(), o->Children().begin(), o->Children().end());
      if (!o->GetComponent<Button>()) continue;
      ++buttons;
      EXPECT_TRUE(o->GetComponent<PlayAudioOnButtonClick>()) << o->Path();
    }
  }
  // Guards against a walk that finds nothing, in which case the check inside the loop would never
  // run and the test would still pass.
  EXPECT_GT(buttons, 50u);
  const size_t before = w.PlayedCount();
  for (const char* b : {"Canvas/CurrencyBar/SettingsButton", "Canvas/Settings/Main/Credits", "Canvas/Settings/Close"})
    ASSERT_TRUE(w.Press(b)) << b;
  EXPECT_EQ(w.PlayedSince(before), std::vector<std::string>(3, "Button Sound"));
}

TEST(Audio, AnUnknownSoundIsLoggedAndNothingElseHappens) {
  S w;
  const size_t before = w.PlayedCount();
  const Sound* theme = w.audio().currentTheme;
  // Play, Stop and PlayTheme each get a name that is not in the table. PlayTheme must find its
  // sound before it touches the current theme, or the pointer compared below would change.
  w.Run("call AudioManager.Play \"No Such Sound\"\ncall AudioManager.Stop Hum\ncall AudioManager.PlayTheme Hum");
  EXPECT_TRUE(w.engine.log.Contains("SOUND: 'No Such Sound' was not found"));
  EXPECT_TRUE(w.engine.log.Contains("SOUND: 'Hum' was not found"));
  EXPECT_TRUE(w.PlayedSince(before).empty());
  EXPECT_EQ(w.audio().currentTheme, theme);
  EXPECT_TRUE(w.ThemePlaying());
}

TEST(Audio, OverManyRoarsEachOfTheTwelveIsHeardAboutEquallyOften) {
  S w;
  const size_t before = w.PlayedCount();
  for (int i = 0; i < 2400; ++i) w.audio().PlayRandomDino();
  std::map<std::string, int> heard;
  for (const std::string& s : w.PlayedSince(before)) ++heard[s];
  // Must come before the loop, since heard[...] adds a zero entry for a name that was not played
  // and would change the size.
  ASSERT_EQ(heard.size(), 12u);
  for (int k = 1; k <= 12; ++k) {
    // An even share is 2400 / 12 = 200. With a spread of about 13.5 for one roar, the limits lie
    // more than four spreads to each side, so chance alone rarely breaks them.
    EXPECT_GT(heard[RoarName(k)], 140) << RoarName(k);
    EXPECT_LT(heard[RoarName(k)], 260) << RoarName(k);
  }
}

TEST(AudioContent, TheSoundTableMustHoldEveryNameTheGameAsksFor) {
  std::ifstream in(ContentDir() + "/sounds.json");
  nlohmann::json sounds = nlohmann::json::parse(in);
  // The full table has to pass first, so the error further down can only come from the entry taken
  // out.
  ASSERT_EQ(ParseSounds(sounds, "sounds.json").size(), sounds.size());
  nlohmann::json without = nlohmann::json::array();
  for (const auto& s : sounds)
    if (s["name"] != "Rawr K Sound") without.push_back(s);
  try {
    ParseSounds(without, "sounds.json");
    ADD_FAILURE() << "a table without a roar was taken";
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()), "sounds.json: no entry named \"Rawr K Sound\" (the game asks for it)");
  }
}

}  // namespace
}  // namespace qt::test
