#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/prefs/Prefs.h"

namespace qt {

namespace {

namespace fs = std::filesystem;

// How long a commit waits for a lock another program holds before it counts as refused: long enough for a reader
// to finish, short enough not to stall a frame.
constexpr int kBusyMsAtOpening = 2000;
constexpr int kBusyMsInPlay = 50;

// The player's words for what SQLite answered, and what the system said beneath it.
std::string Reason(int code, int systemErrno) {
  switch (systemErrno) {
    case ENOSPC:
    case EDQUOT: return "the disk is full";
    case EROFS: return "the saved game is read-only";
    case EACCES:
    case EPERM: return "the saved game may not be written";
    default: break;
  }
  switch (code & 0xff) {
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_READONLY: return "the saved game is read-only";
    case SQLITE_PERM:
    case SQLITE_AUTH: return "the saved game may not be written";
    case SQLITE_CANTOPEN: return "the saved game cannot be opened";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "another program is using the saved game";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return "the saved game is damaged";
    case SQLITE_NOMEM: return "the game ran out of memory";
    default: return "the disk reported an error";
  }
}

// What SQLite answered, with its code, so that the opening can tell a damaged file from a store it cannot write.
class SqliteError : public PrefsError {
 public:
  SqliteError(int code, const std::string& detail, int systemErrno = 0)
      : PrefsError(Reason(code, systemErrno), detail), code(code) {}
  // Only SQLite's corrupt and not-a-database answers mean the file itself is bad.
  bool Damage() const { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }
  int code;
};

SqliteError ErrorOf(sqlite3* db, int rc) {
  std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  const int e = db ? sqlite3_system_errno(db) : 0;
  if (e) detail += std::string(" (") + std::strerror(e) + ")";
  return {db ? sqlite3_extended_errcode(db) : rc, detail, e};
}

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

struct FinalizeStmt {
  void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

void Exec(sqlite3* db, const char* sql) {
  if (const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) throw ErrorOf(db, rc);
}

Stmt Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  if (const int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr); rc != SQLITE_OK) throw ErrorOf(db, rc);
  return Stmt(st);
}

Db Connect(const std::string& path, int flags) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) throw ErrorOf(raw, rc);
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyMsAtOpening);
  return db;
}

// A connection that can write the store, in WAL mode. A commit is whole in the WAL once it returns, so a killed game
// loses nothing; it reaches the disk with the next sync (a commit made with synchronous FULL, or SyncCommitted), so
// a lost power supply takes back at most the commits since then and the store still opens whole.
Db ConnectWritable(const std::string& path) {
  Db db = Connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  // SQLite opens a file it may not write read-only without saying so.
  if (sqlite3_db_readonly(db.get(), "main") == 1) throw SqliteError(SQLITE_READONLY, "the file may only be read");
  Exec(db.get(), "PRAGMA journal_mode=WAL");
  Exec(db.get(), "PRAGMA synchronous=NORMAL");
  Exec(db.get(), "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)");
  return db;
}

// "file:" and the path with every byte a URI may not hold as itself escaped, then "?immutable=1".
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (const unsigned char c : path) {
    if (std::isalnum(c) || std::strchr("/._-~", c)) {
      uri += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  return uri + "?immutable=1";
}

// A damaged file fails the full check even where SQLite can still read some of it. A page the disk would not give
// is a disk error, not damage.
void CheckWhole(sqlite3* db) {
  Stmt st = Prepare(db, "PRAGMA integrity_check");
  std::string verdict;
  int rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    if (!line) continue;
    if (verdict.empty()) verdict = line;
    if (const char* at = std::strstr(line, "error code=")) {
      const int code = std::atoi(at + std::strlen("error code="));
      if ((code & 0xff) != SQLITE_CORRUPT) throw SqliteError(code, line);
    }
  }
  if (rc != SQLITE_DONE) throw ErrorOf(db, rc);
  if (verdict != "ok") throw SqliteError(SQLITE_CORRUPT, "integrity check failed: " + verdict);
}

bool HasTable(sqlite3* db) {
  Stmt st = Prepare(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
  const int rc = sqlite3_step(st.get());
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw ErrorOf(db, rc);
  return rc == SQLITE_ROW;
}

const char* TypeName(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a float";
    case SQLITE_TEXT: return "a text";
    case SQLITE_BLOB: return "a blob";
    default: return "nothing";
  }
}

std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

