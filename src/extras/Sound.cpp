/*
 * Builds the sound names: seven fixed ones, then twelve roars lettered from 'A', so k = 3 gives
 * "Rawr C Sound".
 */
#include "extras/Sound.h"

namespace qt {

std::string RoarName(int k) { return std::string("Rawr ") + static_cast<char>('A' + k - 1) + " Sound"; }

std::vector<std::string> GameSoundNames() {
  std::vector<std::string> names{"Theme Sound", "Button Sound",  "Merge Sound", "Grab Sound",
                                 "Heart Sound", "Collect Sound", "Random Sound"};
  for (int k = 1; k <= 12; ++k) names.push_back(RoarName(k));
  return names;
}

}  // namespace qt
