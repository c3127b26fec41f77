/*
 * Keeps the object tree linked both ways and turns changes of activity into lifecycle calls.
 * Attach, SetActive and SetParent run callbacks only once the scene is loaded, and only when the
 * state seen through all ancestors is active or changes. Wake and NotifyActive carry the change
 * down the tree and keep the scene's update list in step.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/scene/Scene.h"

namespace qt {

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->gameObject = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  // Registering assigns the id that Awaken sorts by, so it must come first.
  scene_->Register(ref);
  if (scene_->loaded_ && ActiveInHierarchy()) {
    ref.awoken = true;
    ref.Awake();
    ref.OnEnable();
    scene_->Awaken(ref);
    scene_->QueueStart(ref);
  }
}

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void GameObject::Wake() {
  // Creation steps of every component first, then enable, so siblings see each other awake.
  for (auto& c : components_)
    if (!c->awoken) {
      // Set before the call, so a nested Wake does not run Awake twice.
      c->awoken = true;
      c->Awake();
    }
  for (auto& c : components_) {
    c->OnEnable();
    scene_->Awaken(*c);
    if (!c->started) scene_->QueueStart(*c);
  }
  for (GameObject* ch : children_)
    if (ch->active_) ch->Wake();
}

void GameObject::NotifyActive(bool on) {
  if (on) {
    Wake();
    return;
  }
  // Children go to sleep before their parent, the reverse of Wake; those switched off themselves
  // are already asleep.
  for (GameObject* ch : children_)
    if (ch->active_) ch->NotifyActive(false);
  for (auto& c : components_) {
    if (!c->awoken) continue;
    scene_->Asleep(*c);
    c->OnDisable();
    if (scene_->onDisable) scene_->onDisable(*c);
  }
}

void GameObject::SetActive(bool on) {
  if (active_ == on) return;
  // Under an inactive ancestor only the flag changes.
  const bool parentActive = !parent_ || parent_->ActiveInHierarchy();
  active_ = on;
  if (scene_->loaded_ && parentActive) NotifyActive(on);
}

void GameObject::SetParent(GameObject* parent) {
  if (parent_ == parent) return;
  const bool wasActive = ActiveInHierarchy();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
  }
  if (!parent_ || !parent) scene_->RootsChanged();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  const bool nowActive = ActiveInHierarchy();
  // A move between two active parents fires no callbacks.
  if (scene_->loaded_ && wasActive != nowActive) NotifyActive(nowActive);
}

int GameObject::SiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  // Clamped after removal: of three siblings, index 5 becomes 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

GameObject* GameObject::Find(const std::string& path) const {
  const size_t slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (GameObject* ch : children_) {
    if (ch->name != head || ch->destroyed) continue;
    if (slash == std::string::npos) return ch;
    // A same-named sibling may still hold the rest of the path, so a miss continues the loop.
    if (GameObject* hit = ch->Find(path.substr(slash + 1))) return hit;
  }
  return nullptr;
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

}  // namespace qt
