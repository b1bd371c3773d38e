#pragma once
#include "store/furnitureType.h"

// One number names everything the catalogue holds: its barcode. Below kFirstFurnitureCode it is
// a product (its index in the catalogue's product list, a productType); from it on a piece of
// furniture (kFirstFurnitureCode + its index in the furniture list, a furnitureType). Save files
// and template names ("box/101") hold barcodes, so the first furniture code never changes.
inline constexpr int kFirstFurnitureCode = 100;

constexpr bool IsProduct(int barcode) { return barcode >= 0 && barcode < kFirstFurnitureCode; }
constexpr bool IsFurniture(int barcode) { return barcode >= kFirstFurnitureCode; }

constexpr int FurnitureCode(int index) { return kFirstFurnitureCode + index; }  // index in the furniture list
constexpr int FurnitureCode(furnitureType kind) { return FurnitureCode(int(kind)); }
constexpr int FurnitureIndex(int barcode) { return barcode - kFirstFurnitureCode; }  // for IsFurniture codes
