/*
 * Opens one audio channel per sound at Awake, then plays and stops sounds by looking up their name
 * and using the channel stored in source. Awake therefore has to run before anything is played.
 * Theme playback is polled each frame: Update compares the channel's real state with the
 * themePlaying flag kept in the settings, and starts the theme again when both say it is silent.
 */
#include "extras/AudioManager.h"

#include "core/GameManager.h"
#include "extras/SettingsManager.h"
#include "platform/app/Engine.h"

namespace qt {

Handle<AudioManager> AudioManager::instance;

AudioManager* AudioManager::MyInstance() {
  if (AudioManager* a = instance.Get()) return a;
  // A failed search leaves the handle empty, so the next call searches the scene again.
  instance.Set(engine().scene ? engine().scene->FindObjectOfType<AudioManager>() : nullptr);
  return instance.Get();
}

void AudioManager::Awake() {
  gameManager = engine().scene->FindObjectOfType<GameManager>();
  for (Sound& s : sounds) s.source = engine().audio->CreateChannel(s.clip, s.volume, s.pitch, s.loop);
  if (const std::string& why = engine().audio->Unavailable(); !why.empty()) engine().log.WriteOnce("SOUND: " + why);
}

void AudioManager::Start() {
  if (gameManager->settings->music) PlayTheme("Theme Sound");
}

void AudioManager::Update(float) { CheckIfThemePlaying(); }

Sound* AudioManager::Find(const std::string& name) {
  for (Sound& s : sounds)
    if (s.name == name) return &s;
  engine().log.Write("SOUND: '" + name + "' was not found");
  return nullptr;
}

void AudioManager::Play(const std::string& name, bool soundFX) {
  if (soundFX && gameManager->settings->sound) Play(name);
}

void AudioManager::Play(const std::string& name) {
  if (Sound* s = Find(name)) engine().audio->Play(s->source, s->name);
}

void AudioManager::PlayRandomDino() {
  if (!gameManager->settings->sound) return;
  Play(RoarName(engine().random.Range(1, 13)), true);
}

void AudioManager::PlayTheme(const std::string& name) {
  Sound* s = Find(name);
  if (!s) return;
  // This points into the sounds vector, so adding or removing sounds afterwards could leave it
  // dangling.
  currentTheme = s;
  engine().audio->Play(s->source, s->name);
  gameManager->settings->themePlaying = true;
}

void AudioManager::PlayNewTheme() {
  StopThemes();
  if (!gameManager->settings->music) return;
  PlayTheme("Theme Sound");
  engine().log.Write("THEME: Theme number 1 is now playing");
}

void AudioManager::StopThemes() {
  Stop("Theme Sound");
  gameManager->settings->themePlaying = false;
}

void AudioManager::Stop(const std::string& name) {
  if (Sound* s = Find(name)) engine().audio->Stop(s->source);
}

void AudioManager::CheckIfThemePlaying() {
  SettingsManager& st = *gameManager->settings;
  if (!st.music) return;
  const bool playing = currentTheme && engine().audio->IsPlaying(currentTheme->source);
  // A theme that ends is noticed over two checks: the first finds the channel silent with the flag
  // still true and only clears the flag, the second finds both false and restarts. After
  // StopThemes the flag is already false, so the next check restarts the theme if music is still
  // on.
  if (!playing && !st.themePlaying) {
    PlayNewTheme();
    return;
  }
  st.themePlaying = playing;
}

void AudioManager::Reflect(Reflector& r) {
  r.Op("PlayRandomDino", this, &AudioManager::PlayRandomDino);
  r.Op("PlayNewTheme", this, &AudioManager::PlayNewTheme);
  r.Op("StopThemes", this, &AudioManager::StopThemes);
  r.Op("PlayTheme", this, &AudioManager::PlayTheme);
  r.Op("Stop", this, &AudioManager::Stop);
  // Play has two overloads; the typed pointer picks the one without the switch check.
  void (AudioManager::*play)(const std::string&) = &AudioManager::Play;
  r.Op("Play", this, play);
}

}  // namespace qt
