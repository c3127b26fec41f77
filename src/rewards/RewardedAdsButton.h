#pragma once
#include <string>

#include "platform/ads/Advertisement.h"
#include "platform/scene/Component.h"

namespace qt {

class GameManager;
class AdManager;
class Button;
class Text;

// The rewarded advert: its button becomes usable once the unit has loaded, shows the advert, and pays the reward
// chosen on the advert manager when the advert was watched to the end.
class RewardedAdsButton : public Component, public AdsLoadListener, public AdsShowListener {
 public:
  const char* ClassName() const override { return "RewardedAdsButton"; }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Reflect(Reflector& r) override;

  void LoadAd();
  // Shows the advert; with adverts off, pays the reward at once instead.
  void ShowAd();
  // Pays the chosen reward (the first chosen, in the order coins, level, eggs, goods, instant coins).
  void RewardAd();
  // The question on the offer, for the reward now chosen.
  void UpdateAdText();

  void OnAdLoaded(const std::string& unit) override;
  void OnAdFailedToLoad(const std::string& unit, const std::string& error, const std::string& message) override;
  void OnShowFailure(const std::string& unit, const std::string& error, const std::string& message) override;
  void OnShowStart(const std::string& unit) override;
  void OnShowClick(const std::string& unit) override;
  void OnShowComplete(const std::string& unit, ShowCompletionState state) override;

  Button* _showAdButton = nullptr;
  Text* adText = nullptr;
  std::string _androidAdUnitId = "Rewarded_Android";
  std::string _iOSAdUnitId = "Rewarded_iOS";
  std::string _adUnitId;
  // The button's skin while it can be pressed, and while its advert loads or plays.
  std::string readySprite = "ui_button_gold";
  std::string waitSprite = "ui_button_grey";
  // A show was asked for and has not ended, and the service said it started: only such a show pays, once.
  bool showPending = false;
  bool showStarted = false;

 private:
  // Whether a callback is about this button's own show; logs and says no otherwise.
  bool OwnShow(const std::string& unit, const char* what) const;
  void ShowReady(bool ready);
  // The show has ended or failed: its reward is settled and the next advert loads.
  void ShowOver();
  void PayCoins(AdManager& ads);
  void PayGoods();
  void PayInstantCoins(AdManager& ads);
  GameManager* gameManager = nullptr;
  AdManager* ad_M = nullptr;
  bool bound_ = false;
};

}  // namespace qt
