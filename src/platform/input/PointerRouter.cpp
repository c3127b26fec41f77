#include "platform/input/PointerRouter.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Ui.h"

namespace qt {

namespace {

PointerHandler* HandlerOf(GameObject* o) {
  if (!o) return nullptr;
  for (auto& c : o->Components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->enabled) return h;
  return nullptr;
}

// The last (topmost) hit in drawing order: a reachable button, or any open panel that swallows the press.
void HitUi(GameObject* o, Vec2 ref, Button*& button, bool& blocked) {
  if (!o->ActiveSelf()) return;
  if (auto* p = o->GetComponent<Panel>(); p && !p->IsOpen()) return;
  if (auto* r = o->GetComponent<UIRect>(); r && r->Absolute().Contains({ref.x, ref.y})) {
    if (auto* b = o->GetComponent<Button>()) {
      button = IsReachable(*b) ? b : nullptr;
      blocked = true;
    } else if (auto* p = o->GetComponent<Panel>(); p && p->IsOpen() && o->Parent()) {
      button = nullptr;
      blocked = true;
    }
  }
  for (GameObject* ch : o->Children()) HitUi(ch, ref, button, blocked);
}

}  // namespace

Button* PointerRouter::UiButtonAt(Vec2 ref, bool& blocked) const {
  Button* b = nullptr;
  blocked = false;
  for (GameObject* root : scene_.Roots())
    if (root->GetComponent<UIRect>()) HitUi(root, ref, b, blocked);
  return b;
}

PointerEvent PointerRouter::Event(Vec2 pixel) const {
  return {drawer_.ToWorld(pixel, camera_, renderer_.Size()), pixel, nullptr};
}

void PointerRouter::Press(Vec2 pixel) {
  pressAt_ = pixel;
  dragging_ = false;
  pressed_ = nullptr;
  bool blocked = false;
  pressedButton_ = UiButtonAt(drawer_.ToReference(pixel), blocked);
  if (blocked || !worldHit) return;
  const PointerEvent e = Event(pixel);
  pressed_ = worldHit(e.world, nullptr);
  if (PointerHandler* h = HandlerOf(pressed_)) h->OnPointerDown(e);
}

void PointerRouter::Move(Vec2 pixel) {
  PointerHandler* h = HandlerOf(pressed_);
  if (!h || pressed_->destroyed) return;
  const PointerEvent e = Event(pixel);
  if (!dragging_) {
    if ((pixel - pressAt_).Length() < dragThreshold) return;
    dragging_ = true;
    h->OnBeginDrag(e);
  }
  h->OnDrag(e);
}

void PointerRouter::Release(Vec2 pixel) {
  if (pressedButton_) {
    bool blocked = false;
    Button* b = UiButtonAt(drawer_.ToReference(pixel), blocked);
    if (b == pressedButton_ && IsReachable(*b)) b->Click();
    pressedButton_ = nullptr;
    return;
  }
  GameObject* dragged = pressed_;
  pressed_ = nullptr;
  PointerHandler* h = HandlerOf(dragged);
  if (!h || !dragging_) return;
  PointerEvent e = Event(pixel);
  GameObject* target = worldHit ? worldHit(e.world, dragged) : nullptr;
  e.dropTarget = target;
  h->OnEndDrag(e);
  if (PointerHandler* th = HandlerOf(target)) {
    PointerEvent drop = e;
    drop.dropTarget = dragged;
    th->OnDrop(drop);
  }
  dragging_ = false;
}

}  // namespace qt
