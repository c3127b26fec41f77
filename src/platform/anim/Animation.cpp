/*
 * Steps the scene's animators in the order they woke and carries their clip events to the
 * components that perform them. An animator made by Attach lists itself here through Add; Tick
 * then drives it, and events it passes come back through Call. The script operations find an
 * animator by path, check the name given, and hand over to the animator's own methods.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <stdexcept>

#include "platform/anim/Animator.h"
#include "platform/app/Log.h"
#include "platform/registry/Registry.h"
#include "platform/scene/Scene.h"

namespace qt {

Animator* Animation::Attach(GameObject& o, const std::string& controller) {
  const AnimController* c = library ? library->Controller(controller) : nullptr;
  if (!c) {
    Warn("no controller \"" + controller + "\" for " + o.Path());
    return nullptr;
  }
  // The animator keeps a reference to this controller, so the library's controller list must stay
  // unchanged while animators exist.
  return o.AddComponent<Animator>(*this, *c);
}

void Animation::Remove(Animator* a) { std::erase(animators_, a); }

void Animation::Tick(float dt) {
  // Without time no transition is taken either, so triggers set meanwhile stay pending.
  if (dt <= 0) return;
  // Animators woken by an event or a listener during the step take their first step in it too.
  for (size_t i = 0; i < animators_.size(); ++i) {
    // Read by index, because Add can reallocate the list during a step and leave an iterator
    // dangling.
    Animator* a = animators_[i];
    if (a->enabled && !a->gameObject->destroyed && a->gameObject->ActiveInHierarchy()) a->Tick(dt);
  }
}

nlohmann::ordered_json Animation::Dump() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Animator* a : animators_) list.push_back(a->Dump());
  return list;
}

void Animation::Warn(const std::string& what) const { log_.Write("ANIM: " + what); }

void Animation::Call(Animator& from, const AnimEvent& event) {
  const size_t dot = event.call.rfind('.');
  const std::string cls = event.call.substr(0, dot), op = event.call.substr(dot + 1);
  // As on a button: the class on the animator's own object first (each tree sways itself), else the registry's.
  Component* target = nullptr;
  for (auto& c : from.gameObject->Components())
    if (cls == c->ClassName()) {
      target = c.get();
      break;
    }
  if (!target) target = registry_.Resolve(cls);
  const std::string where = " (event at " + std::to_string(event.time) + " s, " + from.gameObject->Path() + ")";
  if (!target) return Warn("nothing offers " + event.call + where);
  try {
    Registry::Invoke(*target, op, event.args);
  } catch (const std::invalid_argument& e) {
    // Logging here lets the clip's later events and the other animators carry on.
    Warn(event.call + " failed: " + e.what() + where);
  }
}

// When several objects share a path, the one that woke first is taken.
Animator& Animation::At(const std::string& path) const {
  for (Animator* a : animators_)
    if (a->gameObject->Path() == path) return *a;
  throw std::invalid_argument("no animator at '" + path + "'");
}

namespace {

// Throws before the animator's own method is reached, which would only log an unknown name and let
// the script go on.
void Require(int index, const char* kind, const std::string& name, const Animator& a) {
  if (index < 0)
    throw std::invalid_argument("controller \"" + a.controller().name + "\" has no " + kind + " \"" + name + "\"");
}

}  // namespace

void Animation::SetTriggerAt(std::string path, std::string trigger) {
  Animator& a = At(path);
  Require(a.controller().Trigger(trigger), "trigger", trigger, a);
  a.SetTrigger(trigger);
}

void Animation::ResetTriggerAt(std::string path, std::string trigger) {
  Animator& a = At(path);
  Require(a.controller().Trigger(trigger), "trigger", trigger, a);
  a.ResetTrigger(trigger);
}

void Animation::SetFlagAt(std::string path, std::string flag, bool value) {
  Animator& a = At(path);
  Require(a.controller().Flag(flag), "flag", flag, a);
  a.SetFlag(flag, value);
}

// Unlike a trigger, which waits for the next step, this changes the state before it returns,
// listeners and events at time 0 included.
void Animation::PlayAt(std::string path, std::string state) {
  Animator& a = At(path);
  Require(a.controller().State(state), "state", state, a);
  a.Play(state);
}

void Animation::Reflect(Reflector& r) {
  r.Op("SetTrigger", this, &Animation::SetTriggerAt);
  r.Op("ResetTrigger", this, &Animation::ResetTriggerAt);
  r.Op("SetFlag", this, &Animation::SetFlagAt);
  r.Op("Play", this, &Animation::PlayAt);
}

}  // namespace qt
