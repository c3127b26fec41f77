#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace qt {

// Achievements: their buttons, progress and claims.
class AchievementManager : public Component {
 public:
  const char* ClassName() const override { return "AchievementManager"; }
  void Start() override;
  void Reflect(Reflector& r) override;

  void InstantiateAchievement();
  void SetAchievement();
  void CanClaimAchievement();
  // Keeps the coins-earned progress in step with its statistic label.
  void AchTextTracker(const std::string& text);
  // Refreshes every row's progress (the achievement screen opens).
  void CheckAchievements();

  // Saved with the achievements group.
  bool socialFeed = false;
  int numberCompleted = 0;
};

}  // namespace qt
