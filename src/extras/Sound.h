#pragma once
#include <string>

namespace qt {

// One entry of the sound table (authored).
struct Sound {
  std::string name;
  std::string clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  int source = -1;  // playback channel, made at creation
};

}  // namespace qt
