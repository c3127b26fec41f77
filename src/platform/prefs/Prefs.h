#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace qt {

// One stored value: int, float or string.
using PrefValue = std::variant<int, float, std::string>;

// The preferences store: typed values by key. Writes outside a group are committed one by one;
// inside a group (BeginGroup … EndGroup, nestable) they become one transaction. A write of the value a key already
// holds changes nothing and is not sent, so a group rewritten whole commits only the keys that changed.
class Prefs {
 public:
  virtual ~Prefs() = default;
  // The int under `key`, or `def` when absent or of another type.
  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0) const;
  std::string GetString(const std::string& key, const std::string& def = {}) const;
  // The stored value with its type, if any.
  std::optional<PrefValue> Get(const std::string& key) const;
  bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
  void SetInt(const std::string& key, int v) { Put(key, v); }
  void SetFloat(const std::string& key, float v) { Put(key, v); }
  void SetString(const std::string& key, const std::string& v) { Put(key, v); }
  void Set(const std::string& key, const PrefValue& v) { Put(key, v); }
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Opens a group write; everything until the matching EndGroup is committed as one transaction.
  void BeginGroup();
  void EndGroup();
  const std::map<std::string, PrefValue>& All() const { return values_; }
  // Commits the pending changes as one transaction; when the store refuses, they stay pending for the next write.
  void Flush();
  // Commits the store refused, and the reason of the last one (the game stays up; the values stay in memory).
  int failedCommits = 0;
  std::string lastError;
  bool HasPending() const { return !pending_.empty() || wipe_; }
  // Told about every refused commit (the game logs it).
  std::function<void(const std::string&)> onError;
  // Where an unreadable file found at opening was kept; empty when the store opened as it was.
  std::string movedAsideTo;

 protected:
  // Called with the whole set of changes of one write or one group; must be atomic.
  virtual void Commit(const std::map<std::string, std::optional<PrefValue>>& changes, bool wipe) = 0;
  std::map<std::string, PrefValue> values_;

 private:
  void Put(const std::string& key, PrefValue v);
  void Changed(const std::string& key, std::optional<PrefValue> v);
  int depth_ = 0;
  bool wipe_ = false;
  std::map<std::string, std::optional<PrefValue>> pending_;
};

// A store that keeps values in memory only (benchmarks and tests that need no file).
class MemoryPrefs : public Prefs {
 protected:
  void Commit(const std::map<std::string, std::optional<PrefValue>>&, bool) override {}
};

// RAII group write.
class PrefsGroup {
 public:
  explicit PrefsGroup(Prefs& p) : p_(p) { p_.BeginGroup(); }
  ~PrefsGroup() { p_.EndGroup(); }
  PrefsGroup(const PrefsGroup&) = delete;
  PrefsGroup& operator=(const PrefsGroup&) = delete;

 private:
  Prefs& p_;
};

struct PrefsOpenResult {
  std::unique_ptr<Prefs> prefs;
  // Set when the file was not a usable store and was moved aside: where it went.
  std::string movedAsideTo;
  std::string error;
};

// Opens (or creates) the SQLite store at `path` in WAL mode. A file that is not a database or is damaged is
// renamed beside itself (never deleted) and a fresh store is made.
PrefsOpenResult OpenSqlitePrefs(const std::string& path);

// The default store path: $XDG_DATA_HOME/quarrytail/prefs.db, else ~/.local/share/quarrytail/prefs.db.
std::string DefaultPrefsPath();

}  // namespace qt
