/*
 * Delivers a share on the desktop by copying its text through a supplied function and saving its
 * picture under a dated name. Deliver runs the steps in order: clipboard, pictures folder, then
 * the fallback folder if the first gave no file. Keep does the saving for both folders and reports
 * a failure in words, which Deliver gathers into the outcome. The helpers find the folders from
 * the environment and the user-dirs file.
 */
#include "platform/share/DesktopShare.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/prefs/Prefs.h"

namespace qt {

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string Home() { return Env("HOME"); }

// XDG_PICTURES_DIR of the user-dirs file: a line `XDG_PICTURES_DIR="$HOME/Pictures"`; only $HOME is expanded, as
// the file's format allows, and nothing of it is ever run.
std::string PicturesFromUserDirs() {
  const std::string config = Env("XDG_CONFIG_HOME").empty() ? Home() + "/.config" : Env("XDG_CONFIG_HOME");
  std::ifstream in(config + "/user-dirs.dirs");
  const std::string key = "XDG_PICTURES_DIR=\"";
  std::string line;
  while (std::getline(in, line)) {
    // A prefix test, so commented or indented lines are passed over; a match also means the line
    // is not empty when back() is called.
    if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.rfind("$HOME", 0) == 0) value = Home() + value.substr(5);
    // The first matching line decides. A relative path counts as none, since it would depend on
    // the working directory.
    return value.empty() || value[0] != '/' ? std::string() : value;
  }
  return {};
}

// "Quarrytail 2026-01-01 12.00.00.png", then " (2)" and on for pictures of the same second.
std::string PictureName(std::time_t t, int copy) {
  std::tm local{};
  localtime_r(&t, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H.%M.%S", &local);
  return std::string("Quarrytail ") + stamp + (copy > 1 ? " (" + std::to_string(copy) + ")" : "") + ".png";
}

// Reads errno, so it must run before another call can change it.
std::string Why(const std::string& what) { return what + " (" + std::strerror(errno) + ")"; }

}  // namespace

DesktopShare::DesktopShare(std::function<std::string(const std::string&)> copy)
    : picturesFolder(DefaultPicturesFolder()),
      fallbackFolder(DefaultFallbackPicturesFolder()),
      now([] { return std::time(nullptr); }),
      copy_(std::move(copy)) {}

Share::Outcome DesktopShare::Deliver(const Request& r) {
  Outcome o;
  // The copy function returns the reason it refused, empty when it copied. A refusal does not stop
  // the picture from being saved.
  const std::string refused = copy_ ? copy_(r.text) : "there is no clipboard";
  o.textCopied = refused.empty();
  if (o.textCopied) clipboard = r.text;
  if (r.file.empty()) return o;
  std::string why = "there is no pictures folder";
  if (!picturesFolder.empty()) o.savedTo = Keep(r.file, picturesFolder, why);
  if (!o.savedTo.empty()) return o;
  o.problem = why;
  // Set before the attempt, so it means the fallback was tried; savedTo tells whether it worked,
  // and problem keeps the first folder's reason either way.
  o.fallback = true;
  std::string fallbackWhy;
  o.savedTo = Keep(r.file, fallbackFolder, fallbackWhy);
  if (o.savedTo.empty()) o.problem += "; " + fallbackWhy;
  return o;
}

std::string DesktopShare::Keep(const std::string& file, const std::string& folder, std::string& why) const {
  // The picture is read in full before the folder is made, so an unreadable one leaves no new
  // folder behind.
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.is_open() || bytes.empty()) {
    why = "the picture " + file + " cannot be read";
    return {};
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  // A failure to create skips the second test, which keeps its message in ec.
  if (ec || !fs::is_directory(folder, ec)) {
    why = "cannot make the folder " + ShownPath(folder) + " (" + (ec ? ec.message() : "a file is in the way") + ")";
    return {};
  }
  // Taken once, so the names tried below differ only in their number.
  const std::time_t t = now();
  for (int copy = 1; copy < 1000; ++copy) {
    const std::string path = (fs::path(folder) / PictureName(t, copy)).string();
    // "x": made here or not at all, so two shares of the same second never write into one file.
    std::FILE* f = std::fopen(path.c_str(), "wbx");
    // Only a taken name is worth another number; other errors end the search at once.
    if (!f && errno == EEXIST) continue;
    if (!f) {
      why = Why("cannot write in " + ShownPath(folder));
      return {};
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing flushes the last buffered bytes, so a full disk may show only here.
    const bool closed = std::fclose(f) == 0;
    if (written && closed) return path;
    why = Why("cannot write " + ShownPath(path));
    // Removes the partial picture, after the reason is taken because this call can change errno.
    std::remove(path.c_str());
    return {};
  }
  why = "too many pictures of the same second in " + ShownPath(folder);
  return {};
}

std::string DefaultPicturesFolder() {
  std::string base = Env("XDG_PICTURES_DIR");
  if (base.empty()) base = PicturesFromUserDirs();
  std::error_code ec;
  // The last resort is used only if it already exists; with no base at all the result is empty and
  // Deliver goes straight to the fallback.
  if (base.empty() && !Home().empty() && fs::is_directory(Home() + "/Pictures", ec)) base = Home() + "/Pictures";
  return base.empty() ? std::string() : base + "/Quarrytail";
}

std::string DefaultFallbackPicturesFolder() {
  return (fs::path(DefaultPrefsPath()).parent_path() / "pictures").string();
}

std::string ShownPath(const std::string& path) {
  const std::string home = Home();
  // The added slash keeps a home of /home/u from matching /home/u2, while /home/u/Pictures becomes
  // ~/Pictures.
  if (home.size() > 1 && path.rfind(home + "/", 0) == 0) return "~" + path.substr(home.size());
  return path;
}

}  // namespace qt
