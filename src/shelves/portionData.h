#pragma once

// What a shelf portion saves: the product on it and how many units.
struct portionData {
  int BarCode = -1;           ///< product code; -1 while the portion is empty
  int NumberOfProducts = -1;  ///< units when last saved; -1 before the first save

  template <class V>
  void Fields(V& v) {
    v("BarCode", BarCode);
    v("NumberOfProducts", NumberOfProducts);
  }
};