// One row as a value of its kind (0 int, 1 float, 2 text), or nothing with the reason in `note`. A number beyond
// what its kind holds is held to the kind's limit, also with a note.
std::optional<PrefValue> ReadRow(sqlite3_stmt* st, const std::string& key, std::string& note) {
  static const int kWanted[] = {SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT};
  static const char* kKinds[] = {"an integer", "a float", "a text"};
  const int type = sqlite3_column_type(st, 2);
  if (sqlite3_column_type(st, 1) != SQLITE_INTEGER || sqlite3_column_int64(st, 1) < 0 ||
      sqlite3_column_int64(st, 1) > 2) {
    note = Quoted(key) + " is of no kind the game knows; skipped";
    return std::nullopt;
  }
  const int kind = sqlite3_column_int(st, 1);
  // A whole number is a fine float.
  if (type != kWanted[kind] && !(kind == 1 && type == SQLITE_INTEGER)) {
    note = Quoted(key) + " holds " + TypeName(type) + " where " + kKinds[kind] + " belongs; skipped";
    return std::nullopt;
  }
  if (kind == 0) {
    const sqlite3_int64 v = sqlite3_column_int64(st, 2);
    if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
    const int limit = v < 0 ? INT_MIN : INT_MAX;
    note = Quoted(key) + " holds " + std::to_string(v) + ", beyond a 32-bit integer; using " + std::to_string(limit);
    return limit;
  }
  if (kind == 1) {
    const double v = sqlite3_column_double(st, 2);
    if (!std::isfinite(v) || std::fabs(v) <= FLT_MAX) return static_cast<float>(v);
    const float limit = v < 0 ? -FLT_MAX : FLT_MAX;
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", v);
    note = Quoted(key) + " holds " + shown + ", beyond a 32-bit float; using the largest one";
    return limit;
  }
  const auto* text = static_cast<const char*>(sqlite3_column_blob(st, 2));
  return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, 2)));
}

// Every row of the store into `values`; a row the game cannot take is skipped (or held to a limit) with a line in
// `notes`, never the whole store.
void ReadRows(sqlite3* db, std::map<std::string, PrefValue>& values, std::vector<std::string>& notes) {
  if (!HasTable(db)) return;
  Stmt st = Prepare(db, "SELECT key, kind, value FROM prefs");
  int rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    if (const int type = sqlite3_column_type(st.get(), 0); type != SQLITE_TEXT) {
      notes.push_back(type == SQLITE_NULL ? "a row without a key was skipped"
                                          : std::string("a row whose key is ") + TypeName(type) + " was skipped");
      continue;
    }
    const auto* k = static_cast<const char*>(sqlite3_column_blob(st.get(), 0));
    const std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st.get(), 0)));
    std::string note;
    if (auto v = ReadRow(st.get(), key, note)) values[key] = std::move(*v);
    if (!note.empty()) notes.push_back(note);
  }
  if (rc != SQLITE_DONE) throw ErrorOf(db, rc);
}

// The lock that keeps a second copy of the game off the store: an exclusive lock on PATH.lock, held while the store
// is open and dropped by the system when the process ends, however it ends.
class LockFile {
 public:
  enum class Taken { Yes, HeldByAnother, NotPossible };
  ~LockFile() {
    if (fd_ >= 0) close(fd_);
  }
  Taken Take(const std::string& path) {
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder we may not write still lets an existing lock file be locked.
    if (fd_ < 0) fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return Taken::NotPossible;
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return Taken::Yes;
    return errno == EWOULDBLOCK ? Taken::HeldByAnother : Taken::NotPossible;
  }

 private:
  int fd_ = -1;
};

// Stored as (key, kind, value): kind 0 int, 1 float, 2 text. Every statement binds its values.
class SqlitePrefs : public Prefs {
 public:
  // Opens the store for writing, or, when it can only be read, reads it and starts not saving. Throws SqliteError
  // when the file cannot be read at all or is damaged; then nothing stays open.
  explicit SqlitePrefs(std::string path) : path_(std::move(path)) {
    try {
      Db db = ConnectWritable(path_);
      CheckWhole(db.get());
      ReadRows(db.get(), values_, skippedRows);
      Use(std::move(db));
    } catch (const SqliteError& e) {
      if (e.Damage()) throw;
      ReadOnly();
      Refuse(e.reason, e.what());
    }
  }
  // Keeps the lock against a second copy for as long as the store is open.
  void Hold(std::unique_ptr<LockFile> lock) { lock_ = std::move(lock); }

