/*
 * Fetches typed values from the preferences store and turns unusable entries into values the game
 * can load. A missing key quietly gives the caller's default, or no value for a text, while a
 * wrong type or a number out of range is logged. Nothing is written back, so a bad entry stays in
 * the store until its key is written again.
 */
#include "persistence/SaveReader.h"

#include <cmath>

#include "platform/app/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/text/NumberText.h"

namespace qt {

namespace {

const char* TypeName(const PrefValue& v) {
  return std::holds_alternative<int>(v) ? "an integer" : std::holds_alternative<float>(v) ? "a float" : "a text";
}

void Report(const std::string& key, const std::string& what, const std::string& used) {
  engine().log.Write("SAVE: \"" + key + "\" " + what + "; using " + used);
}

// Uses a default Locale, so logged numbers do not follow the player's language.
std::string Shown(float v) { return numtext::General(v, Locale{}); }

}  // namespace

// Numbers out of range go to the nearest limit, not to the default: with 0..100, 120 gives 100 and
// -3 gives 0. The default itself is not checked against the limits.
int SaveReader::Int(const std::string& key, int def, int min, int max) const {
  const auto v = prefs_.Get(key);
  if (!v) return def;
  const int* i = std::get_if<int>(&*v);
  if (!i) {
    Report(key, std::string("holds ") + TypeName(*v) + ", not an integer", std::to_string(def));
    return def;
  }
  if (*i < min || *i > max) {
    const int limit = *i < min ? min : max;
    Report(key, "holds " + std::to_string(*i) + ", outside " + std::to_string(min) + ".." + std::to_string(max),
           std::to_string(limit));
    return limit;
  }
  return *i;
}

float SaveReader::Float(const std::string& key, float def, float min, float max) const {
  const auto v = prefs_.Get(key);
  if (!v) return def;
  const float* f = std::get_if<float>(&*v);
  if (!f) {
    Report(key, std::string("holds ") + TypeName(*v) + ", not a float", Shown(def));
    return def;
  }
  // Must come before the range test: NaN compares false with both limits and would pass through.
  if (!std::isfinite(*f)) {
    Report(key, "holds a number that is not finite", Shown(def));
    return def;
  }
  if (*f < min || *f > max) {
    const float limit = *f < min ? min : max;
    Report(key, "holds " + Shown(*f) + ", outside " + Shown(min) + ".." + Shown(max), Shown(limit));
    return limit;
  }
  return *f;
}

// Any non-zero integer is true, so a stored 2 is true here but off in Switch.
bool SaveReader::Bool(const std::string& key, bool def) const {
  const auto v = prefs_.Get(key);
  if (!v) return def;
  const int* i = std::get_if<int>(&*v);
  if (!i) {
    Report(key, std::string("holds ") + TypeName(*v) + ", not a flag", def ? "true" : "false");
    return def;
  }
  return *i != 0;
}

bool SaveReader::Switch(const std::string& key, bool def) const {
  const auto v = prefs_.Get(key);
  if (!v) return def;
  const int* i = std::get_if<int>(&*v);
  // Any other stored value is off, as a value other than 1 is; the next toggle writes a clean 1 or 0.
  if (!i) Report(key, std::string("holds ") + TypeName(*v) + ", not a switch", "off");
  return i && *i == 1;
}

// A missing key and a wrong type look the same to the caller; the log tells them apart.
std::optional<std::string> SaveReader::Text(const std::string& key) const {
  const auto v = prefs_.Get(key);
  if (!v) return std::nullopt;
  if (const std::string* s = std::get_if<std::string>(&*v)) return *s;
  engine().log.Write("SAVE: \"" + key + "\" holds " + TypeName(*v) + ", not a text; ignored");
  return std::nullopt;
}

}  // namespace qt
