#pragma once
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "platform/audio/Audio.h"

namespace qt {

// Sound through SDL2_mixer; also records what played, like the headless recorder. Without an audio device it
// stays silent and still records.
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
    float volume;
    bool loop;
  };
  std::string dir_;
  bool open_ = false;
  std::vector<Channel> channels_;
};

}  // namespace qt
