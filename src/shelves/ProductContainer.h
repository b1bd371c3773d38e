#pragma once
#include <optional>
#include <vector>

#include "shelves/BoxContainer.h"
#include "store/furnitureType.h"

class ClipPlayer;

struct Template;

// A box of product units. The template's placeholder units are its slots: their number is the
// units per box, their positions where real units sit inside it. Opening creates the real units
// from the pool, closing gives them back and keeps their count; each lid movement keeps the box
// busy for 0.6 seconds.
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
  ClipPlayer* My_Animation = nullptr;  ///< plays the lid clips "Open" and "Close"

  // operations
  SceneObject* Open() override;  // the units appear in their slots; always none (the box stays held)
  // What boxes of a template hold: their storage and their slots. Read from a copy built under
  // a hidden holder and freed at the end of the frame, so that nothing of it runs, no pool hands
  // it out and no random draw is spent; none when the template makes no product box.
  struct Facts {
    furnitureType storage = furnitureType::Shelf;
    int slots = 0;
  };
  static std::optional<Facts> FactsOf(const Template* boxTemplate);

  void init(int barcode, int NumOfProducts) override;  // the pool has set Box_BarCode already
  void TryClose() override;
  bool isEmpty() override;
  bool isFull() override;
  void AddProduct(Placement& GO);  // a unit taken from a shelf flies into the next slot
  void RemoveProduct();            // the last unit has gone onto a shelf

 protected:
  void OnCreated() override;
  void OnDisabled() override;  // back in the pool: the next delivery gets a full box

 private:
  void GetProducts();
  Sequence lidSequence(bool opening);
};
