#pragma once
#include <string_view>

// Seasons of the clock's year, a quarter each from its start; Empty: none shown yet.
enum class seasons : int { Winter = 0, Spring = 1, Summer = 2, Fall = 3, Empty = 4 };

// The enumeration name, shown as the season's text.
constexpr std::string_view NameOf(seasons s) {
  switch (s) {
    case seasons::Winter: return "Winter";
    case seasons::Spring: return "Spring";
    case seasons::Summer: return "Summer";
    case seasons::Fall: return "Fall";
    case seasons::Empty: return "Empty";
  }
  return "?";
}
