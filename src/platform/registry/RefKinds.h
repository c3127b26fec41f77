#pragma once
#include <type_traits>

#include "platform/registry/Reflect.h"

namespace qt {

namespace ref {

// `O` stands for GameObject, complete only where a reference of some kind is first used.
template <class T, class O>
void* OnObject(O& o) {
  if constexpr (std::is_same_v<T, O>)
    return &o;
  else
    return o.template GetComponent<T>();
}

template <class T, class O>
O* ObjectOf(void* target) {
  if constexpr (std::is_same_v<T, O>)
    return static_cast<O*>(target);
  else
    return static_cast<T*>(target)->gameObject;
}

}  // namespace ref

template <class T>
const RefKind& RefKind::Of() {
  static const RefKind kind{typeid(T), &ref::OnObject<T, GameObject>, &ref::ObjectOf<T, GameObject>};
  return kind;
}

template <class T>
void Reflector::Ref(const char* name, T*& v) {
  void* p = v;
  Reference(name, &p, RefKind::Of<T>());
  v = static_cast<T*>(p);
}

}  // namespace qt
