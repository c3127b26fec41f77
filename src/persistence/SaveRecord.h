#pragma once
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/Prefs.h"

namespace qt {

// The groups in which the record is written, read and erased together.
enum class SaveGroup {
  Player,
  Currency,
  Dino,
  EggShop,
  UpgShop,
  Shop,
  Painter,
  Achievements,
  Time,
  Cooldowns,
  Settings
};

// How a key is stored. Int and Float as themselves, Text as a string; Flag and Switch as the integers 1 and 0, where
// a Flag reads as true for any non-zero value and a Switch only for exactly 1.
enum class SaveType { Int, Float, Flag, Switch, Text };

// The limits a stored number is held within when it is read.
struct SaveRange {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
};

// One key of the save record, or a family of keys with one key per element ("dinoNumbers{0}", "{0}{1} completed"),
// and the field it mirrors.
struct SaveKey {
  std::string format;
  SaveGroup group;
  SaveType type;
  // How many keys the family has now (1 for a single key), and the key of element i.
  std::function<size_t()> count;
  std::function<std::string(size_t)> name;
  // Element i as it is stored, and a value read from the store (already checked) put into element i.
  std::function<PrefValue(size_t)> stored;
  std::function<void(size_t, const PrefValue&)> load;
  // What the field takes when the key is absent, and after an erase (text keys have none).
  std::function<double()> absent = [] { return 0.0; };
  std::function<SaveRange(size_t)> range = [](size_t) { return SaveRange{}; };
  // False for a key written for others that the load never reads.
  bool readBack = true;

  // Declaring: the value when absent, a constant or a tuned field read when it is needed.
  SaveKey& Absent(double v);
  template <class T>
  SaveKey& AbsentAs(const T& field) {
    absent = [&field] { return static_cast<double>(field); };
    return *this;
  }
  SaveKey& Within(double min, double max);
  SaveKey& AtLeast(double min) { return Within(min, std::numeric_limits<double>::infinity()); }
  // Limits that depend on the element.
  SaveKey& WithinEach(std::function<SaveRange(size_t)> r);
  SaveKey& WrittenOnly();
};

// The save record: every key the game keeps in the preferences store, declared once with its field (SaveRecordTable).
// Writing a group, reading it, erasing it and listing the store all come from this one table.
class SaveRecord {
 public:
  // Declaring, into the group named by the last In().
  void In(SaveGroup g) { group_ = g; }
  SaveKey& Int(const char* name, int& field);
  SaveKey& Float(const char* name, float& field);
  SaveKey& Flag(const char* name, bool& field);
  SaveKey& Switch(const char* name, bool& field);
  SaveKey& Text(const char* name, std::string& field);
  // One key per element of a list: {0} of the format is the index.
  SaveKey& Ints(const char* format, std::vector<int>& list);
  // One flag per row of a list built at start-up: {0} is the row's `name`, {1} its index ("{0}{1} completed").
  template <class Row>
  SaveKey& Flags(const char* format, const std::vector<Row*>& rows, std::string Row::*name, bool Row::*field) {
    return Family<bool>(
        SaveType::Flag, format, [&rows] { return rows.size(); },
        [format, &rows, name](size_t i) { return Fill(format, rows[i]->*name, std::to_string(i)); },
        [&rows, field](size_t i) -> bool& { return rows[i]->*field; });
  }
  // One key per row of something built at start-up: `name(i)` is row i's key, `field(i)` what it binds.
  template <class T>
  SaveKey& Family(SaveType type, const char* format, std::function<size_t()> count,
                  std::function<std::string(size_t)> name, std::function<T&(size_t)> field) {
    keys_.push_back({format, group_, type, std::move(count), std::move(name),
                     [field](size_t i) { return Stored(field(i)); },
                     [field](size_t i, const PrefValue& v) { Load(field(i), v); }});
    return keys_.back();
  }

  // Every key of the group from its field, in one transaction; a key whose value did not change costs nothing.
  void Write(SaveGroup g) const;
  // Every key of the group into its field, each checked by type and range; an absent key gives its default.
  void Read(SaveGroup g) const;
  // Removes every key of the group from the store and gives the fields their defaults.
  void Erase(SaveGroup g) const;
  // The same for one declared key or family, by its name or format. Read tells whether any of its keys was stored.
  void Write(const std::string& format) const;
  bool Read(const std::string& format) const;
  void Erase(const std::string& format) const;

  // Every key of the store: the declared ones in table order, then any other.
  std::vector<std::pair<std::string, PrefValue>> Listing(const Prefs& p) const;
  const std::vector<SaveKey>& Keys() const { return keys_; }
  // {0} and {1} of `format` filled with `a` and `b`.
  static std::string Fill(const std::string& format, const std::string& a, const std::string& b = {});

 private:
  template <class T>
  SaveKey& One(SaveType type, const char* name, T& field) {
    return Family<T>(
        type, name, [] { return size_t{1}; }, [name](size_t) { return std::string(name); },
        [&field](size_t) -> T& { return field; });
  }
  const SaveKey* Find(const std::string& format) const;
  template <class F>
  void Each(SaveGroup g, F f) const {
    for (const SaveKey& k : keys_)
      if (k.group == g) f(k);
  }
  void WriteKey(Prefs& p, const SaveKey& k) const;
  bool ReadKey(const Prefs& p, const SaveKey& k) const;
  void EraseKey(Prefs& p, const SaveKey& k) const;

  static PrefValue Stored(int v) { return v; }
  static PrefValue Stored(float v) { return v; }
  static PrefValue Stored(bool v) { return v ? 1 : 0; }
  static PrefValue Stored(const std::string& v) { return v; }
  static void Load(int& f, const PrefValue& v) { f = std::get<int>(v); }
  static void Load(float& f, const PrefValue& v) { f = std::get<float>(v); }
  static void Load(bool& f, const PrefValue& v) { f = std::get<int>(v) != 0; }
  static void Load(std::string& f, const PrefValue& v) { f = std::get<std::string>(v); }

  std::vector<SaveKey> keys_;
  SaveGroup group_ = SaveGroup::Player;
};

}  // namespace qt
