#pragma once
#include <type_traits>

#include "platform/registry/Reflect.h"

namespace qt {

class Text;
class Image;
class Panel;
class Button;
class Dino;

template <class T>
RefKind Reflector::KindOf() {
  if constexpr (std::is_same_v<T, GameObject>)
    return RefKind::Object;
  else if constexpr (std::is_same_v<T, Text>)
    return RefKind::Text;
  else if constexpr (std::is_same_v<T, Image>)
    return RefKind::Image;
  else if constexpr (std::is_same_v<T, Panel>)
    return RefKind::Panel;
  else if constexpr (std::is_same_v<T, Button>)
    return RefKind::Button;
  else if constexpr (std::is_same_v<T, Dino>)
    return RefKind::Dino;
  else
    return RefKind::Other;
}

template <class T>
void Reflector::Ref(const char* name, T*& v) {
  void* p = v;
  Reference(name, &p, KindOf<T>());
  v = static_cast<T*>(p);
}

}  // namespace qt
