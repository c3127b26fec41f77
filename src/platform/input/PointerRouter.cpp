/*
 * Resolves surface pixels to UI elements or world objects and carries one press at a time through
 * Press, Move and Release. TargetAt walks the UI trees in reference coordinates and asks physics
 * only when no UI took the pixel. Press stores what it hit, Move turns enough travel into a drag,
 * and Release sends the click, or the drag end and the drop.
 */
#include "platform/input/PointerRouter.h"

#include <vector>

#include "platform/app/Engine.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CutOutMaskUI.h"
#include "platform/ui/Ui.h"

namespace qt {

namespace {

// Takes the first enabled handler in component order; a null object gives null, so callers can
// pass an empty hit straight in.
PointerHandler* HandlerOf(GameObject* o) {
  if (!o) return nullptr;
  for (auto& c : o->Components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->enabled) return h;
  return nullptr;
}

// The last (topmost) hit in drawing order: a button (reachable or not), or any open panel that swallows the press; an
// open modal popup swallows it wherever it lands.
void HitUi(GameObject* o, Vec2 ref, PointerTarget& t) {
  // Returning here also skips the children, so an inactive object or a closed panel hides its
  // whole subtree.
  if (!o->ActiveSelf()) return;
  if (auto* p = o->GetComponent<Panel>(); p && !p->IsOpen()) return;
  // A modal panel takes the hit without a box test. Its children are visited afterwards and can
  // still replace it, which keeps its own buttons pressable.
  if (auto* p = o->GetComponent<Panel>(); p && p->IsModal()) {
    t.ui = o;
    t.button = nullptr;
  }
  if (auto* r = o->GetComponent<UIRect>(); r && r->Absolute().Contains({ref.x, ref.y})) {
    if (auto* b = o->GetComponent<Button>()) {
      t.ui = o;
      // An unreachable button still takes the press, so nothing under it is hit, but there is no
      // button to click.
      t.button = IsReachable(*b) ? b : nullptr;
    } else if (auto* p = o->GetComponent<Panel>();
               p && p->IsOpen() && o->Parent() && !CutOutMaskUI::PassesThrough(*o, {ref.x, ref.y})) {
      t.ui = o;
      t.button = nullptr;
    }
  }
  for (GameObject* ch : o->Children()) HitUi(ch, ref, t);
}

// Points of a box a finger tries, the centre first.
std::vector<Vec2> TouchPoints(Rect r) {
  std::vector<Vec2> points{r.Center()};
  constexpr float kAt[] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
  // With x 10 and width 2 the columns fall at 10.2, 10.6, 11, 11.4 and 11.8, all inside the edges.
  for (float fy : kAt)
    for (float fx : kAt) points.push_back({r.x + r.w * fx, r.y + r.h * fy});
  return points;
}

// The buttons that back out of a popup without a choice, most cautious first: names the layout gives them.
constexpr const char* kCancelNames[] = {"Close", "Back",     "No",      "NoThanks", "Later", "Keep",
                                        "Ok",    "Continue", "Collect", "Take",     "Start"};

// Matches the end of the name, so "ShopClose" answers to "Close".
bool NamedAs(const std::string& name, const std::string& cancel) {
  return name.size() >= cancel.size() && name.compare(name.size() - cancel.size(), cancel.size(), cancel) == 0;
}

Button* Named(GameObject* o, const std::string& cancel) {
  if (auto* b = o->GetComponent<Button>(); b && NamedAs(o->name, cancel) && IsReachable(*b)) return b;
  for (GameObject* ch : o->Children())
    if (Button* b = Named(ch, cancel)) return b;
  return nullptr;
}

}  // namespace

PointerReach PointerRouter::Reach(Rect box, const GameObject* target, const GameObject* ignore) const {
  PointerReach r;
  const Viewport view = View();
  for (Vec2 world : TouchPoints(box)) {
    const Vec2 pixel = view.ToPixel(world, camera_);
    if (!view.OnSurface(pixel)) continue;
    r.onScreen = true;
    const PointerTarget t = TargetAt(pixel, ignore);
    if (t.world == target) {
      r.pixel = pixel;
      return r;
    }
    if (t.ui && !r.blocker) r.blocker = t.ui;
    if (t.world && !r.cover) r.cover = t.world;
  }
  return r;
}

Button* PointerRouter::Back() {
  Panel* top = TopPopup(scene_);
  if (!top) return nullptr;
  // The name order decides before the tree order: a "Close" deep in the popup wins over a "Back"
  // met earlier.
  for (const char* cancel : kCancelNames)
    if (Button* b = Named(top->gameObject, cancel)) {
      b->Click();
      return b;
    }
  return nullptr;
}

Viewport PointerRouter::View() const { return Viewport::Fit(renderer_.Size()); }

PointerTarget PointerRouter::TargetAt(Vec2 pixel, const GameObject* ignore) const {
  PointerTarget t;
  const Viewport view = View();
  const Vec2 ref = view.ToReference(pixel);
  for (GameObject* root : scene_.Roots())
    if (root->GetComponent<UIRect>()) HitUi(root, ref, t);
  if (!t.ui) t.world = physics_.PointerHit(view.ToWorld(pixel, camera_), ignore);
  return t;
}

PointerEvent PointerRouter::Event(Vec2 pixel) const { return {View().ToWorld(pixel, camera_), pixel, nullptr}; }

void PointerRouter::Press(Vec2 pixel) {
  // Each press, move and release is one player action: what it changes commits once.
  PrefsAction action(engine().prefs);
  pressAt_ = pixel;
  dragging_ = false;
  const PointerTarget t = TargetAt(pixel);
  pressedButton_ = t.button;
  pressed_ = t.world;
  if (PointerHandler* h = HandlerOf(pressed_)) h->OnPointerDown(Event(pixel));
}

void PointerRouter::Move(Vec2 pixel) {
  if (!pressed_ && !pressedButton_) {
    hovered_ = TargetAt(pixel).world;
    return;
  }
  PrefsAction action(engine().prefs);
  PointerHandler* h = HandlerOf(pressed_);
  if (!h || pressed_->destroyed) return;
  const PointerEvent e = Event(pixel);
  if (!dragging_) {
    // With a threshold of 8, a travel of 7.9 is still a press. The move that reaches 8 sends both
    // the drag start and the first drag.
    if ((pixel - pressAt_).Length() < dragThreshold) return;
    dragging_ = true;
    h->OnBeginDrag(e);
  }
  h->OnDrag(e);
}

void PointerRouter::Release(Vec2 pixel) {
  PrefsAction action(engine().prefs);
  if (pressedButton_) {
    Button* pressed = pressedButton_;
    // Cleared before the click runs, so the press is already over for whatever the click sets off.
    pressedButton_ = nullptr;
    if (TargetAt(pixel).button == pressed) pressed->Click();
    return;
  }
  GameObject* dragged = pressed_;
  pressed_ = nullptr;
  PointerHandler* h = HandlerOf(dragged);
  // A press that never became a drag ends without any event.
  if (!h || !dragging_) return;
  dragging_ = false;
  PointerEvent e = Event(pixel);
  // The dragged object lies under the pointer itself, so it is skipped to find what is below.
  GameObject* target = physics_.PointerHit(e.world, dragged);
  e.dropTarget = target;
  h->OnEndDrag(e);
  if (PointerHandler* th = HandlerOf(target)) {
    PointerEvent drop = e;
    // The two events mirror each other: the dragged object is told its target, and the target is
    // told what was dropped.
    drop.dropTarget = dragged;
    th->OnDrop(drop);
  }
}

}  // namespace qt
