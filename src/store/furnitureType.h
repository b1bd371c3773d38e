#pragma once
#include <array>
#include <string_view>

#include "platform/core/EnumNames.h"

// Kinds of storage: of a shelf portion, of a product (through its box) and of a piece of
// furniture. Furniture entry k of the catalogue is the piece of kind k.
enum class furnitureType : int {
  Shelf = 0,    // ordinary shelf storage
  Fridge = 1,   // chilled
  Freezer = 2,  // frozen
};

// The enumeration names, shown as a product card's storage label.
inline constexpr std::array<std::string_view, 3> kFurnitureTypeNames = {"Shelf", "Fridge", "Freezer"};
inline constexpr int kFurnitureTypeCount = int(kFurnitureTypeNames.size());

constexpr std::string_view NameOf(furnitureType t) { return NameIn(kFurnitureTypeNames, t); }
