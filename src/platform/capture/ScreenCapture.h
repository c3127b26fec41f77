#pragma once
#include <string>

namespace qt {

// Screen capture: the last drawn frame, the whole surface at its current size, as a 24-bit RGB PNG file.
class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  // Writes the last drawn frame to `path` (making its folder), replacing a file already there; returns an empty text
  // on success, else why it could not.
  virtual std::string Capture(const std::string& path) = 0;
};

}  // namespace qt
