#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "store/furnitureType.h"

class Portion;

// A shelf, fridge or freezer: holds shelf portions (all of one storage kind) and the points
// where customers stand to take from them.
class Furniture : public Component {
 public:
  // scene data (the template's)
  std::vector<Placement*> StandingPos;  ///< where a customer stands in front of the piece
  std::vector<Portion*> Portions;       ///< the piece's portions, in id order
  int index = -1;    ///< position in the store's furniture list; -1 until registered
  int BarCode = 0;   ///< a furniture barcode (store/Barcode.h); the template carries it

  // The next shelf-portion id to hand out. Pieces are created in the same order in every run
  // (saved pieces in file order, then new ones in placement order), so a portion gets the same
  // id each run and finds its own save file. The store scene restarts the count when it loads.
  static inline int PortionIndex = 0;

  // operations
  Placement* GetStandingPos() const;       // a uniformly random standing point; none without any
  furnitureType GetStorageType() const;    // the kind of the first portion
  // Picks the piece up to be moved: its ghost stands where it stood and the piece goes back to
  // the pool with its portions and units (saved, but out of the registry until the piece is
  // placed again). None without a ghost.
  SceneObject* Carried();
  // The piece stands again: its stocked portions are offered to customers once more.
  void Placed();

 protected:
  void OnCreated() override;  // gives the portions their ids: once per clone, never on reuse
};
