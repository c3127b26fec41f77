#pragma once
// A game past its loading screen and the tutorial offer, for the settings, the sounds, the painter and sharing,
// with the presses a player makes on their buttons.
#include <string>

#include "SaveGame.h"
#include "core/GameManager.h"
#include "extras/AudioManager.h"
#include "extras/PlayAudioOnButtonClick.h"
#include "extras/SettingsManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"

namespace qt::test {

class SettingsWorld : public SaveGame {
 public:
  explicit SettingsWorld(std::string prefs = {}, const std::string& content = ContentDir())
      : SaveGame(std::move(prefs), content) {
    Play();
    Run("press Canvas/WatchTut/No\nset GameManager.currentEggSpawnTimer 1000000");
  }
  SettingsManager& settings() const { return *hub().settings; }
  AudioManager& audio() const { return *AudioManager::MyInstance(); }
  // A finger on a button: it works only when the button can be reached.
  static bool Press(Button* b) {
    if (!b || !IsReachable(*b)) return false;
    b->Click();
    return true;
  }
  bool Press(const std::string& path) const {
    GameObject* o = engine.scene->FindPath(path);
    return o && Press(o->GetComponent<Button>());
  }
  static bool Shown(const GameObject* o) { return o && o->ActiveSelf(); }
  // The sounds asked for since `from` (an index into the recorder's list).
  std::vector<std::string> PlayedSince(size_t from) const {
    const auto& all = engine.audio->Played();
    return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
  }
  size_t PlayedCount() const { return engine.audio->Played().size(); }
  bool ThemePlaying() const {
    const AudioManager& a = audio();
    return a.currentTheme && engine.audio->IsPlaying(a.currentTheme->source);
  }
};

}  // namespace qt::test
