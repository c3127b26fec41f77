#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace qt {

class GameObject;
class Component;
struct Color;

// What a reference field points at: a scene object, or a component of one of some type. The kind says how a
// scene path resolves to such a target (the layout wiring, operation arguments) and, through its type, how the
// dump writes it (the registry keeps a description per type; the game adds its own).
struct RefKind {
  std::type_index type;
  // The target on a scene object: the object itself, or its component of the type; nullptr when it has none.
  void* (*onObject)(GameObject& o);
  // The scene object a target belongs to.
  GameObject* (*objectOf)(void* target);

  // The kind of references to T.
  template <class T>
  static const RefKind& Of();
};

using OpArgs = std::vector<std::string>;
using OpFn = std::function<void(const OpArgs&)>;

// Visits the fields and operations of a class. The dump, the console's `set` and `call`, and the layout wiring
// are all reflectors, so a class lists its members once.
class Reflector {
 public:
  virtual ~Reflector() = default;
  virtual void Field(const char* name, int& v) = 0;
  virtual void Field(const char* name, float& v) = 0;
  virtual void Field(const char* name, bool& v) = 0;
  virtual void Field(const char* name, std::string& v) = 0;
  virtual void Field(const char* name, std::vector<int>& v) = 0;
  virtual void Field(const char* name, std::vector<float>& v) = 0;
  virtual void Field(const char* name, std::vector<std::string>& v) = 0;
  // A colour, visited as its "#RRGGBBAA" text, so the dump, `set` and tuning treat it like a text field.
  virtual void Field(const char* name, Color& v);
  // A reference to a scene object or one of its components (`slot` holds a T*).
  virtual void Reference(const char* name, void** slot, const RefKind& kind) = 0;
  // A list of references.
  virtual void ReferenceList(const char* name, std::vector<void*>& list, const RefKind& kind) = 0;
  // An operation with its argument count.
  virtual void Operation(const char* name, int arity, OpFn fn) = 0;

  template <class E>
  requires std::is_enum_v<E>
  void Field(const char* name, E& v) {
    int i = static_cast<int>(v);
    Field(name, i);
    v = static_cast<E>(i);
  }
  template <class T>
  void Ref(const char* name, T*& v);
  template <class T>
  void RefList(const char* name, std::vector<T*>& v) {
    std::vector<void*> tmp(v.begin(), v.end());
    ReferenceList(name, tmp, RefKind::Of<T>());
    v.clear();
    for (void* p : tmp) v.push_back(static_cast<T*>(p));
  }
  template <class C, class R, class... A>
  void Op(const char* name, C* self, R (C::*fn)(A...)) {
    Operation(name, sizeof...(A), [self, fn](const OpArgs& args) {
      if (args.size() != sizeof...(A))
        throw std::invalid_argument("expects " + std::to_string(sizeof...(A)) + " argument(s)");
      CallWith(self, fn, args, std::index_sequence_for<A...>{});
    });
  }

 private:
  template <class T>
  static T Parse(const std::string& s);
  template <class C, class R, class... A, size_t... I>
  static void CallWith(C* self, R (C::*fn)(A...), const OpArgs& args, std::index_sequence<I...>) {
    std::tuple<std::decay_t<A>...> parsed{Parse<std::decay_t<A>>(args[I])...};
    (self->*fn)(std::get<I>(parsed)...);
  }
};

// Text to a typed value for `set` and `call`; throws std::invalid_argument on bad text.
int ParseInt(const std::string& s);
float ParseFloat(const std::string& s);
bool ParseBool(const std::string& s);
// "#RRGGBB" or "#RRGGBBAA" to a colour; throws std::invalid_argument on bad text.
Color ParseColorText(const std::string& s);
// A colour as "#RRGGBBAA".
std::string ColorText(const Color& c);
// The scene object or component of `kind` at a scene path; throws std::invalid_argument when there is none.
void* ParsePath(const std::string& path, const RefKind& kind);

template <class T>
T Reflector::Parse(const std::string& s) {
  if constexpr (std::is_same_v<T, int>)
    return ParseInt(s);
  else if constexpr (std::is_same_v<T, float>)
    return ParseFloat(s);
  else if constexpr (std::is_same_v<T, bool>)
    return ParseBool(s);
  else if constexpr (std::is_same_v<T, std::string>)
    return s;
  else if constexpr (std::is_enum_v<T>)
    return static_cast<T>(ParseInt(s));
  else if constexpr (std::is_pointer_v<T>)
    return static_cast<T>(ParsePath(s, RefKind::Of<std::remove_pointer_t<T>>()));
  else
    static_assert(sizeof(T) == 0, "operation argument must be a number, flag or text");
}

}  // namespace qt

#include "platform/registry/RefKinds.h"
