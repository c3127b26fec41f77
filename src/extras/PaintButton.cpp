/*
 * Passes a press on a dinosaur button to the painter, unless Lock has disabled the button. The
 * painter calls Lock on its buttons whenever it compares their numbers with the highest one
 * unlocked.
 */
#include "extras/PaintButton.h"

#include "core/GameManager.h"
#include "extras/Painter.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"

namespace qt {

void PaintButton::_SelectDino() {
  // A locked number cannot be chosen, by a press or by a call.
  if (self && !self->interactable) {
    engine().log.Write("PAINTER: Dino " + std::to_string(dinoNumber) + " is locked");
    return;
  }
  if (painter) painter->SelectDino(dinoNumber);
}

void PaintButton::Lock(bool locked) {
  if (face) {
    // The face keeps its sprite in both states; only the silhouette flag and the tint change, so
    // unlocking needs no sprite reload.
    face->silhouette = locked;
    face->color = locked ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1};
  }
  if (self) self->interactable = !locked;
  if (lockMark) lockMark->SetActive(locked);
}

void PaintButton::Reflect(Reflector& r) {
  r.Ref("face", face);
  r.Ref("self", self);
  r.Ref("gameManager", gameManager);
  r.Ref("painter", painter);
  r.Field("dinoNumber", dinoNumber);
  r.Ref("dinoToColor", dinoToColor);
  r.Ref("lockMark", lockMark);
  r.Ref("selectedMark", selectedMark);
  r.Op("_SelectDino", this, &PaintButton::_SelectDino);
}

}  // namespace qt
