#pragma once
#include "platform/scene/Component.h"

namespace qt {

class GameManager;

// The first-run tutorial.
class TutorialManager : public Component {
 public:
  const char* ClassName() const override { return "TutorialManager"; }
  void Start() override;
  GameManager* gameManager = nullptr;
};

}  // namespace qt
