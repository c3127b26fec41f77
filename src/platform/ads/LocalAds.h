#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/Advertisement.h"
#include "platform/ads/LocalAdsSettings.h"
#include "platform/scene/Component.h"

namespace qt {

class Panel;
class Image;
class Text;

// The advertising service of a build without an outside one: test mode only, no network. An advert is one of the
// game's house cards, drawn full screen by the game with a countdown; its close button skips it, and the countdown
// running out completes it. What the service does (delays, failures, how a show ends) is set from content and from
// the console, so every callback path can be played.
class LocalAds : public Component, public Advertisement {
 public:
  LocalAds() { wantsUpdate = true; }
  ~LocalAds() override;
  const char* ClassName() const override { return "LocalAds"; }
  void Update(float dt) override;
  void Reflect(Reflector& r) override;

  bool IsInitialized() const override { return behaviour.supported && initialized; }
  bool IsSupported() const override { return behaviour.supported; }
  void Initialize(const std::string& gameId, bool testMode, AdsInitializationListener* listener) override;
  void Load(const std::string& unit, AdsLoadListener* listener) override;
  void Show(const std::string& unit, AdsShowListener* listener) override;
  void Forget(const void* listener) override;

  // The card's close button: the viewer skips the advert on screen.
  void _Skip();
  // The card's button: the viewer taps the advert on screen.
  void _Click();

  // "watch": a show completes when its countdown runs out, unless skipped; "skip": every show is skipped as soon as
  // it has started; "unknown": a show ends with an unknown state when its countdown runs out.
  LocalAdsSettings behaviour;

  bool initialized = false;
  std::string gameId;
  bool testMode = false;
  // Units loaded and not shown yet.
  std::vector<std::string> loaded;
  // The unit on screen (empty: none) and the seconds left on its countdown.
  std::string showing;
  float secondsLeft = 0;
  // Adverts shown so far; it also picks the next house card.
  int shows = 0;

  // The card (authored layout).
  Panel* card = nullptr;
  Image* cardBackground = nullptr;
  Image* cardPicture = nullptr;
  Text* cardTitle = nullptr;
  Text* cardText = nullptr;
  Text* countdownText = nullptr;
  Image* countdownClock = nullptr;

 private:
  struct Pending {
    double at;
    long postedFrame;
    const void* owner;
    std::function<void()> deliver;
  };
  // Delivers `fn` on a later frame, `delay` seconds of frame time from now; `owner` is the listener it is for.
  void Later(double delay, const void* owner, std::function<void()> fn);
  void AnswerLoad(const std::string& unit, AdsLoadListener* listener);
  void StartShow(const std::string& unit, AdsShowListener* listener);
  void Finish(ShowCompletionState state);
  void DrawCountdown();
  // Seconds an advert of `unit` runs; negative for a unit this service does not serve.
  float SecondsOf(const std::string& unit) const;

  double now_ = 0;
  long frame_ = 0;
  std::vector<Pending> pending_;
  // Loads asked for before initialisation completed.
  std::vector<std::pair<std::string, AdsLoadListener*>> waiting_;
  AdsShowListener* viewer_ = nullptr;
  float length_ = 0;
};

}  // namespace qt
