// Sharing: the message of every occasion with the store page, the completed VezeVaz, the SocialFeed achievement at the
// press, the picture of the drawn frame kept in the pictures folder under a name of its own (the data folder when that
// cannot be written), the text on the clipboard, and the toast that says where everything went.
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "SettingsWorld.h"
#include "eggs/DinoIndex.h"
#include "eggs/DinoManager.h"
#include "extras/ShareButton.h"
#include "extras/Toast.h"
#include "platform/share/DesktopShare.h"
#include "rewards/AchievementButton.h"
#include "rewards/AchievementManager.h"

namespace qt::test {
namespace {

namespace fs = std::filesystem;

// A frame "captured" as known bytes, so a test can follow the picture to where it is kept.
class FakeCapture : public ScreenCapture {
 public:
  std::string Capture(const std::string& path) override {
    std::ofstream(path, std::ios::binary) << bytes;
    return {};
  }
  std::string bytes = "\x89PNG picture one";
};

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Files(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ShareWorld : public SettingsWorld {
 public:
  ShareWorld() {
    const std::string dir = TempDir();
    engine.app.cacheFolder = dir + "/cache";
    fs::create_directories(engine.app.cacheFolder);
    desktop().picturesFolder = dir + "/Pictures/Quarrytail";
    desktop().fallbackFolder = dir + "/data/pictures";
    // 2026-01-01 12:00:00 in whatever zone the test runs.
    std::tm t{};
    t.tm_year = 126;
    t.tm_mday = 1;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    const std::time_t at = std::mktime(&t);
    desktop().now = [at] { return at; };
  }
  DesktopShare& desktop() const { return static_cast<DesktopShare&>(*backend.share); }
  ShareButton& unlockShare() const { return *ui().unlockShare; }
  // The unlock screen of dino n, and a finger on its share button once it shows; the share ends with the frame.
  void ShareUnlock(int n) {
    ui().ShowUnlockDino(n);
    Advance(1.5);
    ASSERT_TRUE(Press("Canvas/Unlocked/Continue/Share"));
    console->Frames(1);
  }
  std::string Url() const { return settings().storePageAndroid; }
  std::string Picture() const { return engine.app.cacheFolder + "/" + ShareButton::kPictureName; }
  const std::string& Toasted() const { return Toast::MyInstance()->message->text; }
  bool Toasting() const { return Toast::MyInstance()->panel->alpha > 0; }
  FakeCapture capture;
};

TEST(Share, EveryOccasionSharesItsBoastWithTheStorePageAndTheLastOneSetWins) {
  ShareWorld w;
  ShareButton& b = w.unlockShare();
  const std::string url = w.Url();
  const struct {
    bool ShareButton::*flag;
    std::string message;
  } occasions[] = {
      {&ShareButton::lastDino, "I have completed my VezeVaz in Quarrytail! " + url},
      {&ShareButton::dinoUnlocked, "I just unlocked Rexy in Quarrytail! " + url},
      {&ShareButton::shinyUnlocked, "I just got a Shiny Rexy in Quarrytail! " + url},
      {&ShareButton::shinyEgg, "Lucky me! I just got a Shiny Egg in Quarrytail! " + url},
      {&ShareButton::specialEgg, "I hatched Rexy in Quarrytail! " + url},
      {&ShareButton::dinoEvo, "I evolved a dino and got Rexy in Quarrytail! " + url},
  };
  for (const auto& o : occasions) {
    b.lastDino = b.dinoUnlocked = false;
    b.ResetDynamicBools();
    b.*o.flag = true;
    b.dinoNameFed = "Rexy";
    b.ClickShareButton();
    w.console->Frames(1);
    EXPECT_TRUE(w.engine.log.Contains("SHARING: " + o.message)) << o.message;
    ASSERT_FALSE(w.engine.share->SentSoFar().empty());
    const Share::Request& sent = w.engine.share->SentSoFar().back().request;
    EXPECT_EQ(sent.text, o.message);
    EXPECT_EQ(sent.subject, "Quarrytail");
    EXPECT_EQ(b.dinoNameFed, "???") << "the name is spent by the share";
  }
  // The evolution is checked after the unlock, so it wins; with no occasion the last message is shared again.
  b.dinoUnlocked = b.dinoEvo = true;
  b.dinoNameFed = "Rexy";
  EXPECT_EQ(b.MessageFor(url), "I evolved a dino and got Rexy in Quarrytail! " + url);
  b.lastDino = b.dinoUnlocked = false;
  b.ResetDynamicBools();
  b.ClickShareButton();
  w.console->Frames(1);
  EXPECT_EQ(w.engine.share->SentSoFar().back().request.text, occasions[5].message);
  // On iOS the iOS store page.
  w.engine.app.operatingSystem = "iOS";
  b.specialEgg = true;
  b.ClickShareButton();
  EXPECT_EQ(b.MessageFor(w.settings().storePageIOS), "I hatched ??? in Quarrytail! " + w.settings().storePageIOS);
  EXPECT_TRUE(w.engine.log.Contains("SHARING: I hatched ??? in Quarrytail! " + w.settings().storePageIOS));
}

TEST(Share, TheFirstShareCompletesSocialFeedAtOnceWhateverBecomesOfTheShare) {
  ShareWorld w;
  // Headless nothing is drawn, so there is no picture: the share goes on with the text.
  w.ShareUnlock(2);
  EXPECT_TRUE(w.hub().ach_M->socialFeed);
  EXPECT_EQ(w.store().GetInt("socialFeed"), 1) << "kept at once";
  w.Run("call AchievementManager.CheckAchievements");
  int feats = 0;
  for (const AchievementButton* a : w.hub().ach_M->allAchievementButtons)
    if (a->achievementFeat == AchievementFeat::SocialFeed && a->tier == 0) feats += a->achievementCompleted ? 1 : 100;
  EXPECT_EQ(feats, 1) << "the SocialFeed row is completed";
  EXPECT_TRUE(w.engine.log.Contains("SHARING: No picture (nothing is drawn without the window (not --headless))"));
  EXPECT_EQ(w.desktop().clipboard, "I just unlocked " + w.dm().NameOf(2) + " in Quarrytail! " + w.Url());
  EXPECT_TRUE(w.Toasting());
  EXPECT_EQ(w.Toasted(), "No picture could be taken. The message is on your clipboard");
  EXPECT_EQ(w.Dump()["platform"]["shares"][0]["file"], "");
  // The toast goes by itself, and never takes a press.
  EXPECT_FALSE(Toast::MyInstance()->panel->IsOpen());
  w.Advance(5);
  EXPECT_FALSE(w.Toasting());
}

TEST(Share, ThePictureGoesToThePicturesFolderUnderANameOfItsOwnAndTheTextToTheClipboard) {
  ShareWorld w;
  w.engine.capture = &w.capture;
  w.ShareUnlock(2);
  const std::string folder = w.desktop().picturesFolder;
  ASSERT_EQ(Files(folder), std::vector<std::string>{"Quarrytail 2026-01-01 12.00.00.png"});
  EXPECT_EQ(Read(folder + "/Quarrytail 2026-01-01 12.00.00.png"), w.capture.bytes);
  EXPECT_EQ(Read(w.Picture()), w.capture.bytes);
  EXPECT_EQ(w.desktop().clipboard, "I just unlocked " + w.dm().NameOf(2) + " in Quarrytail! " + w.Url());
  EXPECT_EQ(w.Toasted(), "Picture saved in " + ShownPath(folder) + ". The message is on your clipboard");
  const auto shared = w.Dump()["platform"]["shares"][0];
  EXPECT_EQ(shared["file"], w.Picture());
  EXPECT_EQ(shared["savedTo"], folder + "/Quarrytail 2026-01-01 12.00.00.png");
  EXPECT_EQ(shared["textCopied"], true);
  // A second share in the same second keeps the first picture and adds its own.
  w.capture.bytes = "\x89PNG picture two";
  w.ShareUnlock(3);
  EXPECT_EQ(Files(folder),
            (std::vector<std::string>{"Quarrytail 2026-01-01 12.00.00 (2).png", "Quarrytail 2026-01-01 12.00.00.png"}));
  EXPECT_EQ(Read(folder + "/Quarrytail 2026-01-01 12.00.00.png"), "\x89PNG picture one");
  EXPECT_EQ(Read(folder + "/Quarrytail 2026-01-01 12.00.00 (2).png"), "\x89PNG picture two");
  EXPECT_EQ(Read(w.Picture()), "\x89PNG picture two") << "the cache file is reused";
}

TEST(Share, APicturesFolderThatCannotBeWrittenFallsBackToTheDataFolderAndThenLosesNothing) {
  ShareWorld w;
  w.engine.capture = &w.capture;
  // A file where the folder should be: no one, not even root, can make the folder.
  const std::string blocked = fs::path(w.desktop().picturesFolder).parent_path().string();
  std::ofstream(blocked) << "a file";
  w.ShareUnlock(2);
  const std::string fallback = w.desktop().fallbackFolder;
  EXPECT_EQ(Files(fallback), std::vector<std::string>{"Quarrytail 2026-01-01 12.00.00.png"});
  EXPECT_EQ(w.Toasted(),
            "Pictures folder unavailable: saved in " + ShownPath(fallback) + ". The message is on your clipboard");
  EXPECT_TRUE(w.engine.log.Contains("SHARING: cannot make the folder " + ShownPath(w.desktop().picturesFolder) +
                                    " (Not a directory)"));
  // Neither folder: the picture waits in the cache, the message is on the clipboard, the player is told.
  std::ofstream(fs::path(fallback).parent_path().string() + "/other") << "x";
  w.desktop().fallbackFolder = fs::path(fallback).parent_path().string() + "/other/pictures";
  w.ShareUnlock(3);
  EXPECT_EQ(w.Toasted(), "The picture could not be saved; it waits in " + ShownPath(w.Picture()) +
                             ". The message is on your clipboard");
  EXPECT_EQ(Read(w.Picture()), w.capture.bytes);
  EXPECT_EQ(w.desktop().clipboard, "I just unlocked " + w.dm().NameOf(3) + " in Quarrytail! " + w.Url());
  EXPECT_EQ(w.Dump()["platform"]["shares"][1]["savedTo"], "");
  EXPECT_TRUE(w.hub().ach_M->socialFeed);
}

TEST(Share, TheDinoThatBringsTheFinalOneCompletesTheVezeVazAndBothItsScreensBoastOfIt) {
  ShareWorld w;
  GameObject* dexShare = w.dm().dexShare->gameObject;
  EXPECT_FALSE(w.dm().dexCompleted);
  EXPECT_FALSE(w.Shown(dexShare));
  const std::string boast = "I have completed my VezeVaz in Quarrytail! " + w.Url();
  // Reaching 34 is no more than a new dino.
  w.Run(
      "set GameManager.highestDinoUnlocked 33\ncall DinoManager._EnterEnvironment DIVINE\nspawn 33 2\nframes 2\n"
      "drag dino 33 onto dino 33 #2\nadvance 1.5");
  ASSERT_TRUE(w.Press("Canvas/Unlocked/Continue/Share"));
  w.console->Frames(1);
  EXPECT_EQ(w.engine.share->SentSoFar().back().request.text,
            "I just unlocked " + w.dm().NameOf(34) + " in Quarrytail! " + w.Url());
  EXPECT_FALSE(w.Shown(dexShare));
  ASSERT_TRUE(w.Press("Canvas/Unlocked/Continue"));
  // 35 brings the final dino, the last entry of the index.
  w.Run("spawn 34 2\nframes 2\ndrag dino 34 onto dino 34 #2\nadvance 1.5");
  ASSERT_TRUE(w.dm().finalDino);
  EXPECT_TRUE(w.dm().dexCompleted);
  EXPECT_EQ(w.dm().dexDivineEntriesText->text, "5/5");
  EXPECT_EQ(w.dm().allDinoIndexes.back()->dinoNameText->text, w.dm().NameOf(w.dm().FinalDinoNumber()));
  ASSERT_TRUE(w.Press("Canvas/Unlocked/Continue/Share"));
  w.console->Frames(1);
  EXPECT_EQ(w.engine.share->SentSoFar().back().request.text, boast);
  ASSERT_TRUE(w.Press("Canvas/Unlocked/Continue"));
  w.Run("call UIManager._ToggleDex");
  ASSERT_TRUE(w.Press("Canvas/Dex/Share"));
  w.console->Frames(1);
  EXPECT_EQ(w.engine.share->SentSoFar().back().request.text, boast);
  EXPECT_EQ(w.engine.share->SentSoFar().size(), 3u);
  // The completed index comes back with the save and goes with an erase.
  w.Run("close\nrestart");
  EXPECT_TRUE(w.dm().dexCompleted);
  EXPECT_TRUE(w.Shown(w.dm().dexShare->gameObject));
  w.Run("call SaveManager.EraseData");
  EXPECT_FALSE(w.dm().dexCompleted);
  EXPECT_FALSE(w.Shown(w.dm().dexShare->gameObject));
}

// The toast that follows a share never lies over what the screen it was shared from shows on top: a banner's letters or
// a button.
TEST(Share, TheToastKeepsClearOfEveryRevealsBannerAndButtons) {
  ShareWorld w;
  const Rect toast = Toast::MyInstance()->panel->gameObject->GetComponent<UIRect>()->Absolute();
  auto overlaps = [](const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  std::function<void(const GameObject&, bool, std::vector<const GameObject*>&)> shown =
      [&](const GameObject& o, bool inBanner, std::vector<const GameObject*>& out) {
        inBanner = inBanner || o.name == "Banner";
        const auto* im = o.GetComponent<Image>();
        const auto* tx = o.GetComponent<Text>();
        const bool draws = (im && !im->sprite.empty()) || (tx && !tx->text.empty());
        if (o.GetComponent<UIRect>() && (o.GetComponent<Button>() || (inBanner && draws))) out.push_back(&o);
        for (const GameObject* ch : o.Children()) shown(*ch, inBanner, out);
      };
  std::set<const GameObject*> screens;
  const GameObject* canvas = w.engine.scene->FindRoot("Canvas");
  std::function<void(const GameObject&)> findShares = [&](const GameObject& o) {
    if (o.GetComponent<ShareButton>()) {
      const GameObject* top = &o;
      while (top->Parent() != canvas) top = top->Parent();
      screens.insert(top);
    }
    for (const GameObject* ch : o.Children()) findShares(*ch);
  };
  findShares(*canvas);
  ASSERT_GE(screens.size(), 2u) << "the unlock and hatch reveals share";
  for (const GameObject* screen : screens) {
    std::vector<const GameObject*> parts;
    shown(*screen, false, parts);
    for (const GameObject* part : parts)
      EXPECT_FALSE(overlaps(toast, part->GetComponent<UIRect>()->Absolute())) << part->Path();
  }
}

TEST(ShareFolders, ThePicturesFolderComesFromTheEnvironmentThenTheUserDirsFile) {
  const std::string dir = TempDir();
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", dir.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
  setenv("XDG_PICTURES_DIR", (dir + "/Fotos").c_str(), 1);
  EXPECT_EQ(DefaultPicturesFolder(), dir + "/Fotos/Quarrytail");
  unsetenv("XDG_PICTURES_DIR");
  EXPECT_EQ(DefaultPicturesFolder(), "") << "no variable, no user-dirs file, no ~/Pictures";
  fs::create_directories(dir + "/config");
  std::ofstream(dir + "/config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  EXPECT_EQ(DefaultPicturesFolder(), dir + "/Bilder/Quarrytail");
  EXPECT_EQ(ShownPath(dir + "/Bilder/Quarrytail"), "~/Bilder/Quarrytail");
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace qt::test
