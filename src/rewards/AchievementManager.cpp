#include "rewards/AchievementManager.h"

#include "core/NotBuilt.h"
#include "platform/app/Engine.h"

namespace qt {

void AchievementManager::Start() {
  engine().scheduler.InvokeRepeating(
      this, "CanClaimAchievement", [this] { CanClaimAchievement(); }, 1.0, 5.0);
}

void AchievementManager::InstantiateAchievement() { NotBuilt("AchievementManager.InstantiateAchievement"); }
void AchievementManager::SetAchievement() { NotBuilt("AchievementManager.SetAchievement"); }
void AchievementManager::CanClaimAchievement() { NotBuilt("AchievementManager.CanClaimAchievement"); }
void AchievementManager::AchTextTracker(const std::string&) { NotBuilt("AchievementManager.AchTextTracker"); }

void AchievementManager::CheckAchievements() { NotBuilt("AchievementManager.CheckAchievements"); }

void AchievementManager::Reflect(Reflector& r) {
  r.Field("socialFeed", socialFeed);
  r.Field("numberCompleted", numberCompleted);
  r.Op("CanClaimAchievement", this, &AchievementManager::CanClaimAchievement);
  r.Op("CheckAchievements", this, &AchievementManager::CheckAchievements);
}

}  // namespace qt
