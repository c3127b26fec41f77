#include "extras/Painter.h"

#include "core/GameManager.h"
#include "core/NotBuilt.h"
#include "platform/app/Engine.h"

namespace qt {

Handle<Painter> Painter::instance;

Painter* Painter::MyInstance() {
  if (Painter* p = instance.Get()) return p;
  instance.Set(engine().scene ? engine().scene->FindObjectOfType<Painter>() : nullptr);
  return instance.Get();
}

void Painter::RandomColor(Dino*, int) { NotBuilt("Painter.RandomColor"); }
void Painter::ChangeColors(int, SpriteRenderer*, int) { NotBuilt("Painter.ChangeColors"); }
void Painter::PopulateDinoMaterial(Dino*) { NotBuilt("Painter.PopulateDinoMaterial"); }

void Painter::Reflect(Reflector& r) {
  r.Ref("paintButton", paintButton);
  r.Field("spriteShiny", spriteShiny);
  r.Op("_OpeningPainter", this, &Painter::_OpeningPainter);
  r.Op("SelectFirst", this, &Painter::SelectFirst);
}

void Painter::_OpeningPainter() { NotBuilt("Painter._OpeningPainter"); }
void Painter::SelectFirst() { NotBuilt("Painter.SelectFirst"); }

void Painter::Start() {
  gameManager = GameManager::MyInstance();
  NotBuilt("Painter.Start");
}

}  // namespace qt
