/*
 * Moves a hatched dino by switching between two states held in `arrived`: walking to `waypoint`,
 * then idling until `finalIdleTime` runs out. Update drives both, and GetWaypoint starts a new
 * walk, whether the idle ended, the parking timer fired or a drag was released. Awake has to
 * supply the hub and the merge before Start and Update use them.
 */
#include "core/DinoBehaviour.h"

#include "core/Dino.h"
#include "core/GameManager.h"
#include "core/Merge.h"
#include "eggs/DinoManager.h"
#include "platform/app/Engine.h"
#include "platform/input/PointerRouter.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderer.h"

namespace qt {

// The hub and its own merge are taken at the first activation, so a drop in that very frame finds them.
void DinoBehaviour::Awake() {
  gameManager = GameManager::MyInstance();
  // `myDino` must already be set here, as the prefab does when it builds the object.
  mergeScript = myDino->gameObject->GetComponent<Merge>();
}

void DinoBehaviour::Start() {
  waypoint = RandomPointInEggArea();
  finalIdleTime = RandomIdleTime();
  engine().scheduler.InvokeRepeating(
      this, "CheckDinoParking", [this] { CheckDinoParking(); }, secondsToMoveDinos, secondsToMoveDinos);
  col = gameObject->GetComponent<Collider2D>();
  rb = gameObject->GetComponent<Rigidbody2D>();
  sprite_ = gameObject->GetComponent<SpriteRenderer>();
  walkCycle.Desync(id);
}

Vec2 DinoBehaviour::RandomPointInEggArea() const {
  const DinoManager& m = *gameManager->dino_M;
  return m.RandomPointInBounds(m.eggBounds);
}

float DinoBehaviour::RandomIdleTime() const {
  // The upper bound is exclusive: an `idleWait` of 5 draws from 2 to 7 whole seconds.
  return static_cast<float>(engine().random.Range(idleWait - 3, idleWait + 3));
}

void DinoBehaviour::Update(float dt) {
  // `beingHeld` stays true for half a second after a release. Returning here keeps the walk below
  // from clearing `canMerge` during that drop window.
  if (myDino->beingAutomerged || mergeScript->beingHeld || myDino->isEgg) {
    if (sprite_ && !myDino->isEgg) walkCycle.Rest(*sprite_);
    return;
  }
  // A creature under the pointer stands still, so it is easy to pick up.
  if (const PointerRouter* p = engine().pointer.get(); p && p->Hovers(gameObject)) {
    if (sprite_) walkCycle.Idle(*sprite_, dt);
    return;
  }
  if (arrived) {
    finalIdleTime -= dt;
    if (sprite_) walkCycle.Idle(*sprite_, dt);
    if (finalIdleTime <= 0) GetWaypoint();
    return;
  }
  mergeScript->canMerge = false;
  if (col) col->isTrigger = true;
  // At the prefab's speed of 8 this is 0.8 world units a second.
  step = speed * dt / 10;
  const Vec2 from = gameObject->position;
  gameObject->position = MoveTowards(from, waypoint, step);
  gameObject->z = 0;
  // The distance really covered is passed, as the last step to the waypoint can be shorter than
  // `step`.
  if (sprite_) walkCycle.Walk(*sprite_, (gameObject->position - from).Length(), col ? col->size.y : 1);
  Face();
  if (gameObject->position == waypoint) {
    arrived = true;
    finalIdleTime = RandomIdleTime();
  }
}

void DinoBehaviour::Face() {
  if (myDino->noFlip) return;
  const float dx = waypoint.x - gameObject->position.x;
  // A waypoint straight above or below keeps the last facing.
  if (!sprite_ || dx == 0) return;
  sprite_->flipX = dx < 0;
}

void DinoBehaviour::GetWaypoint() {
  // The idle time is not drawn here but on the next arrival.
  arrived = false;
  waypoint = RandomPointInEggArea();
}

void DinoBehaviour::OutsideOfBounds() {
  engine().log.Write("DINO BEH: Out of bounds");
  GetWaypoint();
}

// With no egg area set, a dino counts as outside it.
void DinoBehaviour::CheckDinoParking() {
  if (myDino->beingAutomerged) return;
  const Collider2D* area = gameManager->dino_M->eggBounds;
  if (area && area->OverlapPoint(gameObject->position)) return;
  if (myDino->dinoNumber == 0 || myDino->dinoNumber == kPlanetEggNumber) return;
  GetWaypoint();
}

void DinoBehaviour::Reflect(Reflector& r) {
  r.Field("secondsToMoveDinos", secondsToMoveDinos);
  r.Field("speed", speed);
  r.Field("idleWait", idleWait);
  r.Field("finalIdleTime", finalIdleTime);
  r.Field("step", step);
  r.Field("arrived", arrived);
  r.Op("GetWaypoint", this, &DinoBehaviour::GetWaypoint);
  r.Op("OutsideOfBounds", this, &DinoBehaviour::OutsideOfBounds);
  r.Op("CheckDinoParking", this, &DinoBehaviour::CheckDinoParking);
}

}  // namespace qt
