#pragma once
#include <string>
#include <vector>

#include "platform/random/Random.h"

namespace qt {

// One of the game's own adverts: a tip or a creature to come, on a full-screen card.
struct HouseCard {
  std::string title;
  std::string text;
  std::string picture;
  // Draws the picture in flat black: a creature not found yet.
  bool silhouette = false;
  Color color{1, 1, 1, 1};
};

// How the local test-mode service behaves; authored, and changed from the console by tests.
struct LocalAdsSettings {
  bool supported = true;
  bool failInit = false;
  bool failLoad = false;
  bool failShow = false;
  // How a show ends by itself: "watch", "skip" or "unknown" (see LocalAds).
  std::string outcome = "watch";
  float initDelay = 0.5f;
  float loadDelay = 1;
  // The ad units served, and how many seconds each one's advert runs.
  std::vector<std::string> units;
  std::vector<float> unitSeconds;
  std::vector<HouseCard> cards;
};

}  // namespace qt
