#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace qt {

// What an achievement measures; the value is what the record stores.
enum class AchievementFeat : int32_t {
  DinoLevelUnlocked = 0,
  AllTimeMerge = 1,
  AllDinos = 2,
  UsedDinoCoins = 3,
  UsedCosmodons = 4,
  UsedDinochrons = 5,
  UsedDNA = 6,
  EarnedDinoCoins = 7,
  EarnedDNA = 8,
  ExchangeDinoCoins = 9,
  SocialFeed = 10,
  TutorialCompleted = 11,
  AdWatched = 12,
  SpecialEggClick = 13,
  ShinyEggClick = 14,
  DinoClick = 15,
  Corrupted = 16,
  Quillop = 17,
  Evolve = 18,
  AllShinies = 19,
  AchievementCount = 20,
  UpgradeCount = 21,
  EggCount = 22,
  ShinySoldCount = 23,
};
constexpr int kAchievementFeats = 24;

// One authored achievement: a goal of one feat, the DNA it pays, and its tier among the achievements of that feat.
struct Achievement {
  std::string name;  // also part of the row's save keys
  std::string tierNumber;
  AchievementFeat achFeat = AchievementFeat::DinoLevelUnlocked;
  int32_t neededToComplete = 0;
  std::string achDesc;
  int32_t dnaEarned = 0;
};

// "DinoLevelUnlocked", "AllTimeMerge", …, as the content files spell the feats.
const char* AchievementFeatName(AchievementFeat f);
// The feat spelt `name`; nothing for an unknown name.
std::optional<AchievementFeat> AchievementFeatFromName(const std::string& name);

}  // namespace qt
