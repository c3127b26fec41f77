#pragma once
#include "platform/scene/Component.h"

namespace qt {

class Image;
class Button;
class GameObject;
class GameManager;
class Painter;

// One dinosaur button of the painter: its face, drawn in its own colours once the number is reached and as a locked
// silhouette before.
class PaintButton : public Component {
 public:
  const char* ClassName() const override { return "PaintButton"; }
  void Reflect(Reflector& r) override;

  // Selects this button's number for painting.
  void _SelectDino();
  // Unlocked: its own colours and pressable; locked: a black silhouette under a lock.
  void Lock(bool locked);

  Image* face = nullptr;
  Button* self = nullptr;
  GameManager* gameManager = nullptr;
  Painter* painter = nullptr;
  int dinoNumber = 0;
  // The preview the selected number is shown in.
  Image* dinoToColor = nullptr;
  // Shown over a locked face, and around the selected button.
  GameObject* lockMark = nullptr;
  GameObject* selectedMark = nullptr;
};

}  // namespace qt
