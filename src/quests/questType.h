#pragma once

// Kinds of quest; 0..2 come from the priority queue, 3..6 from the ready queue or at random.
enum class questType : int {
  openShop = 0,
  buyLicense = 1,
  expandShop = 2,
  orderNewProducts = 3,
  placeProducts = 4,
  orderFurniture = 5,
  dealCustomers = 6,
};
