/*
 * Joins and leaves the scene's physics world through the component's enable, disable and destroy
 * callbacks; without a physics world these do nothing.
 */
#include "platform/physics/Collider2D.h"

#include "platform/physics/Physics2D.h"
#include "platform/scene/Scene.h"

namespace qt {

void Collider2D::OnEnable() {
  if (Physics2D* world = gameObject->scene().physics) world->Add(*this);
}

void Collider2D::OnDisable() {
  if (Physics2D* world = gameObject->scene().physics) world->Remove(*this);
}

void Collider2D::OnDestroy() {
  if (Physics2D* world = gameObject->scene().physics) world->Remove(*this);
}

Rect Collider2D::Bounds() const {
  const Vec2 c = gameObject->position + offset;
  // The rectangle starts at its low corner: centre 3 and width 2 give x 2.
  return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
}

void Collider2D::Reflect(Reflector& r) {
  r.Field("isTrigger", isTrigger);
  r.Field("enabled", enabled);
}

}  // namespace qt
