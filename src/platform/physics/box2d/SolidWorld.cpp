/*
 * Keeps one Box2D body per collider that has been solid, found through the collider's `solid`
 * index into a slot list. Each frame expects Follow, then Step, then WriteBack and ForEachContact.
 * The synced position separates the two sources of movement: Follow compares it with the object to
 * find game moves, WriteBack with the body to find pushes.
 */
#include "platform/physics/box2d/SolidWorld.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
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

// Collects the contacts that began since the last ForEachContact. Box2D reuses contact memory, so
// ended contacts must be erased, or an old address could mark a later contact as new.
class BeginListener : public b2ContactListener {
 public:
  void BeginContact(b2Contact* c) override { began.insert(c); }
  void EndContact(b2Contact* c) override { began.erase(c); }
  std::unordered_set<b2Contact*> began;
};

// One collider's body, and the object's position and size it was last brought up to.
struct Body {
  b2Body* body = nullptr;
  b2Fixture* fixture = nullptr;
  Vec2 syncedPosition;
  Vec2 syncedSize;
};

}  // namespace

struct SolidWorld::Impl {
  b2World world{b2Vec2(0, 0)};
  BeginListener listener;
  std::vector<Body> bodies;
  std::vector<int> freeSlots;
  static constexpr float kPushed = 1e-4f;

  Impl() {
    world.SetContactListener(&listener);
    // Creatures walk a few units a second: nothing is fast enough to tunnel, so no time-of-impact pass.
    world.SetContinuousPhysics(false);
  }

  void MakeFixture(Collider2D& c, Body& b) {
    b2PolygonShape box;
    // SetAsBox takes half extents. The floor keeps the polygon from collapsing: a width of 0
    // becomes 0.01, passed as 0.005.
    box.SetAsBox(std::max(c.size.x, 0.01f) / 2, std::max(c.size.y, 0.01f) / 2, b2Vec2(c.offset.x, c.offset.y), 0);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = 1;
    fd.friction = 0;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    b.fixture = b.body->CreateFixture(&fd);
    // Stores the requested size, not the floored one; otherwise Follow would see a difference on a
    // very thin box and rebuild its fixture every frame.
    b.syncedSize = c.size;
  }

  Body& Make(Collider2D& c) {
    if (freeSlots.empty()) {
      c.solid = static_cast<int>(bodies.size());
      bodies.emplace_back();
    } else {
      c.solid = freeSlots.back();
      freeSlots.pop_back();
    }
    // This reference holds only until the next Make, which may grow the list and move its
    // elements.
    Body& b = bodies[static_cast<size_t>(c.solid)];
    b2BodyDef bd;
    const Rigidbody2D* rb = c.gameObject->GetComponent<Rigidbody2D>();
    bd.type = TypeOf(rb);
    // Colliders are axis-aligned boxes, so their bodies must not turn when pushed.
    bd.fixedRotation = true;
    bd.gravityScale = rb ? rb->gravityScale : 0;
    bd.position.Set(c.gameObject->position.x, c.gameObject->position.y);
    b.body = world.CreateBody(&bd);
    b.syncedPosition = c.gameObject->position;
    MakeFixture(c, b);
    return b;
  }

  Body* Of(const Collider2D& c) { return c.solid < 0 ? nullptr : &bodies[static_cast<size_t>(c.solid)]; }
};

SolidWorld::SolidWorld() : impl_(std::make_unique<Impl>()) {}
SolidWorld::~SolidWorld() = default;

void SolidWorld::Follow(Collider2D& c) {
  Body* b = impl_->Of(c);
  if (!c.enabled || c.isTrigger) {
    if (b && b->body->IsEnabled()) b->body->SetEnabled(false);
    return;
  }
  if (!b) b = &impl_->Make(c);
  if (!b->body->IsEnabled()) {
    b->body->SetEnabled(true);
    // The object may have moved while the body was off. Taking the body's own position as synced
    // lets the comparison below notice that.
    b->syncedPosition = {b->body->GetPosition().x, b->body->GetPosition().y};
  }
  if (!(c.size == b->syncedSize)) {
    // A fixture holds its own copy of the shape, so a new size needs a new fixture.
    b->body->DestroyFixture(b->fixture);
    impl_->MakeFixture(c, *b);
  }
  const Vec2 p = c.gameObject->position;
  if (!(p == b->syncedPosition)) {
    b->body->SetTransform(b2Vec2(p.x, p.y), 0);
    // SetTransform does not wake a sleeping body.
    b->body->SetAwake(true);
    b->syncedPosition = p;
  }
  // Creatures go where the game puts them; only overlap resolution may push a solid body.
  if (b->body->GetType() == b2_dynamicBody) b->body->SetLinearVelocity(b2Vec2(0, 0));
}

void SolidWorld::Rejoin(Collider2D& c) {
  Body* b = impl_->Of(c);
  if (!b) return;
  // The body is placed before it is switched on, so it never touches anything at the spot where it
  // was left. A collider without a body gets one in Follow.
  b->body->SetTransform(b2Vec2(c.gameObject->position.x, c.gameObject->position.y), 0);
  b->syncedPosition = c.gameObject->position;
  b->body->SetEnabled(c.enabled && !c.isTrigger);
}

void SolidWorld::Leave(Collider2D& c) {
  Body* b = impl_->Of(c);
  if (!b) return;
  // An object that still exists may come back, so its body and slot are kept for Rejoin.
  if (!c.gameObject->destroyed) {
    b->body->SetEnabled(false);
    return;
  }
  // Destroying the body also destroys its fixture and ends its contacts, which takes them out of
  // the listener's set.
  impl_->world.DestroyBody(b->body);
  *b = Body{};
  impl_->freeSlots.push_back(c.solid);
  c.solid = -1;
}

void SolidWorld::Step(float dt) { impl_->world.Step(dt, 6, 2); }

void SolidWorld::WriteBack(Collider2D& c) {
  Body* b = impl_->Of(c);
  if (!b || !c.enabled || c.isTrigger || b->body->GetType() != b2_dynamicBody) return;
  const b2Vec2 p = b->body->GetPosition();
  const Vec2 now{p.x, p.y};
  // Only a push counts: the body's own round-off between its centre and its origin is not a move.
  if ((now - b->syncedPosition).Length() < Impl::kPushed) return;
  c.gameObject->position = now;
  // Marks the push as known, so the next Follow does not mistake it for a game move.
  b->syncedPosition = now;
}

void SolidWorld::ForEachContact(const std::function<void(Collider2D&, Collider2D&, bool)>& each) {
  for (b2Contact* k = impl_->world.GetContactList(); k; k = k->GetNext()) {
    if (!k->IsTouching() || !k->IsEnabled()) continue;
    each(*ColliderOf(k->GetFixtureA()), *ColliderOf(k->GetFixtureB()), impl_->listener.began.count(k) > 0);
  }
  // From the next step on, a contact that lasts is reported as continuing.
  impl_->listener.began.clear();
}

}  // namespace qt
