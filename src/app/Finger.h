#pragma once
#include "platform/scene/Math.h"

namespace qt {

class Button;
class Engine;
class GameObject;

// A bot's finger on the running scene: it presses buttons and drags creatures through the scene's pointer router,
// as the window's mouse and the console's fingers do, so what a player could not reach (a closed or covered button,
// a creature under an open panel, in an environment not on screen, or under another creature) it cannot reach
// either. Nothing waits for a frame: a fast finger presses, moves and lets go between two frames.
class Finger {
 public:
  explicit Finger(Engine& engine) : engine_(engine) {}
  // Whether a button could take a press at all: shown, switched on and inside open panels. Cheap; a panel drawn in
  // front of it is found only by the press.
  static bool Shown(const Button* b);
  // A press and release on the button's centre; a button covered by a panel in front takes nothing (callers look
  // at what the press did).
  void Press(Button* b);
  // What a drag came to.
  enum class DragResult { Lifted, NotReached, LiftedAnother };
  // A press on `from`, a drag over to the middle of `onto` and a release there. Nothing happens when no pixel reaches
  // `from` first (a button or a creature lies over it wherever it shows).
  DragResult Drag(GameObject* from, GameObject* onto);
  // A press and release on a creature; whether the finger reached it.
  bool Tap(GameObject* o);
  // The UI element that took the last touch meant for a creature; nullptr when a creature lay over it, or it was
  // reached.
  const GameObject* Blocker() const { return blocker_; }

 private:
  // A pixel where a press reaches `o` first; false when there is none.
  bool Reach(const GameObject* o, Vec2& pixel);

  Engine& engine_;
  const GameObject* blocker_ = nullptr;
};

}  // namespace qt
