#pragma once
#include "platform/math/Math.h"

// Where one box or piece of furniture lies, enough to re-create it at start.
struct BoxAndFurnitureData {
  int BarCode = 0;         ///< what the box holds, or the piece's barcode
  int NumOfProducts = -1;  ///< units left in a box; -1 for a box never opened and for furniture
  Vec3 Pos{0.f};           ///< world position
  Vec3 Rot{0.f};           ///< world rotation, Euler degrees each in [0, 360)

  BoxAndFurnitureData() = default;
  BoxAndFurnitureData(int barcode, Vec3 pos, Vec3 rot, int Number) : BarCode(barcode), NumOfProducts(Number), Pos(pos), Rot(rot) {}

  void Updated(Vec3 pos, Vec3 rot) {
    Pos = pos;
    Rot = rot;
  }
  void Updated(int number) { NumOfProducts = number; }

  template <class V>
  void Fields(V& v) {
    v("BarCode", BarCode);
    v("NumOfProducts", NumOfProducts);
    v("Pos", Pos);
    v("Rot", Rot);
  }
};
