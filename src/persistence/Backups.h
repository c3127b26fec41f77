#pragma once
#include <string>
#include <vector>

#include "platform/clock/Clock.h"

namespace qt {

// Copies of the store in the folder "backups" beside it, named "<store>-<number>-<YYYYMMDD-HHMMSS>.backup". The number
// grows with every copy, so their order never depends on the clock. The rotation keeps the last ten and the latest of
// each of the last seven days that have one, and only ever deletes files named as the game names them.
class Backups {
 public:
  struct Entry {
    std::string path;
    long number = 0;
    DateTime moment;
  };
  // The backups of the store at `storePath`.
  explicit Backups(std::string storePath);
  std::string Folder() const;
  // Copies the committed store into the folder as the next backup, then rotates. The new file, or empty with `why`.
  std::string Make(DateTime now, std::string& why) const;
  // Every backup, the newest first; files of other names are not among them.
  std::vector<Entry> List() const;
  // The backups the rotation keeps, out of `all` (newest first).
  static std::vector<Entry> Kept(const std::vector<Entry>& all);
  // Deletes the backups the rotation does not keep, and copies a killed game left half-written.
  void Rotate() const;

  static constexpr size_t kLast = 10;
  static constexpr size_t kDays = 7;

 private:
  // The number and moment of a file named as a backup of this store (with `suffix` after ".backup"), if it is one.
  bool Parse(const std::string& name, const std::string& suffix, Entry& e) const;
  std::string store_;
  std::string stem_;
};

}  // namespace qt
