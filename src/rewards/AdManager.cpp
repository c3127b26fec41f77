/*
 * Holds the shared state of the adverts: which reward is chosen, whether an interstitial is
 * pending and whether adverts are on. Callers raise flags here, and other components act on them;
 * the interstitial component lowers showInterstitial when its advert completes. Start has to run
 * before an interstitial is requested or adverts are toggled, because both use the game manager it
 * finds.
 */
#include "rewards/AdManager.h"

#include "core/GameManager.h"
#include "eggs/UIManager.h"
#include "platform/app/Engine.h"
#include "platform/ui/Ui.h"
#include "rewards/RewardedAdsButton.h"

namespace qt {

Handle<AdManager> AdManager::instance;

AdManager* AdManager::MyInstance() {
  if (AdManager* a = instance.Get()) return a;
  // A search that finds nothing is not remembered: the handle stays empty and the next call
  // searches again.
  instance.Set(engine().scene ? engine().scene->FindObjectOfType<AdManager>() : nullptr);
  return instance.Get();
}

void AdManager::Start() {
  gameManager = engine().scene->FindObjectOfType<GameManager>();
  ShowAdToggle();
}

void AdManager::OpenInterstitialPanel() {
  engine().log.Write("Playing Interstitial Ad");
  // The flag is raised before the call because InsterstitialAdToPlay reads it. If adverts are off
  // it stays raised, so the request is still pending when that method is next called with adverts
  // on.
  showInterstitial = true;
  InsterstitialAdToPlay();
}

void AdManager::InsterstitialAdToPlay() {
  if (!gameManager->_playAds) return;
  if (showInterstitial) gameManager->ui->StartInterstitialAd();
}

void AdManager::RefreshUpgCoinsButton() {
  if (buttonUpgCoins) buttonUpgCoins->interactable = !GameManager::MyInstance()->upgCoinsDisabled;
}

// Raises one flag and leaves the others as they were, so choosing "COIN" and then "GOODS" leaves
// both set unless ResetRewardedType runs in between. The match is exact: "coin" is logged as
// unknown and changes no flag.
void AdManager::_RewardedAdType(const std::string& allCAPS) {
  if (allCAPS == "COIN")
    extraCoins = true;
  else if (allCAPS == "LEVELUP")
    extraLevel = true;
  else if (allCAPS == "FASTEGGS")
    extraEggs = true;
  else if (allCAPS == "GOODS")
    extraGoods = true;
  else if (allCAPS == "INSTA")
    instaCoins = true;
  else
    engine().log.Write("ADS: There is no reward called '" + allCAPS + "'");
  // The offer's question follows the reward it is now for.
  if (rewAdButton) rewAdButton->UpdateAdText();
}

void AdManager::ResetRewardedType() { extraCoins = extraLevel = extraEggs = extraGoods = instaCoins = false; }

void AdManager::DisableAds() {
  // Flipped before the label is refreshed, since ShowAdToggle reads the new value.
  gameManager->_playAds = !gameManager->_playAds;
  ShowAdToggle();
}

void AdManager::ShowAdToggle() {
  if (Text* t = gameManager->adToggleText) t->text = gameManager->_playAds ? "Ads: ON" : "Ads: OFF";
}

void AdManager::Reflect(Reflector& r) {
  r.Ref("rewAdButton", rewAdButton);
  r.Field("watchingAd", watchingAd);
  r.Field("showInterstitial", showInterstitial);
  r.Ref("showInterstitialAdButton", showInterstitialAdButton);
  r.Field("extraCoins", extraCoins);
  r.Field("extraLevel", extraLevel);
  r.Field("extraEggs", extraEggs);
  r.Field("extraGoods", extraGoods);
  r.Field("instaCoins", instaCoins);
  r.Field("noAdsLoaded", noAdsLoaded);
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
  r.Op("ResetRewardedType", this, &AdManager::ResetRewardedType);
  r.Op("OpenInterstitialPanel", this, &AdManager::OpenInterstitialPanel);
  r.Op("InsterstitialAdToPlay", this, &AdManager::InsterstitialAdToPlay);
  r.Op("DisableAds", this, &AdManager::DisableAds);
}

}  // namespace qt
