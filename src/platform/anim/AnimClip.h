#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "platform/registry/Reflect.h"
#include "platform/scene/Math.h"

namespace qt {

// One animated channel: values at key times. Numbers move in a straight line from key to key; sprites switch at
// their key. Before the first key the first value holds, after the last key the last one.
template <class T>
struct Track {
  std::vector<float> times;  // non-decreasing
  std::vector<T> values;

  bool empty() const { return times.empty(); }
  void Add(float t, T v) {
    times.push_back(t);
    values.push_back(std::move(v));
  }
  const T& At(float t, size_t& next) const {
    next = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    return values[next == 0 ? 0 : next - 1];
  }
  T Sample(float t) const {
    size_t next = 0;
    const T& held = At(t, next);
    if constexpr (std::is_same_v<T, std::string>) {
      return held;
    } else {
      if (next == 0 || next == times.size()) return held;
      const float span = times[next] - times[next - 1];
      const float k = span > 0 ? (t - times[next - 1]) / span : 1.f;
      return held + (values[next] - held) * k;
    }
  }
};

// An operation an animation calls at a time of its clip: "Class.operation" with text arguments, as a button would.
struct AnimEvent {
  float time = 0;
  std::string call;
  OpArgs args;
};

// An authored clip: keyframes of the drawn pose and the sprite, and timed calls.
struct AnimClip {
  std::string name;
  float length = 1;  // seconds of one pass
  bool loop = false;
  Track<Vec2> position;  // offset from the object
  Track<Vec2> scale;
  Track<float> rotation;  // degrees, counter-clockwise
  Track<float> alpha;
  // Sprite names; "{sprite}" in a name stands for the object's own sprite ("{sprite}_walk_1").
  Track<std::string> sprite;
  std::vector<AnimEvent> events;  // in time order
};

}  // namespace qt
