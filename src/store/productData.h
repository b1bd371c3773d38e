#pragma once
#include "platform/math/Math.h"
#include "store/itemData.h"
#include "store/liscenceType.h"

// A product of the catalogue. Its storage kind and units per box belong to its box template.
struct productData : itemData {
  float MarketPrice = 0.f;   ///< coins: proposed selling price and centre of the editing range
  float FixedPrice = -1.f;   ///< coins: the player's selling price; -1 while none is set
  liscenceType License = liscenceType::License1;  ///< the licence that unlocks it
  float InitialYOffset = 0.f;  ///< metres: height of the lowest layer on a portion (and on the counter)
  Vec3 Layers{1.f};   ///< grid on one portion: x columns, y layers, z rows; whole numbers >= 1
  Vec3 Volume{0.f};   ///< metres between neighbouring units along x, y, z

  template <class V>
  void Fields(V& v) {
    itemData::Fields(v);
    v("MarketPrice", MarketPrice);
    v("FixedPrice", FixedPrice);
    v("License", License);
    v("InitialYOffset", InitialYOffset);
    v("Layers", Layers);
    v("Volume", Volume);
  }

  int Capacity() const { return int(Layers.x) * int(Layers.y) * int(Layers.z); }  // units on one portion
};
