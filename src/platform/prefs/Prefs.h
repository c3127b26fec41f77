#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace qt {

// One stored value: int, float or string.
using PrefValue = std::variant<int, float, std::string>;

// A write the store refused: why, in the player's words ("the disk is full"), and the store's own message.
class PrefsError : public std::runtime_error {
 public:
  PrefsError(std::string reason, const std::string& detail) : std::runtime_error(detail), reason(std::move(reason)) {}
  std::string reason;
};

// The preferences store: typed values by key. Writes outside a group are committed one by one;
// inside a group (BeginGroup … EndGroup, nestable) they become one transaction. A write of the value a key already
// holds changes nothing and is not sent, so a group rewritten whole commits only the keys that changed.
//
// A commit survives a killed game as soon as it returns; it reaches the disk itself (and survives a lost power
// supply) with the next sync. Syncs come with the first commit after `syncSeconds`, and with Sync().
//
// A refused commit (a full disk, a read-only or locked file, a disk error) never ends the game: its changes stay
// pending and go with the next commit or Retry(), and the store says it is not saving until one succeeds.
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
  // Runs `f` once the outermost group open now has ended and what it wrote was committed; at once outside a group.
  void WhenWritten(std::function<void()> f);
  // A player action: a group whose outermost end, when anything was written in it, first calls `completeAction`,
  // so the one commit holds the whole state the action left and not only the groups it happened to write.
  void BeginAction();
  void EndAction();
  std::function<void()> completeAction;
  const std::map<std::string, PrefValue>& All() const { return values_; }
  // Commits the pending changes as one transaction; when the store refuses, they stay pending for the next write.
  void Flush();
  // Tries again while the store is not saving: the pending changes, or a store that could only be read at opening.
  void Retry();
  bool HasPending() const { return !pending_.empty() || wipe_; }
  // Brings every commit, and what the open group writes, to the disk: the full save a pause or a close makes.
  void Sync();
  // The most seconds of play a lost power supply may take back; 0 syncs every commit.
  double syncSeconds = 2;
  // Syncs made since opening.
  int syncs = 0;

  // True while the store takes writes; false from a refused commit until the next one succeeds.
  bool Saving() const { return problem_.empty(); }
  // Why it is not saving, in the player's words; empty while saving.
  const std::string& Problem() const { return problem_; }
  // Told whenever Saving() or Problem() changes.
  std::function<void()> onSavingChanged;
  // Commits made and refused since opening, and the store's message for the last refusal.
  int commits = 0;
  int failedCommits = 0;
  std::string lastError;
  // Rows of the file that could not be taken as they were at opening: skipped or held to a limit, one line each.
  std::vector<std::string> skippedRows;
  // Where an unreadable file found at opening was kept; empty when the store opened as it was.
  std::string movedAsideTo;
  // The store's file; empty for a store without one.
  std::string path;

 protected:
  // Called with the whole set of changes of one write or one group; must be atomic, and with `sync` on the disk
  // when it returns. Throws PrefsError (or any exception) when the store refuses; then nothing of it was kept.
  virtual void Commit(const std::map<std::string, std::optional<PrefValue>>& changes, bool wipe, bool sync) = 0;
  // Brings the commits made so far to the disk.
  virtual void SyncCommitted() {}
  // A store opened without the right to write starts not saving.
  void Refuse(const std::string& reason, const std::string& detail);
  std::map<std::string, PrefValue> values_;

 private:
  void Put(const std::string& key, PrefValue v);
  void Changed(const std::string& key, std::optional<PrefValue> v);
  void SetProblem(const std::string& reason);
  bool SyncDue() const;
  int depth_ = 0;
  bool syncWanted_ = false;
  bool unsynced_ = false;
  std::chrono::steady_clock::time_point lastSync_ = std::chrono::steady_clock::now();
  int actions_ = 0;
  bool actionWrote_ = false;
  bool dirty_ = false;
  bool wipe_ = false;
  std::string problem_;
  std::map<std::string, std::optional<PrefValue>> pending_;
  std::vector<std::function<void()>> whenWritten_;
};

// A store that keeps values in memory only (benchmarks and tests that need no file).
class MemoryPrefs : public Prefs {
 protected:
  void Commit(const std::map<std::string, std::optional<PrefValue>>&, bool, bool) override {}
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

// RAII player action on the store, if there is one.
class PrefsAction {
 public:
  explicit PrefsAction(Prefs* p) : p_(p) {
    if (p_) p_->BeginAction();
  }
  ~PrefsAction() {
    if (p_) p_->EndAction();
  }
  PrefsAction(const PrefsAction&) = delete;
  PrefsAction& operator=(const PrefsAction&) = delete;

 private:
  Prefs* p_;
};

// How an opening went.
enum class PrefsOpen {
  // The store opened as it was (or was made afresh where there was none).
  Opened,
  // The file was damaged: it was kept under `movedAsideTo` and a fresh store made.
  KeptAside,
  // The file was read but cannot be written now (full disk, read-only, locked): the store is not saving and retries.
  NotSaving,
  // Another copy of the game holds the store.
  AlreadyRunning,
  // Nothing could be opened or read; the file was left as it was (`error` says why).
  Failed
};

struct PrefsOpenResult {
  PrefsOpen status = PrefsOpen::Failed;
  std::unique_ptr<Prefs> prefs;
  // Set when the file was not a usable store and was moved aside: where it went.
  std::string movedAsideTo;
  std::string error;
};

// Opens (or creates) the SQLite store at `path` in WAL mode, locked against a second copy of the game. Only a file
// SQLite calls damaged (or one failing its integrity check) is renamed beside itself, never deleted, and a fresh
// store made; a file that can be read but not written opens not saving; anything else is left where it is.
PrefsOpenResult OpenSqlitePrefs(const std::string& path);

// A store file read as it lies, writing nothing: its rows, or why it does not open whole (`error`).
struct StoreFile {
  std::map<std::string, PrefValue> values;
  std::string error;
};
StoreFile ReadSqliteStore(const std::string& path);

// Writes a whole copy of what is committed in the store at `from` to `to`, first under `to` + ".partial" and renamed
// once it is synced and reads whole, so no half-written file ever carries the name. Empty, or why it could not (in the
// player's words); then nothing is left under either name.
std::string CopySqliteStore(const std::string& from, const std::string& to);

// The default store path: $XDG_DATA_HOME/quarrytail/prefs.db, else ~/.local/share/quarrytail/prefs.db.
std::string DefaultPrefsPath();

}  // namespace qt
