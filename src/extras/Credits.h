#pragma once
#include "platform/scene/Component.h"

namespace qt {

class Text;

// One row of the credits: a single name.
class Credits : public Component {
 public:
  const char* ClassName() const override { return "Credits"; }
  void Reflect(Reflector& r) override;

  Text* creditNameText = nullptr;
};

}  // namespace qt