 protected:
  void Commit(const std::map<std::string, std::optional<PrefValue>>& changes, bool wipe, bool sync) override {
    // A store read at opening without the right to write tries again to open for writing.
    if (!db_) Use(ConnectWritable(path_));
    sqlite3* db = db_.get();
    if (sync != syncing_) {
      Exec(db, sync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
      syncing_ = sync;
    }
    Exec(db, "BEGIN IMMEDIATE");
    try {
      Write(changes, wipe);
      Exec(db, "COMMIT");
    } catch (...) {
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  // The WAL holds every commit since the last sync; syncing it is what a commit made with synchronous FULL does.
  void SyncCommitted() override {
    if (!db_) return;
    sqlite3_file* wal = nullptr;
    sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &wal);
    if (!wal || !wal->pMethods) return;
    if (const int rc = wal->pMethods->xSync(wal, SQLITE_SYNC_NORMAL); rc != SQLITE_OK)
      throw SqliteError(rc, std::string("sync of the WAL failed: ") + sqlite3_errstr(rc));
  }

 private:
  // The file as it is, read without writing anything; a file that is not there reads as an empty store.
  void ReadOnly() {
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    try {
      Read(Connect(path_, SQLITE_OPEN_READONLY));
      return;
    } catch (const SqliteError& e) {
      if (e.Damage() || (fs::exists(path_ + "-wal", ec) && fs::file_size(path_ + "-wal", ec) > 0)) throw;
    }
    // With no WAL to read, the database file alone is the whole store: read it as it lies, without the WAL index
    // that a full disk has no room for.
    Read(Connect(ImmutableUri(path_), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI));
  }

  void Read(Db db) {
    values_.clear();
    skippedRows.clear();
    CheckWhole(db.get());
    ReadRows(db.get(), values_, skippedRows);
  }

  void Use(Db db) {
    upsert_ = Prepare(db.get(),
                      "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    remove_ = Prepare(db.get(), "DELETE FROM prefs WHERE key = ?1");
    sqlite3_busy_timeout(db.get(), kBusyMsInPlay);
    db_ = std::move(db);
    syncing_ = false;
  }

  void Write(const std::map<std::string, std::optional<PrefValue>>& changes, bool wipe) {
    if (wipe) Exec(db_.get(), "DELETE FROM prefs");
    for (const auto& [key, v] : changes) {
      sqlite3_stmt* st = v ? upsert_.get() : remove_.get();
      sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (v) Bind(st, *v);
      Step(st);
    }
  }

  static void Bind(sqlite3_stmt* st, const PrefValue& v) {
    if (auto* i = std::get_if<int>(&v)) {
      sqlite3_bind_int(st, 2, 0);
      sqlite3_bind_int(st, 3, *i);
    } else if (auto* f = std::get_if<float>(&v)) {
      sqlite3_bind_int(st, 2, 1);
      sqlite3_bind_double(st, 3, static_cast<double>(*f));
    } else {
      const auto& s = std::get<std::string>(v);
      sqlite3_bind_int(st, 2, 2);
      sqlite3_bind_text(st, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
  }

  void Step(sqlite3_stmt* st) {
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE) throw ErrorOf(db_.get(), rc);
  }

  std::string path_;
  std::unique_ptr<LockFile> lock_;
  Db db_;
  // Whether the connection syncs its commits now (synchronous FULL) or leaves them to a later sync.
  bool syncing_ = false;
  // Declared after the connection so they are finalized before it closes.
  Stmt upsert_;
  Stmt remove_;
};

std::string AsideName(const std::string& path) {
  char stamp[32];
  const std::time_t t = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
  std::string base = path + ".damaged-" + stamp;
  std::string name = base;
  for (int i = 1; fs::exists(name); ++i) name = base + "-" + std::to_string(i);
  return name;
}

bool RegularFile(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() == fs::file_type::regular;
}

// Moves a damaged store and its journal aside; only regular files are ever renamed.
bool KeepAside(const std::string& path, const std::string& aside) {
  std::error_code ec;
  if (!RegularFile(path)) return false;
  fs::rename(path, aside, ec);
  if (ec) return false;
  for (const char* side : {"-wal", "-shm"})
    if (RegularFile(path + side)) fs::rename(path + side, aside + side, ec);
  return true;
}

}  // namespace

PrefsOpenResult OpenSqlitePrefs(const std::string& path) {
  PrefsOpenResult r;
  std::error_code ec;
  if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path(), ec);
  if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
    r.error = path + " is not a file (a folder or a device stands there); it was left as it is";
    return r;
  }
  auto lock = std::make_unique<LockFile>();
  if (lock->Take(path + ".lock") == LockFile::Taken::HeldByAnother) {
    r.status = PrefsOpen::AlreadyRunning;
    r.error = "the game is already running on " + path;
    return r;
  }
  auto open = [&] {
    auto p = std::make_unique<SqlitePrefs>(path);
    p->Hold(std::move(lock));
    return p;
  };
  try {
    r.prefs = open();
    r.prefs->path = path;
    r.status = r.prefs->Saving() ? PrefsOpen::Opened : PrefsOpen::NotSaving;
    return r;
  } catch (const SqliteError& e) {
    r.error = e.what();
    if (!e.Damage()) {
      r.error = path + " cannot be read (" + r.error + "); it was left as it is";
      return r;
    }
  }
  // Keep the player's file: move it (and its journal) aside, then start a fresh store.
  const std::string aside = AsideName(path);
  if (!KeepAside(path, aside)) {
    r.error = path + " is damaged (" + r.error + ") and could not be moved aside; it was left as it is";
    return r;
  }
  r.movedAsideTo = aside;
  try {
    r.prefs = open();
    r.prefs->path = path;
    r.prefs->movedAsideTo = aside;
    r.status = PrefsOpen::KeptAside;
  } catch (const SqliteError& e) {
    r.error += std::string("; fresh store failed: ") + e.what();
  }
  return r;
}

StoreFile ReadSqliteStore(const std::string& path) {
  StoreFile f;
  std::vector<std::string> notes;
  try {
    if (!RegularFile(path)) throw SqliteError(SQLITE_CANTOPEN, "there is no file " + path);
    // Nothing but the game writes a copy, so it is read as it lies, with no journal beside it.
    Db db = Connect(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    CheckWhole(db.get());
    if (!HasTable(db.get())) throw SqliteError(SQLITE_NOTADB, "it holds no saved game");
    ReadRows(db.get(), f.values, notes);
  } catch (const SqliteError& e) {
    f.values.clear();
    f.error = e.what();
  }
  return f;
}

namespace {

// Flushes a file or a folder to the disk; false when the system refused.
bool Sync(const std::string& path, int flags) {
  const int fd = open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  return close(fd) == 0 && ok;
}

}  // namespace

std::string CopySqliteStore(const std::string& from, const std::string& to) {
  const std::string partial = to + ".partial";
  std::error_code ec;
  fs::remove(partial, ec);
  try {
    {
      Db db = Connect(from, SQLITE_OPEN_READONLY);
      Stmt st = Prepare(db.get(), "VACUUM INTO ?1");
      sqlite3_bind_text(st.get(), 1, partial.c_str(), static_cast<int>(partial.size()), SQLITE_TRANSIENT);
      if (const int rc = sqlite3_step(st.get()); rc != SQLITE_DONE) throw ErrorOf(db.get(), rc);
    }
    {
      // A single file that reads alone, without a journal.
      Db copy = Connect(partial, SQLITE_OPEN_READWRITE);
      Exec(copy.get(), "PRAGMA journal_mode=DELETE");
    }
    if (!Sync(partial, O_RDONLY)) throw SqliteError(SQLITE_IOERR, "cannot sync " + partial, errno);
    if (const StoreFile check = ReadSqliteStore(partial); !check.error.empty())
      throw SqliteError(SQLITE_CORRUPT, "the copy does not read whole: " + check.error);
    fs::rename(partial, to, ec);
    if (ec) throw SqliteError(SQLITE_IOERR, "cannot rename " + partial + ": " + ec.message(), ec.value());
    Sync(fs::path(to).parent_path().string(), O_RDONLY | O_DIRECTORY);
  } catch (const SqliteError& e) {
    fs::remove(partial, ec);
    fs::remove(partial + "-journal", ec);
    return (e.code & 0xff) == SQLITE_CANTOPEN
               ? "the folder " + fs::path(to).parent_path().string() + " cannot be written"
               : e.reason;
  }
  return {};
}

std::string DefaultPrefsPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (xdg && *xdg) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home ? home : ".") + "/.local/share";
  }
  return base + "/quarrytail/prefs.db";
}

}  // namespace qt
