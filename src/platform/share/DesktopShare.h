#pragma once
#include <ctime>
#include <functional>
#include <string>

#include "platform/share/Share.h"

namespace qt {

// Sharing on a desktop, which has no share sheet: the picture is kept in the player's pictures folder under a name
// of its own (never replacing an earlier one), falling back to the game's data folder, and the text goes to the
// clipboard, ready to paste wherever the player shares.
class DesktopShare : public Share {
 public:
  // `copy` puts a text on the clipboard and returns an empty text, or why it could not.
  explicit DesktopShare(std::function<std::string(const std::string&)> copy);

  // Where pictures go, and where they go when that folder cannot be written (both from the environment).
  std::string picturesFolder;
  std::string fallbackFolder;
  // The moment that names a picture (the wall clock; tests fix it).
  std::function<std::time_t()> now;
  // The text last put on the clipboard.
  std::string clipboard;

 protected:
  Outcome Deliver(const Request& r) override;

 private:
  // Copies `file` into `folder` under a name no other picture there has; the new path, or empty with `why` set.
  std::string Keep(const std::string& file, const std::string& folder, std::string& why) const;
  std::function<std::string(const std::string&)> copy_;
};

// "$XDG_PICTURES_DIR/Quarrytail": the variable, else XDG_PICTURES_DIR of the user-dirs file, else ~/Pictures when it
// exists; empty when the player has no pictures folder.
std::string DefaultPicturesFolder();
// The game's data folder (beside the default store) for pictures: "$XDG_DATA_HOME/quarrytail/pictures".
std::string DefaultFallbackPicturesFolder();
// A path as the player reads it: the home folder as "~".
std::string ShownPath(const std::string& path);

}  // namespace qt
