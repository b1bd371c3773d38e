#pragma once
#include <vector>

#include "ordering/DeliveryManager.h"
#include "shelves/BoxContainer.h"

// The boxes that arrive at the delivery point while it lives, by barcode, in arrival order.
class Arrivals {
 public:
  Arrivals() { DeliveryManager::OnDelivery.Subscribe(this, &Arrivals::Box); }
  ~Arrivals() { DeliveryManager::OnDelivery.UnsubscribeAll(this); }
  Arrivals(const Arrivals&) = delete;
  Arrivals& operator=(const Arrivals&) = delete;

  std::vector<int> boxes;
  void Box(BoxContainer& box) { boxes.push_back(box.Box_BarCode); }
};
