/*
 * Makes numbered copies of the store and thins out the old ones. Make scans the folder for the
 * next number, copies the store and, if that worked, calls Rotate, which deletes what Kept does
 * not choose from List. Parse decides which names count as backups, for listing, numbering and
 * deleting alike. No list is held between calls: the folder is read afresh each time.
 */
#include "persistence/Backups.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>

#include "platform/prefs/Prefs.h"

namespace qt {

namespace fs = std::filesystem;

namespace {

bool Digits(const std::string& s, size_t from, size_t count) {
  if (from + count > s.size()) return false;
  for (size_t i = from; i < from + count; ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// "YYYYMMDD-HHMMSS" of a moment.
std::string Stamp(DateTime t) {
  std::string iso = Locale{}.FormatDateTime(t);
  // The dashes of the date go before the space becomes a dash, so the one between date and time
  // survives: "2024-03-05 14:07:09" gives "20240305-140709".
  iso.erase(std::remove_if(iso.begin(), iso.end(), [](char c) { return c == '-' || c == ':'; }), iso.end());
  std::replace(iso.begin(), iso.end(), ' ', '-');
  return iso;
}

// Days since 1970-01-01, rounded down.
int64_t Day(DateTime t) { return (t.seconds - ((t.seconds % 86400) + 86400) % 86400) / 86400; }

// symlink_status does not follow links, so a link is not a regular file here even if it points to
// one. An entry that cannot be examined gives false too.
bool RegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() == fs::file_type::regular;
}

}  // namespace

Backups::Backups(std::string storePath) : store_(std::move(storePath)), stem_(fs::path(store_).filename().string()) {}

std::string Backups::Folder() const { return (fs::path(store_).parent_path() / "backups").string(); }

// With the stem "game.db", "game.db-12-20240305-140709.backup" leaves "12-20240305-140709" in the
// middle: number 12, then a stamp of 15 characters. `e` is written after every test has passed,
// and its path is left to the caller.
bool Backups::Parse(const std::string& name, const std::string& suffix, Entry& e) const {
  const std::string head = stem_ + "-", tail = ".backup" + suffix;
  if (name.size() < head.size() + tail.size() || name.rfind(head, 0) != 0 ||
      name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
    return false;
  const std::string mid = name.substr(head.size(), name.size() - head.size() - tail.size());
  const size_t dash = mid.find('-');
  // At most nine digits, so std::stol cannot overflow even a 32-bit long.
  if (dash == std::string::npos || dash == 0 || dash > 9 || !Digits(mid, 0, dash)) return false;
  const std::string stamp = mid.substr(dash + 1);
  if (stamp.size() != 15 || !Digits(stamp, 0, 8) || stamp[8] != '-' || !Digits(stamp, 9, 6)) return false;
  const std::string iso = stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " +
                          stamp.substr(9, 2) + ":" + stamp.substr(11, 2) + ":" + stamp.substr(13, 2);
  const auto moment = ParseIsoDateTime(iso);
  if (!moment) return false;
  e.number = std::stol(mid.substr(0, dash));
  e.moment = *moment;
  return true;
}

std::vector<Backups::Entry> Backups::List() const {
  std::vector<Entry> out;
  std::error_code ec;
  for (fs::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec)) {
    Entry e;
    if (!RegularFile(it->path()) || !Parse(it->path().filename().string(), "", e)) continue;
    e.path = it->path().string();
    out.push_back(e);
  }
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.number > b.number; });
  return out;
}

std::vector<Backups::Entry> Backups::Kept(const std::vector<Entry>& all) {
  std::vector<Entry> kept;
  std::set<int64_t> days;
  for (size_t i = 0; i < all.size(); ++i) {
    // The list is newest first, so the first entry met of a day is its latest. The size test comes
    // before the insert, so an eighth day is never added. With twelve backups today and one
    // yesterday, today's first ten stay, the next two go, and yesterday's stays as the second day.
    const bool newDay = days.size() < kDays && days.insert(Day(all[i].moment)).second;
    if (i < kLast || newDay) kept.push_back(all[i]);
  }
  return kept;
}

void Backups::Rotate() const {
  const std::vector<Entry> all = List();
  std::set<std::string> keep;
  for (const Entry& e : Kept(all)) keep.insert(e.path);
  std::error_code ec;
  for (const Entry& e : all)
    if (!keep.count(e.path)) fs::remove(e.path, ec);
  // Copies a killed game never finished.
  for (fs::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec)) {
    Entry e;
    const std::string name = it->path().filename().string();
    if (RegularFile(it->path()) && (Parse(name, ".partial", e) || Parse(name, ".partial-journal", e))) {
      // A separate error code, because `ec` steers the loop and a failed delete must not end the
      // scan.
      std::error_code gone;
      fs::remove(it->path(), gone);
    }
  }
}

std::string Backups::Make(DateTime now, std::string& why) const {
  std::error_code ec;
  fs::create_directories(Folder(), ec);
  if (!fs::is_directory(Folder(), ec)) {
    why = "the folder " + Folder() + " cannot be made";
    return {};
  }
  long next = 1;
  for (fs::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec)) {
    Entry e;
    const std::string name = it->path().filename().string();
    // Half-written copies count too, so their numbers are not used again: with 7 finished and 9
    // partial, the next is 10.
    if (Parse(name, "", e) || Parse(name, ".partial", e)) next = std::max(next, e.number + 1);
  }
  const std::string path =
      (fs::path(Folder()) / (stem_ + "-" + std::to_string(next) + "-" + Stamp(now) + ".backup")).string();
  why = CopySqliteStore(store_, path);
  // A failed copy returns before the rotation, so it costs no older backup.
  if (!why.empty()) return {};
  Rotate();
  return path;
}

}  // namespace qt
