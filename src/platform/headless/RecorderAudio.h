#pragma once
#include <vector>

#include "platform/audio/Audio.h"

namespace qt {

// Headless audio: records what played; a looping channel plays until stopped, others end at once.
class RecorderAudio : public Audio {
 public:
  int CreateChannel(const std::string& clip, float volume, float pitch, bool loop) override;
  void Play(int channel, const std::string& name) override;
  void Stop(int channel) override;
  bool IsPlaying(int channel) const override;

 private:
  bool Known(int channel) const { return channel >= 0 && channel < static_cast<int>(playing_.size()); }
  std::vector<bool> loops_, playing_;
};

}  // namespace qt
