#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace qt {

class GameObject;
class Panel;
class UIRect;

// The animation of a reward popup: the trigger "SPAWN" shows it over a world point, rising and fading out.
// It never blocks the pointer.
class PopupAnimator : public Component {
 public:
  PopupAnimator() { wantsUpdate = true; }
  const char* ClassName() const override { return "PopupAnimator"; }
  void Update(float dt) override;
  void Reflect(Reflector& r) override;
  // The popup animation of an object, added the first time it is asked for.
  static PopupAnimator& Of(GameObject& o);

  void SetTrigger(const std::string& trigger);

  // Where the popup rises from, in world coordinates.
  Vec2 anchor;
  float duration = 1.1f;
  float rise = 160;
  float time = -1;
  int played = 0;

 private:
  void Place(float lift);
};

}  // namespace qt
