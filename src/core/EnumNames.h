#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace qt {

// An enumeration spelt as the content files spell it: `names[i]` is the value i.

// The name of `value`; empty for a value outside the table.
template <class E, size_t N>
const char* NameOf(const char* const (&names)[N], E value) {
  const auto i = static_cast<size_t>(value);
  return i < N ? names[i] : "";
}

// The value spelt `name`; nothing for a name not in the table.
template <class E, size_t N>
std::optional<E> ValueNamed(const char* const (&names)[N], const std::string& name) {
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace qt
