#pragma once
#include <string>

#include "platform/ads/Advertisement.h"
#include "platform/scene/Component.h"

namespace qt {

// The interstitial advert the merge and tap pacing asks for: shown behind the advert cover, never paid for.
class InterstitialAdsButton : public Component, public AdsLoadListener, public AdsShowListener {
 public:
  const char* ClassName() const override { return "InterstitialAdsButton"; }
  void Awake() override;
  void OnDestroy() override;
  void Reflect(Reflector& r) override;

  void LoadAd();
  void ShowAd();

  void OnAdLoaded(const std::string& unit) override;
  void OnAdFailedToLoad(const std::string& unit, const std::string& error, const std::string& message) override;
  void OnShowFailure(const std::string& unit, const std::string& error, const std::string& message) override;
  void OnShowStart(const std::string& unit) override;
  void OnShowClick(const std::string& unit) override;
  void OnShowComplete(const std::string& unit, ShowCompletionState state) override;

  std::string _androidAdUnitId = "Interstitial_Android";
  std::string _iOsAdUnitId = "Interstitial_iOS";
  std::string _adUnitId;

 private:
  // Whether a callback is about this advert's unit; logs and says no otherwise.
  bool OwnUnit(const std::string& unit) const;
  // The advert is over or could not be had: the cover goes and the next one loads.
  void Done();
};

}  // namespace qt
