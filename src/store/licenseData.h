#pragma once
#include "platform/math/Math.h"
#include "store/AssetLink.h"
#include "store/liscenceType.h"

// A product licence: the products from ProductsRange.x to ProductsRange.y (barcodes, inclusive).
struct licenseData {
  liscenceType Name = liscenceType::License1;
  Vec2 ProductsRange{0.f};
  AssetLink ProductsImg;     ///< picture on the licence card
  int RequiredStoreLvl = 1;  ///< store level from which it can be bought
  float Price = 0.f;         ///< coins
  bool isPurchased = false;  ///< owned; set at start-up from the stored "License" keys

  template <class V>
  void Fields(V& v) {
    v("Name", Name);
    v("ProductsRange", ProductsRange);
    v("ProductsImg", ProductsImg);
    v("RequiredStoreLvl", RequiredStoreLvl);
    v("Price", Price);
    v("isPurchased", isPurchased);
  }
};
