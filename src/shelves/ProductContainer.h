#pragma once
#include <vector>

#include "shelves/BoxContainer.h"
#include "store/furnitureType.h"

// A box of product units. The template's placeholder units are its slots: their number is the
// units per box, their positions where real units sit inside it.
class ProductContainer : public BoxContainer {
 public:
  // template data
  furnitureType storageType = furnitureType::Shelf;  ///< the storage the product needs
  std::vector<SceneObject*> Products;                ///< placeholder units, one per slot

  // state
  std::vector<SceneObject*> InstantiatedProducts;  ///< real units in the box, in slot order
  int Limit = 0;          ///< capacity: the number of placeholders
  Vec3 Rotation{0.f};     ///< local Euler degrees of a unit in the box (the first placeholder's)
  Vec3 Scale{1.f};        ///< local scale of a unit in the box
  state MyState = state::Idle;

  void init(int barcode, int NumOfProducts) override;  // the pool has set Box_BarCode already
  bool isEmpty() override;
  bool isFull() override;

 protected:
  void OnCreated() override;
  void OnDisabled() override;  // back in the pool: the next delivery gets a full box
};
