/*
 * Starts the advertising service on Awake with itself as the listener, and leaves the loading of
 * both advert units to the callback that reports success.
 */
#include "rewards/AdsInitializer.h"

#include "platform/app/Engine.h"
#include "rewards/InterstitialAdsButton.h"
#include "rewards/RewardedAdsButton.h"

namespace qt {

void AdsInitializer::Awake() { InitializeAds(); }

void AdsInitializer::OnDestroy() {
  // The service was given this object as its listener and must drop it before the object is gone.
  if (engine().ads) engine().ads->Forget(this);
}

void AdsInitializer::InitializeAds() {
  // One game identifier serves every platform.
  _gameId = _androidGameId;
  Advertisement* service = engine().ads;
  // The identifier is already stored by now, even when there is no service to start.
  if (!service || service->IsInitialized() || !service->IsSupported()) return;
  service->Initialize(_gameId, _testMode, this);
  // Only the request has been made at this point; loading begins in OnInitializationComplete.
  engine().log.Write("ADS: We can load ads now!");
}

void AdsInitializer::OnInitializationComplete() {
  engine().log.Write("ADS: Initialisation complete");
  // Each unit is optional, and a missing one does not keep the other from loading.
  if (rewardedAdsButton) rewardedAdsButton->LoadAd();
  if (interstitialAdsButton) interstitialAdsButton->LoadAd();
}

void AdsInitializer::OnInitializationFailed(const std::string& error, const std::string& message) {
  engine().log.Write("ADS: Initialisation failed: " + error + " - " + message);
}

void AdsInitializer::Reflect(Reflector& r) {
  r.Field("_androidGameId", _androidGameId);
  r.Field("_iOSGameId", _iOSGameId);
  r.Field("_testMode", _testMode);
  r.Field("_gameId", _gameId);
  r.Ref("rewardedAdsButton", rewardedAdsButton);
  r.Ref("interstitialAdsButton", interstitialAdsButton);
  r.Op("InitializeAds", this, &AdsInitializer::InitializeAds);
}

}  // namespace qt
