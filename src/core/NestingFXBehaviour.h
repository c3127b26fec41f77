#pragma once
#include "platform/scene/Component.h"

namespace qt {

class Animator;
class GameManager;

// Listens to the nesting state of the nest's animation, on the same object: the state gives up its flag on its
// first frame, so the nesting plays out once; when it is left the two eggs in the nest are let go to touch and merge.
class NestingFXBehaviour : public Component {
 public:
  const char* ClassName() const override { return "NestingFXBehaviour"; }
  void Awake() override;
  void OnDestroy() override;
  void Reflect(Reflector& r) override;

  void OnStateEnter(Animator& animator);
  void OnStateUpdate(Animator& animator);
  void OnStateExit(Animator& animator);

  GameManager* gm = nullptr;

 private:
  Animator* animator_ = nullptr;
};

}  // namespace qt
