/*
 * Owns the objects and drives their components through waking, starting, updating and destruction.
 * Awake and OnEnable run on activation, while Start waits in a queue that Update empties before
 * the per-frame duties. Destroy only marks objects; FlushDestroyed later runs the callbacks and
 * frees them. A process-wide table of component identities, shared by all scenes, lets handles
 * detect a component that is gone.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <unordered_map>

namespace qt {

namespace {

// Keyed by address but checked by id, since a new component may reuse a freed address.
std::unordered_map<const Component*, uint64_t>& Live() {
  static std::unordered_map<const Component*, uint64_t> live;
  return live;
}
uint64_t nextId = 1;

}  // namespace

bool IsAlive(const Component* c, uint64_t id) {
  auto it = Live().find(c);
  return it != Live().end() && it->second == id;
}

Scene::~Scene() {
  for (auto& o : objects_)
    for (auto& c : o->components_) Live().erase(c.get());
}

void Scene::Register(Component& c) {
  c.id = nextId++;
  Live()[&c] = c.id;
}

namespace {

bool Older(const Component* a, const Component* b) { return a->id < b->id; }

}  // namespace

void Scene::Awaken(Component& c) {
  if (!c.wantsUpdate) return;
  // Ids rise in creation order and the list stays sorted by them, so a binary search finds the
  // place.
  const auto at = std::lower_bound(awake_.begin(), awake_.end(), &c, Older);
  if (at != awake_.end() && *at == &c) return;
  // An insertion at or before the current index shifts the running component: at index 3, an
  // insertion at 1 moves it to 4. Without the step it would update twice.
  if (inUpdate_ && at - awake_.begin() <= updating_) ++updating_;
  awake_.insert(at, &c);
}

void Scene::Asleep(Component& c) {
  if (!c.wantsUpdate) return;
  const auto at = std::lower_bound(awake_.begin(), awake_.end(), &c, Older);
  if (at == awake_.end() || *at != &c) return;
  // If the component at index 3 removes itself, the index drops to 2 and the loop's increment
  // returns to 3, now its successor, which would otherwise be skipped.
  if (inUpdate_ && at - awake_.begin() <= updating_) --updating_;
  awake_.erase(at);
}

GameObject* Scene::Create(const std::string& name, GameObject* parent, bool active) {
  objects_.push_back(std::make_unique<GameObject>(*this, name));
  GameObject* o = objects_.back().get();
  o->active_ = active;
  o->parent_ = parent;
  if (parent)
    parent->children_.push_back(o);
  else
    RootsChanged();
  return o;
}

GameObject* Scene::Instantiate(const Prefab& prefab, GameObject* parent, Vec2 pos, bool active) {
  // Built inactive so the template's components all exist before the first creation step runs.
  GameObject* o = Create(prefab.name + "(Clone)", parent, false);
  // Placed before building, so the template can read the position.
  o->position = pos;
  if (prefab.build) prefab.build(*o);
  if (active) o->SetActive(true);
  return o;
}

void Scene::Destroy(GameObject* obj) {
  if (!obj || obj->destroyed) return;
  // Marked before the recursion; the check above keeps an object from being queued twice.
  obj->destroyed = true;
  if (!obj->parent_) RootsChanged();
  doomed_.push_back(obj);
  for (GameObject* ch : obj->children_) Destroy(ch);
}

void Scene::Load() {
  loading_ = true;
  // Every creation step of every active object before any scene-start step.
  std::vector<GameObject*> roots = Roots();
  for (GameObject* r : roots)
    if (r->active_) r->Wake();
  loaded_ = true;
  loading_ = false;
  // A zero step runs the pending starts and no per-frame duty.
  Update(0);
}

void Scene::Update(float dt) {
  // Scene-start steps of everything that became active since the last frame, in activation order.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    // An entry skipped as inactive is not lost: started stays false, so the next Wake queues it
    // again.
    if (c->started || c->gameObject->destroyed || !c->gameObject->ActiveInHierarchy()) continue;
    c->started = true;
    c->Start();
  }
  pendingStart_.clear();
  if (dt <= 0) return;
  inUpdate_ = true;
  for (updating_ = 0; updating_ < static_cast<std::ptrdiff_t>(awake_.size()); ++updating_) {
    Component* c = awake_[static_cast<size_t>(updating_)];
    // A component woken during this loop has not started yet, so its first Update comes next
    // frame.
    if (!c->started || !c->enabled || c->gameObject->destroyed) continue;
    c->Update(dt);
  }
  inUpdate_ = false;
}

void Scene::FlushDestroyed() {
  if (doomed_.empty()) return;
  std::vector<GameObject*> doomed;
  doomed.swap(doomed_);
  for (GameObject* o : doomed)
    for (auto& c : o->components_) {
      if (c->awoken) c->OnDestroy();
      if (onDestroy) onDestroy(*c);
      Live().erase(c.get());
    }
  for (GameObject* o : doomed) {
    // A doomed parent takes its child list with it, so only surviving parents need unlinking.
    if (o->parent_ && !o->parent_->destroyed) {
      auto& sib = o->parent_->children_;
      sib.erase(std::find(sib.begin(), sib.end(), o));
    }
  }
  // Must precede the erasure of the objects, because the test reads each component's gameObject.
  awake_.erase(std::remove_if(awake_.begin(), awake_.end(), [](Component* c) { return c->gameObject->destroyed; }),
               awake_.end());
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyed; }),
                 objects_.end());
}

GameObject* Scene::FindRoot(const std::string& name) const {
  for (auto& o : objects_)
    if (!o->parent_ && !o->destroyed && o->name == name) return o.get();
  return nullptr;
}

GameObject* Scene::FindPath(const std::string& path) const {
  const size_t slash = path.find('/');
  GameObject* root = FindRoot(path.substr(0, slash));
  if (!root || slash == std::string::npos) return root;
  return root->Find(path.substr(slash + 1));
}

std::vector<GameObject*> Scene::Roots() const {
  if (!rootsKnown_) {
    roots_.clear();
    for (auto& o : objects_)
      if (!o->parent_ && !o->destroyed) roots_.push_back(o.get());
    rootsKnown_ = true;
  }
  return roots_;
}

}  // namespace qt
