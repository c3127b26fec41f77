#pragma once
#include <climits>
#include <optional>
#include <string>

namespace qt {

class Prefs;

// Typed reads of the save record that never trust what is stored: a value of the wrong type, out of its range
// or not finite is logged ("SAVE: ") and replaced by the key's default or its nearest limit.
class SaveReader {
 public:
  explicit SaveReader(const Prefs& prefs) : prefs_(prefs) {}
  int Int(const std::string& key, int def, int min = INT_MIN, int max = INT_MAX) const;
  float Float(const std::string& key, float def, float min = -3.4e38f, float max = 3.4e38f) const;
  // Any non-zero integer reads as true.
  bool Bool(const std::string& key, bool def) const;
  // A settings switch: on only when the key holds exactly the integer 1; `def` when absent.
  bool Switch(const std::string& key, bool def) const;
  // A stored text; nothing when the key is absent or holds another type.
  std::optional<std::string> Text(const std::string& key) const;

 private:
  const Prefs& prefs_;
};

}  // namespace qt
