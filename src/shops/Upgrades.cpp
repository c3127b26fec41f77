/*
 * Gives each upgrade kind its content-file spelling and turns a spelling back into a kind, with
 * one shared table behind both directions.
 */
#include "shops/Upgrades.h"

#include "core/EnumNames.h"

namespace qt {

namespace {

// Entries stand in the order of the enum's values, 0 to 7.
constexpr const char* kNames[kUpgradeTypes] = {"AutoMerger",        "FasterEggs",        "BetterEggs",
                                               "FasterSpecialEggs", "BetterSpecialEggs", "DNAMaker",
                                               "InstantTimeBonus",  "OfflineEarnings"};

}  // namespace

const char* UpgradeTypeName(UpgradeType t) { return NameOf(kNames, t); }

std::optional<UpgradeType> UpgradeTypeFromName(const std::string& name) {
  return ValueNamed<UpgradeType>(kNames, name);
}

}  // namespace qt
