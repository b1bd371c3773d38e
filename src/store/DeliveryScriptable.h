#pragma once
#include <string>
#include <vector>

#include "store/Barcode.h"
#include "store/expansionData.h"
#include "store/itemData.h"
#include "store/licenseData.h"
#include "store/productData.h"

// The catalogue: everything the store can sell, build or buy. One shared instance for the whole
// run, loaded by the name "itemsData"; a price or purchased flag written by one holder is seen
// by all. Only FixedPrice and isPurchased change at run time, and the asset is never written.
//
// Barcodes (store/Barcode.h): a product's is its index in ProductsData, a piece of furniture's
// FurnitureCode(its index in FurnitureData). Callers pass barcodes of existing entries only.
class DeliveryScriptable {
 public:
  // data
  std::vector<licenseData> LicenseData;    ///< entry k is licence k
  std::vector<itemData> FurnitureData;     ///< furnitureType order; entry 0 is the starting shelf
  std::vector<productData> ProductsData;   ///< productType order
  std::vector<expansionData> ExpansionData;  ///< in the order the store sections open

  template <class V>
  void Fields(V& v) {
    v("LicenseData", LicenseData);
    v("FurnitureData", FurnitureData);
    v("ProductsData", ProductsData);
    v("ExpansionData", ExpansionData);
  }

  // operations
  std::string GetName(int barcode) const;  // a product's name or a piece of furniture's

  // The shared catalogue ("itemsData").
  static DeliveryScriptable& Load();

  // checks
  bool IsProductCode(int barcode) const { return IsProduct(barcode) && barcode < int(ProductsData.size()); }
  bool IsFurnitureCode(int barcode) const {
    return IsFurniture(barcode) && FurnitureIndex(barcode) < int(FurnitureData.size());
  }
  // Every way the data breaks the rules the game relies on (codes matching positions, licence
  // ranges covering the products in order, grids of whole numbers >= 1, ...); empty when sound.
  std::vector<std::string> Problems() const;
};
