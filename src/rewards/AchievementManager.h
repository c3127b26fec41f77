#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "rewards/Achievement.h"

namespace qt {

class GameManager;
class GameObject;
class Text;
class ScrollGrid;
class AchievementButton;

// Achievements: one row per authored record, built once; a row shows its feat's progress, completes when its goal
// is reached and pays its DNA once when claimed, which reveals the next tier of its feat. An indicator on the main
// screen shows while something can be claimed.
class AchievementManager : public Component {
 public:
  const char* ClassName() const override { return "AchievementManager"; }
  void Start() override;
  void OnDestroy() override;
  void Reflect(Reflector& r) override;

  // Builds the rows (start-up, before the save is read).
  void InstantiateAchievement();
  // Which tiers show, from the flags read from the save.
  void SetAchievement();
  // Refreshes every row's progress (the achievement screen opens).
  void CheckAchievements();
  void CanClaimAchievement();
  // Keeps the coins-earned progress in step with its statistic label while the screen is open.
  void AchTextTracker(const std::string& toReplace);
  // Keeps `numberCompleted` from going below 0.
  void CheckAchievementCount();
  // The achievements group was read: claimed rows can no longer be pressed; stored keys of rows that no longer
  // exist are reported.
  void AchievementsLoaded();
  // The achievements group was erased: every row back to its first state.
  void ResetAchievements();
  // Pages through the rows.
  void _ScrollAchievements(int pages);

  GameManager* gameManager = nullptr;
  std::vector<Achievement> masterAchievements;
  std::vector<AchievementButton*> allAchievementButtons;
  // One row, as the layout describes it; its parent's grid lays the rows out.
  Prefab achievementTemplate;
  GameObject* achievementParent = nullptr;
  std::vector<GameObject*> achievementEmpties;
  Text* achPageText = nullptr;
  bool canClaim = false;
  // The player has shared at least once (saved).
  bool socialFeed = false;
  GameObject* achIndicator = nullptr;
  // Claimed rows (saved): one more per claim, recounted whenever the screen opens.
  int numberCompleted = 0;
  std::vector<AchievementButton*> earnedDinoAchivements;
  // Dino numbers with a shiny in the world, at the last check.
  int shiniesUnlockedNumber = 0;

 private:
  // Checks the rows of these feats at once (something that moves them happened).
  void CheckFeats(std::initializer_list<AchievementFeat> feats);
  ScrollGrid* grid_ = nullptr;
  std::vector<int> subscriptions_;
};

}  // namespace qt
