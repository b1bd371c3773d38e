/*
 * Checks the store's list of products by filling, emptying and reserving shelf portions. Placing
 * the first portion of a product lists it, further ones join the same entry, and an emptied
 * portion drops out until the product itself goes. FreeIndexes holds the portions nobody has
 * reserved: GetProductPortionIndex takes an id out, and GetProduct hands over a unit and puts the
 * id back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "StoreFixture.h"

namespace {
constexpr int kJuice = 1;  // Apple Juice

class RegistryTest : public StoreTest {
 protected:
  // Portion 0 gets two units and portion 1 three. Only the first placing needs a confirmed price,
  // because the second finds juice already listed.
  void SetUp() override {
    Start();
    Place(ShelfPortion(0), kJuice, 2);
    ConfirmPrice();  // 4, the market price
    Place(ShelfPortion(1), kJuice, 3);
  }
  // Dereferences without a check, so it may be used only while juice is listed; GetData gives null
  // once the last unit is gone.
  StoreManager::DataStruct& Juice() { return *Store().GetData(kJuice); }
  std::vector<int> Free() {
    std::vector<int> ids = Juice().FreeIndexes;
    std::sort(ids.begin(), ids.end());
    return ids;
  }
};
}  // namespace

TEST_F(RegistryTest, AProductNewToTheShelvesIsListedUnpricedAndAsksForAPrice) {
  constexpr int kCoffee = 2;
  Place(ShelfPortion(2), kCoffee, 1);
  const StoreManager::DataStruct* coffee = Store().GetData(kCoffee);
  ASSERT_NE(coffee, nullptr);
  EXPECT_EQ(coffee->Price, -1.f);
  EXPECT_EQ(Text(ShelfPortion(2).Price_Txt), "$ -1");
  EXPECT_EQ(Store().CurrentBarCode, kCoffee);
  EXPECT_TRUE(Store().SetPricePanel->IsActive());
  EXPECT_EQ(Store().GetAvailableProductsTypes(), (std::vector<int>{kJuice, kCoffee}));  // first registration first
}

TEST_F(RegistryTest, AFurtherPortionShowsTheProductsCurrentPriceNotTheCatalogues) {
  Juice().SetPrice(4.2f);
  EXPECT_EQ(Text(ShelfPortion(0).Price_Txt), "$ 4.2");
  // The catalogue still says 4, so a new label of 4.2 can only come from the store's own entry.
  EXPECT_EQ(Catalogue().ProductsData[kJuice].FixedPrice, 4.f);
  Place(ShelfPortion(2), kJuice, 1);
  EXPECT_EQ(Text(ShelfPortion(2).Price_Txt), "$ 4.2");
  EXPECT_EQ(Juice().Portions.size(), 3u);
}

TEST_F(RegistryTest, AReservedPortionIsNotOfferedToASecondCustomer) {
  const int first = Store().GetProductPortionIndex(kJuice);
  const int second = Store().GetProductPortionIndex(kJuice);
  EXPECT_NE(first, second);
  // Either portion may be offered first, hence the comparison by smaller and larger id.
  EXPECT_EQ(std::min(first, second), 0);
  EXPECT_EQ(std::max(first, second), 1);
  EXPECT_EQ(Store().GetProductPortionIndex(kJuice), -1);  // both held
  EXPECT_EQ(Store().GetProductPortionIndex(7), -1);       // not on the shelves at all

  // arriving, the customer takes the portion's last placed unit and frees the portion
  SceneObject* newest = ShelfPortion(1).Products.back();
  EXPECT_EQ(Store().GetProduct(kJuice, 1), newest);
  EXPECT_EQ(ShelfPortion(1).Products.size(), 2u);
  // Portion 0 is still held, so the id just freed is the only one left to offer.
  EXPECT_EQ(Store().GetProductPortionIndex(kJuice), 1);
}

TEST_F(RegistryTest, AStandingPointBelongsToThePortionsFurniture) {
  Placement* spot = Store().GetShelfPos(kJuice, 1);
  ASSERT_NE(spot, nullptr);
  const auto& points = Store().AllFurniture[0]->StandingPos;
  EXPECT_NE(std::find(points.begin(), points.end(), spot), points.end());
  EXPECT_EQ(Store().GetShelfPos(kJuice, 3), nullptr);  // a portion without juice
  EXPECT_EQ(Store().GetShelfPos(7, 0), nullptr);       // a product not on offer
}

TEST_F(RegistryTest, TheLastUnitOfTheLastPortionTakesTheProductOffTheList) {
  for (int i = 0; i < 2; ++i) ASSERT_NE(ShelfPortion(0).TryTaking(kJuice), nullptr);
  EXPECT_EQ(Juice().Portions.size(), 1u);
  EXPECT_EQ(Free(), std::vector<int>{1});
  // Portion 1 holds three units, so the third call removes the product and Juice() must not be
  // used afterwards.
  for (int i = 0; i < 3; ++i) ASSERT_NE(Store().GetProduct(kJuice, 1), nullptr);
  EXPECT_EQ(Store().GetData(kJuice), nullptr);
  EXPECT_TRUE(Store().GetAvailableProductsTypes().empty());
  EXPECT_EQ(Store().GetProduct(kJuice, 1), nullptr);
}

TEST_F(RegistryTest, AReservationOfAPortionEmptiedMeanwhileComesBackEmptyHanded) {
  ASSERT_NE(Store().GetProductPortionIndex(kJuice), -1);
  ASSERT_NE(Store().GetProductPortionIndex(kJuice), -1);  // both portions reserved
  while (!ShelfPortion(0).Products.empty()) ShelfPortion(0).TryTaking(kJuice);  // the player clears one
  EXPECT_EQ(Store().GetProduct(kJuice, 0), nullptr);
  EXPECT_TRUE(Free().empty());  // no id came back

  // refilled with the same product, the stale reservation finds it again: the id then counts twice
  Place(ShelfPortion(0), kJuice, 2);
  EXPECT_EQ(Free(), std::vector<int>{0});
  // One of the two refilled units remains, which keeps portion 0 listed and its ids countable.
  EXPECT_NE(Store().GetProduct(kJuice, 0), nullptr);
  EXPECT_EQ(Free(), (std::vector<int>{0, 0}));
}

TEST_F(RegistryTest, UnregisteringAProductThatIsNotListedChangesNothing) {
  EXPECT_FALSE(Store().TryUnRegisterPortion(9, 0));
  EXPECT_EQ(Store().Data.size(), 1u);
  EXPECT_EQ(Juice().Portions.size(), 2u);
}
