#pragma once
#include <memory>

#include "platform/input/PointerRouter.h"
#include "platform/render/Renderer.h"

namespace qt {

class Button;
class Engine;
class GameObject;

// A finger on a headless game: it presses buttons and drags creatures through the same pointer router the
// window's mouse goes through, so what a player could not reach (a closed or covered button, a creature under an
// open panel or in an environment not on screen) it cannot reach either.
class Finger {
 public:
  explicit Finger(Engine& engine) : engine_(engine) {}
  // Takes hold of the running scene; after every start.
  void Attach();
  // Whether the button could take a press at all: shown, switched on and inside open panels (cheap; a covering
  // panel is found only by Press).
  static bool Shown(const Button* b);
  // A press and release on the button's centre; false when the press did not reach it.
  bool Press(Button* b);
  // A press on `from`, a drag over to `onto` and a release there; false when the press did not pick `from` up.
  bool Drag(GameObject* from, GameObject* onto);
  // A press and release on a creature.
  void Tap(GameObject* o);

 private:
  // The window pixel of a creature (its collider's centre) or of a UI element (its rectangle's centre).
  Vec2 PixelOfCreature(const GameObject* o) const;
  Vec2 PixelOfUi(const GameObject* o) const;

  Engine& engine_;
  NullRenderer surface_;
  SceneDrawer drawer_;
  std::unique_ptr<PointerRouter> router_;
};

}  // namespace qt
