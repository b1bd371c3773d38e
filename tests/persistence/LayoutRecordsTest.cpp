#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>


#include "StoreFixture.h"
#include "ordering/DeliveryManager.h"
#include "platform/physics/RigidBody.h"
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

// A delivered box is in the file from the moment it is handed out (a stop before it lands keeps
// it), and where it lies once it has landed and come to rest.
TEST_F(LayoutTest, ADeliveredBoxIsWrittenWhenHandedOutAndAgainWhereItComesToRest) {
  BoxContainer& box = Deliver(2);
  EXPECT_EQ(box.Index, 0);
  ASSERT_EQ(Store().AllBoxesData.Data.size(), 1u);
  EXPECT_EQ(Store().AllBoxesData.Data[0].BarCode, 2);
  EXPECT_EQ(Store().AllBoxesData.Data[0].NumOfProducts, -1);
  const Vec3 point = DeliveryManager::Instance->SpawnPos->Position();
  EXPECT_EQ(Store().AllBoxesData.Data[0].Pos, point);
  EXPECT_TRUE(Hud().DeliveryMessageBox->Object().ActiveSelf());
  ASSERT_EQ(Boxes(SaveFile("BoxesData")).Data.size(), 1u);
  EXPECT_EQ(Boxes(SaveFile("BoxesData")).Data[0].Pos, point);

  game->AdvanceSeconds(4.f);  // it falls, lands and rests
  const BoxAndFurnitureList file = Boxes(SaveFile("BoxesData"));
  ASSERT_EQ(file.Data.size(), 1u);
  EXPECT_LT(Math::Distance(file.Data[0].Pos, box.Place().Position()), 0.01f);
  EXPECT_LT(file.Data[0].Pos.y, point.y);
  EXPECT_FALSE(box.AwaitsLanding());

  box.Place().SetPosition({6.f, 0.25f, -4.f});  // the record can be taken at any moment too
  Store().UpdateBoxPositionJSonData(box.Index);
  EXPECT_EQ(Boxes(SaveFile("BoxesData")).Data[0].Pos, Vec3(6.f, 0.25f, -4.f));
}

// The boxes file is written when a box comes to rest, not at every touch: a pile of boxes loaded
// where it lay settles without a write, a box knocked away is written once, and a thrown box
// where it has landed.
TEST_F(LayoutTest, BoxesSettlingOrJostledDoNotRewriteTheFileAtEveryTouch) {
  const std::string file = folder.File("BoxesData.json");
  auto rewritten = [&](float seconds) {
    std::filesystem::remove(file);
    game->AdvanceSeconds(seconds);
    return Exists("BoxesData.json");
  };
  for (int i = 0; i < 8; ++i) {
    Deliver(i % 3);
    game->AdvanceSeconds(1.f);  // they tumble onto each other at the delivery point
  }
  game->AdvanceSeconds(8.f);  // the pile comes to rest
  for (const BoxContainer* box : Store().AllBoxes) EXPECT_FALSE(box->AwaitsLanding()) << box->Index << " has landed";
  EXPECT_FALSE(rewritten(3.f)) << "a pile at rest";

  Store().SaveBoxesToJason();  // what the check above took away
  Restart();
  ASSERT_EQ(Store().AllBoxes.size(), 8u);
  EXPECT_FALSE(rewritten(4.f)) << "the loaded pile settles where it was";

  BoxContainer& knocked = *Store().AllBoxes[5];
  const Vec3 from = knocked.Place().Position();
  knocked.Place().SetPosition(from + Vec3(0.f, 0.4f, 2.f));  // knocked off the pile into the shop
  knocked.Object().Get<RigidBody>()->SetVelocity({0.f, 0.f, 1.f});
  EXPECT_TRUE(rewritten(4.f)) << "a box that came to rest away from its record";
  ASSERT_GT(Math::Distance(knocked.Place().Position(), from), 0.5f);
  EXPECT_LT(Math::Distance(Boxes(SaveFile("BoxesData")).Data.at(5).Pos, knocked.Place().Position()), 0.3f);
  EXPECT_FALSE(rewritten(3.f)) << "once";

  BoxContainer& thrown = *Store().AllBoxes[0];
  // from over the open floor beside the pile: a box landing on the pile may slide on off it
  thrown.Place().SetPosition(thrown.Place().Position() + Vec3(-1.5f, 0.6f, 0.f));
  thrown.IsThrown = true;  // as the player throws it
  thrown.AwaitLanding();
  thrown.Object().Get<RigidBody>()->SetVelocity({0.f, 3.f, 2.f});
  EXPECT_TRUE(rewritten(4.f)) << "a thrown box lands";
  EXPECT_FALSE(thrown.IsThrown);
  EXPECT_LT(Math::Distance(Boxes(SaveFile("BoxesData")).Data.at(0).Pos, thrown.Place().Position()), 0.01f);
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

TEST_F(LayoutTest, ABoxesFileThatDoesNotParseIsKeptAsideAndNoBoxIsMade) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"truncated", R"({"Data":[{"BarCode":1,)"},
      {"a list that is not a list", R"({"Data":{"BarCode":1}})"},
      {"no list at all", R"({"Boxes":[]})"},
  };
  for (const auto& c : cases) {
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

// A record that reads but cannot be used is left out, named in a warning with the file; the
// boxes around it load, and the file stays where it is (the next save rewrites it).
TEST_F(LayoutTest, AnUnusableBoxRecordIsLeftOutAndTheOthersLoad) {
  const std::string pos = R"("Pos":{"x":1.0,"y":0.0,"z":2.0})", rot = R"("Rot":{"x":0.0,"y":90.0,"z":0.0})";
  auto box = [&](const std::string& barcode, const std::string& units, const std::string& p, const std::string& r) {
    std::string text = "{";
    for (const std::string& member : {barcode, units, p, r})
      if (!member.empty()) text += (text.size() > 1 ? "," : "") + member;
    return text + "}";
  };
  const std::string code = R"("BarCode":1)", unopened = R"("NumOfProducts":-1)";
  const struct {
    const char* what;
    std::string record;
  } cases[] = {
      {"a barcode outside the catalogue", box(R"("BarCode":50)", unopened, pos, rot)},
      {"more units than the box holds", box(code, R"("NumOfProducts":13)", pos, rot)},
      {"a negative count", box(code, R"("NumOfProducts":-2)", pos, rot)},
      {"units in a furniture box", box(R"("BarCode":101)", R"("NumOfProducts":2)", pos, rot)},
      {"no barcode", box("", unopened, pos, rot)},
      {"no unit count", box(code, "", pos, rot)},
      {"no position", box(code, unopened, "", rot)},
      {"no rotation", box(code, unopened, pos, "")},
      {"a position member missing", box(code, unopened, R"("Pos":{"x":1.0,"z":2.0})", rot)},
      {"a barcode as text", box(R"("BarCode":"1")", unopened, pos, rot)},
      {"a position of null", box(code, unopened, R"("Pos":{"x":null,"y":0.0,"z":2.0})", rot)},
      {"a position far away", box(code, unopened, R"("Pos":{"x":1e30,"y":0.0,"z":2.0})", rot)},
      {"a rotation of 1e9", box(code, unopened, pos, R"("Rot":{"x":0.0,"y":1e9,"z":0.0})")},
      {"a negative rotation", box(code, unopened, pos, R"("Rot":{"x":-90.0,"y":0.0,"z":0.0})")},
  };
  for (const auto& c : cases) {
    Forget();
    const std::string good = box(R"("BarCode":3)", R"("NumOfProducts":4)", pos, rot),
                      farther = box(R"("BarCode":3)", R"("NumOfProducts":4)", R"("Pos":{"x":3.0,"y":0.0,"z":2.0})", rot);
    PresetFile("BoxesData", R"({"Data":[)" + good + "," + c.record + "," + farther + "]}");
    LogCapture log;
    Start();
    ASSERT_EQ(Store().AllBoxes.size(), 2u) << c.what;
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(Store().AllBoxes[size_t(i)]->Box_BarCode, 3) << c.what;
      EXPECT_EQ(Store().AllBoxes[size_t(i)]->NumberOfProducts, 4) << c.what;
      EXPECT_EQ(Store().AllBoxes[size_t(i)]->Index, i) << c.what;
    }
    EXPECT_EQ(Store().AllBoxesData.Data.size(), 2u) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, folder.File("BoxesData.json") + ": left out")) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "1 of its 3 records left out, 2 loaded")) << c.what;
    EXPECT_FALSE(Exists("BoxesData.json.corrupt")) << c.what;
  }
}

