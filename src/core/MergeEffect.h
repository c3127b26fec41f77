#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace qt {

class GameObject;
class SpriteRenderer;

// The animation of a merge effect: the trigger "MERGE" plays its frames once where the object stands.
class MergeEffect : public Component {
 public:
  MergeEffect() { wantsUpdate = true; }
  const char* ClassName() const override { return "MergeEffect"; }
  void Awake() override;
  void Update(float dt) override;
  void Reflect(Reflector& r) override;
  // The effect animation of an object, added the first time it is asked for.
  static MergeEffect& Of(GameObject& o);

  void SetTrigger(const std::string& trigger);
  bool Playing() const { return time >= 0; }

  std::string framePrefix = "fx_merge_";
  int frames = 8;
  float framesPerSecond = 16;
  float time = -1;
  int played = 0;

 private:
  SpriteRenderer* sprite_ = nullptr;
};

}  // namespace qt
