#pragma once
#include "platform/scene/Component.h"

namespace qt {

class Button;

// Makes the button of its own object click: every press asks for "Button Sound" as a sound effect.
class PlayAudioOnButtonClick : public Component {
 public:
  const char* ClassName() const override { return "PlayAudioOnButtonClick"; }
  void Awake() override;
  void Start() override;

  Button* button = nullptr;
};

}  // namespace qt
