// The four switches of the settings screen: their keys (absent = on, on only when exactly 1), their images, the
// toggles that write at once, the erase; the version label, the credits, the web links and the vibration.
#include <functional>

#include "SettingsWorld.h"
#include "extras/Credits.h"
#include "persistence/SaveManager.h"

namespace qt::test {
namespace {

using S = SettingsWorld;

// One row ties a stored key to its button, flag and two images. The members are pointers to
// members, so the table can be built before a SettingsManager exists and serves every world the
// tests create.
struct Switch {
  const char* key;
  const char* button;
  bool SettingsManager::*flag;
  GameObject* SettingsManager::*on;
  GameObject* SettingsManager::*off;
};
const Switch kSwitches[] = {
    {"Sound", "Canvas/Settings/Main/Switches/Sound", &SettingsManager::sound, &SettingsManager::soundGO,
     &SettingsManager::soundGO2},
    {"Music", "Canvas/Settings/Main/Switches/Music", &SettingsManager::music, &SettingsManager::musicGO,
     &SettingsManager::musicGO2},
    {"Vibration", "Canvas/Settings/Main/Switches/Vibration", &SettingsManager::vibration, &SettingsManager::vibrationGO,
     &SettingsManager::vibrationGO2},
    {"Notification", "Canvas/Settings/Main/Switches/Notification", &SettingsManager::notification,
     &SettingsManager::notificationGO, &SettingsManager::notificationGO2},
};

// The flag and its two images agree, and say `on`.
void ExpectShown(const S& w, const Switch& s, bool on, const std::string& why) {
  const SettingsManager& m = w.settings();
  EXPECT_EQ(m.*s.flag, on) << s.key << ": " << why;
  EXPECT_EQ(S::Shown(m.*s.on), on) << s.key << ": " << why;
  // The off image must be the opposite of the on image. Shown reads a null object as hidden, so it
  // takes a check in both states to prove that both images exist.
  EXPECT_EQ(S::Shown(m.*s.off), !on) << s.key << ": " << why;
}

// ASSERT_TRUE needs a void function and leaves only this helper. The calling test runs on, and its
// own presses then report the unreachable buttons.
void OpenSettings(S& w) { ASSERT_TRUE(w.Press("Canvas/CurrencyBar/SettingsButton")); }

TEST(Settings, ASwitchIsOnOnlyWhenItsKeyHoldsExactlyOneAndTheNextToggleWritesACleanValue) {
  // The type counts as well as the value: the integer 1 is on, while the float 1 and the text "1"
  // are off. A missing key is on.
  const struct {
    const char* stored;
    std::function<void(Prefs&, const std::string&)> put;
    bool on;
  } cases[] = {
      {"nothing", [](Prefs&, const std::string&) {}, true},
      {"1", [](Prefs& p, const std::string& k) { p.SetInt(k, 1); }, true},
      {"0", [](Prefs& p, const std::string& k) { p.SetInt(k, 0); }, false},
      {"2", [](Prefs& p, const std::string& k) { p.SetInt(k, 2); }, false},
      {"-1", [](Prefs& p, const std::string& k) { p.SetInt(k, -1); }, false},
      {"the float 1", [](Prefs& p, const std::string& k) { p.SetFloat(k, 1.f); }, false},
      {"the text 1", [](Prefs& p, const std::string& k) { p.SetString(k, "1"); }, false},
  };
  for (const auto& c : cases) {
    // A new world for each case, with the value already in the store when the game starts. All
    // four keys get the same value, so one case covers all four switches.
    S w(StoreWith([&](Prefs& p) {
      for (const Switch& s : kSwitches) c.put(p, s.key);
    }));
    OpenSettings(w);
    for (const Switch& s : kSwitches) {
      ExpectShown(w, s, c.on, std::string("stored ") + c.stored);
      ASSERT_TRUE(w.Press(s.button)) << s.key;
      ExpectShown(w, s, !c.on, std::string("toggled from ") + c.stored);
      // The toggle works from the state shown, not from the stored value. A stored 2 reads as off,
      // so the press writes 1; a missing key reads as on, so it writes 0.
      EXPECT_EQ(w.store().Get(s.key), std::optional<PrefValue>(c.on ? 0 : 1)) << s.key << " from " << c.stored;
    }
  }
}

TEST(Settings, AToggleIsWrittenAtOnceSoACrashKeepsIt) {
  S w;
  OpenSettings(w);
  for (const Switch& s : kSwitches) ASSERT_TRUE(w.Press(s.button)) << s.key;
  // No close comes first, so what survives is what the presses had already written. The erase test
  // below uses close and restart for an orderly exit.
  w.Run("reload");
  w.Play();
  for (const Switch& s : kSwitches) ExpectShown(w, s, false, "after a crash");
  // The stored music switch must also hold the theme back when the game starts.
  EXPECT_FALSE(w.ThemePlaying());
}

TEST(Settings, AnEraseTurnsEverySwitchOnRestartsTheThemeAndRemovesTheKeys) {
  S w;
  OpenSettings(w);
  for (const Switch& s : kSwitches) ASSERT_TRUE(w.Press(s.button)) << s.key;
  // Without this the later check that the theme plays could pass with no restart at all.
  ASSERT_FALSE(w.ThemePlaying());
  const size_t before = w.PlayedCount();
  w.Run("call SaveManager.EraseData");
  for (const Switch& s : kSwitches) {
    ExpectShown(w, s, true, "after the erase");
    // The erase removes the keys instead of storing 1, relying on a missing key being read as on.
    EXPECT_FALSE(w.store().HasKey(s.key)) << s.key;
  }
  EXPECT_TRUE(w.ThemePlaying());
  EXPECT_TRUE(w.settings().themePlaying);
  // Exactly one entry: the theme is started once, and turning the switches back on plays nothing
  // else.
  EXPECT_EQ(w.PlayedSince(before), std::vector<std::string>{"Theme Sound"});
  // Closed straight after, the keys stay absent and read as on.
  w.Run("close\nrestart");
  w.Play();
  for (const Switch& s : kSwitches) {
    ExpectShown(w, s, true, "after the erase and a restart");
    EXPECT_FALSE(w.store().HasKey(s.key)) << s.key;
  }
}

TEST(Settings, TheVersionLabelAndTheCreditsInTheirOrderWithARandomOneFirstWhenThePageOpens) {
  S w;
  const SettingsManager& m = w.settings();
  EXPECT_EQ(m.versionText->text, std::string("v. ") + QT_VERSION);
  // Reads the rows as children of their parent, so it gives the order on screen, not the order of
  // allCredits.
  const auto names = [&] {
    std::vector<std::string> shown;
    for (GameObject* row : m.creditParent->Children())
      shown.push_back(row->GetComponent<Credits>()->creditNameText->text);
    return shown;
  };
  ASSERT_EQ(names(), w.content.settings.creditedNames);
  // With three or more rows, at least two stay below the one moved up, so their order can be
  // checked.
  ASSERT_GT(m.allCredits.size(), 2u);
  OpenSettings(w);
  bool moved = false;
  // The pick may be the row already on top, so a single opening proves little. If three rows were
  // equally likely, twenty openings without a change would have a chance of about 1 in 3.5
  // thousand million.
  for (int i = 0; i < 20; ++i) {
    // Taken before each opening, because the order left by the last one is the starting point for
    // the next, not the order in the content.
    std::vector<std::string> rest = names();
    ASSERT_TRUE(w.Press("Canvas/Settings/Main/Credits"));
    ASSERT_TRUE(w.ui().canvasCredits->IsOpen());
    // One row came to the top; the others keep their order below it.
    const std::vector<std::string> shown = names();
    moved |= shown.front() != rest.front();
    // With A, B, C and C moved up, the page shows C, A, B; taking C out of the old list leaves A,
    // B, which must equal the rest. std::erase drops every equal entry, so the credited names must
    // differ.
    std::erase(rest, shown.front());
    EXPECT_EQ(std::vector<std::string>(shown.begin() + 1, shown.end()), rest);
    ASSERT_TRUE(w.Press("Canvas/Settings/Back/BackButton"));
  }
  EXPECT_TRUE(moved);
}

TEST(Settings, ASingleCreditStaysWhereItIs) {
  S w({}, ContentWith("settings.json", R"({
    "creditedNames": ["Only us"],
    "links": {"privacyPolicy": "https://a.example/p", "termsOfService": "https://a.example/t",
              "discord": "https://a.example/d", "patreon": "https://a.example/s", "socials": "https://a.example/o"},
    "storePages": {"android": "https://a.example/android", "ios": "https://a.example/ios"}})"));
  // Calls the reordering directly, without opening the page; a list of one must come through
  // unchanged.
  w.Run("call SettingsManager._RandomFirstCredit");
  ASSERT_EQ(w.settings().allCredits.size(), 1u);
  EXPECT_EQ(w.settings().allCredits[0]->creditNameText->text, "Only us");
  EXPECT_EQ(w.settings().allCredits[0]->gameObject->SiblingIndex(), 0);
}

TEST(Settings, EachLinkOpensItsOwnPageAndNothingElseOpensOne) {
  S w;
  EXPECT_TRUE(w.engine.app.openedUrls.empty());
  OpenSettings(w);
  const SettingsContent& c = w.content.settings;
  // The order of these presses must match the order of the expected addresses below, since the
  // list of opened pages is compared as a whole.
  for (const char* link : {"Privacy", "Terms", "Discord", "Patreon", "Socials"})
    ASSERT_TRUE(w.Press(std::string("Canvas/Settings/Main/Links/") + link)) << link;
  EXPECT_EQ(w.engine.app.openedUrls,
            (std::vector<std::string>{c.privacyPolicy, c.termsOfService, c.discord, c.patreon, c.socials}));
  EXPECT_EQ(w.Dump()["platform"]["openedUrls"].size(), 5u);
}

TEST(Settings, VibratingNeedsTheVibrationSwitchOn) {
  S w;
  w.Run("call SettingsManager.VibrateNow");
  EXPECT_EQ(w.engine.app.vibrations, 1);
  OpenSettings(w);
  ASSERT_TRUE(w.Press("Canvas/Settings/Main/Switches/Vibration"));
  w.Run("call SettingsManager.VibrateNow");
  // The counter is a running total, so staying at 1 means the second call was held back by the
  // switch.
  EXPECT_EQ(w.engine.app.vibrations, 1);
  EXPECT_EQ(w.Dump()["platform"]["vibrations"], 1);
}

// A creature of the pen back into the pool, as a merge would take one out.
void TakeOneOut(S& w) {
  // Handed back before the pop, because afterwards back() would be another creature. The pool must
  // not be empty.
  w.hub().MoveBackIntoDinoList(w.hub().dinosInPool.back());
  w.hub().dinosInPool.pop_back();
  // Recounts after the removal, so the population figures agree with the smaller pool.
  w.dm().GetAllPopulation();
}

// The notification switch's use on a desktop: the pen filling while the window is in the background is told once.
TEST(Settings, APenThatFillsWhileTheWindowIsAwayIsToldOnceWhenNotificationsAreOn) {
  S w;
  const int room = w.dm().dinoMaxNumber - w.dm().popZoo;
  ASSERT_GT(room, 2);
  // Fills all places but one, then goes to the background: with room for 10, say, 9 are spawned.
  // The frames give a notification the chance to appear too early.
  w.Run("spawn 0 " + std::to_string(room - 1) + "\nframes 1\npause\nframes 5");
  EXPECT_TRUE(w.engine.app.notifications.empty()) << "not full yet";
  w.Run("spawn 0\nframes 5");
  EXPECT_EQ(w.engine.app.notifications,
            std::vector<std::string>{"Quarrytail: Your pen is full: the eggs are waiting for you to merge them"});
  // Left full, it is not told again; emptied and filled again while away, it is.
  w.Run("resume\nframes 1\npause\nframes 5");
  // Coming back and leaving again with the pen still full must not repeat the message.
  EXPECT_EQ(w.engine.app.notifications.size(), 1u);
  w.Run("resume\nframes 1");
  TakeOneOut(w);
  // The frame before the pause lets the game run once with a free place, so the spawn that follows
  // is a new filling and not the old one continued.
  w.Run("frames 1\npause\nframes 1\nspawn 0\nframes 1");
  EXPECT_EQ(w.engine.app.notifications.size(), 2u);
  EXPECT_EQ(w.Dump()["platform"]["notifications"].size(), 2u);
  // With the switch off, nothing is told.
  w.Run("resume\nframes 1\ncall SettingsManager.ToggleNotification");
  // The same steps as the round that did notify, with just the switch changed, so the unchanged
  // count is due to the switch.
  TakeOneOut(w);
  w.Run("frames 1\npause\nframes 1\nspawn 0\nframes 5");
  EXPECT_EQ(w.engine.app.notifications.size(), 2u);
}

TEST(SettingsContent, EveryAddressMustBeHttpsAndPlain) {
  // Puts the address under test into settings that are otherwise valid, so a refusal can only
  // concern privacyPolicy.
  const auto parse =
      [](const std::string& privacy) {
        return ParseSettings(nlohmann::json::parse(R"({"creditedNames": ["Us"],
      "links": {"privacyPolicy": ")" + privacy + R"(", "termsOfService": "https://a.example/t",
                "discord": "https://a.example/d", "patreon": "https://a.example/s", "socials": "https://a.example/o"},
      "storePages": {"android": "https://a.example/android", "ios": "https://a.example/ios"}})"),
                             "settings.json");
      };
  // The good address goes first and shows that the surrounding text parses.
  EXPECT_EQ(parse("https://a.example/p").privacyPolicy, "https://a.example/p");
  for (const char* bad :
       {"http://a.example/p", "file:///etc/passwd", "https://", "https://a.example/p q", "javascript:x"})
    try {
      parse(bad);
      // Reached only if parse didn't throw. The failure isn't fatal, so the remaining addresses
      // are still tried.
      ADD_FAILURE() << bad << " was taken";
    } catch (const ContentError& e) {
      // The whole text is compared: it leads from the file through the outer field to the inner
      // one, which is how someone editing the content finds the entry.
      EXPECT_EQ(std::string(e.what()),
                "settings.json: field \"links\": field \"privacyPolicy\": expected an https address without spaces")
          << bad;
    }
}

}  // namespace
}  // namespace qt::test
