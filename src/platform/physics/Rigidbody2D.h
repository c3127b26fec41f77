#pragma once
#include "platform/scene/Component.h"

namespace qt {

enum class BodyType { Dynamic, Kinematic, Static };

// How its object's colliders move: a dynamic body is pushed by other solid colliders (creatures never fall:
// the world has no gravity); a kinematic one only moves where the game puts it. A collider without one is static.
class Rigidbody2D : public Component {
 public:
  const char* ClassName() const override { return "Rigidbody2D"; }
  void Reflect(Reflector& r) override {
    r.Field("bodyType", bodyType);
    r.Field("gravityScale", gravityScale);
  }
  BodyType bodyType = BodyType::Dynamic;
  float gravityScale = 0;
};

}  // namespace qt
