#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/registry/Reflect.h"

namespace qt {

class Component;
class Scene;

// The one registry of named operations and fields: "Class.operation", "Class[index].operation", "Class.field".
class Registry {
 public:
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

 private:
  struct Entry {
    std::string cls;
    bool row;
    std::vector<Component*> items;
  };
  Entry* Find(const std::string& cls);
  const Entry* Find(const std::string& cls) const;
  std::vector<Entry> entries_;
};

// The JSON form of one component's fields, as the dump writes it.
nlohmann::ordered_json DumpFields(Component& c);
// Text of a reference for the dump: {"name", "active", ...} by kind.
nlohmann::ordered_json DumpReference(void* target, RefKind kind);
// How a creature reference is written; installed by the game, which knows the creature record.
std::function<nlohmann::ordered_json(void*)>& DinoDumper();

}  // namespace qt
