#include "extras/SettingsManager.h"

#include "core/GameManager.h"
#include "core/NotBuilt.h"
#include "persistence/SaveManager.h"
#include "platform/app/Log.h"
#include "platform/registry/Reflect.h"

namespace qt {

void SettingsManager::Start() {
  NotBuilt("SettingsManager.InstantiateCredits");
  GameManager::MyInstance()->save_M->record.Read(SaveGroup::Settings);
}

void SettingsManager::ResetSettings() { GameManager::MyInstance()->save_M->record.Erase(SaveGroup::Settings); }

void SettingsManager::Reflect(Reflector& r) {
  r.Field("sound", sound);
  r.Field("music", music);
  r.Field("vibration", vibration);
  r.Field("themePlaying", themePlaying);
  r.Field("notification", notification);
  r.Op("ResetSettings", this, &SettingsManager::ResetSettings);
}

}  // namespace qt
