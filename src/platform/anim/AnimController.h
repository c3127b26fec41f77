#pragma once
#include <string>
#include <utility>
#include <vector>

namespace qt {

// A state of a controller: the clip it plays (-1: none, it holds the object's rest pose and never ends).
struct AnimState {
  std::string name;
  int clip = -1;  // index into the library's clips
};

// A way out of a state. Every condition given must hold: the trigger is pending, each flag has its value, and
// (with `atEnd`) the clip has just finished a pass. A transition from any state is checked before the state's own.
struct AnimTransition {
  int from = -1;  // state index; -1: any state
  int to = 0;
  int trigger = -1;                         // trigger index; -1: none
  std::vector<std::pair<int, bool>> flags;  // flag index, value wanted
  bool atEnd = false;
};

// An authored state machine: named triggers and boolean flags, states with clips, and the transitions between them.
struct AnimController {
  std::string name;
  std::vector<std::string> triggers;
  std::vector<std::string> flags;
  std::vector<bool> flagDefaults;
  std::vector<AnimState> states;
  int entry = 0;
  std::vector<AnimTransition> transitions;  // in authored order

  // Index of a state, trigger or flag by name; -1 when there is none.
  int State(const std::string& name) const { return IndexOf(states, name); }
  int Trigger(const std::string& name) const { return IndexOf(triggers, name); }
  int Flag(const std::string& name) const { return IndexOf(flags, name); }

 private:
  template <class L>
  static int IndexOf(const L& list, const std::string& name) {
    for (size_t i = 0; i < list.size(); ++i)
      if (NameOf(list[i]) == name) return static_cast<int>(i);
    return -1;
  }
  static const std::string& NameOf(const std::string& s) { return s; }
  static const std::string& NameOf(const AnimState& s) { return s.name; }
};

}  // namespace qt
