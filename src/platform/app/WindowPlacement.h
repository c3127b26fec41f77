#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Math.h"

namespace qt {

// Where the window sits on the desktop: its drawing area in screen pixels (x, y: top-left corner) and whether it
// fills the screen. The player's last placement is kept in a small text file beside the saved game.
struct WindowPlacement {
  Rect rect;
  bool fullscreen = false;

  // The largest portrait (9:16) rectangle inside `area`, centred in it.
  static Rect LargestPortrait(Rect area);
  // Where the window opens: the saved placement where it lies wholly on one of the usable areas, one moved and
  // shrunk onto the area it overlaps most otherwise, and the largest portrait of the first area without one.
  static WindowPlacement Opening(const std::vector<Rect>& usable, const std::optional<WindowPlacement>& saved);
  // The placement in `path`; nothing when there is none or it is not one.
  static std::optional<WindowPlacement> Read(const std::string& path);
  // Writes it to `path`; false when the file cannot be written.
  bool Write(const std::string& path) const;
};

}  // namespace qt
