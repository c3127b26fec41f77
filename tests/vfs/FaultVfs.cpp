/*
 * Wraps SQLite's default VFS so a test can make chosen file operations fail, fill the disk or cut
 * the power. Calls on the database, its WAL and its journal pass through Hit, which counts them
 * and decides whether one fails or the power goes. Writes and truncations first save the bytes
 * they destroy in an undo log for each path, and a sync empties that log. After a cut, changes are
 * dropped while SQLite is told they succeeded. The next open of a main database runs Restore,
 * which puts the files back to their last synced state.
 */
#include "FaultVfs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

namespace qt::test {

// SQLite allocates this as raw memory and sees only the base, which must stay the first member for
// FileOf's cast to hold. The real VFS's own file object follows directly behind it in the same
// block.
struct FaultVfs::File {
  sqlite3_file base;
  FaultVfs* vfs;
  sqlite3_file* real;
  std::string path;
  // The database, its WAL or its journal: the files faults and power cuts apply to.
  bool store;
  bool wal;
};

namespace {

// A missing file counts as empty, which xShmMap relies on before the WAL index exists.
sqlite3_int64 SizeOnDisk(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_size : 0;
}

// A full disk answers as the system does, so the store can tell it from other disk errors.
int NoSpace(int code) {
  errno = ENOSPC;
  return code;
}

}  // namespace

// The real VFS must be looked up before this one registers as the default, or the lookup could
// find this object. Open files point at this object and its method table, so connections have to
// be closed before it is destroyed.
FaultVfs::FaultVfs() {
  real_ = sqlite3_vfs_find(nullptr);
  vfs_.iVersion = 2;
  // Room for both file objects: ours, then the real VFS's, as xOpen lays them out.
  vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
  vfs_.mxPathname = real_->mxPathname;
  vfs_.zName = "quarrytail-fault";
  vfs_.pAppData = this;
  vfs_.xOpen = &FaultVfs::xOpen;
  vfs_.xDelete = &FaultVfs::xDelete;
  vfs_.xAccess = &FaultVfs::xAccess;
  vfs_.xFullPathname = &FaultVfs::xFullPathname;
  vfs_.xDlOpen = &FaultVfs::xDlOpen;
  vfs_.xDlError = &FaultVfs::xDlError;
  vfs_.xDlSym = &FaultVfs::xDlSym;
  vfs_.xDlClose = &FaultVfs::xDlClose;
  vfs_.xRandomness = &FaultVfs::xRandomness;
  vfs_.xSleep = &FaultVfs::xSleep;
  vfs_.xCurrentTime = &FaultVfs::xCurrentTime;
  vfs_.xGetLastError = &FaultVfs::xGetLastError;
  vfs_.xCurrentTimeInt64 = &FaultVfs::xCurrentTimeInt64;

  // Version 3 is what makes SQLite look at the shared memory and the fetch methods in this table.
  methods_.iVersion = 3;
  methods_.xClose = &FaultVfs::xClose;
  methods_.xRead = &FaultVfs::xRead;
  methods_.xWrite = &FaultVfs::xWrite;
  methods_.xTruncate = &FaultVfs::xTruncate;
  methods_.xSync = &FaultVfs::xSync;
  methods_.xFileSize = &FaultVfs::xFileSize;
  methods_.xLock = &FaultVfs::xLock;
  methods_.xUnlock = &FaultVfs::xUnlock;
  methods_.xCheckReservedLock = &FaultVfs::xCheckReservedLock;
  methods_.xFileControl = &FaultVfs::xFileControl;
  methods_.xSectorSize = &FaultVfs::xSectorSize;
  methods_.xDeviceCharacteristics = &FaultVfs::xDeviceCharacteristics;
  methods_.xShmMap = &FaultVfs::xShmMap;
  methods_.xShmLock = &FaultVfs::xShmLock;
  methods_.xShmBarrier = &FaultVfs::xShmBarrier;
  methods_.xShmUnmap = &FaultVfs::xShmUnmap;
  methods_.xFetch = &FaultVfs::xFetch;
  methods_.xUnfetch = &FaultVfs::xUnfetch;
  sqlite3_vfs_register(&vfs_, 1);
}

FaultVfs::~FaultVfs() {
  sqlite3_vfs_unregister(&vfs_);
  sqlite3_vfs_register(real_, 1);
}

// The count starts from now: with n = 3 two calls pass and the third returns the code. Arming an
// operation again replaces its earlier fault.
void FaultVfs::FailNth(Op op, int n, int code, bool persist) { faults_[static_cast<int>(op)] = {n, code, persist}; }

// Ends the injected errors and the disk states, but not a power cut: that lasts until Restore.
void FaultVfs::Heal() {
  for (Fault& f : faults_) f = {};
  diskFull_ = readOnly_ = unreadable_ = false;
}

// Zero or less cuts at once. Otherwise the n-th call of the operation is the first one lost, since
// Hit sets the flag before the caller tests it.
void FaultVfs::CutPowerAt(Op op, int n) {
  if (n <= 0) {
    cut_ = true;
    return;
  }
  cutOp_ = op;
  cutAt_ = {n, SQLITE_OK, false};
}

int FaultVfs::Hit(Op op) {
  const int i = static_cast<int>(op);
  ++counts_[i];
  if (cutOp_ == op && cutAt_.n > 0 && --cutAt_.n == 0) {
    cut_ = true;
    // Count stands for no operation, so the countdown is disarmed.
    cutOp_ = Op::Count;
  }
  Fault& f = faults_[i];
  // Zero means unarmed. An armed n of 2 drops to 1 and passes; the next call brings it to 0 and
  // fails.
  if (f.n <= 0 || --f.n > 0) return SQLITE_OK;
  const int code = f.code;
  // Leaving 1 makes each later call fail too, until Heal or a new FailNth.
  if (f.persist)
    f.n = 1;
  else
    f = {};
  return code;
}

void FaultVfs::Remember(const std::string& path, sqlite3_file* real) {
  // A second connection to the same path must not make the unsynced changes of the first count as
  // durable.
  if (durable_.count(path)) return;
  sqlite3_int64 size = 0;
  real->pMethods->xFileSize(real, &size);
  // What the file holds when first opened is taken as already on the disk; a new file starts at 0
  // and vanishes to that size if never synced.
  durable_[path].syncedSize = size;
}

// Has to run before the change, while the old bytes are still there. Only the part inside the file
// is saved: in a file of 100 bytes, a write of 50 at 80 keeps 20. Bytes past the end need no copy,
// because Restore cuts the file back to its synced size.
void FaultVfs::KeepOld(const std::string& path, sqlite3_file* real, sqlite3_int64 offset, sqlite3_int64 length) {
  sqlite3_int64 size = 0;
  real->pMethods->xFileSize(real, &size);
  const sqlite3_int64 end = std::min(size, offset + length);
  if (end <= offset) return;
  std::string old(static_cast<size_t>(end - offset), '\0');
  real->pMethods->xRead(real, old.data(), static_cast<int>(old.size()), offset);
  durable_[path].undo.push_back({offset, std::move(old)});
}

// The present content becomes the state a power cut falls back to.
void FaultVfs::Synced(const std::string& path, sqlite3_file* real) {
  Durable& d = durable_[path];
  d.undo.clear();
  real->pMethods->xFileSize(real, &d.syncedSize);
}

void FaultVfs::Restore() {
  for (auto& [path, d] : durable_) {
    const int fd = ::open(path.c_str(), O_RDWR);
    if (fd < 0) continue;
    // Newest first, so where writes overlap the oldest saved bytes land last, and those are the
    // synced ones.
    for (auto it = d.undo.rbegin(); it != d.undo.rend(); ++it)
      if (pwrite(fd, it->bytes.data(), it->bytes.size(), it->offset) < 0) break;
    // Comes after the undo writes, which may reach past the synced size or lengthen the file
    // again.
    if (ftruncate(fd, d.syncedSize) != 0) d.syncedSize = SizeOnDisk(path);
    ::close(fd);
    d.undo.clear();
  }
  // The WAL index is shared memory and does not outlive a power cut; SQLite rebuilds it from the
  // WAL.
  for (const std::string& db : databases_) unlink((db + "-shm").c_str());
  cut_ = false;
}

// --- The VFS --------------------------------------------------------------------------------------------------------

int FaultVfs::xOpen(sqlite3_vfs* v, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  FaultVfs& self = *Of(v);
  const bool database = flags & SQLITE_OPEN_MAIN_DB;
  const bool store = name && (database || (flags & (SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)));
  // A store opened again after a cut finds what the disk kept.
  if (database && self.cut_) self.Restore();
  // A null table tells SQLite that the open failed and there is nothing to close, so it is set for
  // good only at the end.
  file->pMethods = nullptr;
  if (store) {
    if (const int code = self.Hit(Op::Open)) return code;
    if (database && self.unreadable_) return SQLITE_CANTOPEN;
    if (self.readOnly_ && (database || (flags & SQLITE_OPEN_WAL)) && (flags & SQLITE_OPEN_READWRITE))
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  // File holds a string, so it must be constructed in SQLite's memory, and destroyed by hand on
  // failure or in xClose. Temporary files may come without a name.
  auto* f = new (file) File{{nullptr}, &self, nullptr, name ? name : "", store, (flags & SQLITE_OPEN_WAL) != 0};
  f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(File));
  const int rc = self.real_->xOpen(self.real_, name, f->real, flags, outFlags);
  if (rc != SQLITE_OK) {
    f->~File();
    file->pMethods = nullptr;
    return rc;
  }
  if (store) self.Remember(f->path, f->real);
  if (database && std::find(self.databases_.begin(), self.databases_.end(), f->path) == self.databases_.end())
    self.databases_.push_back(f->path);
  file->pMethods = &self.methods_;
  return SQLITE_OK;
}

int FaultVfs::xDelete(sqlite3_vfs* v, const char* name, int syncDir) {
  FaultVfs& self = *Of(v);
  // With the power off the file stays, and the store will find it again after Restore.
  if (self.cut_) return SQLITE_OK;
  // A file made later under this name must not inherit the old undo log.
  self.durable_.erase(name);
  return self.real_->xDelete(self.real_, name, syncDir);
}

int FaultVfs::xAccess(sqlite3_vfs* v, const char* name, int flags, int* out) {
  sqlite3_vfs* r = Of(v)->real_;
  return r->xAccess(r, name, flags, out);
}

int FaultVfs::xFullPathname(sqlite3_vfs* v, const char* name, int n, char* out) {
  sqlite3_vfs* r = Of(v)->real_;
  return r->xFullPathname(r, name, n, out);
}

void* FaultVfs::xDlOpen(sqlite3_vfs* v, const char* name) {
  sqlite3_vfs* r = Of(v)->real_;
  return r->xDlOpen(r, name);
}

void FaultVfs::xDlError(sqlite3_vfs* v, int n, char* out) {
  sqlite3_vfs* r = Of(v)->real_;
  r->xDlError(r, n, out);
}

void (*FaultVfs::xDlSym(sqlite3_vfs* v, void* h, const char* sym))(void) {
  sqlite3_vfs* r = Of(v)->real_;
  return r->xDlSym(r, h, sym);
}

void FaultVfs::xDlClose(sqlite3_vfs* v, void* h) {
  sqlite3_vfs* r = Of(v)->real_;
  r->xDlClose(r, h);
}

int FaultVfs::xRandomness(sqlite3_vfs* v, int n, char* out) {
  sqlite3_vfs* r = Of(v)->real_;
  return r->xRandomness(r, n, out);
}

int FaultVfs::xSleep(sqlite3_vfs* v, int us) {
  sqlite3_vfs* r = Of(v)->real_;
  return r->xSleep(r, us);
}

int FaultVfs::xCurrentTime(sqlite3_vfs* v, double* t) {
  sqlite3_vfs* r = Of(v)->real_;
  return r->xCurrentTime(r, t);
}

int FaultVfs::xGetLastError(sqlite3_vfs* v, int n, char* out) {
  sqlite3_vfs* r = Of(v)->real_;
  return r->xGetLastError ? r->xGetLastError(r, n, out) : 0;
}

int FaultVfs::xCurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* t) {
  sqlite3_vfs* r = Of(v)->real_;
  return r->xCurrentTimeInt64(r, t);
}

