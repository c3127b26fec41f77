#include "platform/app/Backend.h"

#include "platform/app/Engine.h"

namespace qt {

void Backend::Install(Engine& engine) const {
  engine.renderer = renderer.get();
  engine.audio = audio.get();
}

}  // namespace qt
