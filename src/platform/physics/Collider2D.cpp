#include "platform/physics/Collider2D.h"

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"

namespace qt {

void Collider2D::OnEnable() { engine().physics.Add(*this); }

void Collider2D::OnDisable() { engine().physics.Remove(*this); }

void Collider2D::OnDestroy() { engine().physics.Remove(*this); }

Rect Collider2D::Bounds() const {
  const Vec2 c = gameObject->position + offset;
  return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
}

void Collider2D::Reflect(Reflector& r) {
  r.Field("isTrigger", isTrigger);
  r.Field("enabled", enabled);
}

}  // namespace qt
