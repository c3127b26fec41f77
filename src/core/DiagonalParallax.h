#pragma once
#include "platform/scene/Component.h"

namespace qt {

class ScrollImage;

// A background picture that drifts diagonally without end: its texture moves by (`_x`, `_y`) of its size a second
// and wraps round. Paused, it holds still.
class DiagonalParallax : public Component {
 public:
  DiagonalParallax() { wantsUpdate = true; }
  const char* ClassName() const override { return "DiagonalParallax"; }
  void Awake() override;
  void Update(float dt) override;
  void Reflect(Reflector& r) override;

  // The scrolling picture of its own object (added when the object has none).
  ScrollImage* _img = nullptr;
  float _x = 0;
  float _y = 0;
};

}  // namespace qt
