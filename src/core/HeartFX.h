#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace qt {

class GameObject;

// A heart flying from a hatched egg to the heart counter across the screen (the reference layout), straight and at
// a steady speed. On landing it plays "Heart Sound", pulses the counter (its trigger "HEART", when it has one) and
// goes. One heart is made per hatch; hearts are not pooled.
class HeartFX : public Component {
 public:
  // Reference pixels a second.
  static constexpr float kSpeed = 500 * 4;

  HeartFX() { wantsUpdate = true; }
  const char* ClassName() const override { return "HeartFX"; }
  void Update(float dt) override;
  void Reflect(Reflector& r) override;

  // Where an object shows in the reference layout: a UI element's centre, or a world point as the camera sees it.
  static Vec2 ScreenPoint(const GameObject& o);
  // Puts the heart's centre at a point of the reference layout.
  void PlaceAt(Vec2 point);
  Vec2 Position() const { return at_; }

  // The heart counter it flies to; none once it landed.
  GameObject* finalPosition = nullptr;

 private:
  void Land();
  Vec2 at_;
};

}  // namespace qt
