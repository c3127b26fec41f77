#include "extras/Painter.h"

#include "core/GameManager.h"
#include "platform/app/Engine.h"

namespace qt {

Handle<Painter> Painter::instance;

Painter* Painter::MyInstance() {
  if (Painter* p = instance.Get()) return p;
  instance.Set(engine().scene ? engine().scene->FindObjectOfType<Painter>() : nullptr);
  return instance.Get();
}

void Painter::Start() {
  gameManager = GameManager::MyInstance();
  NotBuilt("Painter.Start");
}

}  // namespace qt
