#pragma once
#include <array>
#include <cstddef>
#include <string_view>

// The name of enumerator `e` of an enumeration numbered 0..N-1, from the table of its names in
// that order; "?" for a value outside it.
template <class E, size_t N>
constexpr std::string_view NameIn(const std::array<std::string_view, N>& names, E e) {
  const auto index = static_cast<size_t>(e);
  return index < N ? names[index] : "?";
}
