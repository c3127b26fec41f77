#pragma once
#include "platform/random/Random.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace qt {

class Animator;

// A tree of the pen that sways now and then: its animation asks for the next sway (`_SwayNow`) when it comes to
// rest, and the sway follows after a few seconds. Paused, it holds still.
class Tree : public Component {
 public:
  Tree() { wantsUpdate = true; }
  const char* ClassName() const override { return "Tree"; }
  void Start() override;
  void Update(float dt) override;
  void Reflect(Reflector& r) override;

  // Starts one delayed sway: a wait of 1 to 4 whole seconds, then the trigger "SWAY". Each call waits on its own.
  void _SwayNow();

  // The tree's own animation (taken when the scene starts).
  Animator* ani = nullptr;
  // The waits draw from the tree's own numbers (seeded with its identity when the scene starts): decoration never
  // shifts what the game itself draws.
  Random waits;

 private:
  Routine Sway();
};

}  // namespace qt
