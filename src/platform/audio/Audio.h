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

 protected:
  std::vector<std::string> played_;
};

// Headless audio: records what played; a looping channel plays until stopped, others end at once.
class RecorderAudio : public Audio {
 public:
  int CreateChannel(const std::string&, float, float, bool loop) override {
    loops_.push_back(loop);
    playing_.push_back(false);
    return static_cast<int>(loops_.size()) - 1;
  }
  void Play(int ch, const std::string& name) override {
    played_.push_back(name);
    if (ch >= 0 && ch < static_cast<int>(playing_.size()))
      playing_[static_cast<size_t>(ch)] = loops_[static_cast<size_t>(ch)];
  }
  void Stop(int ch) override {
    if (ch >= 0 && ch < static_cast<int>(playing_.size())) playing_[static_cast<size_t>(ch)] = false;
  }
  bool IsPlaying(int ch) const override {
    return ch >= 0 && ch < static_cast<int>(playing_.size()) && playing_[static_cast<size_t>(ch)];
  }

 private:
  std::vector<bool> loops_, playing_;
};

}  // namespace qt
