#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/physics/box2d/SolidWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/GameObject.h"

namespace qt {

namespace {

// Axis-aligned boxes overlap when they share more than an edge.
struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box BoxOf(const Collider2D& c) {
  const Rect r = c.Bounds();
  return {r.x, r.y, r.x + r.w, r.y + r.h};
}

// Drawing order of an object, for the pointer hit: sorting layer, order, then lower creatures in front.
struct DrawRank {
  int layer = -1, order = 0;
  float y = 0;
  bool Above(const DrawRank& o) const {
    if (layer != o.layer) return layer > o.layer;
    if (order != o.order) return order > o.order;
    return y < o.y;
  }
};

DrawRank RankOf(const GameObject& o, const SortingLayers& layers) {
  DrawRank r;
  r.y = o.position.y;
  if (auto* s = o.GetComponent<SpriteRenderer>()) {
    r.layer = layers.Rank(s->sortingLayer);
    r.order = s->sortingOrder;
  }
  return r;
}

struct Touch {
  Collider2D* a;
  Collider2D* b;
  bool trigger;
  bool began;
};

// A collider of the trigger sweep with its box this frame.
struct Swept {
  Collider2D* c;
  Box box;
};

// A trigger overlap found, keyed by the places of its two colliders in the sweep order.
struct Found {
  size_t first, second;
  bool operator<(const Found& o) const { return first != o.first ? first < o.first : second < o.second; }
};

}  // namespace

struct Physics2D::Impl {
  SolidWorld solids;
  std::vector<Collider2D*> colliders;
  std::vector<Touch> touches;
  int contacts = 0;
  // The colliders by the left edge of their boxes, kept between frames, so re-sorting a walking crowd is nearly free.
  std::vector<Swept> byLeft;
  std::vector<Found> found;

  void Collect() {
    touches.clear();
    solids.ForEachContact([this](Collider2D& a, Collider2D& b, bool began) { Add(&a, &b, false, began); });
    FindTriggerOverlaps();
    contacts = static_cast<int>(touches.size());
  }

  void Add(Collider2D* a, Collider2D* b, bool trigger, bool began) {
    if (b->id < a->id) std::swap(a, b);
    touches.push_back({a, b, trigger, began});
  }

  static bool Listens(const Collider2D& c) {
    if (!c.enabled) return false;
    for (const Component* l : c.listeners)
      if (l->enabled && l->ListensForTriggers()) return true;
    return false;
  }

  // Only colliders that listen look for what they overlap: each meets the boxes that start before it ends, in order
  // of their left edge. The overlaps are handed on in the order a full sweep of every pair would meet them.
  void FindTriggerOverlaps() {
    for (Swept& s : byLeft) s.box = BoxOf(*s.c);
    for (size_t k = 1; k < byLeft.size(); ++k)
      for (size_t m = k; m > 0 && byLeft[m].box.x0 < byLeft[m - 1].box.x0; --m) std::swap(byLeft[m], byLeft[m - 1]);
    found.clear();
    for (size_t p = 0; p < byLeft.size(); ++p) {
      const Swept& a = byLeft[p];
      if (!Listens(*a.c)) continue;
      for (size_t q = 0; q < byLeft.size() && byLeft[q].box.x0 < a.box.x1; ++q) {
        const Swept& b = byLeft[q];
        if (q == p || !b.c->enabled || (!a.c->isTrigger && !b.c->isTrigger) || !a.box.Overlaps(b.box)) continue;
        // Two listeners meet once.
        if (q < p && Listens(*b.c)) continue;
        found.push_back({std::min(p, q), std::max(p, q)});
      }
    }
    std::sort(found.begin(), found.end());
    for (const Found& f : found) Add(byLeft[f.first].c, byLeft[f.second].c, true, false);
  }

  static bool Live(const Collider2D* c) { return c->inWorld && c->enabled && !c->gameObject->destroyed; }

  static void Deliver(const Touch& t, Collider2D& self, Collider2D& other) {
    for (size_t i = 0; i < self.listeners.size(); ++i) {
      // A callback may have switched either object off (a merge returns both to the pool).
      if (!Live(&self) || !Live(&other)) return;
      Component* l = self.listeners[i];
      if (!l->enabled) continue;
      if (t.trigger) {
        l->OnTriggerStay2D(other);
      } else if (t.began) {
        l->OnCollisionEnter2D(other);
      } else {
        l->OnCollisionStay2D(other);
      }
    }
  }

  void Dispatch() {
    for (size_t i = 0; i < touches.size(); ++i) {
      const Touch t = touches[i];
      Deliver(t, *t.a, *t.b);
      Deliver(t, *t.b, *t.a);
    }
  }
};

Physics2D::Physics2D(const SortingLayers& layers) : layers_(layers), impl_(std::make_unique<Impl>()) {}
Physics2D::~Physics2D() = default;

void Physics2D::Add(Collider2D& c) {
  c.listeners.clear();
  for (auto& comp : c.gameObject->Components())
    if (comp->wantsContacts) c.listeners.push_back(comp.get());
  if (c.inWorld) return;
  c.inWorld = true;
  c.slot = static_cast<int>(impl_->colliders.size());
  impl_->colliders.push_back(&c);
  impl_->byLeft.push_back({&c, BoxOf(c)});
  impl_->solids.Rejoin(c);
}

void Physics2D::Remove(Collider2D& c) {
  if (c.inWorld) {
    auto& list = impl_->colliders;
    Collider2D* last = list.back();
    list[static_cast<size_t>(c.slot)] = last;
    last->slot = c.slot;
    list.pop_back();
    auto& swept = impl_->byLeft;
    swept.erase(std::find_if(swept.begin(), swept.end(), [&c](const Swept& s) { return s.c == &c; }));
    c.inWorld = false;
    c.slot = -1;
  }
  impl_->solids.Leave(c);
}

void Physics2D::Step(float dt) {
  if (dt <= 0) return;
  Impl& w = *impl_;
  for (Collider2D* c : w.colliders) w.solids.Follow(*c);
  w.solids.Step(dt);
  for (Collider2D* c : w.colliders) w.solids.WriteBack(*c);
  w.Collect();
  w.Dispatch();
}

void Physics2D::Clear() {
  impl_ = std::make_unique<Impl>();
  pointerCaster_ = false;
}

GameObject* Physics2D::PointerHit(Vec2 p, const GameObject* ignore) const {
  if (!pointerCaster_) return nullptr;
  GameObject* best = nullptr;
  DrawRank bestRank;
  for (Collider2D* c : impl_->colliders) {
    GameObject* o = c->gameObject;
    if (o == ignore || !c->enabled || o->destroyed || !c->OverlapPoint(p)) continue;
    const DrawRank r = RankOf(*o, layers_);
    if (!best || r.Above(bestRank)) {
      best = o;
      bestRank = r;
    }
  }
  return best;
}

int Physics2D::ColliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int Physics2D::ContactCount() const { return impl_->contacts; }

}  // namespace qt
