#include "extras/TutorialManager.h"

#include "core/GameManager.h"
#include "core/NotBuilt.h"
#include "platform/app/Log.h"

namespace qt {

void TutorialManager::Start() {
  gameManager = GameManager::MyInstance();
  NotBuilt("TutorialManager.Start");
}

void TutorialManager::Reflect(Reflector& r) {
  r.Field("tutOn", tutOn);
  r.Field("tutDinoUnlocked", tutDinoUnlocked);
  r.Op("_StartTutorial", this, &TutorialManager::_StartTutorial);
  r.Op("_DeclinedTutorial", this, &TutorialManager::_DeclinedTutorial);
  r.Op("RunTutorial", this, &TutorialManager::RunTutorial);
}

void TutorialManager::_StartTutorial() {
  NotBuilt("TutorialManager._StartTutorial");
  GameManager::MyInstance()->unlockedEggShop = true;
}

void TutorialManager::_DeclinedTutorial() { GameManager::MyInstance()->unlockedEggShop = true; }

void TutorialManager::DisableTutorialScreen() { NotBuilt("TutorialManager.DisableTutorialScreen"); }
void TutorialManager::SetTutorialTrigger(const std::string&) { NotBuilt("TutorialManager.SetTutorialTrigger"); }
void TutorialManager::RunTutorial(int) { NotBuilt("TutorialManager.RunTutorial"); }

}  // namespace qt
