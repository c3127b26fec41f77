#include "core/Tree.h"

#include "core/AmbientTime.h"

namespace qt {

void Tree::Start() {
  ani = gameObject->GetComponent<Animator>();
  waits.Seed(id);
}

void Tree::Update(float) { FollowPause(ani); }

void Tree::_SwayNow() { engine().scheduler.StartRoutine(this, Sway()); }

Routine Tree::Sway() {
  // Counted in frames that were not paused, so a paused game's trees neither sway nor bank the wait.
  double left = waits.Range(1, 5);
  while (left > 1e-6) {
    co_await nextFrame();
    left -= AmbientDelta(engine().time.deltaTime);
  }
  if (ani) ani->SetTrigger("SWAY");
  co_await nextFrame();
}

void Tree::Reflect(Reflector& r) {
  r.Ref("ani", ani);
  r.Op("_SwayNow", this, &Tree::_SwayNow);
}

}  // namespace qt
