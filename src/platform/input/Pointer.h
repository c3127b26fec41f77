#pragma once
#include "platform/scene/Math.h"

namespace qt {

class GameObject;

// One pointer event delivered to the hit object: where the finger is, in world and screen coordinates.
struct PointerEvent {
  Vec2 world;
  Vec2 screen;
  GameObject* dropTarget = nullptr;  // for drops: the object released onto
};

// A behaviour that takes pointer events: press, drag start, drag, drag end and drop.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnDrop(const PointerEvent&) {}
};

}  // namespace qt
