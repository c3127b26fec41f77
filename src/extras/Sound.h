#pragma once
#include <string>
#include <vector>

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

// Every sound the game asks for by name: the theme, the effects and the twelve roars.
std::vector<std::string> GameSoundNames();
// The name of roar `k`, 1 ("Rawr A Sound") to 12 ("Rawr L Sound").
std::string RoarName(int k);

}  // namespace qt
