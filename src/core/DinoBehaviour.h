#pragma once
#include "core/WalkCycle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace qt {

class Dino;
class GameManager;
class Merge;
class Rigidbody2D;
class SpriteRenderer;

// Wandering: a hatched dino walks straight to a random point of the egg area, idles there, and picks the next;
// eggs never move by themselves, and a periodic parking check sends strays back into the area. On the way it plays
// its walk cycle, and while it idles it breathes.
class DinoBehaviour : public Component {
 public:
  DinoBehaviour() { wantsUpdate = true; }
  const char* ClassName() const override { return "DinoBehaviour"; }
  void Awake() override;
  void Start() override;
  void Update(float dt) override;
  void Reflect(Reflector& r) override;

  void GetWaypoint();
  void OutsideOfBounds();
  void CheckDinoParking();

  int secondsToMoveDinos = 10;
  GameManager* gameManager = nullptr;
  float speed = 0;
  int idleWait = 0;
  float finalIdleTime = 0;
  Dino* myDino = nullptr;
  Merge* mergeScript = nullptr;
  Collider2D* col = nullptr;
  Rigidbody2D* rb = nullptr;
  Vec2 waypoint;
  float step = 0;
  bool arrived = false;
  WalkCycle walkCycle;

 private:
  Vec2 RandomPointInEggArea() const;
  float RandomIdleTime() const;
  void Face();

  SpriteRenderer* sprite_ = nullptr;
};

}  // namespace qt
