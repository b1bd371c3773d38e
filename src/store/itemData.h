#pragma once
#include <string>

#include "store/AssetLink.h"

// What the catalogue knows of a product or a piece of furniture. Also the record of one
// queued delivery, written with exactly these members.
struct itemData {
  std::string Name;    ///< display name (laptop cards, deliveries, the scanner display)
  AssetLink Avatar;    ///< icon picture
  int BarCode = 0;     ///< product: its index; furniture: FurnitureCode(its index), store/Barcode.h
  float AvgCost = 0.f; ///< coins: one product unit or one piece; also a product's lowest selling price
  int DeliveryTime = 0;  ///< seconds from ordering to delivery
  AssetLink Box;       ///< template of the box the item comes in
  AssetLink Glow;      ///< furniture only: template of the placement ghost
  AssetLink Prefab;    ///< template of the item itself

  template <class V>
  void Fields(V& v) {
    v("Name", Name);
    v("Avatar", Avatar);
    v("BarCode", BarCode);
    v("AvgCost", AvgCost);
    v("DeliveryTime", DeliveryTime);
    v("Box", Box);
    v("Glow", Glow);
    v("Prefab", Prefab);
  }
};
