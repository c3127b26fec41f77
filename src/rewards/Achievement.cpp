/*
 * Translates achievement feats to their content names and back, with one table serving both
 * directions.
 */
#include "rewards/Achievement.h"

#include "core/EnumNames.h"

namespace qt {

namespace {

// Entries follow the enum's values: index 16 is "Corrupted", the feat with value 16. A new feat
// needs its name at the matching index and a larger kAchievementFeats.
constexpr const char* kNames[kAchievementFeats] = {
    "DinoLevelUnlocked", "AllTimeMerge",      "AllDinos",        "UsedDinoCoins",   "UsedCosmodons",
    "UsedDinochrons",    "UsedDNA",           "EarnedDinoCoins", "EarnedDNA",       "ExchangeDinoCoins",
    "SocialFeed",        "TutorialCompleted", "AdWatched",       "SpecialEggClick", "ShinyEggClick",
    "DinoClick",         "Corrupted",         "Quillop",         "Evolve",          "AllShinies",
    "AchievementCount",  "UpgradeCount",      "EggCount",        "ShinySoldCount"};

}  // namespace

const char* AchievementFeatName(AchievementFeat f) { return NameOf(kNames, f); }

std::optional<AchievementFeat> AchievementFeatFromName(const std::string& name) {
  return ValueNamed<AchievementFeat>(kNames, name);
}

}  // namespace qt
