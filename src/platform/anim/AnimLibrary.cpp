/*
 * Finds clips and controllers by name with linear scans, and checks the timed calls of clips
 * against what the game offers. For that check the scene's components are first gathered by class
 * name; each event's class is then looked up in the registry, and after that among those classes.
 * The first event that fails on class, operation or argument count ends the check with its
 * message.
 */
#include "platform/anim/AnimLibrary.h"

#include <map>

#include "platform/registry/Registry.h"
#include "platform/scene/Scene.h"

namespace qt {

namespace {

// The first component of each class in the subtree, inactive objects and pooled ones included.
void CollectClasses(GameObject* o, std::map<std::string, Component*>& out) {
  // emplace keeps an entry already there, so a parent's component wins over one of the same class
  // in its children.
  for (auto& c : o->Components()) out.emplace(c->ClassName(), c.get());
  for (GameObject* ch : o->Children()) CollectClasses(ch, out);
}

}  // namespace

int AnimLibrary::Clip(const std::string& name) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) return static_cast<int>(i);
  return -1;
}

const AnimController* AnimLibrary::Controller(const std::string& name) const {
  for (const AnimController& c : controllers)
    if (c.name == name) return &c;
  return nullptr;
}

std::string AnimLibrary::UnknownOperation(const Registry& registry, const Scene& scene) const {
  std::map<std::string, Component*> classes;
  for (GameObject* root : scene.Roots()) CollectClasses(root, classes);
  for (const AnimClip& clip : clips)
    for (size_t i = 0; i < clip.events.size(); ++i) {
      const AnimEvent& e = clip.events[i];
      // The last dot splits the call: "A.B.Open" gives "A.B" and "Open". Without a dot, both parts
      // are the whole text.
      const size_t dot = e.call.rfind('.');
      const std::string target = e.call.substr(0, dot), op = e.call.substr(dot + 1);
      Component* c = registry.Resolve(target);
      if (!c)
        if (auto it = classes.find(target); it != classes.end()) c = it->second;
      const std::string at = file + ": clip \"" + clip.name + "\": event " + std::to_string(i) + ": field \"call\": ";
      if (!c) return at + "nothing in the game is called \"" + target + "\"";
      const int arity = Registry::Arity(*c, op);
      if (arity < 0) return at + "\"" + target + "\" has no operation \"" + op + "\"";
      if (arity != static_cast<int>(e.args.size()))
        return at + e.call + " takes " + std::to_string(arity) + " argument(s), the event gives " +
               std::to_string(e.args.size());
    }
  return {};
}

}  // namespace qt
