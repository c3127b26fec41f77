#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace qt {

class Scene;

// `c` as a T, or nullptr. A final class is known by its exact type, which is cheaper to compare than a cast that
// walks the hierarchy: the drawing asks this of every component of every object each frame.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_final_v<T>)
    return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}

// A scene object: name, tag, layer, active flag, parent and ordered children, a world position, its components.
class GameObject {
 public:
  GameObject(Scene& scene, std::string name) : name(std::move(name)), scene_(&scene) {}
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag;
  std::string layer = "Default";

  // Adds a component of type T built from args; it wakes at once when the object is already live and active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // The first component of type T on this object.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  // The first component of type T on this object or its descendants (depth first), inactive ones included.
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (GameObject* ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Switches the object on or off; the first activation runs the creation and scene-start steps.
  void SetActive(bool on);
  bool ActiveSelf() const { return active_; }
  // Active and every ancestor active.
  bool ActiveInHierarchy() const;

  GameObject* Parent() const { return parent_; }
  // Moves the object under `parent` (nullptr: the scene root), keeping its world position, as the last child.
  void SetParent(GameObject* parent);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  GameObject* Child(int i) const { return children_[static_cast<size_t>(i)]; }
  const std::vector<GameObject*>& Children() const { return children_; }
  // Index among the parent's children.
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // The direct or indirect child at a slash-separated path ("Bar/MoneyText").
  GameObject* Find(const std::string& path) const;
  // The slash-separated path from the scene root.
  std::string Path() const;

  Vec2 position;  // world position
  float z = 0;

  Scene& scene() const { return *scene_; }
  bool destroyed = false;

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> c);
  void Wake();
  void NotifyActive(bool on);

  Scene* scene_;
  bool active_ = true;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace qt
