#pragma once
#include <string>
#include <vector>

namespace qt {

// Sound playback: one channel per loaded clip, with volume, pitch and loop.
class Audio {
 public:
  virtual ~Audio() = default;
  // Makes a channel for `clip` (a file under the sounds folder, without extension); returns its index.
  virtual int CreateChannel(const std::string& clip, float volume, float pitch, bool loop) = 0;
  // Starts the channel from the beginning; `name` is what the game asked for (recorded for the dump).
  virtual void Play(int channel, const std::string& name) = 0;
  virtual void Stop(int channel) = 0;
  virtual bool IsPlaying(int channel) const = 0;
  // The names of every sound started, in order.
  const std::vector<std::string>& Played() const { return played_; }
  void ClearPlayed() { played_.clear(); }
  // Why nothing is heard (no audio device); empty while sound plays.
  const std::string& Unavailable() const { return unavailable_; }

 protected:
  std::vector<std::string> played_;
  std::string unavailable_;
};

}  // namespace qt
