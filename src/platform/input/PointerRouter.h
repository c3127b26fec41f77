#pragma once
#include <optional>

#include "platform/input/Pointer.h"
#include "platform/render/Viewport.h"

namespace qt {

class Button;
class GameObject;
class Physics2D;
class Renderer;
class Scene;
struct Camera;

// What a press at one pixel reaches: the UI first, the world under it only when no UI element takes the press.
struct PointerTarget {
  // The topmost UI element that takes the press (a button, or an open panel that swallows it); nullptr: none.
  GameObject* ui = nullptr;
  // That element's button when it is reachable (a press there clicks on release).
  Button* button = nullptr;
  // The topmost world object under the pointer (nullptr when the UI took the press or nothing is there).
  GameObject* world = nullptr;
};

// Where a finger touching a world box reaches one object first: the pixel, or what took the touch instead.
struct PointerReach {
  // A surface pixel where a press reaches the object before anything else; none when there is no such pixel.
  std::optional<Vec2> pixel;
  // The first UI element and the first other world object that took a touch meant for it.
  const GameObject* blocker = nullptr;
  const GameObject* cover = nullptr;
  // Whether any point of the box lies on the surface.
  bool onScreen = false;
};

// Turns raw pointer presses, moves and releases (surface pixels) into UI clicks and object pointer events.
// UI comes first: a press over a reachable button or an open panel never reaches the creatures below. A press
// becomes a drag once the pointer has travelled `dragThreshold` pixels; a button clicks only when the press is
// released over the same button.
class PointerRouter {
 public:
  PointerRouter(Scene& scene, const Camera& camera, const Physics2D& physics, const Renderer& renderer)
      : scene_(scene), camera_(camera), physics_(physics), renderer_(renderer) {}
  void Press(Vec2 pixel);
  // A move while pressed drags; one without a press only notes what the pointer is over.
  void Move(Vec2 pixel);
  void Release(Vec2 pixel);
  // The pointer left the surface: it is over nothing.
  void Leave() { hovered_ = nullptr; }
  // Whether the pointer, not pressed, rests over `o` (the world object a press there would reach).
  bool Hovers(const GameObject* o) const { return o && hovered_ == o; }
  // The back key (Esc): clicks the cancel button of the topmost open popup, when it has one a finger could press.
  // Returns the button clicked, nullptr when nothing answered.
  Button* Back();
  // What a press at `pixel` would reach, skipping `ignore` in the world (a dragged object looking for its drop).
  PointerTarget TargetAt(Vec2 pixel, const GameObject* ignore = nullptr) const;
  // Where a finger reaches `target` on the world box `box`: its centre first, then a grid of points over it, so a
  // creature partly covered is touched where it shows (`ignore` is skipped: the object being dragged).
  PointerReach Reach(Rect box, const GameObject* target, const GameObject* ignore = nullptr) const;
  // The mapping of pixels to the reference layout and the world for the surface as it is now.
  Viewport View() const;
  // Pixels the pointer must travel before a press becomes a drag.
  float dragThreshold = 8;

 private:
  PointerEvent Event(Vec2 pixel) const;
  Scene& scene_;
  const Camera& camera_;
  const Physics2D& physics_;
  const Renderer& renderer_;
  GameObject* pressed_ = nullptr;
  Button* pressedButton_ = nullptr;
  Vec2 pressAt_;
  bool dragging_ = false;
  // Compared only, never followed: the object may have gone since the pointer last moved.
  const GameObject* hovered_ = nullptr;
};

}  // namespace qt
