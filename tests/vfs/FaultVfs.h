#pragma once
// A SQLite VFS over the real one that fails chosen operations and can cut the power, as SQLite tests itself (its
// test_vfs and test_devsym). While one exists it is the default VFS, so every store opened meanwhile goes through it.
#include <sqlite3.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qt::test {

class FaultVfs {
 public:
  // The operations on a store's files (the database, its WAL and journal) that can be counted and failed.
  enum class Op { Open, Read, Write, Truncate, Sync, Lock, Count };

  FaultVfs();
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  // The n-th operation of this kind from now on (1: the next one) fails with `code`, and with `persist` every one
  // after it too.
  void FailNth(Op op, int n, int code, bool persist = false);
  // Every operation of this kind fails with `code` from now on.
  void FailAll(Op op, int code) { FailNth(op, 1, code, true); }
  // A full disk: every write that makes a file longer, and every growth of the WAL index, fails.
  void DiskFull(bool on) { diskFull_ = on; }
  // The store's files may be read but not written (as SQLite opens a file without write permission): a read-write
  // open of the database or its WAL gets it read-only.
  void ReadOnly(bool on) { readOnly_ = on; }
  // The store's database cannot be opened at all (owned by another user, say).
  void Unreadable(bool on) { unreadable_ = on; }
  // Clears every fault (a cut power stays cut until the store is opened again).
  void Heal();

  // The power fails at the n-th operation of this kind from now on: it and everything after it never reach the
  // disk. When a store is next opened, every write not synced before the cut is undone and the WAL index (shared
  // memory, not kept by a real disk) is gone, as after a reboot.
  void CutPowerAt(Op op, int n);
  void CutPower() { CutPowerAt(Op::Count, 0); }
  bool PowerCut() const { return cut_; }

  // Called as a commit syncs the WAL, before it does: another program reading the store then sees the state of the
  // commit before this one, so a test sees every committed state in turn.
  std::function<void()> beforeWalSync;

  // Operations of each kind on a store's files since the VFS was made, failed or not.
  int Count(Op op) const { return counts_[static_cast<int>(op)]; }

 private:
  struct File;
  struct Fault {
    int n = 0;
    int code = SQLITE_OK;
    bool persist = false;
  };
  // What a file held at its last sync: its size then, and the old bytes of every change since, in order.
  struct Undo {
    sqlite3_int64 offset;
    std::string bytes;
  };
  struct Durable {
    sqlite3_int64 syncedSize = 0;
    std::vector<Undo> undo;
  };

  // Counts the operation; a failure code when a fault or the power cut takes it.
  int Hit(Op op);
  bool Discarding() const { return cut_; }
  void Remember(const std::string& path, sqlite3_file* real);
  void KeepOld(const std::string& path, sqlite3_file* real, sqlite3_int64 offset, sqlite3_int64 length);
  void Synced(const std::string& path, sqlite3_file* real);
  // After a cut: each file back to what its last sync left.
  void Restore();

  static FaultVfs* Of(sqlite3_vfs* v);
  static File* FileOf(sqlite3_file* f);
  static int xOpen(sqlite3_vfs*, const char*, sqlite3_file*, int, int*);
  static int xDelete(sqlite3_vfs*, const char*, int);
  static int xAccess(sqlite3_vfs*, const char*, int, int*);
  static int xFullPathname(sqlite3_vfs*, const char*, int, char*);
  static void* xDlOpen(sqlite3_vfs*, const char*);
  static void xDlError(sqlite3_vfs*, int, char*);
  static void (*xDlSym(sqlite3_vfs*, void*, const char*))(void);
  static void xDlClose(sqlite3_vfs*, void*);
  static int xRandomness(sqlite3_vfs*, int, char*);
  static int xSleep(sqlite3_vfs*, int);
  static int xCurrentTime(sqlite3_vfs*, double*);
  static int xGetLastError(sqlite3_vfs*, int, char*);
  static int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64*);

  static int xClose(sqlite3_file*);
  static int xRead(sqlite3_file*, void*, int, sqlite3_int64);
  static int xWrite(sqlite3_file*, const void*, int, sqlite3_int64);
  static int xTruncate(sqlite3_file*, sqlite3_int64);
  static int xSync(sqlite3_file*, int);
  static int xFileSize(sqlite3_file*, sqlite3_int64*);
  static int xLock(sqlite3_file*, int);
  static int xUnlock(sqlite3_file*, int);
  static int xCheckReservedLock(sqlite3_file*, int*);
  static int xFileControl(sqlite3_file*, int, void*);
  static int xSectorSize(sqlite3_file*);
  static int xDeviceCharacteristics(sqlite3_file*);
  static int xShmMap(sqlite3_file*, int, int, int, void volatile**);
  static int xShmLock(sqlite3_file*, int, int, int);
  static void xShmBarrier(sqlite3_file*);
  static int xShmUnmap(sqlite3_file*, int);
  static int xFetch(sqlite3_file*, sqlite3_int64, int, void**);
  static int xUnfetch(sqlite3_file*, sqlite3_int64, void*);

  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
  sqlite3_io_methods methods_{};
  Fault faults_[static_cast<int>(Op::Count) + 1];
  int counts_[static_cast<int>(Op::Count) + 1] = {};
  Fault cutAt_;
  Op cutOp_ = Op::Count;
  bool cut_ = false;
  bool diskFull_ = false;
  bool readOnly_ = false;
  bool unreadable_ = false;
  std::map<std::string, Durable> durable_;
  std::vector<std::string> databases_;
};

}  // namespace qt::test
