#pragma once

// The products the store can sell. A value is also the product's barcode and its index in the
// catalogue's product list, so the order is fixed.
enum class productType : int {
  AppleCandies = 0,
  AppleJuice = 1,
  Coffee = 2,
  Milk = 3,
  GreenTea = 4,
  Butter = 5,
  CherryCandies = 6,
  CookingOil = 7,
  OrangeCandies = 8,
  OrangeJuice = 9,
  SuperDoperCookies = 10,
  FlowerCookies = 11,
  GrapeCandies = 12,
  GrapeJuice = 13,
  LemonCandies = 14,
  CornOil = 15,
  Kefir = 16,
  CheesePizza = 17,
  Fish = 18,
};

inline constexpr int kProductTypeCount = 19;
