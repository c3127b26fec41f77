#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace qt {

class Rigidbody2D;

// A box collider in world units around its object's position. It takes part in the physics world while its
// object is active and `enabled` is set; a trigger reports overlaps instead of pushing.
class Collider2D : public Component {
 public:
  const char* ClassName() const override { return "Collider2D"; }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(Reflector& r) override;

  // Centre offset from the object's position and full size of the box.
  Vec2 offset;
  Vec2 size{1, 1};
  bool isTrigger = false;

  // The box in world coordinates.
  Rect Bounds() const;
  // Whether a world point lies inside the box.
  bool OverlapPoint(Vec2 p) const { return Bounds().Contains(p); }

  // Physics bookkeeping (owned by Physics2D).
  // The components of this object that take contact callbacks.
  std::vector<Component*> listeners;
  bool inWorld = false;
  int slot = -1;
  // Its body among the solid ones, -1 before it first was solid.
  int solid = -1;
};

}  // namespace qt
