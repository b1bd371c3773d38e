#include <gtest/gtest.h>


#include "StoreFixture.h"
#include "ordering/DeliveryManager.h"
#include "persistence/BoxAndFurnitureList.h"
#include "platform/storage/Json.h"
#include "shelves/ProductContainer.h"

namespace {
BoxAndFurnitureList Boxes(const std::optional<std::string>& text) {
  BoxAndFurnitureList list;
  EXPECT_TRUE(text && Json::Read(*text, list)) << text.value_or("<no file>");
  return list;
}

class LayoutTest : public StoreTest {
 protected:
  void SetUp() override { Start(); }
  BoxContainer& Deliver(int code) {
    DeliveryManager::Instance->Deliver(code);
    return *Store().AllBoxes.back();
  }
};
}  // namespace

TEST_F(LayoutTest, ADeliveredBoxIsRecordedAndWrittenOnceItLands) {
  BoxContainer& box = Deliver(2);
  EXPECT_EQ(box.Index, 0);
  ASSERT_EQ(Store().AllBoxesData.Data.size(), 1u);
  EXPECT_EQ(Store().AllBoxesData.Data[0].BarCode, 2);
  EXPECT_EQ(Store().AllBoxesData.Data[0].NumOfProducts, -1);
  EXPECT_EQ(Store().AllBoxesData.Data[0].Pos, DeliveryManager::Instance->SpawnPos->Position());
  EXPECT_TRUE(Hud().DeliveryMessageBox->Object().ActiveSelf());
  EXPECT_FALSE(Exists("BoxesData.json"));

  box.Place().SetPosition({6.f, 0.25f, -4.f});  // it has landed
  Store().UpdateBoxPositionJSonData(box.Index);
  const BoxAndFurnitureList file = Boxes(SaveFile("BoxesData"));
  ASSERT_EQ(file.Data.size(), 1u);
  EXPECT_EQ(file.Data[0].Pos, Vec3(6.f, 0.25f, -4.f));
}

TEST_F(LayoutTest, RecyclingABoxRenumbersTheOthersAndLeavesTheFileAtOnce) {
  BoxContainer& first = Deliver(0);
  BoxContainer& second = Deliver(1);
  BoxContainer& third = Deliver(2);
  Store().SaveBoxesToJason();
  Pool().ReturnBox(boxtype::ProductBox, 1, second.Object());  // the bin
  EXPECT_EQ(Store().AllBoxes, (std::vector<BoxContainer*>{&first, &third}));
  EXPECT_EQ(first.Index, 0);
  EXPECT_EQ(third.Index, 1);
  const BoxAndFurnitureList file = Boxes(SaveFile("BoxesData"));
  ASSERT_EQ(file.Data.size(), 2u);
  EXPECT_EQ(file.Data[0].BarCode, 0);
  EXPECT_EQ(file.Data[1].BarCode, 2);
}

TEST_F(LayoutTest, ABoxComesBackUprightWithTheUnitsLeftInIt) {
  BoxContainer& box = Deliver(1);
  box.Place().SetEuler({0.f, 45.f, 10.f});
  Store().UpdateBoxPositionJSonData(box.Index);
  box.NumberOfProducts = 4;  // opened, the rest put on the shelves
  Store().UpdateBoxProductsJSonData(box.Index);
  Restart();
  ASSERT_EQ(Store().AllBoxes.size(), 1u);
  BoxContainer& back = *Store().AllBoxes[0];
  EXPECT_EQ(back.Box_BarCode, 1);
  EXPECT_EQ(back.NumberOfProducts, 4);
  EXPECT_EQ(back.Index, 0);
  EXPECT_LT(Math::Angle(back.Place().Rotation(), Math::Identity), 0.01f);
  EXPECT_NEAR(Store().AllBoxesData.Data[0].Rot.y, 45.f, 0.01f);  // the record keeps what was saved
}

TEST_F(LayoutTest, AnUnusableBoxesFileIsKeptAsideAndNoBoxIsMade) {
  auto box = [](int code, int units) {
    return R"({"BarCode":)" + std::to_string(code) + R"(,"NumOfProducts":)" + std::to_string(units) +
           R"(,"Pos":{"x":0.0,"y":0.0,"z":0.0},"Rot":{"x":0.0,"y":0.0,"z":0.0}})";
  };
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"a barcode outside the catalogue", R"({"Data":[)" + box(1, 3) + "," + box(50, -1) + "]}"},
      {"more units than the box holds", R"({"Data":[)" + box(1, 13) + "]}"},
      {"a negative count", R"({"Data":[)" + box(1, -2) + "]}"},
      {"units in a furniture box", R"({"Data":[)" + box(101, 2) + "]}"},
      {"truncated", R"({"Data":[{"BarCode":1,)"},
  };
  for (const Case& c : cases) {
    Forget();
    PresetFile("BoxesData", c.text);
    LogCapture log;
    Start();
    EXPECT_TRUE(Store().AllBoxes.empty()) << c.what;
    EXPECT_TRUE(Store().AllBoxesData.Data.empty()) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Error, folder.File("BoxesData.json"))) << c.what;
    EXPECT_EQ(Files::Read(folder.File("BoxesData.json.corrupt")), c.text) << c.what;
    EXPECT_EQ(Store().AllFurniture.size(), 1u) << c.what << ": the rest of the store starts";
  }
}
