#pragma once
#include <string>
#include <vector>

#include "platform/anim/AnimClip.h"
#include "platform/anim/AnimController.h"

namespace qt {

class Registry;
class Scene;

// Every clip and controller of the content, read once at start-up.
struct AnimLibrary {
  std::string file;  // where they were read from, for messages
  std::vector<AnimClip> clips;
  std::vector<AnimController> controllers;

  // Index of a clip by name, -1 when there is none.
  int Clip(const std::string& name) const;
  // A controller by name, nullptr when there is none.
  const AnimController* Controller(const std::string& name) const;
  // The first event whose operation nothing in the scene offers, as a message naming the file, the clip, the event
  // and the field; empty when every one is offered. An operation is offered by the registry, or by any component of
  // its class in the scene (an event calls the component on the animator's own object first).
  std::string UnknownOperation(const Registry& registry, const Scene& scene) const;
};

}  // namespace qt
