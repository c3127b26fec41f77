#pragma once
#include <cstdint>

#include "platform/registry/Reflect.h"

namespace qt {

class GameObject;
class Collider2D;

// A behaviour attached to a scene object. The scene calls its steps in a fixed order:
// Awake once (first activation), OnEnable on every activation, Start once before its first Update,
// Update every frame while active, OnDisable on deactivation, OnDestroy at the end of the frame it was destroyed in.
class Component {
 public:
  virtual ~Component() = default;
  // The class name used by the named-operation registry and the dump ("GameManager").
  virtual const char* ClassName() const = 0;
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update(float /*dt*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Called every frame while a trigger contact with `other` persists.
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  // Whether a trigger stay would do anything now: the physics only looks for the overlaps of colliders with a
  // listener that listens, so a crowd that nothing listens to costs nothing.
  virtual bool ListensForTriggers() const { return true; }
  // Called when a non-trigger contact begins, and every frame while it lasts.
  virtual void OnCollisionEnter2D(Collider2D& /*other*/) {}
  virtual void OnCollisionStay2D(Collider2D& /*other*/) {}
  // Lists the fields and operations of the class for the registry, dump, console and layout wiring.
  virtual void Reflect(Reflector& /*r*/) {}

  GameObject* gameObject = nullptr;
  bool enabled = true;
  // Set by classes with a per-frame duty so the scene only visits those.
  bool wantsUpdate = false;
  // Set by classes with contact callbacks so the physics only calls those.
  bool wantsContacts = false;

  // Internal lifecycle bookkeeping of the scene.
  bool awoken = false;
  bool started = false;
  uint64_t id = 0;
};

}  // namespace qt
