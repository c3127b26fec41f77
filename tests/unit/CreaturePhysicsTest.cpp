// The 2D physics of the engine layer: contact callbacks, switches, point-in-bounds and the pointer hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderer.h"

namespace qt {
namespace {

// Runs small scenes through a real Engine and checks what its 2D physics reports. Each test builds
// bodies with PhysicsWorld::Body, loads the scene and then steps it a sixtieth of a second at a
// time. The Recorder on each body appends its callbacks to this one list, which the tests compare
// as plain strings, order included. The list outlives a test, so the PhysicsWorld constructor
// empties it, and tests clear it again between stages.
std::vector<std::string> calls;

// Writes down every contact callback it gets.
class Recorder : public Component {
 public:
  Recorder() { wantsContacts = true; }
  const char* ClassName() const override { return "Recorder"; }
  void OnTriggerStay2D(Collider2D& o) override { calls.push_back(gameObject->name + " stay " + o.gameObject->name); }
  void OnCollisionEnter2D(Collider2D& o) override {
    calls.push_back(gameObject->name + " enter " + o.gameObject->name);
  }
  void OnCollisionStay2D(Collider2D& o) override { calls.push_back(gameObject->name + " touch " + o.gameObject->name); }
  // Answers from a plain field, so a test can silence one body between frames without removing the
  // component.
  bool ListensForTriggers() const override { return listening; }
  bool listening = true;
};

struct PhysicsWorld {
  PhysicsWorld() {
    calls.clear();
    engine.NewScene();
  }
  // A body's collider spans one unit around its position, so two bodies less than 1 apart on both
  // axes overlap; the positions in the tests rely on this. Pass rigid as false for a body without
  // a Rigidbody2D.
  GameObject* Body(const std::string& name, Vec2 at, bool trigger, bool rigid = true) {
    GameObject* o = engine.scene->Create(name);
    o->position = at;
    o->AddComponent<Recorder>();
    auto* c = o->AddComponent<Collider2D>();
    c->isTrigger = trigger;
    if (rigid) o->AddComponent<Rigidbody2D>();
    o->AddComponent<SpriteRenderer>();
    return o;
  }
  void Frame() { engine.Frame(1.0 / 60); }
  Engine engine;
};

TEST(CreaturePhysics, ATriggerOverlapCallsBothObjectsEveryFrameInAStableOrder) {
  PhysicsWorld w;
  GameObject* a = w.Body("A", {0, 0}, true);
  // B is solid: one trigger in the pair is enough for both sides to get the stay callback.
  w.Body("B", {0.5f, 0}, false);
  w.engine.scene->Load();
  for (int i = 0; i < 3; ++i) w.Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"A stay B", "B stay A", "A stay B", "B stay A", "A stay B", "B stay A"}));
  calls.clear();
  a->position = {5, 0};
  w.Frame();
  EXPECT_TRUE(calls.empty());
}

TEST(CreaturePhysics, OnlyListeningCollidersMeetTheirOverlapsInTheOrderOfAFullSweep) {
  PhysicsWorld w;
  GameObject* a = w.Body("A", {0, 0}, true);
  std::vector<GameObject*> crowd = {w.Body("B", {0.5f, 0}, true), w.Body("C", {-0.6f, 0.2f}, true),
                                    w.Body("D", {0.2f, -0.4f}, true), w.Body("E", {-0.3f, 0.1f}, false)};
  w.engine.scene->Load();
  w.Frame();
  const std::vector<std::string> everyone = calls;
  // Nine of the ten pairs overlap; just B and C, 1.1 apart in x, miss each other. Four of the nine
  // involve A.
  EXPECT_GT(w.engine.physics.ContactCount(), 4) << "the crowd overlaps itself as well as A";
  // A alone listens: its own overlaps, in the order they came among all, and nothing among the others.
  for (GameObject* o : crowd) o->GetComponent<Recorder>()->listening = false;
  std::vector<std::string> ofA;
  // A capital A occurs in none of the callback words, so it matches the name alone. Lines such as
  // "B stay A" are kept as well: a pair with one listener still calls both sides.
  for (const std::string& c : everyone)
    if (c.find('A') != std::string::npos) ofA.push_back(c);
  calls.clear();
  w.Frame();
  EXPECT_EQ(calls, ofA);
  EXPECT_EQ(w.engine.physics.ContactCount(), 4);
  a->GetComponent<Recorder>()->listening = false;
  calls.clear();
  w.Frame();
  EXPECT_TRUE(calls.empty()) << "a crowd nothing listens to costs no contacts";
  EXPECT_EQ(w.engine.physics.ContactCount(), 0);
}

