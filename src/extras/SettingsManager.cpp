#include "extras/SettingsManager.h"

#include "platform/app/Engine.h"
#include "platform/app/Log.h"
#include "platform/registry/Reflect.h"

namespace qt {

namespace {

// A switch reads as on only when its key holds exactly 1; an absent key is on.
bool ReadSwitch(const char* key) { return engine().prefs->GetInt(key, 1) == 1; }

}  // namespace

void SettingsManager::Start() {
  NotBuilt("SettingsManager.InstantiateCredits");
  sound = ReadSwitch("Sound");
  music = ReadSwitch("Music");
  vibration = ReadSwitch("Vibration");
  notification = ReadSwitch("Notification");
}

void SettingsManager::ResetSettings() {
  sound = music = vibration = notification = true;
  for (const char* key : {"Sound", "Music", "Vibration", "Notification"}) engine().prefs->DeleteKey(key);
}

void SettingsManager::Reflect(Reflector& r) {
  r.Field("sound", sound);
  r.Field("music", music);
  r.Field("vibration", vibration);
  r.Field("themePlaying", themePlaying);
  r.Field("notification", notification);
  r.Op("ResetSettings", this, &SettingsManager::ResetSettings);
}

}  // namespace qt
