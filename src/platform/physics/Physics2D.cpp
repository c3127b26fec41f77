#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/GameObject.h"

namespace qt {

namespace {

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

b2BodyType TypeOf(const Rigidbody2D* rb) {
  if (!rb) return b2_staticBody;
  switch (rb->bodyType) {
    case BodyType::Dynamic: return b2_dynamicBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    default: return b2_staticBody;
  }
}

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

class BeginListener : public b2ContactListener {
 public:
  void BeginContact(b2Contact* c) override { began.insert(c); }
  void EndContact(b2Contact* c) override { began.erase(c); }
  std::unordered_set<b2Contact*> began;
};

struct Touch {
  Collider2D* a;
  Collider2D* b;
  bool trigger;
  bool began;
};

}  // namespace

struct Physics2D::Impl {
  b2World world{b2Vec2(0, 0)};
  BeginListener listener;
  std::vector<Collider2D*> colliders;
  std::vector<Touch> touches;
  int contacts = 0;
  // The trigger sweep's boxes and their order by left edge, kept between frames.
  std::vector<Box> boxes;
  std::vector<int> order;
  static constexpr float kPushed = 1e-4f;

  Impl() {
    world.SetContactListener(&listener);
    // Creatures walk a few units a second: nothing is fast enough to tunnel, so no time-of-impact pass.
    world.SetContinuousPhysics(false);
  }

  void MakeFixture(Collider2D& c) {
    b2PolygonShape box;
    box.SetAsBox(std::max(c.size.x, 0.01f) / 2, std::max(c.size.y, 0.01f) / 2, b2Vec2(c.offset.x, c.offset.y), 0);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = 1;
    fd.friction = 0;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture = c.body->CreateFixture(&fd);
    c.syncedSize = c.size;
  }

  void MakeBody(Collider2D& c) {
    b2BodyDef bd;
    const Rigidbody2D* rb = c.gameObject->GetComponent<Rigidbody2D>();
    bd.type = TypeOf(rb);
    bd.fixedRotation = true;
    bd.gravityScale = rb ? rb->gravityScale : 0;
    bd.position.Set(c.gameObject->position.x, c.gameObject->position.y);
    c.body = world.CreateBody(&bd);
    c.syncedPosition = c.gameObject->position;
    MakeFixture(c);
  }

  // Brings one body up to what the game did to its object since the last step. Only solid colliders live in
  // the Box2D world; trigger overlaps are found by the sweep below.
  void Follow(Collider2D& c) {
    const bool solid = c.enabled && !c.isTrigger;
    if (!solid) {
      if (c.body && c.body->IsEnabled()) c.body->SetEnabled(false);
      return;
    }
    if (!c.body) MakeBody(c);
    if (!c.body->IsEnabled()) {
      c.body->SetEnabled(true);
      c.syncedPosition = {c.body->GetPosition().x, c.body->GetPosition().y};
    }
    if (!(c.size == c.syncedSize)) {
      c.body->DestroyFixture(c.fixture);
      MakeFixture(c);
    }
    const Vec2 p = c.gameObject->position;
    if (!(p == c.syncedPosition)) {
      c.body->SetTransform(b2Vec2(p.x, p.y), 0);
      c.body->SetAwake(true);
      c.syncedPosition = p;
    }
    // Creatures go where the game puts them; only overlap resolution may push a solid body.
    if (c.body->GetType() == b2_dynamicBody) c.body->SetLinearVelocity(b2Vec2(0, 0));
  }

  void WriteBack(Collider2D& c) {
    if (!c.body || !c.enabled || c.body->GetType() != b2_dynamicBody || c.isTrigger) return;
    const b2Vec2 p = c.body->GetPosition();
    const Vec2 now{p.x, p.y};
    // Only a push counts: the body's own round-off between its centre and its origin is not a move.
    if ((now - c.syncedPosition).Length() < kPushed) return;
    c.gameObject->position = now;
    c.syncedPosition = now;
  }

  void Collect() {
    touches.clear();
    for (b2Contact* k = world.GetContactList(); k; k = k->GetNext()) {
      if (!k->IsTouching() || !k->IsEnabled()) continue;
      Add(ColliderOf(k->GetFixtureA()), ColliderOf(k->GetFixtureB()), false, listener.began.count(k) > 0);
    }
    listener.began.clear();
    FindTriggerOverlaps();
    contacts = static_cast<int>(touches.size());
  }

  void Add(Collider2D* a, Collider2D* b, bool trigger, bool began) {
    if (b->id < a->id) std::swap(a, b);
    touches.push_back({a, b, trigger, began});
  }

  // Sweep and prune: boxes in order of their left edge, each meeting only those that start before it ends.
  // The order is kept between frames, so re-sorting a walking crowd is nearly free.
  void FindTriggerOverlaps() {
    const size_t n = colliders.size();
    boxes.resize(n);
    for (size_t i = 0; i < n; ++i) boxes[i] = BoxOf(*colliders[i]);
    if (order.size() != n) {
      order.resize(n);
      for (size_t i = 0; i < n; ++i) order[i] = static_cast<int>(i);
    }
    auto left = [this](int i) { return boxes[static_cast<size_t>(i)].x0; };
    for (size_t k = 1; k < n; ++k)
      for (size_t m = k; m > 0 && left(order[m]) < left(order[m - 1]); --m) std::swap(order[m], order[m - 1]);
    for (size_t p = 0; p < n; ++p) {
      const size_t a = static_cast<size_t>(order[p]);
      Collider2D* ca = colliders[a];
      if (!ca->enabled) continue;
      const Box& ba = boxes[a];
      for (size_t q = p + 1; q < n; ++q) {
        const size_t b = static_cast<size_t>(order[q]);
        const Box& bb = boxes[b];
        if (bb.x0 >= ba.x1) break;
        Collider2D* cb = colliders[b];
        if (!cb->enabled || (!ca->isTrigger && !cb->isTrigger)) continue;
        if (ba.Overlaps(bb)) Add(ca, cb, true, false);
      }
    }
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
  if (c.body) {
    // Back from the pool: it reappears where the game put it.
    c.body->SetTransform(b2Vec2(c.gameObject->position.x, c.gameObject->position.y), 0);
    c.syncedPosition = c.gameObject->position;
    c.body->SetEnabled(c.enabled && !c.isTrigger);
  }
}

void Physics2D::Remove(Collider2D& c) {
  if (c.inWorld) {
    auto& list = impl_->colliders;
    Collider2D* last = list.back();
    list[static_cast<size_t>(c.slot)] = last;
    last->slot = c.slot;
    list.pop_back();
    c.inWorld = false;
    c.slot = -1;
  }
  if (!c.body) return;
  if (c.gameObject->destroyed) {
    impl_->world.DestroyBody(c.body);
    c.body = nullptr;
    c.fixture = nullptr;
  } else {
    c.body->SetEnabled(false);
  }
}

void Physics2D::Step(float dt) {
  if (dt <= 0) return;
  Impl& w = *impl_;
  for (Collider2D* c : w.colliders) w.Follow(*c);
  w.world.Step(dt, 6, 2);
  for (Collider2D* c : w.colliders) w.WriteBack(*c);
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
