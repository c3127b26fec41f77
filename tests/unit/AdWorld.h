#pragma once
// A game past its loading screen with the local advertising service started, and the steps a player takes with
// an advert: choose a reward, press Watch on the offer, watch to the end or skip.
#include <string>

#include "SaveGame.h"
#include "core/GameManager.h"
#include "platform/ads/LocalAds.h"
#include "platform/scene/GameObject.h"
#include "rewards/AdManager.h"
#include "rewards/RewardedAdsButton.h"

namespace qt::test {

class AdWorld : public SaveGame {
 public:
  // The Zoo lays no eggs of its own, so every creature in it is one the test put there.
  explicit AdWorld(std::string prefs = {}) : SaveGame(std::move(prefs)) {
    Play();
    Run("press Canvas/WatchTut/No\nset GameManager.currentEggSpawnTimer 1000000");
  }
  // The income tick stops, so a balance moves only by what a reward pays.
  void StopIncome() { engine.scheduler.CancelInvoke(&hub(), "AddMoneyPerSec"); }
  AdManager& ads() const { return *hub().ad_M; }
  RewardedAdsButton& rewarded() const { return *ads().rewAdButton; }
  LocalAds& service() const { return *static_cast<LocalAds*>(engine.ads); }
  Button& watch() const { return *rewarded()._showAdButton; }
  // The offer card that asks whether to watch.
  Panel& offer() const { return *engine.scene->FindPath("Canvas/AdOffer")->GetComponent<Panel>(); }
  // Seconds a rewarded advert runs.
  float Length() const { return service().behaviour.unitSeconds[UnitIndex(rewarded()._adUnitId)]; }
  // Chooses the reward and presses Watch on the offer, as the offer buttons do.
  void Offer(const std::string& reward) {
    Run("call AdManager._RewardedAdType " + reward + "\ncall UIManager._ShowCanvas Canvas/AdOffer");
    Run("press Canvas/AdOffer/Watch");
  }
  // The advert, once started, runs to its end.
  void WatchToTheEnd() { Advance(Length() + 0.2); }
  // Runs frames until the rewarded advert is ready to show again (at most ten seconds).
  bool AwaitReady() {
    for (int i = 0; i < 600 && !watch().interactable; ++i) Advance(1.0 / 60);
    return watch().interactable;
  }

 private:
  size_t UnitIndex(const std::string& unit) const {
    const auto& u = service().behaviour.units;
    return static_cast<size_t>(std::find(u.begin(), u.end(), unit) - u.begin());
  }
};

}  // namespace qt::test
