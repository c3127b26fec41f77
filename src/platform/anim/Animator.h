#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimController.h"
#include "platform/scene/Component.h"

namespace qt {

class Animation;
struct AnimClip;
struct Pose;

// The state machine of one object, playing its controller's clips on the object's sprite or UI element.
//
// Each frame, after the timed routines, it takes at most one step:
//   - the first frame after it is switched on, it enters the entry state;
//   - else, when a transition's conditions hold, it leaves its state and enters the next one (a trigger that
//     a transition used is consumed; triggers stay pending until one is used);
//   - else it advances the clip by the frame time × `speed`, calls the events it passed, draws the pose and
//     calls the state's "updated" listeners.
// A state entered shows its clip's time 0 in that frame (events at 0 are called then). Switching the object off
// and on again starts over at the entry state with the flags at their defaults and no trigger pending.
class Animator : public Component {
 public:
  Animator(Animation& system, const AnimController& controller);
  const char* ClassName() const override { return "Animator"; }
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Marks a trigger pending; an unknown name is logged and ignored.
  void SetTrigger(const std::string& trigger);
  void ResetTrigger(const std::string& trigger);
  // Sets a flag; an unknown name is logged and ignored.
  void SetFlag(const std::string& flag, bool value);
  bool GetFlag(const std::string& flag) const;
  // Leaves the current state and enters `state` at once, as a transition would; an unknown name is logged.
  void Play(const std::string& state);

  const AnimController& controller() const { return controller_; }
  // The current state's name, empty before the first frame.
  const std::string& StateName() const;
  // How far the current pass of the clip has come, 0 to 1 (0 for a state without a clip).
  float NormalizedTime() const;

  // Listeners of one state: entered, every frame in it after the one it was entered in, and left.
  struct StateCallbacks {
    std::function<void(Animator&)> entered, updated, left;
  };
  // Calls `callbacks` for `state`; false (and a log line) when the controller has no such state.
  bool Subscribe(const void* owner, const std::string& state, StateCallbacks callbacks);
  void Unsubscribe(const void* owner);

  // Multiplies the frame time (walk cycles follow the walking speed).
  float speed = 1;

  // One frame of `dt` seconds (the animation system calls it).
  void Tick(float dt);
  // Current state, normalized time, flags and pending triggers, as the state dump shows them.
  nlohmann::ordered_json Dump() const;

 private:
  const AnimClip* Clip() const;
  const AnimTransition* NextTransition() const;
  void Enter(int state);
  void Advance(double dt);
  // Calls the events of the current clip with times in [from, to] (from excluded unless `fromIncluded`).
  void FireEvents(double from, double to, bool fromIncluded);
  void Notify(int state, std::function<void(Animator&)> StateCallbacks::*which);
  void Bind();
  void ApplyPose();
  void TakeChannels(unsigned channels);
  void WriteSprite(size_t key, const std::string& keyed);
  void Reset();
  void Warn(const std::string& what) const;

  Animation& system_;
  const AnimController& controller_;
  int state_ = -1;
  double time_ = 0;  // seconds into the current pass
  bool passEnded_ = false;
  // Counts state entries, so a step notices a state change made by an event or a listener.
  unsigned entries_ = 0;
  std::vector<char> triggers_;
  std::vector<char> flags_;
  bool enabledBefore_ = false;

  struct Subscription {
    const void* owner;
    int state;
    StateCallbacks callbacks;
  };
  std::vector<Subscription> subscriptions_;

  // What the clips draw on: the UI element's pose and image, or the sprite's.
  Pose* pose_ = nullptr;
  std::string* sprite_ = nullptr;
  unsigned owned_ = 0;  // channels the current clip writes
  std::string restSprite_, writtenSprite_;
  static constexpr size_t kNoKey = ~size_t{0};
  size_t spriteKey_ = kNoKey;  // the sprite key last written, so a held key costs nothing
};

}  // namespace qt
