#pragma once
#include "core/Dinosaur.h"
#include "platform/scene/Scene.h"

namespace qt {

// The creature object template: a catalogue template made into a scene object with its record, behaviours,
// sprite, collider, rigid body and tap-reward popup.
class DinoPrefab {
 public:
  // The template of dino number `dinoNumber` in environment `env`; instances are named "<t.name>(Clone)".
  // The final dino's template also carries a label for its level.
  static Prefab Of(const DinoTemplate& t, int dinoNumber, Environment env, bool levelLabel = false);
  // Sizes the collider of a creature drawn from `t` to the body of dino number `dinoNumber` (a shiny egg that
  // opens keeps its object but takes the body of its dino).
  static void FitBody(GameObject& o, const DinoTemplate& t, int dinoNumber);
  // Walking speed and idle time every creature template carries.
  static constexpr float kSpeed = 8;
  static constexpr int kIdleWait = 5;
};

}  // namespace qt
