#include "rewards/AdManager.h"

#include "core/GameManager.h"
#include "core/NotBuilt.h"
#include "platform/app/Engine.h"
#include "platform/ui/Ui.h"

namespace qt {

Handle<AdManager> AdManager::instance;

AdManager* AdManager::MyInstance() {
  if (AdManager* a = instance.Get()) return a;
  instance.Set(engine().scene ? engine().scene->FindObjectOfType<AdManager>() : nullptr);
  return instance.Get();
}

void AdManager::Start() { gameManager = engine().scene->FindObjectOfType<GameManager>(); }

void AdManager::OpenInterstitialPanel() { NotBuilt("AdManager.OpenInterstitialPanel"); }
void AdManager::RefreshUpgCoinsButton() {
  if (buttonUpgCoins) buttonUpgCoins->interactable = !GameManager::MyInstance()->upgCoinsDisabled;
}

void AdManager::_RewardedAdType(const std::string&) { NotBuilt("AdManager._RewardedAdType"); }

void AdManager::Reflect(Reflector& r) {
  r.Field("watchingAd", watchingAd);
  r.Field("amountToGive", amountToGive);
  r.Ref("eggShowerClock", eggShowerClock);
  r.Ref("buttonEggShower", buttonEggShower);
  r.Ref("readyEggShower", readyEggShower);
  r.Ref("adRewardClock", adRewardClock);
  r.Ref("buttonAdReward", buttonAdReward);
  r.Ref("readyAdReward", readyAdReward);
  r.Ref("upgCoinsClock", upgCoinsClock);
  r.Ref("buttonUpgCoins", buttonUpgCoins);
  r.Op("RefreshUpgCoinsButton", this, &AdManager::RefreshUpgCoinsButton);
  r.Op("_RewardedAdType", this, &AdManager::_RewardedAdType);
  r.Op("OpenInterstitialPanel", this, &AdManager::OpenInterstitialPanel);
}

}  // namespace qt
