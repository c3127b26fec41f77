#include "extras/SettingsManager.h"

#include "platform/app/Log.h"
#include "platform/registry/Reflect.h"

namespace qt {

void SettingsManager::Start() { NotBuilt("SettingsManager.Start"); }

void SettingsManager::Reflect(Reflector& r) {
  r.Field("sound", sound);
  r.Field("music", music);
  r.Field("themePlaying", themePlaying);
}

}  // namespace qt
