#pragma once

// One line of the laptop's cart.
struct order {
  int OrderId = 0;    ///< the ordered item's barcode
  int Amount = 0;     ///< boxes (products, 0..10) or pieces (furniture, 0..5)
  float Total = 0.f;  ///< the line's price, coins, as the card computed it

  void OrderDelivery() const;  // queues Amount deliveries of OrderId
};
