#pragma once
#include <string_view>

// Kinds of storage: of a shelf portion, of a product (through its box) and of a piece of
// furniture. Furniture entry k of the catalogue is the piece of kind k.
enum class furnitureType : int {
  Shelf = 0,    // ordinary shelf storage
  Fridge = 1,   // chilled
  Freezer = 2,  // frozen
};

inline constexpr int kFurnitureTypeCount = 3;

// The enumeration name, shown as a product card's storage label.
constexpr std::string_view NameOf(furnitureType t) {
  switch (t) {
    case furnitureType::Shelf: return "Shelf";
    case furnitureType::Fridge: return "Fridge";
    case furnitureType::Freezer: return "Freezer";
  }
  return "?";
}
