#pragma once
#include "platform/scene/Component.h"

namespace qt {

// The settings screen and its switches.
class SettingsManager : public Component {
 public:
  const char* ClassName() const override { return "SettingsManager"; }
  void Start() override;
  void Reflect(Reflector& r) override;

  bool sound = true;
  bool music = true;
  bool vibration = true;
  bool themePlaying = false;
  bool notification = false;

  // Every switch on again and its key removed (the erase).
  void ResetSettings();
};

}  // namespace qt
