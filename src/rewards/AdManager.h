#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace qt {

class GameManager;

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

  GameManager* gameManager = nullptr;
  bool watchingAd = false;

 private:
  static Handle<AdManager> instance;
};

}  // namespace qt
