#pragma once
#include <string_view>

// The sky drawn by the clock; a value indexes a period's sky pictures. "Clowdy" is the sky's
// shown name as it stands.
enum class climateType : int { Clear = 0, Clowdy = 1, Raining = 2, Snowing = 3 };

inline constexpr int kClimateTypeCount = 4;

// The enumeration name, shown as the sky's text.
constexpr std::string_view NameOf(climateType c) {
  switch (c) {
    case climateType::Clear: return "Clear";
    case climateType::Clowdy: return "Clowdy";
    case climateType::Raining: return "Raining";
    case climateType::Snowing: return "Snowing";
  }
  return "?";
}
