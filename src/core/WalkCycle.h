#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Dinosaur.h"

namespace qt {

class SpriteRenderer;

// The pictures of a wandering creature: a walk cycle stepped by the ground it covers, so its feet keep pace at any
// speed, and a slow breath while it idles. The frames are sprites named after the creature's own sprite; whoever
// gives the creature another sprite (a shiny, a paint colour) gets that sprite's frames from the next step on.
class WalkCycle {
 public:
  static constexpr int kWalkFrames = 4;
  // One whole cycle covers this many body heights of ground: long legs take long strides.
  static constexpr float kStrideBodies = 0.8f;
  // One breath, in and out.
  static constexpr float kBreathSeconds = 2.8f;

  // "<sprite>_walk_<k>" and "<sprite>_breath".
  static std::string WalkFrame(const std::string& sprite, int k);
  static std::string BreathFrame(const std::string& sprite);
  // The sprites of the catalogue's walking creatures (every row but the two eggs).
  static std::vector<std::string> WalkingSprites(const std::vector<Dinosaur>& dinoMaster);
  // The first frame missing from `spritesDir` (as "<name>.png") of a sprite whose own picture is there; empty
  // when every drawn creature has all of its frames.
  static std::string MissingFrame(const std::vector<std::string>& sprites, const std::string& spritesDir);

  // Spreads the breaths of a crowd so they do not all breathe at once.
  void Desync(uint64_t seed);
  // Covers `distance` more ground with a body `bodyHeight` tall.
  void Walk(SpriteRenderer& s, float distance, float bodyHeight);
  void Idle(SpriteRenderer& s, float dt);
  // Back to the creature's own sprite (held, merging, or an egg).
  void Rest(SpriteRenderer& s);

  // The walk frame shown, or -1 when not walking.
  int walkFrame = -1;

 private:
  void Show(SpriteRenderer& s, int frame);

  std::string own_;
  // own_'s frames: walk 0 … 3, then the breath.
  std::vector<std::string> frames_;
  int shown_ = -1;
  float walked_ = 0;
  float breathClock_ = 0;
};

}  // namespace qt
