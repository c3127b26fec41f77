#pragma once

namespace qt {

class Animator;
class Dino;
class GameManager;
class GameObject;

// The object layer of the eggs the automatic merger has chosen, from the choice until they merge or are let go.
inline constexpr const char* kAutoMergerLayer = "Auto Merger";

// The automatic merger's work for the hub, on the hub's own fields: the period clock and the pair's transport of
// each frame, the choice of the pair, the switch, and letting a pair go.
class AutoMerger {
 public:
  explicit AutoMerger(GameManager& g) : g_(g) {}

  // The hub's per-frame duty.
  void Duty(float dt);
  // Chooses the pair: the last Zoo egg in child order that has a partner, with its first partner.
  void AutomergeDino();
  // Whether an environment of population `pop` has room for what a pair hatches into.
  void AutomergeMinAllowed(int pop);
  void Toggle();
  void Load();
  void ReleasePair();
  void Cancel(Dino* taken);

 private:
  // The hatch environment of an egg pair has room (its census counted first, unless it is the Zoo).
  bool HatchHasRoom();
  // A hand grabs the egg where it lies and the egg is put at its place in the nest.
  static void Carry(Dino* egg, Animator* hand, const GameObject* place, bool& arrived);
  void ShowSwitch(bool on);

  GameManager& g_;
};

}  // namespace qt
