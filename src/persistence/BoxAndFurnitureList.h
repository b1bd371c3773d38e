#pragma once
#include <vector>

#include "persistence/BoxAndFurnitureData.h"

// The content of "BoxesData" and "FurnitureData": one record per box or piece, in list order.
struct BoxAndFurnitureList {
  std::vector<BoxAndFurnitureData> Data;

  template <class V>
  void Fields(V& v) {
    v("Data", Data);
  }
};
