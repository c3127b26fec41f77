#pragma once
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/registry/Reflect.h"

namespace qt {

class Component;
class GameObject;
class Scene;

// The one registry of named operations and fields: "Class.operation", "Class[index].operation", "Class.field".
class Registry {
 public:
  // Knows how the dump writes references to the engine's UI controls.
  Registry();

  // Lists a manager (one per class) or a row built from a template (rows keep list order).
  void Add(Component* c, bool row = false);
  void Remove(Component* c);
  void Clear() { entries_.clear(); }

  // The instance named by "Class" or "Class[index]"; nullptr when there is none.
  Component* Resolve(const std::string& target) const;
  // Invokes "Class.operation" with text arguments; throws std::invalid_argument with a message on failure.
  void Call(const std::string& qualifiedName, const OpArgs& args) const;
  // Sets "Class.field" from text; throws std::invalid_argument with a message on failure.
  void Set(const std::string& qualifiedName, const std::string& value) const;
  // Every listed class and its fields as JSON (managers as objects, rows as arrays).
  void Dump(nlohmann::ordered_json& out) const;
  // Whether "Class.operation" exists.
  bool HasOperation(const std::string& qualifiedName) const;
  // Names of all operations, "Class.operation".
  std::vector<std::string> OperationNames() const;
  // Invokes an operation of one component with text arguments; throws std::invalid_argument on failure.
  static void Invoke(Component& c, const std::string& op, const OpArgs& args);
  // The argument count of an operation of `c`, -1 when it has none of that name.
  static int Arity(Component& c, const std::string& op);

  // How the dump writes a reference to a T (the game describes its own records this way); a reference to any
  // type without a description is written as its object's name and active flag. Kept across scenes.
  template <class T>
  void DescribeReferences(std::function<nlohmann::ordered_json(const T&)> describe) {
    describers_[typeid(T)] = [describe](const void* p) { return describe(*static_cast<const T*>(p)); };
  }
  // The JSON form of one component's fields, as the dump writes it.
  nlohmann::ordered_json DumpFields(Component& c) const;
  // A reference as the dump writes it: null, its type's description, else {"name", "active"} of its object.
  nlohmann::ordered_json DumpReference(void* target, const RefKind& kind) const;
  // {"name", "active"} of an object, the start of most descriptions.
  static nlohmann::ordered_json Named(const GameObject& o);

 private:
  struct Entry {
    std::string cls;
    bool row;
    std::vector<Component*> items;
  };
  Entry* Find(const std::string& cls);
  const Entry* Find(const std::string& cls) const;
  std::vector<Entry> entries_;
  std::unordered_map<std::type_index, std::function<nlohmann::ordered_json(const void*)>> describers_;
};

// The target of `kind` at a path from the roots of `scene`, or from `under` when given; throws
// std::invalid_argument saying what is missing. The layout wiring and operation arguments both resolve paths
// through it.
void* ResolvePath(const Scene& scene, const std::string& path, const RefKind& kind, const GameObject* under = nullptr);

}  // namespace qt
