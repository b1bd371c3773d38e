#pragma once

// Steps the player takes on the laptop, broadcast for the tutorial.
enum class LaptopTask : int {
  ProductAddToCart = 0,
  CheckOut = 1,
  MarketSel = 2,
  ManageSel = 3,
  ProductsSel = 4,
  FurnitureSel = 5,
  LicenseSel = 6,
  ExpandSel = 7,
  UseLaptop = 8,
  LeaveLaptop = 9,
  LicensePurchase1st = 10,
};
