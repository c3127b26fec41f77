#pragma once
#include "platform/scene/Component.h"

namespace qt {

class GameManager;

// The egg and upgrade shops: their rows, unlocking and the advert marker.
class ShopManager : public Component {
 public:
  const char* ClassName() const override { return "ShopManager"; }
  void Awake() override;
  void Start() override;
  void Reflect(Reflector& r) override;

  void CreateShopButtons();
  // Fills every egg button, then every upgrade button, in list order.
  void PopulateShops();
  void ResetAdTimer();

  GameManager* gameManager = nullptr;
  int resetAdTimerSec = 600;
};

}  // namespace qt
