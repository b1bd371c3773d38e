#pragma once
#include <array>
#include <string_view>

#include "platform/core/EnumNames.h"

// The product licences, in catalogue order; the name is the label of the licence card.
enum class liscenceType : int {
  License1 = 0,
  License2 = 1,
  License3 = 2,
  License4 = 3,
};

inline constexpr std::array<std::string_view, 4> kLicenseNames = {"License1", "License2", "License3", "License4"};
inline constexpr int kLicenseCount = int(kLicenseNames.size());

constexpr std::string_view NameOf(liscenceType t) { return NameIn(kLicenseNames, t); }
