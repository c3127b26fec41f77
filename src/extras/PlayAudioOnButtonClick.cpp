/*
 * Finds the object's button in Awake and hooks its listener in Start; the audio manager is looked
 * up afresh at each press.
 */
#include "extras/PlayAudioOnButtonClick.h"

#include "extras/AudioManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"

namespace qt {

void PlayAudioOnButtonClick::Awake() { button = gameObject->GetComponent<Button>(); }

void PlayAudioOnButtonClick::Start() {
  if (!button) return;
  button->AddListener([] {
    if (AudioManager* audio = AudioManager::MyInstance()) audio->Play("Button Sound", true);
  });
}

}  // namespace qt