// --- A file ---------------------------------------------------------------------------------------------------------

FaultVfs* FaultVfs::Of(sqlite3_vfs* v) { return static_cast<FaultVfs*>(v->pAppData); }

FaultVfs::File* FaultVfs::FileOf(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

// Only the destructor runs here; the memory belongs to SQLite.
int FaultVfs::xClose(sqlite3_file* file) {
  File* f = FileOf(file);
  const int rc = f->real->pMethods ? f->real->pMethods->xClose(f->real) : SQLITE_OK;
  f->~File();
  return rc;
}

// Reads go on after a cut and still see unsynced writes, since nothing is rolled back until
// Restore.
int FaultVfs::xRead(sqlite3_file* file, void* buf, int n, sqlite3_int64 offset) {
  File* f = FileOf(file);
  if (f->store)
    if (const int code = f->vfs->Hit(Op::Read)) return code;
  return f->real->pMethods->xRead(f->real, buf, n, offset);
}

int FaultVfs::xWrite(sqlite3_file* file, const void* buf, int n, sqlite3_int64 offset) {
  File* f = FileOf(file);
  FaultVfs& self = *f->vfs;
  if (f->store) {
    if (const int code = self.Hit(Op::Write)) return code;
    // Reports success, as the connection must not notice that its write is lost.
    if (self.cut_) return SQLITE_OK;
    sqlite3_int64 size = 0;
    f->real->pMethods->xFileSize(f->real, &size);
    // Only growth is refused: in a file of 8192 bytes, 4096 bytes at 4096 pass and the same at
    // 8192 fail.
    if (self.diskFull_ && offset + n > size) return NoSpace(SQLITE_FULL);
    self.KeepOld(f->path, f->real, offset, n);
  }
  return f->real->pMethods->xWrite(f->real, buf, n, offset);
}

int FaultVfs::xTruncate(sqlite3_file* file, sqlite3_int64 size) {
  File* f = FileOf(file);
  FaultVfs& self = *f->vfs;
  if (f->store) {
    if (const int code = self.Hit(Op::Truncate)) return code;
    if (self.cut_) return SQLITE_OK;
    // Saves the whole tail. KeepOld clips the length to the file's end, and halving the maximum
    // keeps offset plus length from overflowing.
    self.KeepOld(f->path, f->real, size, INT64_MAX / 2);
  }
  return f->real->pMethods->xTruncate(f->real, size);
}

int FaultVfs::xSync(sqlite3_file* file, int flags) {
  File* f = FileOf(file);
  FaultVfs& self = *f->vfs;
  if (!f->store) return f->real->pMethods->xSync(f->real, flags);
  if (const int code = self.Hit(Op::Sync)) return code;
  if (self.cut_) return SQLITE_OK;
  // The hook runs while the WAL's new frames are still in the undo log, and not for a sync that
  // failed or was lost.
  if (f->wal && self.beforeWalSync) self.beforeWalSync();
  // What reaches the disk is the undo log's business; a real sync would only cost the test time.
  self.Synced(f->path, f->real);
  return SQLITE_OK;
}

int FaultVfs::xFileSize(sqlite3_file* file, sqlite3_int64* size) {
  File* f = FileOf(file);
  return f->real->pMethods->xFileSize(f->real, size);
}

int FaultVfs::xLock(sqlite3_file* file, int level) {
  File* f = FileOf(file);
  if (f->store)
    if (const int code = f->vfs->Hit(Op::Lock)) return code;
  return f->real->pMethods->xLock(f->real, level);
}

int FaultVfs::xUnlock(sqlite3_file* file, int level) {
  File* f = FileOf(file);
  return f->real->pMethods->xUnlock(f->real, level);
}

int FaultVfs::xCheckReservedLock(sqlite3_file* file, int* out) {
  File* f = FileOf(file);
  return f->real->pMethods->xCheckReservedLock(f->real, out);
}

int FaultVfs::xFileControl(sqlite3_file* file, int op, void* arg) {
  File* f = FileOf(file);
  return f->real->pMethods->xFileControl(f->real, op, arg);
}

int FaultVfs::xSectorSize(sqlite3_file* file) {
  File* f = FileOf(file);
  return f->real->pMethods->xSectorSize(f->real);
}

int FaultVfs::xDeviceCharacteristics(sqlite3_file* file) {
  File* f = FileOf(file);
  return f->real->pMethods->xDeviceCharacteristics(f->real);
}

int FaultVfs::xShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
  File* f = FileOf(file);
  FaultVfs& self = *f->vfs;
  // A full disk cannot grow the WAL index either.
  if (self.diskFull_ && extend && SizeOnDisk(f->path + "-shm") < static_cast<sqlite3_int64>(region + 1) * size)
    return NoSpace(SQLITE_IOERR_SHMSIZE);
  return f->real->pMethods->xShmMap(f->real, region, size, extend, out);
}

