/*
 * Forwards a press on a swatch to the painter, passing colorNumber, the palette index
 * Painter::Start gave it; without a painter the press does nothing.
 */
#include "extras/Paint.h"

#include "extras/Painter.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"

namespace qt {

void Paint::_ChangeSprite() {
  if (painter) painter->ChooseColor(colorNumber);
}

void Paint::Reflect(Reflector& r) {
  r.Ref("paintImage", paintImage);
  r.Field("paintColor", paintColor);
  r.Ref("painter", painter);
  r.Field("colorNumber", colorNumber);
  r.Ref("chosenMark", chosenMark);
  r.Op("_ChangeSprite", this, &Paint::_ChangeSprite);
}

}  // namespace qt
