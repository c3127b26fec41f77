#pragma once
#include <memory>

#include "platform/scene/Math.h"

namespace qt {

class Collider2D;
class GameObject;
class SortingLayers;

// The 2D physics world of the running scene. Colliders join it while active; once a frame it follows the objects
// the game moved, steps, writes back where solid bodies were pushed, and delivers the contact callbacks to the
// components that want them: trigger stay every frame while a trigger overlap lasts, collision enter and stay for
// solid contacts, on both objects, within a contact the older collider first. Solid bodies are simulated by Box2D;
// trigger overlaps (a crowd of walking creatures) are found by a sweep of our own, which the world benchmark shows
// to be some hundred times cheaper than Box2D's sensor contacts at a thousand creatures.
class Physics2D {
 public:
  // The pointer hit orders colliders by their sprites' drawing order, through `layers`.
  explicit Physics2D(const SortingLayers& layers);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // A collider joins or leaves the world (its object was activated or deactivated).
  void Add(Collider2D& c);
  void Remove(Collider2D& c);
  // One physics frame of `dt` seconds, callbacks included.
  void Step(float dt);
  // Forgets every collider (the scene ended).
  void Clear();

  // The main camera's pointer-hit caster for 2D colliders; hits are only found once one exists.
  void AddPointerCaster() { pointerCaster_ = true; }
  bool HasPointerCaster() const { return pointerCaster_; }
  // The object of the topmost enabled collider under a world point (drawing order), skipping `ignore`.
  GameObject* PointerHit(Vec2 world, const GameObject* ignore) const;

  // Colliders in the world, and contacts touching after the last step.
  int ColliderCount() const;
  int ContactCount() const;

 private:
  struct Impl;
  const SortingLayers& layers_;
  std::unique_ptr<Impl> impl_;
  bool pointerCaster_ = false;
};

}  // namespace qt
