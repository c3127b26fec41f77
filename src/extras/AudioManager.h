#pragma once
#include <string>
#include <vector>

#include "extras/Sound.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace qt {

class GameManager;

// Plays the game's named sounds and keeps the theme going while music is on.
class AudioManager : public Component {
 public:
  AudioManager() { wantsUpdate = true; }
  const char* ClassName() const override { return "AudioManager"; }
  void Awake() override;
  void Start() override;
  void Update(float dt) override;
  void Reflect(Reflector& r) override;
  // The scene's audio manager, found once and cached; nullptr when there is none.
  static AudioManager* MyInstance();

  // Plays `name` when soundFX is set and the sound switch is on.
  void Play(const std::string& name, bool soundFX);
  // Plays `name` whatever the switches say.
  void Play(const std::string& name);
  void PlayRandomDino();
  void PlayTheme(const std::string& name);
  void PlayNewTheme();
  void StopThemes();
  void Stop(const std::string& name);
  void CheckIfThemePlaying();

  std::vector<Sound> sounds;
  GameManager* gameManager = nullptr;
  Sound* currentTheme = nullptr;

 private:
  static Handle<AudioManager> instance;
  Sound* Find(const std::string& name);
};

}  // namespace qt