TEST(CreaturePhysics, SolidContactsEnterOnceThenPersistAndArePushedApart) {
  PhysicsWorld w;
  GameObject* a = w.Body("A", {0, 0}, false);
  // At 0.9 apart the two unit boxes overlap by 0.1; the check at the end wants more than half of
  // that worked off, not a full separation.
  GameObject* b = w.Body("B", {0.9f, 0}, false);
  w.engine.scene->Load();
  w.Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"A enter B", "B enter A"}));
  calls.clear();
  w.Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"A touch B", "B touch A"}));
  for (int i = 0; i < 60; ++i) w.Frame();
  EXPECT_GT(b->position.x - a->position.x, 0.95f);
}

TEST(CreaturePhysics, SwitchedOffOrInactiveCollidersTouchNothing) {
  PhysicsWorld w;
  GameObject* a = w.Body("A", {0, 0}, true);
  GameObject* b = w.Body("B", {0, 0}, true);
  w.engine.scene->Load();
  a->GetComponent<Collider2D>()->enabled = false;
  w.Frame();
  EXPECT_TRUE(calls.empty());
  a->GetComponent<Collider2D>()->enabled = true;
  b->SetActive(false);
  w.Frame();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(w.engine.physics.ColliderCount(), 1);
  b->SetActive(true);
  w.Frame();
  EXPECT_EQ(calls.size(), 2u);
}

TEST(CreaturePhysics, ATriggerSwitchTakesEffectOnTheNextFrame) {
  PhysicsWorld w;
  GameObject* a = w.Body("A", {0, 0}, false);
  w.Body("B", {0.5f, 0}, false);
  w.engine.scene->Load();
  w.Frame();
  // Changed after a frame as a solid pair, so the next frame must report stay for both and no
  // touch, though B is still solid.
  a->GetComponent<Collider2D>()->isTrigger = true;
  calls.clear();
  w.Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"A stay B", "B stay A"}));
}

TEST(CreaturePhysics, PointInBoundsAndThePointerHitOfTheTopmostCollider) {
  PhysicsWorld w;
  GameObject* back = w.Body("Back", {0, 0}, false, false);
  GameObject* front = w.Body("Front", {0.3f, -0.2f}, true);
  GameObject* held = w.Body("Held", {0.2f, 0.3f}, true);
  held->GetComponent<SpriteRenderer>()->sortingOrder = 100;
  w.engine.scene->Load();
  const Collider2D& c = *back->GetComponent<Collider2D>();
  EXPECT_TRUE(c.OverlapPoint({0.5f, 0.5f}));
  EXPECT_FALSE(c.OverlapPoint({0.51f, 0}));
  // No caster on the camera yet: nothing is hit.
  EXPECT_EQ(w.engine.physics.PointerHit({0.2f, 0.1f}, nullptr), nullptr);
  w.engine.physics.AddPointerCaster();
  // The point (0.2, 0.1) lies in all three boxes. Held wins with its sorting order of 100; passing
  // it as the second argument leaves it out of the search, and Front comes next.
  EXPECT_EQ(w.engine.physics.PointerHit({0.2f, 0.1f}, nullptr), held);
  EXPECT_EQ(w.engine.physics.PointerHit({0.2f, 0.1f}, held), front);
  // Only Back reaches this far left: Held starts at x -0.3 and Front at -0.2.
  EXPECT_EQ(w.engine.physics.PointerHit({-0.45f, 0}, nullptr), back);
  EXPECT_EQ(w.engine.physics.PointerHit({3, 3}, nullptr), nullptr);
  front->GetComponent<Collider2D>()->enabled = false;
  EXPECT_EQ(w.engine.physics.PointerHit({0.2f, 0.1f}, held), back);
}

}  // namespace
}  // namespace qt
