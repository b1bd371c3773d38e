#pragma once
#include <string>

// A closed section of the store that can be opened; the catalogue lists them in opening order.
struct expansionData {
  std::string Name;          ///< label of the expansion card
  int RequiredStoreLvl = 1;  ///< store level from which it can be bought
  float Price = 0.f;         ///< coins
  bool isPurchased = false;  ///< owned; the first "OpenedSections" entries at start-up

  template <class V>
  void Fields(V& v) {
    v("Name", Name);
    v("RequiredStoreLvl", RequiredStoreLvl);
    v("Price", Price);
    v("isPurchased", isPurchased);
  }
};
