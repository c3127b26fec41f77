/*
 * Each frame steers a UI object towards the place its target shows on screen, working in
 * reference-layout pixels, and ends the flight on arrival. The target's point is looked up again
 * every time, so a counter that moves is still reached. Without finalPosition an update goes no
 * further than the pause check.
 */
#include "core/HeartFX.h"

#include "core/AmbientTime.h"
#include "extras/AudioManager.h"
#include "platform/ui/Ui.h"

namespace qt {

Vec2 HeartFX::ScreenPoint(const GameObject& o) {
  if (const auto* r = o.GetComponent<UIRect>()) return r->Absolute().Center();
  return engine().camera.WorldToReference(o.position);
}

void HeartFX::PlaceAt(Vec2 point) {
  at_ = point;
  auto* r = gameObject->GetComponent<UIRect>();
  if (!r) return;
  const GameObject* parent = gameObject->Parent();
  const UIRect* pr = parent ? parent->GetComponent<UIRect>() : nullptr;
  const Rect origin = pr ? pr->Absolute() : Rect{};
  // The absolute point becomes relative to the parent, less half the size to centre it: point 300,
  // parent at 100 and width 40 give 180.
  r->rect.x = point.x - origin.x - r->rect.w / 2;
  r->rect.y = point.y - origin.y - r->rect.h / 2;
}

void HeartFX::Update(float dt) {
  FollowPause(gameObject->GetComponent<Animator>());
  if (!finalPosition) return;
  // The flight keeps its own point, so it lands exactly whatever the rectangle's rounding.
  const Vec2 to = ScreenPoint(*finalPosition);
  PlaceAt(MoveTowards(at_, to, AmbientDelta(dt) * kSpeed));
  const Vec2 d = to - at_;
  // The distance is compared squared, so the real limit is 1e-5 of a pixel.
  if (d.x * d.x + d.y * d.y < 1e-10f) Land();
}

void HeartFX::Land() {
  if (auto* counter = finalPosition->GetComponent<Animator>(); counter && counter->controller().Trigger("HEART") >= 0)
    counter->SetTrigger("HEART");
  // With no target left, another Update before the object is gone cannot land a second time.
  finalPosition = nullptr;
  if (auto* audio = AudioManager::MyInstance()) audio->Play("Heart Sound", true);
  engine().scene->Destroy(gameObject);
}

void HeartFX::Reflect(Reflector& r) { r.Ref("finalPosition", finalPosition); }

}  // namespace qt