// A box carried off keeps its last landing spot in the file, and the next delivery may land on that
// very spot: a box recorded where another lies is set down on top of it with its units (a kill at
// that moment lost it before). A deeper heap on one spot is still left out.
TEST_F(LayoutTest, BoxesRecordedOnOneSpotAreStackedUpToThreeAndADeeperHeapIsLeftOut) {
  for (int recorded : {2, 3, 5}) {
    Forget();
    BoxAndFurnitureList heap;
    for (int i = 0; i < recorded; ++i) heap.Data.emplace_back(3, Vec3(1.f + 0.01f * float(i), 0.f, 2.f), Vec3(0.f), 4 + i);
    PresetFile("BoxesData", Json::Write(heap));
    LogCapture log;
    Start();
    const int kept = std::min(recorded, 3);
    ASSERT_EQ(int(Store().AllBoxes.size()), kept) << recorded;
    for (int i = 0; i < kept; ++i) {
      EXPECT_EQ(Store().AllBoxes[size_t(i)]->NumberOfProducts, 4 + i) << recorded << " box " << i;
      EXPECT_NEAR(Store().AllBoxesData.Data[size_t(i)].Pos.y, 0.35f * float(i), 1e-4f) << "one on top of the other";
    }
    EXPECT_EQ(log.Contains(LogLevel::Warning, "it lies in the box at"), recorded > kept) << recorded;
  }
}

// However many boxes a file lists, the store takes no more than it can hold, and says so.
TEST_F(LayoutTest, AFileOfThousandsOfBoxesLoadsOnlyWhatTheStoreHolds) {
  BoxAndFurnitureList many;
  for (int i = 0; i < 5000; ++i) many.Data.emplace_back(i % 19, Vec3(float(i % 40) * 0.5f - 10.f, 0.f, float(i / 40 % 20) * 0.5f), Vec3(0.f), -1);
  PresetFile("BoxesData", Json::Write(many));
  LogCapture log;
  Start();
  const size_t limit = size_t(Store().Limits.MaxBoxes);
  EXPECT_EQ(Store().AllBoxes.size(), limit);
  EXPECT_EQ(Store().AllBoxesData.Data.size(), limit);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, std::to_string(5000 - limit) + " boxes past the " + std::to_string(limit)));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, std::to_string(5000 - limit) + " of its 5000 records left out"));
}
