#pragma once
// A game past its loading screen with its achievement rows, and the presses a player makes on them.
#include <filesystem>
#include <fstream>
#include <string>

#include "SaveGame.h"
#include "core/GameManager.h"
#include "platform/scene/GameObject.h"
#include "rewards/AchievementButton.h"
#include "rewards/AchievementManager.h"

namespace qt::test {

// The real content with its achievements replaced by `records` (the "achievements" list as JSON text).
inline std::string ContentWithAchievements(const std::string& records) {
  return ContentWith("achievements.json", R"({"achievements": )" + records + "}");
}

class AchievementWorld : public SaveGame {
 public:
  explicit AchievementWorld(std::string prefs = {}, const std::string& content = ContentDir())
      : SaveGame(std::move(prefs), content) {
    Play();
    Run("press Canvas/WatchTut/No\nset GameManager.currentEggSpawnTimer 1000000");
  }
  AchievementManager& ach() const { return *hub().ach_M; }
  AchievementButton& row(size_t i) const { return *ach().allAchievementButtons.at(i); }
  // The row of tier `tier` of a feat.
  AchievementButton& row(AchievementFeat feat, int tier = 0) const {
    for (AchievementButton* b : ach().allAchievementButtons)
      if (b->achievementFeat == feat && b->tier == tier) return *b;
    throw std::out_of_range("no such achievement row");
  }
  // A finger on the row's claim button: it works only when the button can be reached.
  void Claim(AchievementButton& b) {
    if (IsReachable(*b.achievementButton)) b.achievementButton->Click();
  }
  void OpenScreen() { Run("press Canvas/BottomShops/Awards"); }
  static std::string Progress(const AchievementButton& b) { return b.currentFeatText->text; }
  static bool Shown(const Image* i) { return i->gameObject->ActiveSelf(); }
  bool Indicated() const { return ach().achIndicator->ActiveSelf(); }
};

}  // namespace qt::test
