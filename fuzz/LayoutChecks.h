/*
 * Aborts the fuzz process at the first mismatch between the store's live objects and the records
 * kept beside them. Boxes and Furniture each walk two parallel lists with one index, so their
 * equal-size check has to come before the loop, where it makes indexing the record list valid.
 * Both only read the store, and the fuzz targets call them right after the loader, before a frame
 * of the game can change anything.
 */
#pragma once
#include <cmath>
#include <string>

#include "FuzzStore.h"
#include "persistence/BoxAndFurnitureData.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"
#include "shelves/BoxContainer.h"
#include "shelves/Furniture.h"
#include "shelves/Quill_ObjectPooler.h"
#include "store/DeliveryScriptable.h"
#include "store/StoreManager.h"

// What the store promises about the boxes and furniture it re-created from the layout files,
// whatever the files held: one record per object, in list order, each a catalogue item at a
// finite place, boxes holding no more than their box takes.
namespace LayoutChecks {

inline bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// Both bounds are inclusive. A NaN component fails too, since every comparison with NaN is false.
inline bool Within(Vec3 v, Vec3 lowest, Vec3 highest) {
  return v.x >= lowest.x && v.y >= lowest.y && v.z >= lowest.z && v.x <= highest.x && v.y <= highest.y && v.z <= highest.z;
}
// Euler degrees as written, in [0, 360), a hair of rounding either side
inline bool Turned(Vec3 rot) { return Within(rot, Vec3(-0.01f), Vec3(360.01f)); }

inline void Boxes(StoreManager& store) {
  const DeliveryScriptable& catalogue = *store.DS;
  FUZZ_EXPECT(store.AllBoxes.size() == store.AllBoxesData.Data.size(), "a box without its record, or a record without its box");
  FUZZ_EXPECT(int(store.AllBoxes.size()) <= store.Limits.MaxBoxes, std::to_string(store.AllBoxes.size()) + " boxes");
  for (size_t i = 0; i < store.AllBoxes.size(); ++i) {
    const BoxContainer& box = *store.AllBoxes[i];
    const BoxAndFurnitureData& d = store.AllBoxesData.Data[i];
    const std::string which = "box " + std::to_string(i);
    // A record left out must not leave a gap in the numbering: if the second of three is dropped,
    // the last box has Index 1, not 2.
    FUZZ_EXPECT(box.Index == int(i), which);
    FUZZ_EXPECT(box.Box_BarCode == d.BarCode, which);
    FUZZ_EXPECT(catalogue.IsProductCode(d.BarCode) || catalogue.IsFurnitureCode(d.BarCode), which);
    if (catalogue.IsProductCode(d.BarCode)) {
      // Asked for product codes only; a box of furniture has no unit count and must hold -1. With
      // 12 units per box, -1 to 12 pass and 13 aborts.
      const int units = Quill_ObjectPooler::Instance->UnitsPerBox(d.BarCode);
      FUZZ_EXPECT(d.NumOfProducts >= -1 && d.NumOfProducts <= units, which);
      FUZZ_EXPECT(box.NumberOfProducts >= -1 && box.NumberOfProducts <= units, which);
    } else {
      FUZZ_EXPECT(d.NumOfProducts == -1, which);
    }
    // Within and Turned would refuse NaN as well; testing it first gives the finding its own
    // message.
    FUZZ_EXPECT(Finite(d.Pos) && Finite(d.Rot), which + " has a record that is not a number");
    FUZZ_EXPECT(Within(d.Pos, store.Limits.BoxesMin, store.Limits.BoxesMax) && Turned(d.Rot), which + " lies outside the store");
    FUZZ_EXPECT(Finite(box.Place().Position()), which + " stands nowhere");
  }
}

inline void Furniture(StoreManager& store) {
  const DeliveryScriptable& catalogue = *store.DS;
  FUZZ_EXPECT(store.AllFurniture.size() == store.AllFurnitureData.Data.size(), "a piece without its record, or a record without its piece");
  FUZZ_EXPECT(int(store.AllFurniture.size()) <= store.Limits.MaxFurniture, std::to_string(store.AllFurniture.size()) + " pieces");
  for (size_t i = 0; i < store.AllFurniture.size(); ++i) {
    // The leading :: is needed because inside this namespace Furniture names the function below
    // which this line stands, not the class.
    const ::Furniture& piece = *store.AllFurniture[i];
    const BoxAndFurnitureData& d = store.AllFurnitureData.Data[i];
    const std::string which = "piece " + std::to_string(i);
    FUZZ_EXPECT(piece.index == int(i), which);
    FUZZ_EXPECT(catalogue.IsFurnitureCode(d.BarCode), which);
    FUZZ_EXPECT(Finite(d.Pos) && Finite(d.Rot), which + " has a record that is not a number");
    FUZZ_EXPECT(Within(d.Pos, store.Limits.FurnitureMin, store.Limits.FurnitureMax) && Turned(d.Rot), which + " stands outside the floor");
    FUZZ_EXPECT(Finite(piece.Place().Position()), which + " stands nowhere");
    // Each pair is measured once: the third piece is compared with the first and the second. The
    // cost is quadratic, but the MaxFurniture check above bounds it. A distance of exactly
    // MinFurnitureApart passes.
    for (size_t j = 0; j < i; ++j)
      FUZZ_EXPECT(Math::Distance(store.AllFurnitureData.Data[j].Pos, d.Pos) >= store.Limits.MinFurnitureApart,
                  which + " stands in piece " + std::to_string(j));
  }
}

}  // namespace LayoutChecks
