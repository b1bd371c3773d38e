#pragma once
#include <string>

#include "store/furnitureType.h"

// The templates the catalogue and the scene pools name: "product/N" and "box/N" for every
// product, "furniture/N", "box/N" and "ghost/N" for every piece of furniture (N its barcode),
// "person/0" to "person/3", "bag", "card", "pet" and "grandfather".
void RegisterCatalogueTemplates();

// "product/" immediately followed by the barcode: a product's template, and its icon's second name.
std::string ProductTemplateName(int barcode);

// The storage a product needs (its box's kind): shelf, fridge or freezer.
furnitureType StorageOf(int barcode);
