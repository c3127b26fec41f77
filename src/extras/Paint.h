#pragma once
#include "platform/random/Random.h"
#include "platform/scene/Component.h"

namespace qt {

class Image;
class GameObject;
class Painter;

// One swatch of the painter: a palette colour that paints the selected dinosaur number.
class Paint : public Component {
 public:
  const char* ClassName() const override { return "Paint"; }
  void Reflect(Reflector& r) override;

  // Paints the painter's selected number in this colour and remembers the choice.
  void _ChangeSprite();

  Image* paintImage = nullptr;
  Color paintColor;
  Painter* painter = nullptr;
  int colorNumber = 0;
  // Shown on the swatch of the selected number's saved colour.
  GameObject* chosenMark = nullptr;
};

}  // namespace qt
