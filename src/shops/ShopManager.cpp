#include "shops/ShopManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/app/Engine.h"

namespace qt {

void ShopManager::Awake() { gameManager = GameManager::MyInstance(); }

void ShopManager::Start() {
  NotBuilt("ShopManager.ShowEggAdButton");
  engine().scheduler.InvokeRepeating(this, "ResetAdTimer", [this] { ResetAdTimer(); }, 1.0,
                                     std::max(1, resetAdTimerSec));
}

void ShopManager::CreateShopButtons() { NotBuilt("ShopManager.CreateShopButtons"); }
void ShopManager::PopulateShops() { NotBuilt("ShopManager.PopulateShops"); }
void ShopManager::ResetAdTimer() { NotBuilt("ShopManager.ResetAdTimer"); }

void ShopManager::Reflect(Reflector& r) {
  r.Field("resetAdTimerSec", resetAdTimerSec);
  r.Op("ResetAdTimer", this, &ShopManager::ResetAdTimer);
}

}  // namespace qt
