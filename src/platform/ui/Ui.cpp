#include "platform/ui/Ui.h"

#include "platform/scene/Scene.h"

namespace qt {

Rect UIRect::Absolute() const {
  Rect r = rect;
  for (GameObject* p = gameObject->Parent(); p; p = p->Parent())
    if (auto* pr = p->GetComponent<UIRect>()) {
      r.x += pr->rect.x;
      r.y += pr->rect.y;
    }
  return r;
}

void Image::SetNativeSize(Vec2 size) {
  auto* r = gameObject->GetComponent<UIRect>();
  if (r && size.x > 0) {
    r->rect.w = size.x;
    r->rect.h = size.y;
  }
}

float EffectiveAlpha(const GameObject& o) {
  float a = 1;
  for (const GameObject* p = &o; p; p = p->Parent())
    if (auto* pn = p->GetComponent<Panel>()) a *= pn->alpha;
  return a;
}

namespace {

bool IsAncestor(const GameObject* a, const GameObject* o) {
  for (; o; o = o->Parent())
    if (o == a) return true;
  return false;
}

// Walks the UI in drawing order; returns true once `target` is reached, recording open panels drawn later.
void Walk(GameObject* o, const GameObject* target, bool& passed, bool& covered) {
  if (!o->ActiveInHierarchy() || covered) return;
  // Nothing inside a closed panel covers anything (the target's own panels are all open).
  if (auto* p = o->GetComponent<Panel>(); p && !p->IsOpen()) return;
  if (o == target) passed = true;
  if (passed && !IsAncestor(o, target)) {
    if (auto* p = o->GetComponent<Panel>(); p && p->IsOpen() && o->GetComponent<UIRect>()) {
      auto* tr = target->GetComponent<UIRect>();
      auto* pr = o->GetComponent<UIRect>();
      const Rect t = tr ? tr->Absolute() : Rect{};
      const Rect q = pr->Absolute();
      if (q.Contains(t.Center())) covered = true;
      return;
    }
  }
  for (GameObject* ch : o->Children()) Walk(ch, target, passed, covered);
}

}  // namespace

bool IsReachable(const Button& b) {
  const GameObject* o = b.gameObject;
  if (!b.enabled || !b.interactable || !o->ActiveInHierarchy()) return false;
  for (const GameObject* p = o; p; p = p->Parent())
    if (auto* pn = p->GetComponent<Panel>(); pn && (!pn->IsOpen() || !pn->interactable)) return false;
  bool passed = false, covered = false;
  for (GameObject* root : o->scene().Roots()) Walk(root, o, passed, covered);
  return !covered;
}

}  // namespace qt
