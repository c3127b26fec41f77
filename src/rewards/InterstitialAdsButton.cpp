/*
 * Loads and shows one interstitial unit and reports its progress through the shared flags of
 * AdManager. Awake picks the unit, LoadAd and ShowAd pass it to the service, and the callbacks end
 * in Done, which clears the screen state and requests the next advert. Callbacks that act first
 * check that the news is about this unit.
 */
#include "rewards/InterstitialAdsButton.h"

#include "core/GameManager.h"
#include "eggs/UIManager.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "rewards/AdManager.h"

namespace qt {

namespace {

void Say(const std::string& line) { engine().log.Write(line); }

}  // namespace

void InterstitialAdsButton::Awake() {
  // Every system other than "iOS" gets the Android unit. This must be settled before LoadAd or
  // ShowAd, which pass the identifier on.
  _adUnitId = engine().app.operatingSystem == "iOS" ? _iOsAdUnitId : _androidAdUnitId;
}

void InterstitialAdsButton::OnDestroy() {
  if (engine().ads) engine().ads->Forget(this);
}

void InterstitialAdsButton::LoadAd() {
  Say("Loading Ad: " + _adUnitId);
  if (Advertisement* service = engine().ads) service->Load(_adUnitId, this);
}

void InterstitialAdsButton::ShowAd() {
  Say("Showing Ad: " + _adUnitId);
  // Raised before the service is called, so that a failure reported during the call still finds it
  // set and Done can lower it. With no service, the failure handler is called directly with this
  // unit's own name, which passes OwnUnit and takes the same way out.
  AdManager::MyInstance()->watchingAd = true;
  if (Advertisement* service = engine().ads)
    service->Show(_adUnitId, this);
  else
    OnShowFailure(_adUnitId, "NOT_SUPPORTED", "no advertising service");
}

bool InterstitialAdsButton::OwnUnit(const std::string& unit) const {
  if (unit == _adUnitId) return true;
  Say("ADS: Ignored news of " + unit + " for the interstitial " + _adUnitId);
  return false;
}

void InterstitialAdsButton::Done() {
  LoadAd();
  AdManager::MyInstance()->watchingAd = false;
  // The cover is optional; when present it must go after a failure as well, or it would stay over
  // the game.
  if (GameObject* cover = GameManager::MyInstance()->ui->adsSihlouette) cover->SetActive(false);
}

void InterstitialAdsButton::OnAdLoaded(const std::string&) {}

void InterstitialAdsButton::OnAdFailedToLoad(const std::string& unit, const std::string& error,
                                             const std::string& message) {
  if (!OwnUnit(unit)) return;
  Say("Error loading Ad Unit: " + unit + " - " + error + " - " + message);
  Done();
}

void InterstitialAdsButton::OnShowFailure(const std::string& unit, const std::string& error,
                                          const std::string& message) {
  if (!OwnUnit(unit)) return;
  Say("Error showing Ad Unit " + unit + ": " + error + " - " + message);
  Done();
}

void InterstitialAdsButton::OnShowStart(const std::string&) {}

void InterstitialAdsButton::OnShowClick(const std::string&) {}

// The completion state is ignored because nothing is paid for watching. Only this path lowers
// showInterstitial here; the failure handlers leave it as it is.
void InterstitialAdsButton::OnShowComplete(const std::string& unit, ShowCompletionState) {
  if (!OwnUnit(unit)) return;
  Done();
  AdManager::MyInstance()->showInterstitial = false;
}

void InterstitialAdsButton::Reflect(Reflector& r) {
  r.Field("_androidAdUnitId", _androidAdUnitId);
  r.Field("_iOsAdUnitId", _iOsAdUnitId);
  r.Field("_adUnitId", _adUnitId);
  r.Op("LoadAd", this, &InterstitialAdsButton::LoadAd);
  r.Op("ShowAd", this, &InterstitialAdsButton::ShowAd);
}

}  // namespace qt
