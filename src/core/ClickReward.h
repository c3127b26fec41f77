#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace qt {

class SpriteRenderer;

// The tap-reward popup of one creature: it shows the shared popup rising from the creature.
class ClickReward : public Component {
 public:
  const char* ClassName() const override { return "ClickReward"; }
  void Reflect(Reflector& r) override;

  void SpawnPopup(const std::string& CURRENCY, float earned);

  SpriteRenderer* spriteToChange = nullptr;
  std::string dinoCoinsSprite;
  std::string cosmodonsSprite;
  std::string dinochronSprite;
  std::string dnaSprite;
};

}  // namespace qt
