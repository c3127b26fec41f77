#pragma once
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "platform/audio/Audio.h"

namespace qt {

// Sound through SDL2_mixer, one mixer channel per sound, so a sound stops and restarts on its own channel; also
// records what played, like the headless recorder. Without an audio device it stays silent, says why once through
// Unavailable(), and still records.
class SdlAudio : public Audio {
 public:
  explicit SdlAudio(std::string soundsDir);
  ~SdlAudio() override;
  int CreateChannel(const std::string& clip, float volume, float pitch, bool loop) override;
  void Play(int channel, const std::string& name) override;
  void Stop(int channel) override;
  bool IsPlaying(int channel) const override;

 private:
  struct Channel {
    Mix_Chunk* chunk;
    bool loop;
    // The clip played faster or slower, when its pitch is not 1.
    std::vector<Sint16> pitched;
  };
  // `c`'s clip resampled so it plays at `pitch` times its speed (and pitch).
  void Repitch(Channel& c, float pitch);
  bool Known(int ch) const { return ch >= 0 && ch < static_cast<int>(channels_.size()); }
  std::string dir_;
  bool open_ = false;
  int mixChannels_ = 2;
  std::vector<Channel> channels_;
};

}  // namespace qt
