#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace qt {

class GameObject;

// An image with holes: the image of its object is drawn everywhere but where the masks inside it are. Every child
// element with an image is a mask: it is never drawn itself, it cuts its shape (its sprite's, or its whole rectangle
// when it has none) out of this image. Darkening overlays use it to leave what the player must press in the light,
// and a press inside a hole goes through to what is under it.
class CutOutMaskUI : public Component {
 public:
  const char* ClassName() const override { return "CutOutMaskUI"; }
  void Reflect(Reflector& r) override;

  // The masks' rectangles, in reference pixels.
  std::vector<Rect> Holes() const;
  // Whether `o` is a cut-out with a hole at the reference point `ref`.
  static bool PassesThrough(const GameObject& o, Vec2 ref);

 private:
  // The holes as x, y, w, h, ... for the dump.
  std::vector<float> holes_;
};

}  // namespace qt
