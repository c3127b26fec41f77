/*
 * Decides which popup is in front, which card waits and whether a button can be pressed.
 * Panel::Show opens a popup and has Raise place it among its siblings; hiding a modal one lets the
 * next waiting card open. Child order is drawing order, and TopPopup and Walk both rely on it. The
 * counters of created panels, tickets and clicks are shared by all scenes and only grow, so
 * batches and turns can be compared.
 */
#include "platform/ui/Ui.h"

#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CutOutMaskUI.h"

namespace qt {

Rect UIRect::Absolute() const {
  Rect r = rect;
  // Ancestors without a UIRect add nothing. An element at x 10 in a parent at x 100 under a root
  // at x 5 comes out at 115.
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

long created = 0;
long tickets = 0;
int clicking = 0;
// Goes up when a click starts and again when it ends, so popups opened during one click share a
// value that those opened before or after it in the same frame do not have.
long clicks = 0;

bool HasButton(const GameObject& o) { return o.GetComponentInChildren<Button>() != nullptr; }

// Drawn without ever taking a press: toasts and reward popups stay in front of what opens.
bool Passive(const Panel& p) {
  return p.popup && !p.IsOpen() && p.modality == Panel::Modality::Auto && !HasButton(*p.gameObject);
}

template <class F>
void EachPanel(GameObject* o, F&& f) {
  if (auto* p = o->GetComponent<Panel>()) f(*p);
  for (GameObject* ch : o->Children()) EachPanel(ch, f);
}

template <class F>
void EachUiPanel(Scene& s, F&& f) {
  for (GameObject* root : s.Roots())
    if (root->GetComponent<UIRect>()) EachPanel(root, f);
}

bool Showing(const Panel& p) { return p.IsOpen() && p.gameObject->ActiveInHierarchy(); }

bool ModalOpen(Scene& s, const Panel* except) {
  bool any = false;
  EachUiPanel(s, [&](Panel& p) { any = any || (&p != except && p.IsModal() && Showing(p)); });
  return any;
}

// Walks the UI in drawing order; returns true once `target` is reached, recording open panels drawn later.
void Walk(GameObject* o, const GameObject* target, bool& passed, bool& covered) {
  if (!o->ActiveInHierarchy() || covered) return;
  // Nothing inside a closed panel covers anything (the target's own panels are all open).
  if (auto* p = o->GetComponent<Panel>(); p && !p->IsOpen()) return;
  if (o == target) passed = true;
  // After the target is reached, whatever comes next is drawn over it. The first open panel met
  // there settles its own branch: its children are not visited.
  if (passed && !IsAncestor(o, target)) {
    if (auto* p = o->GetComponent<Panel>(); p && p->IsOpen() && o->GetComponent<UIRect>()) {
      auto* tr = target->GetComponent<UIRect>();
      auto* pr = o->GetComponent<UIRect>();
      const Rect t = tr ? tr->Absolute() : Rect{};
      const Rect q = pr->Absolute();
      // Only the target's centre is tested, so a non-modal panel that overlaps just an edge does
      // not cover it.
      if (p->IsModal() || (q.Contains(t.Center()) && !CutOutMaskUI::PassesThrough(*o, t.Center()))) covered = true;
      return;
    }
  }
  for (GameObject* ch : o->Children()) Walk(ch, target, passed, covered);
}

}  // namespace

Panel::Panel() : createdOrder_(++created) {}

bool Panel::IsModal() const {
  if (!popup || modality == Modality::Local) return false;
  return modality == Modality::Modal || HasButton(*gameObject);
}

bool Panel::IsCard() const {
  const auto* r = gameObject->GetComponent<UIRect>();
  return IsModal() && r && (r->rect.w < kReferenceSize.x || r->rect.h < kReferenceSize.y);
}

void Panel::Show(bool on) {
  if (!on) {
    // Read before the fields change, since Showing depends on blocksRaycasts.
    const bool wasModal = IsModal() && Showing(*this);
    waitingTurn_ = 0;
    alpha = 0;
    blocksRaycasts = false;
    interactable = false;
    if (wasModal) OpenNextWaiting(gameObject->scene());
    return;
  }
  // A panel that is no popup, or is open already, keeps its place among its siblings and its
  // batch.
  if (!popup || IsOpen()) {
    alpha = 1;
    blocksRaycasts = interactable = true;
    return;
  }
  Scene& s = gameObject->scene();
  if (IsCard() && !Button::Clicking() && ModalOpen(s, this)) {
    // The ticket is taken once, so asking again while waiting does not lose the card's turn.
    if (!waitingTurn_) waitingTurn_ = ++tickets;
    return;
  }
  waitingTurn_ = 0;
  opened_ = {engine().time.frameCount, clicks};
  alpha = 1;
  blocksRaycasts = interactable = true;
  Raise();
}

// The lowest ticket goes first: of cards holding 4 and 7, card 4 opens and 7 goes on waiting.
void Panel::OpenNextWaiting(Scene& s) {
  if (ModalOpen(s, nullptr)) return;
  Panel* next = nullptr;
  EachUiPanel(s, [&](Panel& p) {
    if (p.IsWaiting() && (!next || p.waitingTurn_ < next->waitingTurn_)) next = &p;
  });
  if (next) next->Show(true);
}

void BringToFront(GameObject& o) {
  if (!o.Parent()) return;
  o.SetAsLastSibling();
  // Walks a copy, because SetAsLastSibling reorders the children. Passive popups move in their
  // present order and so keep it among themselves.
  const std::vector<GameObject*> siblings = o.Parent()->Children();
  for (GameObject* s : siblings)
    if (const Panel* p = s->GetComponent<Panel>(); p && Passive(*p)) s->SetAsLastSibling();
}

void Panel::Raise() {
  GameObject* o = gameObject;
  if (!o->Parent()) return;
  BringToFront(*o);
  // Steps back past neighbours of the same batch that were created later: if panel 1 opens after
  // panel 2 in one batch, it ends up just behind 2.
  for (int i = o->SiblingIndex(); i > 0; --i) {
    const Panel* before = o->Parent()->Child(i - 1)->GetComponent<Panel>();
    const bool sameBatchLater = before && before->popup && before->IsOpen() && before->opened_ == opened_ &&
                                before->createdOrder_ > createdOrder_;
    if (!sameBatchLater) break;
    o->SetSiblingIndex(i - 1);
  }
}

Panel* TopPopup(Scene& s) {
  Panel* top = nullptr;
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    if (!o->ActiveSelf()) return;
    auto* p = o->GetComponent<Panel>();
    if (p && !p->IsOpen()) return;
    // Later visits overwrite earlier ones, so the popup drawn last wins, and one nested in another
    // beats its parent.
    if (p && p->popup) top = p;
    for (GameObject* ch : o->Children()) walk(ch);
  };
  for (GameObject* root : s.Roots())
    if (root->GetComponent<UIRect>()) walk(root);
  return top;
}

void Button::Click() {
  struct During {
    During() {
      ++clicking;
      ++clicks;
    }
    ~During() {
      --clicking;
      ++clicks;
    }
  } during;
  // A handler may change onClick, so a copy is walked; the During object restores the count on
  // every way out.
  auto handlers = onClick;
  for (auto& h : handlers) h();
}

bool Button::Clicking() { return clicking > 0; }

bool IsReachable(const Button& b) {
  const GameObject* o = b.gameObject;
  if (!b.enabled || !b.interactable || !o->ActiveInHierarchy()) return false;
  for (const GameObject* p = o; p; p = p->Parent())
    if (auto* pn = p->GetComponent<Panel>(); pn && (!pn->IsOpen() || !pn->interactable)) return false;
  bool passed = false, covered = false;
  // Both flags carry over from root to root, so a panel under a later root can cover the button
  // too.
  for (GameObject* root : o->scene().Roots()) Walk(root, o, passed, covered);
  return !covered;
}

}  // namespace qt
