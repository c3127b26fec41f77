#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/GameObject.h"

namespace qt {

class Physics2D;

// An object template: instantiating it builds a fresh object named "<name>(Clone)".
struct Prefab {
  std::string name;
  std::function<void(GameObject&)> build;
};

// The scene tree. It owns every object, runs the lifecycle in its fixed order and defers destruction.
class Scene {
 public:
  Scene() = default;
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Makes an empty object under `parent`; during loading its steps wait for Load(), afterwards they run at once.
  GameObject* Create(const std::string& name, GameObject* parent = nullptr, bool active = true);
  // Builds a copy of a template under `parent` at `pos`, named "<template>(Clone)"; inactive when `active` is false.
  GameObject* Instantiate(const Prefab& prefab, GameObject* parent, Vec2 pos, bool active = true);
  // Marks the object (and its children) for destruction at the end of the frame.
  void Destroy(GameObject* obj);

  // Runs every creation step, then every scene-start step, of the objects made so far.
  void Load();
  bool loaded() const { return loaded_; }
  // One frame of duties: pending scene-start steps, then every active per-frame duty.
  void Update(float dt);
  // The end of the frame: destroyed objects go.
  void FlushDestroyed();

  // The first live object whose component is T.
  template <class T>
  T* FindObjectOfType() const {
    for (auto& o : objects_)
      if (!o->destroyed)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // The root object with this name.
  GameObject* FindRoot(const std::string& name) const;
  // An object by slash-separated path from the root.
  GameObject* FindPath(const std::string& path) const;
  // The live objects without a parent, in the order they were made. A copy: a walk over them may make or destroy
  // roots.
  std::vector<GameObject*> Roots() const;
  size_t ObjectCount() const { return objects_.size(); }

  // Callbacks of the lifecycle, for engine services that track components (coroutines, physics, rendering).
  std::function<void(Component&)> onDisable;
  std::function<void(Component&)> onDestroy;
  // The physics world its colliders join while active (set by the engine; none: they join nothing).
  Physics2D* physics = nullptr;

 private:
  friend class GameObject;
  void Register(Component& c);
  void QueueStart(Component& c) { pendingStart_.push_back(&c); }
  // A component's object became active, or stopped being active.
  void Awaken(Component& c);
  void Asleep(Component& c);

  // The roots change only when a root is made or destroyed or an object changes parent: kept between those,
  // rather than found among every object each time the drawing, the pointer and the UI walk the scene.
  void RootsChanged() { rootsKnown_ = false; }

  std::vector<std::unique_ptr<GameObject>> objects_;
  mutable std::vector<GameObject*> roots_;
  mutable bool rootsKnown_ = false;
  // The components with a per-frame duty whose objects are active, in the order they were made: an idle object in
  // a pool costs the frame nothing.
  std::vector<Component*> awake_;
  // The place Update has reached in `awake_`, kept right as components wake and sleep meanwhile.
  std::ptrdiff_t updating_ = 0;
  bool inUpdate_ = false;
  std::vector<Component*> pendingStart_;
  std::vector<GameObject*> doomed_;
  bool loaded_ = false;
  bool loading_ = false;
};

// Whether the component with this identity still exists in some scene (not destroyed, scene not ended).
bool IsAlive(const Component* c, uint64_t id);

// A component reference that notices when the component has been destroyed.
template <class T>
struct Handle {
  T* ptr = nullptr;
  uint64_t id = 0;
  void Set(T* p) {
    ptr = p;
    id = p ? p->id : 0;
  }
  T* Get() const { return ptr && IsAlive(ptr, id) ? ptr : nullptr; }
};

}  // namespace qt
