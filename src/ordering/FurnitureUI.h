#pragma once
#include "ordering/CatalogueCard.h"

struct itemData;

// A furniture card: sold by the piece, 0 to 5 at a time.
class FurnitureUI : public CatalogueCard {
 public:
  void Initialize(const itemData& iData);
  int MaxAmount() const override { return 5; }
  float OrderTotal() const override { return _price * float(_amount); }
};
