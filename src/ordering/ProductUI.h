#pragma once
#include "ordering/CatalogueCard.h"

struct productData;

// A product card: sold by the box, it shows the price of one item, the items in a box and the
// total for the chosen boxes (0 to 10).
class ProductUI : public CatalogueCard {
 public:
  // scene data
  TextLabel* NumOfInstancesInABox = nullptr;
  TextLabel* StorageType = nullptr;  ///< may be absent
  SceneObject* Minus = nullptr;      ///< the quantity buttons; not touched by the code
  SceneObject* Plus = nullptr;

  int NumOfInstances = 0;  ///< items in one box

  void Initialize(const productData& iData);
  int MaxAmount() const override { return 10; }
  float OrderTotal() const override { return _price * float(_amount) * float(NumOfInstances); }
};
