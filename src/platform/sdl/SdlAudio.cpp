#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>

namespace qt {

namespace {
constexpr int kVoices = 32;
}

SdlAudio::SdlAudio(std::string soundsDir) : dir_(std::move(soundsDir)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) {
    open_ = true;
    Mix_AllocateChannels(kVoices);
  }
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& c : channels_)
    if (c.chunk) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
}

int SdlAudio::CreateChannel(const std::string& clip, float volume, float, bool loop) {
  Mix_Chunk* chunk = open_ ? Mix_LoadWAV((dir_ + "/" + clip + ".wav").c_str()) : nullptr;
  if (chunk) Mix_VolumeChunk(chunk, static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
  channels_.push_back({chunk, volume, loop});
  return static_cast<int>(channels_.size()) - 1;
}

void SdlAudio::Play(int ch, const std::string& name) {
  played_.push_back(name);
  if (ch < 0 || ch >= static_cast<int>(channels_.size())) return;
  auto& c = channels_[static_cast<size_t>(ch)];
  if (!c.chunk) return;
  // Channel index = sound index keeps one voice per sound, as each sound owns one source.
  Mix_PlayChannel(ch % kVoices, c.chunk, c.loop ? -1 : 0);
}

void SdlAudio::Stop(int ch) {
  if (open_ && ch >= 0) Mix_HaltChannel(ch % kVoices);
}

bool SdlAudio::IsPlaying(int ch) const {
  if (ch < 0 || ch >= static_cast<int>(channels_.size())) return false;
  const Channel& c = channels_[static_cast<size_t>(ch)];
  if (!open_ || !c.chunk) return c.loop;
  return Mix_Playing(ch % kVoices) != 0;
}

}  // namespace qt
