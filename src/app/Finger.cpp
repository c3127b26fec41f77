#include "app/Finger.h"

#include <algorithm>

#include "core/Merge.h"
#include "platform/app/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Ui.h"

namespace qt {

namespace {

// A drag starts only past the router's threshold; the finger first moves this far aside.
constexpr float kLiftPixels = 24;

}  // namespace

void Finger::Attach() {
  // The surface's own size and scale, as a window that has drawn one frame would have them.
  const Vec2 size = surface_.Size();
  drawer_.scale = std::min(size.x / kReferenceSize.x, size.y / kReferenceSize.y);
  drawer_.origin = {(size.x - kReferenceSize.x * drawer_.scale) / 2, (size.y - kReferenceSize.y * drawer_.scale) / 2};
  router_ = std::make_unique<PointerRouter>(*engine_.scene, drawer_, engine_.camera, surface_);
  Engine& e = engine_;
  router_->worldHit = [&e](Vec2 world, GameObject* ignore) { return e.physics.PointerHit(world, ignore); };
}

bool Finger::Shown(const Button* b) {
  if (!b || !b->enabled || !b->interactable || !b->gameObject->ActiveInHierarchy()) return false;
  for (const GameObject* p = b->gameObject; p; p = p->Parent())
    if (auto* pn = p->GetComponent<Panel>(); pn && (!pn->IsOpen() || !pn->interactable)) return false;
  return true;
}

bool Finger::Press(Button* b) {
  if (!router_ || !Shown(b) || !IsReachable(*b)) return false;
  const Vec2 at = PixelOfUi(b->gameObject);
  router_->Press(at);
  router_->Release(at);
  return true;
}

bool Finger::Drag(GameObject* from, GameObject* onto) {
  if (!router_ || !from || !onto) return false;
  const Vec2 start = PixelOfCreature(from), end = PixelOfCreature(onto);
  router_->Press(start);
  router_->Move(start + Vec2{kLiftPixels, 0});
  const auto* merge = from->GetComponent<Merge>();
  const bool lifted = merge && merge->beingHeld;
  router_->Move(end);
  router_->Release(end);
  return lifted;
}

void Finger::Tap(GameObject* o) {
  if (!router_ || !o) return;
  const Vec2 at = PixelOfCreature(o);
  router_->Press(at);
  router_->Release(at);
}

Vec2 Finger::PixelOfCreature(const GameObject* o) const {
  Vec2 world = o->position;
  if (const auto* c = o->GetComponent<Collider2D>()) world = c->Bounds().Center();
  return drawer_.WorldToPixel(world, engine_.camera, surface_.Size());
}

Vec2 Finger::PixelOfUi(const GameObject* o) const {
  const auto* r = o->GetComponent<UIRect>();
  const Vec2 ref = r ? r->Absolute().Center() : Vec2{};
  return {drawer_.origin.x + ref.x * drawer_.scale, drawer_.origin.y + ref.y * drawer_.scale};
}

}  // namespace qt
