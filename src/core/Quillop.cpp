#include "core/Quillop.h"

#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"

namespace qt {

void Quillop::Awake() { gameManager = GameManager::MyInstance(); }

void Quillop::Start() {
  if (!engine().physics.HasPointerCaster()) engine().physics.AddPointerCaster();
}

void Quillop::OnPointerDown(const PointerEvent&) {
  // It hides in the Zoo: while the Zoo cannot be touched (another environment in front), neither can it.
  if (gameObject->name != "Quillop" || !gameManager->dino_M->zooEnabled) return;
  SaveManager& s = *gameManager->save_M;
  s.quillopFound = true;
  // A find is kept at once, as a player action is.
  s.record.Write("quillopFound");
  engine().log.Write("FOUND QUILLOP");
}

}  // namespace qt
