#pragma once
#include <vector>

#include "store/itemData.h"

// The delivery queue as the "DeliveryData" file holds it: the catalogue record of every box
// not yet delivered, head first. Only the members of itemData are written, also for products.
struct DeliveryDataHolder {
  std::vector<itemData> DeliveryQueue;

  template <class V>
  void Fields(V& v) {
    v("DeliveryQueue", DeliveryQueue);
  }
};
