#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "StoreFixture.h"
#include "persistence/BoxAndFurnitureList.h"
#include "platform/storage/Json.h"
#include "store/Barcode.h"

namespace {
constexpr int kMilk = 3;

BoxAndFurnitureList Records(const std::optional<std::string>& text) {
  BoxAndFurnitureList list;
  EXPECT_TRUE(text && Json::Read(*text, list)) << text.value_or("<no file>");
  return list;
}

// ids first, first + 1, ... for a piece of `count` portions
std::vector<int> IdRun(int first, size_t count) {
  std::vector<int> ids;
  for (size_t i = 0; i < count; ++i) ids.push_back(first + int(i));
  return ids;
}

std::vector<int> Ids(const Furniture& piece) {
  std::vector<int> ids;
  for (const Portion* p : piece.Portions) ids.push_back(p->Portion_Id);
  return ids;
}

// The store's furniture with a fridge bought and placed after the starting shelf.
class FurnitureTest : public StoreTest {
 protected:
  Furniture& PlaceFridge(Vec3 at) {
    SceneObject* piece = Pool().SpawnFurniture(101, at, {0.f, 180.f, 0.f}, nullptr);
    piece->Place().SetParent(Store().storeAssets, true);
    Furniture& fridge = *piece->Get<Furniture>();
    Store().TryMoveFurniture(fridge, at, {0.f, 180.f, 0.f});
    return fridge;
  }
};
}  // namespace

TEST_F(FurnitureTest, ANewStoreGetsTheStartingShelfWithTheFirstPortionIds) {
  Start();
  ASSERT_EQ(Store().AllFurniture.size(), 1u);
  Furniture& shelf = *Store().AllFurniture[0];
  EXPECT_EQ(shelf.BarCode, FurnitureCode(furnitureType::Shelf));
  EXPECT_EQ(shelf.index, 0);
  const size_t n = shelf.Portions.size();
  ASSERT_GE(n, 4u);
  EXPECT_EQ(Ids(shelf), IdRun(0, n));
  EXPECT_EQ(shelf.Place().Parent(), Store().storeAssets);
  EXPECT_EQ(shelf.Place().Position(), Store().FirstShelfTrans->Position());
  EXPECT_LT(Math::Angle(shelf.Place().Rotation(), Store().FirstShelfTrans->Rotation()), 0.01f);
  EXPECT_EQ(StoredSettings::GetInt("PortionIndex", 0), int(n));

  const BoxAndFurnitureList file = Records(SaveFile("FurnitureData"));
  ASSERT_EQ(file.Data.size(), 1u);
  EXPECT_EQ(file.Data[0].BarCode, FurnitureCode(furnitureType::Shelf));
  EXPECT_EQ(file.Data[0].NumOfProducts, -1);
  EXPECT_EQ(file.Data[0].Pos, Store().FirstShelfTrans->Position());
  EXPECT_NEAR(file.Data[0].Rot.y, Store().FirstShelfTrans->Euler().y, 0.01f);
  EXPECT_EQ(shelf.GetStorageType(), furnitureType::Shelf);
}

TEST_F(FurnitureTest, PiecesKeepTheirPortionIdsAndContentsWhenTheStoreLoadsAgain) {
  Start();
  const size_t shelfPortions = Store().AllFurniture[0]->Portions.size();
  Furniture& fridge = PlaceFridge({3.f, 0.f, 2.f});
  const std::vector<int> fridgeIds = IdRun(int(shelfPortions), fridge.Portions.size());
  EXPECT_EQ(fridge.index, 1);
  EXPECT_EQ(Ids(fridge), fridgeIds);
  EXPECT_EQ(fridge.GetStorageType(), furnitureType::Fridge);
  Place(*fridge.Portions[1], kMilk, 6);
  ConfirmPrice();
  EXPECT_EQ(Records(SaveFile("FurnitureData")).Data.size(), 2u);

  Restart();  // the same run: the ids must not run on from where they stopped
  ASSERT_EQ(Store().AllFurniture.size(), 2u);
  EXPECT_EQ(Store().AllFurniture[0]->BarCode, FurnitureCode(furnitureType::Shelf));
  EXPECT_EQ(Ids(*Store().AllFurniture[0]), IdRun(0, shelfPortions));
  Furniture& back = *Store().AllFurniture[1];
  EXPECT_EQ(back.BarCode, 101);
  EXPECT_EQ(Ids(back), fridgeIds);
  EXPECT_EQ(back.Place().Position(), Vec3(3.f, 0.f, 2.f));
  EXPECT_EQ(back.Portions[1]->Products.size(), 6u);
  EXPECT_EQ(Store().GetData(kMilk)->Portions, std::vector<Portion*>{back.Portions[1]});

  game.reset();  // and in a later run
  Start();
  EXPECT_EQ(Ids(*Store().AllFurniture.at(1)), fridgeIds);
  EXPECT_EQ(Store().AllFurniture[1]->Portions[1]->Products.size(), 6u);
}

