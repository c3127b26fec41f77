/*
 * Keeps two parallel flag lists indexed by channel number, so a channel's number is its place in
 * both.
 */
#include "platform/headless/RecorderAudio.h"

namespace qt {

int RecorderAudio::CreateChannel(const std::string&, float, float, bool loop) {
  loops_.push_back(loop);
  playing_.push_back(false);
  return static_cast<int>(loops_.size()) - 1;
}

void RecorderAudio::Play(int ch, const std::string& name) {
  // The name is recorded even when the channel is unknown.
  played_.push_back(name);
  if (Known(ch)) playing_[static_cast<size_t>(ch)] = loops_[static_cast<size_t>(ch)];
}

void RecorderAudio::Stop(int ch) {
  if (Known(ch)) playing_[static_cast<size_t>(ch)] = false;
}

bool RecorderAudio::IsPlaying(int ch) const { return Known(ch) && playing_[static_cast<size_t>(ch)]; }

}  // namespace qt
