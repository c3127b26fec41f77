#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qt {

// The eight kinds of upgrade; the value is what the record stores.
enum class UpgradeType : int32_t {
  AutoMerger = 0,
  FasterEggs = 1,
  BetterEggs = 2,
  FasterSpecialEggs = 3,
  BetterSpecialEggs = 4,
  DNAMaker = 5,
  InstantTimeBonus = 6,
  OfflineEarnings = 7,
};
constexpr int kUpgradeTypes = 8;

// One authored upgrade-shop entry: its effect kind and its level prices (entry k is paid when k levels are owned).
struct Upgrades {
  std::string name;
  UpgradeType upgradeType = UpgradeType::AutoMerger;
  int32_t instantBonusTime = 0;  // minutes of income the instant time bonus pays
  std::string description;
  std::vector<float> dinoCoinsCost;
  std::vector<float> DNACosts;  // at least as long as dinoCoinsCost
  std::string upgradeSprite;
};

// "AutoMerger", "FasterEggs", …, as the content files spell the kinds.
const char* UpgradeTypeName(UpgradeType t);
// The kind spelt `name`; nothing for an unknown name.
std::optional<UpgradeType> UpgradeTypeFromName(const std::string& name);

}  // namespace qt
