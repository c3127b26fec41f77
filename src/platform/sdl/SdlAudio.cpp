/*
 * Plays WAV clips through SDL_mixer, one mixer channel per created sound. An index into channels_
 * is also the mixer's channel number, so both grow together. Without a device or a clip, channels
 * still get valid indices and simply stay silent.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace qt {

SdlAudio::SdlAudio(std::string soundsDir) : dir_(std::move(soundsDir)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) {
    open_ = true;
    Uint16 format = 0;
    int frequency = 0;
    // The opened channel count may differ from the requested one, and Repitch needs the real one.
    Mix_QuerySpec(&frequency, &format, &mixChannels_);
    Mix_AllocateChannels(0);
  } else {
    unavailable_ = std::string("no audio device (") + SDL_GetError() + "); the game plays silent";
  }
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  // Playback stops before the chunks it reads are freed.
  Mix_HaltChannel(-1);
  for (auto& c : channels_)
    if (c.chunk) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
}

int SdlAudio::CreateChannel(const std::string& clip, float volume, float pitch, bool loop) {
  Channel c{open_ ? Mix_LoadWAV((dir_ + "/" + clip + ".wav").c_str()) : nullptr, loop, {}};
  if (c.chunk && pitch > 0 && std::fabs(pitch - 1) > 1e-3f) Repitch(c, pitch);
  if (c.chunk) Mix_VolumeChunk(c.chunk, static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
  // A repitched chunk points into the channel's own samples, so the channel is moved, not copied.
  channels_.push_back(std::move(c));
  if (open_) Mix_AllocateChannels(static_cast<int>(channels_.size()));
  return static_cast<int>(channels_.size()) - 1;
}

void SdlAudio::Repitch(Channel& c, float pitch) {
  // The mixer holds every chunk as 16-bit frames of its own channel count.
  const auto* in = reinterpret_cast<const Sint16*>(c.chunk->abuf);
  const size_t frames = c.chunk->alen / sizeof(Sint16) / static_cast<size_t>(mixChannels_);
  // Pitch 2 turns 1000 frames into 500, halving the duration.
  const size_t out = static_cast<size_t>(static_cast<double>(frames) / pitch);
  if (frames < 2 || out < 1) return;
  const size_t k = static_cast<size_t>(mixChannels_);
  c.pitched.resize(out * k);
  for (size_t i = 0; i < out; ++i) {
    // Linear interpolation between neighbouring frames: at pitch 1.5, output frame 3 reads
    // position 4.5, the mean of frames 4 and 5.
    const double at = std::min(static_cast<double>(i) * pitch, static_cast<double>(frames - 1));
    const size_t a = static_cast<size_t>(at), b = std::min(a + 1, frames - 1);
    const double t = at - static_cast<double>(a);
    for (size_t ch = 0; ch < k; ++ch)
      c.pitched[i * k + ch] = static_cast<Sint16>(in[a * k + ch] * (1 - t) + in[b * k + ch] * t);
  }
  Mix_FreeChunk(c.chunk);
  // The new chunk borrows the samples, so pitched must outlive it unresized.
  c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pitched.data()),
                              static_cast<Uint32>(c.pitched.size() * sizeof(Sint16)));
}

void SdlAudio::Play(int ch, const std::string& name) {
  // The name is recorded even when nothing can sound.
  played_.push_back(name);
  if (!Known(ch) || !channels_[static_cast<size_t>(ch)].chunk) return;
  const Channel& c = channels_[static_cast<size_t>(ch)];
  // A loop count of -1 repeats until halted; 0 plays once.
  Mix_PlayChannel(ch, c.chunk, c.loop ? -1 : 0);
}

void SdlAudio::Stop(int ch) {
  if (open_ && Known(ch)) Mix_HaltChannel(ch);
}

bool SdlAudio::IsPlaying(int ch) const {
  if (!Known(ch)) return false;
  const Channel& c = channels_[static_cast<size_t>(ch)];
  // Silent, a looping sound counts as playing, so nothing keeps restarting it.
  if (!open_ || !c.chunk) return c.loop;
  return Mix_Playing(ch) != 0;
}

}  // namespace qt
