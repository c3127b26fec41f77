/*
 * Turns ground covered and idle time into a sprite name for the renderer. Walk, Idle and Rest
 * choose a frame number (0 to 3 walking, 4 the breath, -1 the creature's own sprite) and pass it
 * to Show, the one place that writes the sprite. Show compares the renderer's sprite with the one
 * it last set, and when they differ it adopts the new one and rebuilds the frame names.
 */
#include "core/WalkCycle.h"

#include <cmath>
#include <filesystem>

#include "platform/render/Renderer.h"

namespace qt {

namespace {

constexpr int kBreath = WalkCycle::kWalkFrames;
// Share of a breath spent breathed in.
constexpr float kBreathHeld = 0.4f;

bool HasPicture(const std::string& dir, const std::string& sprite) {
  std::error_code ec;
  return std::filesystem::is_regular_file(dir + "/" + sprite + ".png", ec);
}

}  // namespace

std::string WalkCycle::WalkFrame(const std::string& sprite, int k) { return sprite + "_walk_" + std::to_string(k); }

std::string WalkCycle::BreathFrame(const std::string& sprite) { return sprite + "_breath"; }

std::vector<std::string> WalkCycle::WalkingSprites(const std::vector<Dinosaur>& dinoMaster) {
  std::vector<std::string> sprites;
  for (size_t n = 0; n < dinoMaster.size(); ++n)
    if (n != kZooEggNumber && n != kPlanetEggNumber) sprites.push_back(dinoMaster[n].prefab.sprite);
  return sprites;
}

std::string WalkCycle::MissingFrame(const std::vector<std::string>& sprites, const std::string& spritesDir) {
  for (const std::string& sprite : sprites) {
    // Without its own picture a creature is drawn as a numbered placeholder, which has no frames to miss.
    if (sprite.empty() || !HasPicture(spritesDir, sprite)) continue;
    for (int k = 0; k < kWalkFrames; ++k)
      if (!HasPicture(spritesDir, WalkFrame(sprite, k))) return WalkFrame(sprite, k);
    if (!HasPicture(spritesDir, BreathFrame(sprite))) return BreathFrame(sprite);
  }
  return {};
}

void WalkCycle::Desync(uint64_t seed) {
  // Golden-ratio steps spread consecutive creatures evenly over the breath.
  const double share = std::fmod(static_cast<double>(seed % 1000) * 0.6180339887, 1.0);
  breathClock_ = static_cast<float>(share) * kBreathSeconds;
}

// A body 2 high has a stride of 1.6, so 1.0 walked gives 1.0 / 1.6 * 4 = 2.5 and frame 2. A height
// of zero or less counts as 1.
void WalkCycle::Walk(SpriteRenderer& s, float distance, float bodyHeight) {
  const float stride = kStrideBodies * (bodyHeight > 0 ? bodyHeight : 1);
  walked_ = std::fmod(walked_ + distance, stride);
  Show(s, std::min(kWalkFrames - 1, static_cast<int>(walked_ / stride * kWalkFrames)));
}

// Shows the breath from 1.68 s to 2.8 s of the clock.
void WalkCycle::Idle(SpriteRenderer& s, float dt) {
  walked_ = 0;
  breathClock_ = std::fmod(breathClock_ + dt, kBreathSeconds);
  Show(s, breathClock_ >= kBreathSeconds * (1 - kBreathHeld) ? kBreath : -1);
}

void WalkCycle::Rest(SpriteRenderer& s) {
  walked_ = 0;
  Show(s, -1);
}

void WalkCycle::Show(SpriteRenderer& s, int frame) {
  // A sprite set from outside since the last step is the creature's own from now on.
  const std::string& expected = shown_ < 0 ? own_ : frames_[static_cast<size_t>(shown_)];
  // `expected` refers into own_ or frames_, so it must not be read once this block has changed
  // them.
  if (s.sprite != expected) {
    own_ = s.sprite;
    frames_.clear();
    for (int k = 0; k < kWalkFrames; ++k) frames_.push_back(WalkFrame(own_, k));
    frames_.push_back(BreathFrame(own_));
    shown_ = -1;
  }
  // frames_ can still be empty here; returning keeps the index below in range.
  if (own_.empty()) return;
  walkFrame = frame < kWalkFrames ? frame : -1;
  if (frame == shown_) return;
  shown_ = frame;
  s.sprite = frame < 0 ? own_ : frames_[static_cast<size_t>(frame)];
}

}  // namespace qt
