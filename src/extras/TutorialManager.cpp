#include "extras/TutorialManager.h"

#include "core/GameManager.h"
#include "platform/app/Log.h"

namespace qt {

void TutorialManager::Start() {
  gameManager = GameManager::MyInstance();
  NotBuilt("TutorialManager.Start");
}

}  // namespace qt
