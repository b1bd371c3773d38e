// A new player's store from the first shelf to the first day's summary, played headless through
// the store scene, its pools, its HUD buttons and its save files.
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "persistence/BoxAndFurnitureList.h"
#include "platform/storage/Json.h"
#include "store/Barcode.h"
#include "store/CurrencyManager.h"

namespace {
constexpr int kCandies = 0;  // Apple Candies: first licence, shelf storage
}

TEST_F(StoreTest, ANewStoreIsStockedPricedRestartedAndClosedForTheDay) {
  Start();

  // ---- a new store: no settings, no files -------------------------------------------------------
  EXPECT_EQ(Store().Level, 1);
  EXPECT_EQ(Store().xP, 0.f);
  for (const productData& p : Catalogue().ProductsData) EXPECT_EQ(p.FixedPrice, -1.f) << p.Name;
  ASSERT_EQ(Store().AllFurniture.size(), 1u);
  const Furniture& shelf = *Store().AllFurniture[0];
  EXPECT_EQ(shelf.BarCode, FurnitureCode(furnitureType::Shelf));
  for (size_t i = 0; i < shelf.Portions.size(); ++i) EXPECT_EQ(shelf.Portions[i]->Portion_Id, int(i));
  BoxAndFurnitureList furniture;
  ASSERT_TRUE(Json::Read(SaveFile("FurnitureData").value_or(""), furniture));
  ASSERT_EQ(furniture.Data.size(), 1u);
  EXPECT_EQ(furniture.Data[0].BarCode, FurnitureCode(furnitureType::Shelf));
  EXPECT_EQ(furniture.Data[0].Pos, Store().FirstShelfTrans->Position());

  // ---- the first unit of an unpriced product opens the price panel, the game pauses -------------
  Portion& front = ShelfPortion(0);
  Portion& back = ShelfPortion(1);
  SceneObject* first = Pool().SpawnProduct(kCandies, Vec3(0.f), Vec3(0.f), nullptr);
  ASSERT_TRUE(front.TryPlacing(first->Place(), kCandies, furnitureType::Shelf, true, true));
  ASSERT_NE(Store().GetData(kCandies), nullptr);
  EXPECT_TRUE(Store().SetPricePanel->IsActive());
  EXPECT_EQ(Time::timeScale, 0.f);
  EXPECT_EQ(Store().SettingPrice, Catalogue().ProductsData[kCandies].MarketPrice);
  EXPECT_EQ(Text(Store().PriceTxt), "$ 2.5");
  EXPECT_EQ(Text(front.Price_Txt), "$ -1");  // until the player confirms

  std::vector<SceneObject*> placed{first};
  for (int i = 0; i < 4; ++i) {
    SceneObject* unit = Pool().SpawnProduct(kCandies, Vec3(0.f), Vec3(0.f), nullptr);
    ASSERT_TRUE(front.TryPlacing(unit->Place(), kCandies, furnitureType::Shelf, true, true));
    placed.push_back(unit);
  }
  Place(back, kCandies, 3);

  // ---- confirming tags every portion of the product and stores the price ------------------------
  Button* okay = Find("Okay")->Get<Button>();
  ASSERT_TRUE(okay->Click());
  EXPECT_FALSE(Store().SetPricePanel->IsActive());
  EXPECT_EQ(Time::timeScale, 1.f);
  EXPECT_EQ(Text(front.Price_Txt), "$ 2.5");
  EXPECT_EQ(Text(back.Price_Txt), "$ 2.5");
  EXPECT_EQ(StoredSettings::GetFloat("FixedPrice0", -1.f), 2.5f);
  EXPECT_EQ(Store().GetData(kCandies)->Price, 2.5f);

  // ---- units come back in reverse order; the emptied portion says so in its file ----------------
  for (size_t i = placed.size(); i-- > 0;) EXPECT_EQ(front.TryTaking(kCandies), placed[i]) << "unit " << i;
  EXPECT_EQ(front.TryTaking(kCandies), nullptr);
  EXPECT_EQ(SaveFile("PortionData0"), R"({"BarCode":-1,"NumberOfProducts":0})");
  EXPECT_EQ(SaveFile("PortionData1"), R"({"BarCode":0,"NumberOfProducts":3})");
  EXPECT_EQ(Store().GetData(kCandies)->Portions.size(), 1u);

  // ---- the store again: the portion refills from its own file -----------------------------------
  Restart();
  ASSERT_EQ(Store().AllFurniture.size(), 1u);
  Portion& refilled = ShelfPortion(1);
  EXPECT_EQ(refilled.Portion_Id, 1);
  EXPECT_EQ(refilled.Products.size(), 3u);
  EXPECT_EQ(refilled.pData.BarCode, kCandies);
  EXPECT_TRUE(ShelfPortion(0).isEmpty());
  EXPECT_EQ(Text(refilled.Price_Txt), "$ 2.5");
  EXPECT_EQ(Time::timeScale, 1.f);  // priced already: no panel
  EXPECT_EQ(Store().GetAvailableProductsTypes(), std::vector<int>{kCandies});

  // ---- sales across a level-up ----------------------------------------------------------------
  const float coins = CurrencyManager::Instance->GetCoins();
  Store().AddRevenue(200.f);
  EXPECT_EQ(Store().Level, 1);  // exactly the threshold is not past it
  EXPECT_EQ(Store().xP, 200.f);
  Store().AddRevenue(0.01f);
  EXPECT_EQ(Store().Level, 2);
  EXPECT_EQ(Store().xP, 0.f);  // the surplus goes
  Store().AddRevenue(500.f);
  EXPECT_EQ(Store().Level, 3);  // one level per sale, however large
  EXPECT_EQ(Store().xP, 0.f);
  EXPECT_EQ(StoredSettings::GetInt("Level", 1), 3);
  EXPECT_EQ(Text(Store().StoreLvlText), "3");
  EXPECT_FLOAT_EQ(CurrencyManager::Instance->GetCoins(), coins + 700.01f);

  // ---- a purchase, then the night closing and the day's summary ---------------------------------
  ASSERT_TRUE(CurrencyManager::Instance->SubtractCoins(120.f));
  Hud().ActivateBtn(taskType::OpenShop, true);  // offered when the player looks at the sign
  ASSERT_TRUE(ButtonOf(taskType::OpenShop).Click());
  EXPECT_TRUE(Store().isOpen);
  Store().CloseShop(false);  // 22:00
  ASSERT_TRUE(Hud().EndDay->IsActive());
  ASSERT_TRUE(Hud().EndDay->Get<Button>()->Click());
  EXPECT_TRUE(Store().DailyStatsPanel->IsActive());
  EXPECT_EQ(Text(Store().DailyIncome), "700.01 $");
  EXPECT_EQ(Text(Store().DailyExpense), "120 $");
  EXPECT_EQ(Time::timeScale, 0.f);

  ASSERT_TRUE(Find("OK")->Get<Button>()->Click());
  EXPECT_FALSE(Store().DailyStatsPanel->IsActive());
  EXPECT_EQ(Time::timeScale, 1.f);
  EXPECT_EQ(Store().DailyIncomeValue, 0.f);
  EXPECT_EQ(Store().DailyExpenseValue, 0.f);
  EXPECT_TRUE(Store().canOpen);  // the next morning
  EXPECT_FALSE(Hud().EndDay->IsActive());
}
