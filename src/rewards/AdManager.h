#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace qt {

class GameManager;
class Image;
class Button;

// Rewarded and interstitial adverts.
class AdManager : public Component {
 public:
  const char* ClassName() const override { return "AdManager"; }
  void Start() override;
  void Reflect(Reflector& r) override;
  // The scene's advert manager, found once and cached; nullptr when there is none.
  static AdManager* MyInstance();

  void OpenInterstitialPanel();
  // The upgrade-coins advert button is interactable exactly when that advert is not cooling down.
  void RefreshUpgCoinsButton();
  // Chooses the reward of the next rewarded advert ("COIN", "LEVELUP", "FASTEGGS", "GOODS", "INSTA").
  void _RewardedAdType(const std::string& allCAPS);

  GameManager* gameManager = nullptr;
  bool watchingAd = false;
  // Coins the coin reward pays (the offline-earnings offer sets it).
  int amountToGive = 0;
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
  static Handle<AdManager> instance;
};

}  // namespace qt
