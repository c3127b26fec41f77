#include "rewards/AdManager.h"

#include "core/GameManager.h"
#include "platform/app/Engine.h"

namespace qt {

Handle<AdManager> AdManager::instance;

AdManager* AdManager::MyInstance() {
  if (AdManager* a = instance.Get()) return a;
  instance.Set(engine().scene ? engine().scene->FindObjectOfType<AdManager>() : nullptr);
  return instance.Get();
}

void AdManager::Start() { gameManager = engine().scene->FindObjectOfType<GameManager>(); }

void AdManager::OpenInterstitialPanel() { NotBuilt("AdManager.OpenInterstitialPanel"); }
void AdManager::RefreshUpgCoinsButton() { NotBuilt("AdManager.RefreshUpgCoinsButton"); }

void AdManager::Reflect(Reflector& r) {
  r.Field("watchingAd", watchingAd);
  r.Op("OpenInterstitialPanel", this, &AdManager::OpenInterstitialPanel);
}

}  // namespace qt
