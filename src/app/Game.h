#pragma once
#include <string>

#include "app/Content.h"
#include "platform/app/Engine.h"

namespace qt {

class GameManager;
class LocalAds;
class AdsInitializer;
class RewardedAdsButton;
class InterstitialAdsButton;

// Builds the game's scene from content: the managers, the world objects and the screens, wired by name.
class Game {
 public:
  // Tells the engine's registry how the dump writes references to creatures.
  Game(Engine& engine, const Content& content);
  // Makes a new scene, wires it and runs its start-up (both phases). Throws ContentError on a bad layout.
  void Start();
  // Ends the scene without any notification.
  void Stop();
  GameManager* hub() const { return hub_; }
  const Content& content() const { return content_; }

 private:
  void BuildManagers(Scene& s);
  void BuildAdverts(LocalAds* service, AdsInitializer* init, RewardedAdsButton* rewarded,
                    InterstitialAdsButton* interstitial);
  void BuildLayout(Scene& s);
  void ApplyTuning();
  void ApplyBindings(Scene& s);
  // The row templates the shops build their rows from.
  void BuildTemplates();

  Engine& engine_;
  const Content& content_;
  GameManager* hub_ = nullptr;
};

// Splits a command line into words; double quotes group words ("a b"). With `comments`, an unquoted '#' ends the
// line, except the "#K" of a "dino N #K" selector. Throws std::invalid_argument when a quote is not closed.
std::vector<std::string> SplitWords(const std::string& line, bool comments = false);

}  // namespace qt
