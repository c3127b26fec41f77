#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "rewards/Achievement.h"

namespace qt {

class GameManager;
class AchievementManager;
class Button;
class Text;
class Image;

// One achievement row: its record, its progress label, and the claim button that pays its DNA once.
class AchievementButton : public Component {
 public:
  const char* ClassName() const override { return "AchievementButton"; }
  void Start() override;
  void Reflect(Reflector& r) override;
  // Copies the record the row stands for; `tier` is its place among the tiers of its feat.
  void Configure(const Achievement& a, int index, int tier);
  // Progress and completion.
  void CurrentFeatNumber();
  // The claim button: pays a completed row once and reveals the next tier.
  void ClaimAchievement();
  void ClaimReward();
  void EnableNextAchievement();
  // The title and description of the record (a hidden row's "???" until it is completed).
  void ShowRecordTexts();
  // The notifier, the checkmark and the claim button as the flags say.
  void ShowState();

  GameManager* gameManager = nullptr;
  AchievementManager* achManager = nullptr;
  std::string achievementName;
  std::string achievementTierNumber;
  AchievementFeat achievementFeat = AchievementFeat::DinoLevelUnlocked;
  int neededToComplete = 0;
  int dnaEarned = 0;
  std::string achDesc;
  // The row's index in the list.
  int achivementLevel = 0;
  int tier = 0;
  // Saved as "{name}{index} completed" and "{name}{index} claimed".
  bool achievementCompleted = false;
  bool achievementClaimed = false;
  Button* achievementButton = nullptr;
  Text* achievementNameText = nullptr;
  Text* achievementDescText = nullptr;
  Text* currentFeatText = nullptr;
  Text* rewardText = nullptr;
  Image* medalImage = nullptr;
  Image* notifierImage = nullptr;
  Image* checkmarkImage = nullptr;

 private:
  // The feat's progress now, and whether it meets the goal.
  struct Progress {
    std::string label;
    bool reached;
    // The label once completed.
    std::string done;
  };
  Progress Measure();
};

}  // namespace qt
