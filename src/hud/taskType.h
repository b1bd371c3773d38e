#pragma once

// The player's actions; a value is also the index of the action's HUD button.
enum class taskType : int {
  CarryBox = 0,
  OpenBox = 1,
  CloseBox = 2,
  ThrowBox = 3,
  PlaceFurniture = 4,
  PlaceProduct = 5,
  TakeProduct = 6,
  RotateFurniture = 7,
  UseLaptop = 8,
  UseCounter = 9,
  LeaveCounter = 10,
  OpenShop = 11,
  CloseShop = 12,
  ChangePrice = 13,
  MoveFurniture = 14,
  All = 15,  // never a button, never raised
};

inline constexpr int kTaskTypeCount = 16;
