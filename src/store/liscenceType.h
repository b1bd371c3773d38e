#pragma once
#include <string_view>

// The product licences, in catalogue order; the name is the label of the licence card.
enum class liscenceType : int {
  License1 = 0,
  License2 = 1,
  License3 = 2,
  License4 = 3,
};

inline constexpr int kLicenseCount = 4;

constexpr std::string_view NameOf(liscenceType t) {
  switch (t) {
    case liscenceType::License1: return "License1";
    case liscenceType::License2: return "License2";
    case liscenceType::License3: return "License3";
    case liscenceType::License4: return "License4";
  }
  return "?";
}
