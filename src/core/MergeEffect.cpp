/*
 * Steps a sprite through numbered frames once per trigger, then hides it. The time field is the
 * whole playing state: negative means idle, otherwise it holds the seconds since the trigger.
 */
#include "core/MergeEffect.h"

#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace qt {

MergeEffect& MergeEffect::Of(GameObject& o) {
  if (auto* e = o.GetComponent<MergeEffect>()) return *e;
  return *o.AddComponent<MergeEffect>();
}

void MergeEffect::Awake() {
  sprite_ = gameObject->GetComponent<SpriteRenderer>();
  if (!sprite_) sprite_ = gameObject->AddComponent<SpriteRenderer>();
  sprite_->visible = false;
}

void MergeEffect::SetTrigger(const std::string& trigger) {
  if (trigger != "MERGE") return;
  // A trigger during playback starts again from frame 0.
  time = 0;
  ++played;
  if (!sprite_) return;
  sprite_->visible = true;
  sprite_->sprite = framePrefix + "0";
}

void MergeEffect::Update(float dt) {
  if (time < 0 || !sprite_) return;
  time += dt;
  // At 16 frames a second, time 0.3 shows frame 4; at 0.5 the result is 8, which ends a run of 8
  // frames.
  const int frame = static_cast<int>(time * framesPerSecond);
  if (frame >= frames) {
    time = -1;
    sprite_->visible = false;
    return;
  }
  sprite_->sprite = framePrefix + std::to_string(frame);
}

void MergeEffect::Reflect(Reflector& r) {
  r.Field("played", played);
  r.Field("time", time);
}

}  // namespace qt
