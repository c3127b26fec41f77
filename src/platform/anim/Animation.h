#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimLibrary.h"
#include "platform/scene/Component.h"

namespace qt {

class Animator;
class GameObject;
class Log;
class Registry;

// The animation facility: every animator of the scene, stepped once a frame on the frame time, after the timed
// routines and before drawing. It also lists in the registry as "Animation", so scripts reach any animator by its
// object's path (`call Animation.SetTrigger Canvas/Popup SPAWN`).
class Animation : public Component {
 public:
  Animation(Registry& registry, Log& log) : registry_(registry), log_(log) {}
  const char* ClassName() const override { return "Animation"; }
  void Reflect(Reflector& r) override;

  // The clips and controllers of the content (set before the scene is built).
  const AnimLibrary* library = nullptr;

  // Adds an animator playing the named controller to `o`; nullptr (and a log line) when there is no such controller.
  Animator* Attach(GameObject& o, const std::string& controller);
  // Steps every animator that is switched on; a frame of no time steps nothing.
  void Tick(float dt);
  // Every animator that has woken, in the order they woke: object path, controller, state, time, flags, triggers.
  nlohmann::ordered_json Dump() const;

  // Bookkeeping of the animators (they add themselves when they wake and go when destroyed).
  void Add(Animator* a) { animators_.push_back(a); }
  void Remove(Animator* a);
  // Forgets every animator (the scene ended).
  void Clear() { animators_.clear(); }
  size_t Count() const { return animators_.size(); }

  // Calls an event's operation: on the component of that class on the animator's own object, else through the
  // registry. A failure is logged ("ANIM: ..."), never thrown.
  void Call(Animator& from, const AnimEvent& event);
  void Warn(const std::string& what) const;

 private:
  // Console operations, by object path; a bad path or name stops the script with a message.
  Animator& At(const std::string& path) const;
  void SetTriggerAt(std::string path, std::string trigger);
  void ResetTriggerAt(std::string path, std::string trigger);
  void SetFlagAt(std::string path, std::string flag, bool value);
  void PlayAt(std::string path, std::string state);

  Registry& registry_;
  Log& log_;
  std::vector<Animator*> animators_;
};

}  // namespace qt