// Every exclusive request counts as a Lock, together with the calls of xLock, so an n for FailNth
// must include them all. Shared requests and unlocks do not count.
int FaultVfs::xShmLock(sqlite3_file* file, int offset, int n, int flags) {
  File* f = FileOf(file);
  // The WAL's write lock is taken here, not in xLock.
  if ((flags & SQLITE_SHM_LOCK) && (flags & SQLITE_SHM_EXCLUSIVE))
    if (const int code = f->vfs->Hit(Op::Lock)) return code;
  return f->real->pMethods->xShmLock(f->real, offset, n, flags);
}

void FaultVfs::xShmBarrier(sqlite3_file* file) {
  File* f = FileOf(file);
  f->real->pMethods->xShmBarrier(f->real);
}

int FaultVfs::xShmUnmap(sqlite3_file* file, int deleteFlag) {
  File* f = FileOf(file);
  // Without power nothing is deleted; Restore removes the index instead.
  return f->real->pMethods->xShmUnmap(f->real, f->vfs->cut_ ? 0 : deleteFlag);
}

// No memory-mapped pages: every read and write goes through the methods above.
int FaultVfs::xFetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  // Success with a null page makes SQLite fall back to xRead, so no read escapes Hit.
  return SQLITE_OK;
}

int FaultVfs::xUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

}  // namespace qt::test
