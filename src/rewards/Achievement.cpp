#include "rewards/Achievement.h"

namespace qt {

namespace {

constexpr const char* kNames[kAchievementFeats] = {
    "DinoLevelUnlocked", "AllTimeMerge",      "AllDinos",        "UsedDinoCoins",   "UsedCosmodons",
    "UsedDinochrons",    "UsedDNA",           "EarnedDinoCoins", "EarnedDNA",       "ExchangeDinoCoins",
    "SocialFeed",        "TutorialCompleted", "AdWatched",       "SpecialEggClick", "ShinyEggClick",
    "DinoClick",         "Corrupted",         "Quillop",         "Evolve",          "AllShinies",
    "AchievementCount",  "UpgradeCount",      "EggCount",        "ShinySoldCount"};

}  // namespace

const char* AchievementFeatName(AchievementFeat f) {
  const int i = static_cast<int>(f);
  return i >= 0 && i < kAchievementFeats ? kNames[i] : "";
}

std::optional<AchievementFeat> AchievementFeatFromName(const std::string& name) {
  for (int i = 0; i < kAchievementFeats; ++i)
    if (name == kNames[i]) return static_cast<AchievementFeat>(i);
  return std::nullopt;
}

}  // namespace qt
