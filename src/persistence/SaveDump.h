#pragma once
#include <string>

namespace qt {

class GameManager;
class SaveManager;

// The human-readable sections the load and the save write to the debug log, one log entry per section.
// `head` is "LOADED: " or "SAVED: ".
class SaveDump {
 public:
  static std::string Player(const std::string& head, const GameManager& gm);
  static std::string Currency(const std::string& head, const SaveManager& s);
  static std::string Dinos(const std::string& head, const SaveManager& s);
  static std::string MergeStats(const std::string& head, const SaveManager& s);
  static std::string ShinyStats(const std::string& head, const SaveManager& s);
  static std::string EggShop(const std::string& head, const SaveManager& s);
  // One line per upgrade record: its name and how often it was bought.
  static std::string UpgradeShop(const std::string& head, const SaveManager& s);
  // The save moment; the load's section adds the span and the coin computation.
  static std::string Time(const std::string& head, const SaveManager& s);
  static std::string Paints(const std::string& head) { return head + "Paints\n\n\n"; }
  static std::string Achievements(const std::string& head, const SaveManager& s);
};

}  // namespace qt
