#pragma once
#include <functional>
#include <memory>

namespace qt {

class Collider2D;

// The solid colliders of the physics world, simulated by Box2D: bodies follow their objects, overlaps between them
// are resolved by pushing dynamic bodies apart, and the pushes are written back to the objects. Trigger colliders
// have no body here (the physics world finds their overlaps itself).
class SolidWorld {
 public:
  SolidWorld();
  ~SolidWorld();
  SolidWorld(const SolidWorld&) = delete;
  SolidWorld& operator=(const SolidWorld&) = delete;

  // Brings the collider's body up to what the game did to its object since the last step: made when it first is
  // solid, switched off while it is a trigger or disabled, resized and moved with the object.
  void Follow(Collider2D& c);
  // The collider joined the world again (back from the pool): its body reappears where the game put the object.
  void Rejoin(Collider2D& c);
  // The collider left the world: its body is switched off, or goes when the object was destroyed.
  void Leave(Collider2D& c);
  // One step of `dt` seconds.
  void Step(float dt);
  // Moves the object where its dynamic body was pushed, if it was.
  void WriteBack(Collider2D& c);
  // Every solid contact touching after the last step, with whether it began in that step.
  void ForEachContact(const std::function<void(Collider2D& a, Collider2D& b, bool began)>& each);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qt
