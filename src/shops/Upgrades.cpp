#include "shops/Upgrades.h"

namespace qt {

namespace {

constexpr const char* kNames[kUpgradeTypes] = {"AutoMerger",        "FasterEggs",        "BetterEggs",
                                               "FasterSpecialEggs", "BetterSpecialEggs", "DNAMaker",
                                               "InstantTimeBonus",  "OfflineEarnings"};

}  // namespace

const char* UpgradeTypeName(UpgradeType t) {
  const int i = static_cast<int>(t);
  return i >= 0 && i < kUpgradeTypes ? kNames[i] : "";
}

std::optional<UpgradeType> UpgradeTypeFromName(const std::string& name) {
  for (int i = 0; i < kUpgradeTypes; ++i)
    if (name == kNames[i]) return static_cast<UpgradeType>(i);
  return std::nullopt;
}

}  // namespace qt
