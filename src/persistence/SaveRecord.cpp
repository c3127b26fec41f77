/*
 * Moves values between the game's fields and the preferences store by walking a table of key
 * descriptions. Calls for a group and calls for one key both end in WriteKey, ReadKey or EraseKey,
 * which step through a family's elements with the functions kept in its SaveKey. Loads pass
 * through SaveReader; writes and erases run inside a PrefsGroup. Keys refer to the bound fields,
 * which must outlive the record.
 */
#include "persistence/SaveRecord.h"

#include <climits>
#include <set>

#include "persistence/SaveReader.h"
#include "platform/app/Engine.h"

namespace qt {

namespace {

Prefs& Store() { return *engine().prefs; }

// Open limits are infinite, and casting a double outside int's range is undefined, so they are
// pinned first: AtLeast(0) has an infinite maximum, which becomes INT_MAX.
int IntLimit(double v) { return v <= INT_MIN ? INT_MIN : v >= INT_MAX ? INT_MAX : static_cast<int>(v); }

float FloatLimit(double v) { return v <= -3.4e38 ? -3.4e38f : v >= 3.4e38 ? 3.4e38f : static_cast<float>(v); }

// What an absent key gives, in the type the field takes.
PrefValue Typed(SaveType type, double v) {
  // The alternative must be the one Load takes with std::get, or it throws: a float for Float, an
  // int for Int, Flag and Switch.
  if (type == SaveType::Float) return static_cast<float>(v);
  if (type == SaveType::Int) return static_cast<int>(v);
  return v != 0 ? 1 : 0;
}

}  // namespace

// The returned reference points into the record's vector, so finish the chain before declaring the
// next key, which may move the elements.
SaveKey& SaveKey::Absent(double v) {
  absent = [v] { return v; };
  return *this;
}

SaveKey& SaveKey::Within(double min, double max) {
  range = [min, max](size_t) { return SaveRange{min, max}; };
  return *this;
}

SaveKey& SaveKey::WithinEach(std::function<SaveRange(size_t)> r) {
  range = std::move(r);
  return *this;
}

// Suits a second key on one field: "numberMergesForSpecialEgg" shares its field with
// "currentMergesForSpecialEgg", and loading or erasing it leaves that field alone.
SaveKey& SaveKey::WrittenOnly() {
  readBack = false;
  return *this;
}

SaveKey& SaveRecord::Int(const char* name, int& field) { return One(SaveType::Int, name, field); }

SaveKey& SaveRecord::Float(const char* name, float& field) { return One(SaveType::Float, name, field); }

SaveKey& SaveRecord::Flag(const char* name, bool& field) { return One(SaveType::Flag, name, field); }

SaveKey& SaveRecord::Switch(const char* name, bool& field) { return One(SaveType::Switch, name, field).Absent(1); }

SaveKey& SaveRecord::Text(const char* name, std::string& field) { return One(SaveType::Text, name, field); }

SaveKey& SaveRecord::Ints(const char* format, std::vector<int>& list) {
  // The size is asked for at each use, so the family follows the list. The format is kept as a
  // pointer and must outlive the record, as a literal does.
  return Family<int>(
      SaveType::Int, format, [&list] { return list.size(); },
      [format](size_t i) { return Fill(format, std::to_string(i)); }, [&list](size_t i) -> int& { return list[i]; });
}

std::string SaveRecord::Fill(const std::string& format, const std::string& a, const std::string& b) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    // "{0}{1} completed" with "Hatch" and "3" gives "Hatch3 completed". Other braces are copied,
    // and inserted text is not scanned again.
    if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' &&
        (format[i + 1] == '0' || format[i + 1] == '1')) {
      out += format[i + 1] == '0' ? a : b;
      i += 2;
    } else {
      out += format[i];
    }
  }
  return out;
}

void SaveRecord::WriteKey(Prefs& p, const SaveKey& k) const {
  for (size_t i = 0, n = k.count(); i < n; ++i) p.Set(k.name(i), k.stored(i));
}

bool SaveRecord::ReadKey(const Prefs& p, const SaveKey& k) const {
  if (!k.readBack) return false;
  const SaveReader in(p);
  bool found = false;
  for (size_t i = 0, n = k.count(); i < n; ++i) {
    const std::string key = k.name(i);
    const SaveRange r = k.range(i);
    found |= p.HasKey(key);
    switch (k.type) {
      case SaveType::Int: k.load(i, in.Int(key, static_cast<int>(k.absent()), IntLimit(r.min), IntLimit(r.max))); break;
      case SaveType::Float:
        k.load(i, in.Float(key, static_cast<float>(k.absent()), FloatLimit(r.min), FloatLimit(r.max)));
        break;
      case SaveType::Flag: k.load(i, in.Bool(key, k.absent() != 0) ? 1 : 0); break;
      case SaveType::Switch: k.load(i, in.Switch(key, k.absent() != 0) ? 1 : 0); break;
      case SaveType::Text:
        // A text has no default: when it is absent or of another type the field keeps its value.
        if (const auto t = in.Text(key))
          k.load(i, *t);
        else
          found = false;
        break;
    }
  }
  return found;
}

void SaveRecord::EraseKey(Prefs& p, const SaveKey& k) const {
  for (size_t i = 0, n = k.count(); i < n; ++i) {
    p.DeleteKey(k.name(i));
    // Resets the field too, or the next write of the group would store the old value again.
    if (k.readBack && k.type != SaveType::Text) k.load(i, Typed(k.type, k.absent()));
  }
}

void SaveRecord::Write(SaveGroup g) const {
  Prefs& p = Store();
  PrefsGroup group(p);
  Each(g, [&](const SaveKey& k) { WriteKey(p, k); });
}

void SaveRecord::Read(SaveGroup g) const {
  const Prefs& p = Store();
  Each(g, [&](const SaveKey& k) { ReadKey(p, k); });
}

void SaveRecord::Erase(SaveGroup g) const {
  Prefs& p = Store();
  PrefsGroup group(p);
  Each(g, [&](const SaveKey& k) { EraseKey(p, k); });
}

// Matches the declared format, not a filled key: "dinoNumbers{0}" is found, "dinoNumbers3" is not.
const SaveKey* SaveRecord::Find(const std::string& format) const {
  for (const SaveKey& k : keys_)
    if (k.format == format) return &k;
  engine().log.Write("SAVE: \"" + format + "\" is not a key of the save record");
  return nullptr;
}

void SaveRecord::Write(const std::string& format) const {
  if (const SaveKey* k = Find(format)) {
    PrefsGroup group(Store());
    WriteKey(Store(), *k);
  }
}

bool SaveRecord::Read(const std::string& format) const {
  const SaveKey* k = Find(format);
  return k && ReadKey(Store(), *k);
}

void SaveRecord::Erase(const std::string& format) const {
  if (const SaveKey* k = Find(format)) {
    PrefsGroup group(Store());
    EraseKey(Store(), *k);
  }
}

std::vector<std::pair<std::string, PrefValue>> SaveRecord::Listing(const Prefs& p) const {
  std::vector<std::pair<std::string, PrefValue>> out;
  std::set<std::string> listed;
  for (const SaveKey& k : keys_)
    for (size_t i = 0, n = k.count(); i < n; ++i)
      if (std::string key = k.name(i); listed.insert(key).second)
        if (const auto v = p.Get(key)) out.emplace_back(std::move(key), *v);
  for (const auto& [key, v] : p.All())
    if (!listed.count(key)) out.emplace_back(key, v);
  return out;
}

}  // namespace qt
