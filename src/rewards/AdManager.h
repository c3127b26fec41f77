#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace qt {

class GameManager;
class Image;
class Button;
class RewardedAdsButton;

// Rewarded and interstitial adverts: the reward chosen for the next rewarded advert, the interstitial requests of
// the merge and tap pacing, and the controls of the three timed offers.
class AdManager : public Component {
 public:
  const char* ClassName() const override { return "AdManager"; }
  void Start() override;
  void Reflect(Reflector& r) override;
  // The scene's advert manager, found once and cached; nullptr when there is none.
  static AdManager* MyInstance();

  // Asks for an interstitial advert (the merge and tap pacing).
  void OpenInterstitialPanel();
  // Plays the requested interstitial, unless adverts are off.
  void InsterstitialAdToPlay();
  // The upgrade-coins advert button is interactable exactly when that advert is not cooling down.
  void RefreshUpgCoinsButton();
  // Chooses the reward of the next rewarded advert ("COIN", "LEVELUP", "FASTEGGS", "GOODS", "INSTA").
  void _RewardedAdType(const std::string& allCAPS);
  void ResetRewardedType();
  // Turns adverts off or on again; off, rewarded buttons pay at once and no interstitial shows.
  void DisableAds();

  GameManager* gameManager = nullptr;
  // The rewarded advert the offers play (the instant time bonus shows it directly).
  RewardedAdsButton* rewAdButton = nullptr;
  // An advert is on screen: pausing the application saves nothing meanwhile.
  bool watchingAd = false;
  // An interstitial was asked for and has not finished yet.
  bool showInterstitial = false;
  // Holds the interstitial advert among its children.
  GameObject* showInterstitialAdButton = nullptr;
  // The reward of the next rewarded advert; normally one at a time, paid in this order.
  bool extraCoins = false;
  bool extraLevel = false;
  bool extraEggs = false;
  bool extraGoods = false;
  bool instaCoins = false;
  // The rewarded unit failed to load and has not loaded since.
  bool noAdsLoaded = false;
  // Coins the coin reward pays (the offline-earnings offer sets it).
  float amountToGive = 0;
  // The three timed offers: cooldown clock, button and ready marker (the instant coins have no marker).
  Image* eggShowerClock = nullptr;
  Button* buttonEggShower = nullptr;
  GameObject* readyEggShower = nullptr;
  Image* adRewardClock = nullptr;
  Button* buttonAdReward = nullptr;
  GameObject* readyAdReward = nullptr;
  Image* upgCoinsClock = nullptr;
  Button* buttonUpgCoins = nullptr;

 private:
  void ShowAdToggle();
  static Handle<AdManager> instance;
};

}  // namespace qt
