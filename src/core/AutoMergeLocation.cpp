#include "core/AutoMergeLocation.h"

#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"

namespace qt {

void AutoMergeLocation::OnTriggerStay2D(Collider2D& other) {
  GameObject* o = other.gameObject;
  // A creature under the finger goes where the finger takes it, and stays a trigger so it can merge where dropped.
  if (o->layer == "Being Held") return;
  other.isTrigger = false;
  if (o->layer != EnvironmentLayer(Environment::Zoo)) return;
  const DinoManager& m = *GameManager::MyInstance()->dino_M;
  o->position = m.RandomPointInBounds(m.eggBounds);
  o->z = 0;
}

}  // namespace qt