TEST_F(FurnitureTest, MovingAPieceRewritesItsRecordInPlace) {
  Start();
  const size_t shelfPortions = Store().AllFurniture[0]->Portions.size();
  Furniture& fridge = PlaceFridge({3.f, 0.f, 2.f});
  Place(*fridge.Portions[0], kMilk, 2);
  ConfirmPrice();
  Furniture& shelf = *Store().AllFurniture[0];
  shelf.Place().SetPosition({-6.f, 0.f, 4.f});
  shelf.Place().SetEuler({0.f, 270.f, 0.f});
  Store().TryMoveFurniture(shelf, {-6.f, 0.f, 4.f}, {0.f, 270.f, 0.f});
  EXPECT_EQ(shelf.index, 0);
  const BoxAndFurnitureList file = Records(SaveFile("FurnitureData"));
  ASSERT_EQ(file.Data.size(), 2u);
  EXPECT_EQ(file.Data[0].BarCode, FurnitureCode(furnitureType::Shelf));
  EXPECT_EQ(file.Data[0].Pos, Vec3(-6.f, 0.f, 4.f));
  EXPECT_NEAR(file.Data[0].Rot.y, 270.f, 0.01f);
  EXPECT_EQ(file.Data[1].BarCode, 101);
  EXPECT_EQ(Ids(fridge), IdRun(int(shelfPortions), fridge.Portions.size()));
  EXPECT_EQ(fridge.Portions[0]->Products.size(), 2u);
}

TEST_F(FurnitureTest, ACustomerStandsAtOneOfThePiecesStandingPoints) {
  Start();
  const Furniture& shelf = *Store().AllFurniture[0];
  ASSERT_EQ(shelf.StandingPos.size(), 2u);
  std::set<Placement*> used;
  for (int i = 0; i < 40; ++i) used.insert(ShelfPortion(i % 4).GetStandingPos());
  EXPECT_EQ(used, std::set<Placement*>(shelf.StandingPos.begin(), shelf.StandingPos.end()));
}

TEST_F(FurnitureTest, AnUnusableFurnitureFileIsKeptAsideAndTheStoreGetsItsStartingShelf) {
  const std::string fridge = R"({"BarCode":101,"NumOfProducts":-1,"Pos":{"x":3.0,"y":0.0,"z":2.0},"Rot":{"x":0.0,"y":0.0,"z":0.0}})";
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"truncated", R"({"Data":[{"BarCode":100,"NumOfPro)"},
      {"a product where furniture belongs", R"({"Data":[)" + fridge + R"(,{"BarCode":5,"NumOfProducts":-1,"Pos":{"x":0.0,"y":0.0,"z":0.0},"Rot":{"x":0.0,"y":0.0,"z":0.0}}]})"},
      {"furniture the catalogue lacks", R"({"Data":[{"BarCode":103,"NumOfProducts":-1,"Pos":{"x":0.0,"y":0.0,"z":0.0},"Rot":{"x":0.0,"y":0.0,"z":0.0}}]})"},
      {"a list that is not a list", R"({"Data":{"BarCode":100}})"},
  };
  for (const Case& c : cases) {
    Forget();
    PresetFile("FurnitureData", c.text);
    LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains(LogLevel::Error, folder.File("FurnitureData.json"))) << c.what;
    EXPECT_EQ(Files::Read(folder.File("FurnitureData.json.corrupt")), c.text) << c.what;
    ASSERT_EQ(Store().AllFurniture.size(), 1u) << c.what;
    EXPECT_EQ(Store().AllFurniture[0]->BarCode, FurnitureCode(furnitureType::Shelf)) << c.what;
    EXPECT_EQ(Records(SaveFile("FurnitureData")).Data.size(), 1u) << c.what;
  }
}
