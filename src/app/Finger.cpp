/*
 * Plays a finger by feeding presses, moves and releases in window pixels to the engine's pointer
 * router. Press aims at the centre of a button's rectangle, while Drag and Tap first ask Reach for
 * a pixel where the creature itself takes the touch. Reach resets blocker_ on entry, so that field
 * describes the latest Reach alone.
 */
#include "app/Finger.h"

#include "core/Merge.h"
#include "platform/app/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Ui.h"

namespace qt {

bool Finger::Shown(const Button* b) {
  if (!b || !b->enabled || !b->interactable || !b->gameObject->ActiveInHierarchy()) return false;
  // The walk starts at the button's own object, so a closed or non-interactable Panel there hides
  // it just as one higher up does.
  for (const GameObject* p = b->gameObject; p; p = p->Parent())
    if (auto* pn = p->GetComponent<Panel>(); pn && (!pn->IsOpen() || !pn->interactable)) return false;
  return true;
}

void Finger::Press(Button* b) {
  PointerRouter* router = engine_.pointer.get();
  const auto* rect = b ? b->gameObject->GetComponent<UIRect>() : nullptr;
  if (!router || !rect || !Shown(b)) return;
  const Vec2 at = router->View().FromReference(rect->Absolute().Center());
  router->Press(at);
  router->Release(at);
}

bool Finger::Reach(const GameObject* o, Vec2& pixel) {
  blocker_ = nullptr;
  const auto* c = o ? o->GetComponent<Collider2D>() : nullptr;
  if (!engine_.pointer || !c || !c->enabled || !c->inWorld) return false;
  const auto r = engine_.pointer->Reach(c->Bounds(), o);
  blocker_ = r.pixel ? nullptr : r.blocker;
  // `pixel` is written on success alone; callers must check the result first.
  if (r.pixel) pixel = *r.pixel;
  return r.pixel.has_value();
}

Finger::DragResult Finger::Drag(GameObject* from, GameObject* onto) {
  const auto* target = onto ? onto->GetComponent<Collider2D>() : nullptr;
  Vec2 start;
  if (!target || !Reach(from, start)) return DragResult::NotReached;
  PointerRouter& router = *engine_.pointer;
  // Let go over the middle of the other creature, wherever it shows: the two must overlap to merge.
  const Vec2 end = router.View().ToPixel(target->Bounds().Center(), engine_.camera);
  router.Press(start);
  // A finger lifts what it drags, even onto a neighbour closer than the drag threshold.
  router.Move(start + Vec2{0, -2 * router.dragThreshold});
  // Read while the finger is still down, since the release ends the hold this flag reports.
  const auto* merge = from->GetComponent<Merge>();
  const bool lifted = merge && merge->beingHeld;
  router.Move(end);
  router.Release(end);
  return lifted ? DragResult::Lifted : DragResult::LiftedAnother;
}

bool Finger::Tap(GameObject* o) {
  Vec2 at;
  if (!Reach(o, at)) return false;
  engine_.pointer->Press(at);
  engine_.pointer->Release(at);
  return true;
}

}  // namespace qt
