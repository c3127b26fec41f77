#include "core/PopupAnimator.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/ui/Ui.h"

namespace qt {

namespace {

void SetAlpha(GameObject& o, float a) {
  auto* p = o.GetComponent<Panel>();
  if (!p) p = o.AddComponent<Panel>();
  p->alpha = a;
  p->blocksRaycasts = false;
  p->interactable = false;
}

}  // namespace

PopupAnimator& PopupAnimator::Of(GameObject& o) {
  if (auto* a = o.GetComponent<PopupAnimator>()) return *a;
  return *o.AddComponent<PopupAnimator>();
}

void PopupAnimator::SetTrigger(const std::string& trigger) {
  if (trigger != "SPAWN") return;
  time = 0;
  ++played;
  gameObject->SetActive(true);
  Place(0);
  SetAlpha(*gameObject, 1);
}

void PopupAnimator::Place(float lift) {
  auto* r = gameObject->GetComponent<UIRect>();
  if (!r) return;
  // The popup's own parent offset is taken away so it lands over the creature wherever it sits in the tree.
  Vec2 parentAt;
  if (GameObject* p = gameObject->Parent())
    if (auto* pr = p->GetComponent<UIRect>()) parentAt = {pr->Absolute().x, pr->Absolute().y};
  const Vec2 at = engine().camera.WorldToReference(anchor);
  // Centred over the point, but always whole on the screen.
  r->rect.x = std::clamp(at.x - r->rect.w / 2, 0.f, kReferenceSize.x - r->rect.w) - parentAt.x;
  r->rect.y = at.y - r->rect.h - lift - parentAt.y;
}

void PopupAnimator::Update(float dt) {
  if (time < 0) return;
  time += dt;
  const float t = std::min(time / duration, 1.f);
  Place(rise * t);
  // Fully visible for the first half, then it fades.
  SetAlpha(*gameObject, t < 0.5f ? 1.f : 2.f * (1.f - t));
  if (t >= 1) time = -1;
}

void PopupAnimator::Reflect(Reflector& r) {
  r.Field("played", played);
  r.Field("time", time);
}

}  // namespace qt
