#pragma once
#include <string>

#include "platform/ads/Advertisement.h"
#include "platform/scene/Component.h"

namespace qt {

class RewardedAdsButton;
class InterstitialAdsButton;

// Starts the advertising service when the scene is created; once it runs, both advert units load.
class AdsInitializer : public Component, public AdsInitializationListener {
 public:
  const char* ClassName() const override { return "AdsInitializer"; }
  void Awake() override;
  void OnDestroy() override;
  void Reflect(Reflector& r) override;

  void InitializeAds();
  void OnInitializationComplete() override;
  void OnInitializationFailed(const std::string& error, const std::string& message) override;

  std::string _androidGameId;
  std::string _iOSGameId;
  bool _testMode = true;
  std::string _gameId;
  RewardedAdsButton* rewardedAdsButton = nullptr;
  InterstitialAdsButton* interstitialAdsButton = nullptr;
};

}  // namespace qt
