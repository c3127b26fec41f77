#include "core/DiagonalParallax.h"

#include <cmath>

#include "core/AmbientTime.h"
#include "platform/ui/Ui.h"

namespace qt {

void DiagonalParallax::Awake() {
  _img = gameObject->GetComponent<ScrollImage>();
  if (!_img) _img = gameObject->AddComponent<ScrollImage>();
}

void DiagonalParallax::Update(float dt) {
  if (!_img) return;
  const float t = AmbientDelta(dt);
  Vec2& o = _img->offset;
  o = o + Vec2{_x, _y} * t;
  // One whole turn of the texture looks the same as none, and keeps the offset small.
  o.x -= std::floor(o.x);
  o.y -= std::floor(o.y);
}

void DiagonalParallax::Reflect(Reflector& r) {
  r.Ref("_img", _img);
  r.Field("_x", _x);
  r.Field("_y", _y);
}

}  // namespace qt
