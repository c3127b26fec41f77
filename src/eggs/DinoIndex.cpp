/*
 * Fills one index entry with number, face and name, and tints and labels it by discovery; an image
 * or label that is not wired is skipped.
 */
#include "eggs/DinoIndex.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"

namespace qt {

void DinoIndex::UpdateIndex(int numberFed, const std::string& dinoFace, const std::string& dinoName) {
  dinoNumber = numberFed;
  if (imageToChange) imageToChange->sprite = dinoFace;
  if (dinoNameText) dinoNameText->text = dinoName;
}

// Only tint and label change, so the face set by UpdateIndex remains for a later discovery.
void DinoIndex::ShowDiscovered(bool discovered, const std::string& dinoName) {
  if (dinoNameText) dinoNameText->text = discovered ? dinoName : "???";
  if (imageToChange) imageToChange->color = discovered ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1};
}

void DinoIndex::Reflect(Reflector& r) {
  r.Field("dinoNumber", dinoNumber);
  r.Ref("imageToChange", imageToChange);
  r.Ref("dinoNameText", dinoNameText);
  r.Op("UpdateIndex", this, &DinoIndex::UpdateIndex);
}

}  // namespace qt
