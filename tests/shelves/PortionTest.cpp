/*
 * Checks how a Portion hands out slots, accepts and releases units, and restores itself from its
 * save file. GridTest runs CalculatePositions() on a lone component, while the other fixtures
 * start a whole store and act on the portions of its furniture. Units come from the pool, fly to
 * their slot on a tween and must go back to the pool once a portion no longer holds them. The
 * first unit of an unpriced product opens the price panel and stops the clock, so ConfirmPrice()
 * has to come before AdvanceSeconds(). Reload tests write settings and files first and call
 * Start() afterwards, because portions read them while the store starts.
 */
#include <gtest/gtest.h>


#include "EngineFixture.h"
#include "StoreFixture.h"
#include "platform/render/MeshRenderer.h"
#include "player/AudioManager.h"
#include "shelves/Product.h"

namespace {
// The grid gives the capacity: 5 x 1 x 3 is 15 units, which is why 15 fills a portion below and a
// saved count of 16 is rejected.
constexpr int kJuice = 1;   // shelf, grid 5 x 1 x 3
constexpr int kMilk = 3;    // fridge, grid 5 x 1 x 3
constexpr int kButter = 5;  // fridge

class GridTest : public EngineTest {
 protected:
  // CalculatePositions() works from the three fields alone, so they are set before the call. The
  // result is returned by value and stays valid however the portion changes later.
  std::vector<Vec3> Grid(Vec3 volume, Vec3 layers, float yOffset) {
    Portion& p = engine.Create("portion").Add<Portion>();
    p.Vol = volume;
    p.Layers = layers;
    p.yOffset = yOffset;
    p.CalculatePositions();
    return p.Positions;
  }
};

// The store with a fridge standing next to the starting shelf (portions 4..7).
class PortionTest : public StoreTest {
 protected:
  void SetUp() override { Start(); }
  // The first call spawns the fridge and places it through TryMoveFurniture(); later calls find it
  // at index 1 and reuse it. This relies on the starting shelf being the single piece present
  // before. An index past the last portion throws from at().
  Portion& Fridge(int i) {
    if (Store().AllFurniture.size() < 2) {
      SceneObject* fridge = Pool().SpawnFurniture(101, {3.f, 0.f, 2.f}, Vec3(0.f), nullptr);
      Store().TryMoveFurniture(*fridge->Get<Furniture>(), {3.f, 0.f, 2.f}, Vec3(0.f));
    }
    return *Store().AllFurniture[1]->Portions.at(size_t(i));
  }
  // A refused unit still belongs to the caller, so it goes back to the pool here; an accepted one
  // is left to the portion. The storage type is passed separately from the code, as the portion
  // compares it with its own.
  bool TryPut(Portion& portion, int code, furnitureType storage) {
    SceneObject* unit = Pool().SpawnProduct(code, Vec3(0.f), Vec3(0.f), nullptr);
    const bool placed = portion.TryPlacing(unit->Place(), code, storage, true, true);
    if (!placed) Pool().ReturnProduct(code, *unit);
    return placed;
  }
};
}  // namespace

TEST_F(GridTest, SlotsFillTheBottomLayerColumnByColumnCentredOnTheCarrier) {
  // With two columns 0.1 wide, x is -0.05 and 0.05; with three rows 0.15 deep, z is -0.15, 0 and
  // 0.15. The height is the plain yOffset because there is one layer. z runs fastest, then x, and
  // this order decides which slot the next unit gets.
  const std::vector<Vec3> slots = Grid({0.1f, 0.2f, 0.15f}, {2.f, 1.f, 3.f}, 0.05f);
  const std::vector<Vec3> expected{{-0.05f, 0.05f, -0.15f}, {-0.05f, 0.05f, 0.f}, {-0.05f, 0.05f, 0.15f},
                                   {0.05f, 0.05f, -0.15f},  {0.05f, 0.05f, 0.f},  {0.05f, 0.05f, 0.15f}};
  EXPECT_EQ(slots, expected);
}

TEST_F(GridTest, AnUpperLayerStartsOnlyWhenTheOneBelowIsFull) {
  // Both slots of the lower layer come first at y 0.05, then the upper two at 0.05 + 0.2 = 0.25. A
  // single column sits at x 0.
  const std::vector<Vec3> slots = Grid({0.1f, 0.2f, 0.3f}, {1.f, 2.f, 2.f}, 0.05f);
  const std::vector<Vec3> expected{{0.f, 0.05f, -0.15f}, {0.f, 0.05f, 0.15f}, {0.f, 0.25f, -0.15f}, {0.f, 0.25f, 0.15f}};
  EXPECT_EQ(slots, expected);
}

TEST_F(PortionTest, APortionTakesOneProductOfItsOwnStorageUpToItsGrid) {
  struct Case {
    const char* what;
    // Portions are looked up by a callback when the case runs. The cases run in order on shared
    // portions, so an accepted unit stays for those that follow.
    std::function<Portion&()> portion;
    int code;
    furnitureType storage;
    bool accepted;
  };
  Place(Fridge(1), kMilk, 15);  // a full fridge portion
  Place(Fridge(2), kMilk, 1);   // a fridge portion holding milk
  const Case cases[] = {
      {"milk on the shelf", [&]() -> Portion& { return ShelfPortion(0); }, kMilk, furnitureType::Fridge, false},
      {"juice in the fridge", [&]() -> Portion& { return Fridge(0); }, kJuice, furnitureType::Shelf, false},
      {"milk in an empty fridge portion", [&]() -> Portion& { return Fridge(0); }, kMilk, furnitureType::Fridge, true},
      {"butter beside the milk", [&]() -> Portion& { return Fridge(2); }, kButter, furnitureType::Fridge, false},
      {"more milk beside the milk", [&]() -> Portion& { return Fridge(2); }, kMilk, furnitureType::Fridge, true},
      {"milk on a full portion", [&]() -> Portion& { return Fridge(1); }, kMilk, furnitureType::Fridge, false},
      {"juice on an empty shelf portion", [&]() -> Portion& { return ShelfPortion(3); }, kJuice, furnitureType::Shelf, true},
  };
  for (const Case& c : cases) {
    Portion& portion = c.portion();
    // Count and file text are taken before the attempt, so a refusal can be shown to have changed
    // neither. An accepted unit adds exactly one.
    const size_t before = portion.Products.size();
    const auto file = SaveFile(portion.FileName());
    EXPECT_EQ(TryPut(portion, c.code, c.storage), c.accepted) << c.what;
    EXPECT_EQ(portion.Products.size(), before + (c.accepted ? 1 : 0)) << c.what;
    if (!c.accepted) {
      EXPECT_EQ(SaveFile(portion.FileName()), file) << c.what << " must leave the file alone";
    }
  }
  EXPECT_TRUE(Fridge(1).isFull());
}

TEST_F(PortionTest, UnitsComeOffNewestFirstAndTheNextFillsTheFreedSlot) {
  Portion& portion = ShelfPortion(0);
  Place(portion, kJuice, 3);
  // Juice has no price yet, so its first unit has stopped the clock; without this confirmation the
  // tweens would not advance and the positions below would be wrong.
  ConfirmPrice();
  game->AdvanceSeconds(0.6f);  // the placing tweens end
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(portion.Products[i]->Place().localPosition, portion.Positions[i]) << i;
    EXPECT_NEAR(portion.Products[i]->Place().LocalEuler().y, 90.f, 0.01f) << i;
    EXPECT_EQ(portion.Products[i]->Place().Parent(), portion.Product_Carrier);
  }
  // Index 2 is the last of three units, and Products[i] sits in Positions[i]. Removing from the
  // end keeps that pairing intact without moving the others.
  SceneObject* newest = portion.Products[2];
  EXPECT_EQ(portion.TryTaking(kJuice), newest);
  EXPECT_EQ(newest->Place().Parent(), portion.Product_Carrier);  // the taker moves it on
  EXPECT_EQ(portion.TryTaking(kMilk), nullptr);                  // not what the portion holds
  // The taken unit is still parented to the carrier although the portion has dropped it. Returning
  // it to the pool clears the slot before the next unit arrives.
  Pool().ReturnProduct(kJuice, *newest);
  Place(portion, kJuice, 1);
  game->AdvanceSeconds(0.6f);
  EXPECT_EQ(portion.Products.back()->Place().localPosition, portion.Positions[2]);
  // Three placed, one taken and one added gives 3 again, and the file follows each change.
  EXPECT_EQ(SaveFile(portion.FileName()), R"({"BarCode":1,"NumberOfProducts":3})");
}

// A shelf is closed at the back: its units are drawn only from its open side, wherever the
// shelf or the fridge stands and turns; a unit taken off shows all round again.
TEST_F(PortionTest, PlacedUnitsAreSeenOnlyFromTheOpenSideOfTheirFurniture) {
  Portion& shelf = ShelfPortion(0);
  Portion& fridge = Fridge(1);
  // A turn of 130 degrees keeps the fridge off the world axes, so a plane computed in world
  // directions or without the rotation would fail the checks below.
  Store().TryMoveFurniture(*Store().AllFurniture[1], {3.f, 0.f, 2.f}, {0.f, 130.f, 0.f});
  Place(shelf, kJuice, 2);
  // Juice and milk each open the panel with their first unit, hence one confirmation here and
  // another after the milk is placed.
  ConfirmPrice();
  ASSERT_TRUE(TryPut(fridge, kMilk, furnitureType::Fridge));
  EXPECT_EQ(fridge.Products[0]->Get<MeshRenderer>()->seenFrom, Vec4(0.f)) << "in flight it shows all round";
  ConfirmPrice();              // the milk's price, which holds the clock
  game->AdvanceSeconds(0.6f);  // the placing tweens end
  for (Portion* portion : {&shelf, &fridge}) {
    const Placement& piece = *portion->Place().Parent();  // the furniture: its front is +z
    for (SceneObject* unit : portion->Products) {
      // The plane is kept in the unit's own space: xyz is the normal and w the offset. All zeros
      // means that no plane applies.
      const Vec4 plane = unit->Get<MeshRenderer>()->seenFrom;
      // Takes a point in the furniture's space to the world and then into the unit's space, where
      // the plane can be evaluated. A positive result is the side from which the unit is drawn.
      auto side = [&](Vec3 local) {
        return glm::dot(Vec3(plane), unit->Place().InverseTransformPoint(piece.TransformPoint(local))) + plane.w;
      };
      EXPECT_GT(side({0.3f, 1.5f, 2.f}), 0.f) << "in front of the piece, " << unit->Name();
      // At z -0.1 a viewer beside the piece still sees the unit, while at z -1 it is hidden, so
      // the plane has to pass between these two points.
      EXPECT_GT(side({1.4f, 1.f, -0.1f}), 0.f) << "beside it";
      EXPECT_LT(side({0.2f, 1.5f, -1.f}), 0.f) << "behind its back";
    }
  }
  SceneObject* taken = shelf.TryTaking(kJuice);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->Get<MeshRenderer>()->seenFrom, Vec4(0.f));

  // a unit taken off while still flying in does not take the plane when its flight ends
  ASSERT_TRUE(TryPut(fridge, kMilk, furnitureType::Fridge));
  // No time has passed since the placing, so the unit is taken at the very start of its flight.
  // Milk is already priced, so the clock runs and the 0.6 seconds cover the moment when the plane
  // would have been set.
  SceneObject* flying = fridge.TryTaking(kMilk);
  ASSERT_NE(flying, nullptr);
  game->AdvanceSeconds(0.6f);
  EXPECT_EQ(flying->Get<MeshRenderer>()->seenFrom, Vec4(0.f));
}

// Taking the last unit also ends the portion's entry in the store's registry. That step comes
// first: if it fails, TryTaking() answers null and the unit stays, so the portion never becomes
// empty while the removal is still outstanding.
TEST_F(PortionTest, TheLastUnitLeavesOnlyOnceThePortionHasLeftTheRegistry) {
  Portion& portion = ShelfPortion(0);
  Place(portion, kJuice, 1);
  ConfirmPrice();
  ASSERT_TRUE(portion.Price_Tag->ActiveSelf());

  Store().Data.clear();  // the registry no longer knows the portion: it keeps its unit
  EXPECT_EQ(portion.TryTaking(kJuice), nullptr);
  EXPECT_EQ(portion.Products.size(), 1u);

  Store().TryRegisterPortion(portion);
  SceneObject* last = portion.Products[0];
  EXPECT_EQ(portion.TryTaking(kJuice), last);
  // This was the only portion with juice, so the product's whole registry entry goes with it. The
  // portion then returns to its blank state: price -1, tag hidden, no slots, and barcode -1 with
  // count 0 in the file.
  EXPECT_EQ(Store().GetData(kJuice), nullptr);
  EXPECT_TRUE(portion.isEmpty());
  EXPECT_EQ(portion.Price, -1.f);
  EXPECT_FALSE(portion.Price_Tag->ActiveSelf());
  EXPECT_TRUE(portion.Positions.empty());
  EXPECT_EQ(SaveFile(portion.FileName()), R"({"BarCode":-1,"NumberOfProducts":0})");
  EXPECT_EQ(portion.TryTaking(kJuice), nullptr);
}

TEST_F(StoreTest, APortionRefillsItsFirstSlotsFromItsFileWithoutAnimation) {
  // A stored price keeps the panel from opening while the five units are restored, and it is also
  // what the tag shows.
  Preset([] { StoredSettings::SetFloat("FixedPrice1", 4.5f); });
  PresetFile("PortionData2", R"({"BarCode":1,"NumberOfProducts":5})");
  PresetFile("PortionData3", R"({"BarCode":1,"NumberOfProducts":0})");
  Start();
  Portion& portion = ShelfPortion(2);
  ASSERT_EQ(portion.Products.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(portion.Products[i]->Place().localPosition, portion.Positions[i]) << "at once, no tween";
    EXPECT_EQ(portion.Products[i]->Get<Product>()->Barcode, 1);
  }
  EXPECT_EQ(Text(portion.Price_Txt), "$ 4.5");
  EXPECT_TRUE(AudioManager::Instance->BoxSounds[size_t(boxSound::PlaceProduct)].sound.source->isPlaying());
  EXPECT_TRUE(ShelfPortion(3).isEmpty());  // a count of 0 is an empty portion
  // Portions 2 and 3 both name product 1, but the one with a count of 0 is not registered for it.
  EXPECT_EQ(Store().GetData(1)->Portions.size(), 1u);
}

TEST_F(StoreTest, AFridgePortionReloadsItsUnitsWithoutTheStorageCheck) {
  Start();  // a first run tells how many portion ids the starting shelf takes
  // Portion ids count on from one piece to the next, starting at 0. A shelf with four portions
  // takes 0 to 3, the fridge starts at 4, and its second portion is 4 + 1 = 5.
  const int fridgeSecond = int(Store().AllFurniture.at(0)->Portions.size()) + 1;
  Forget();
  // The order of the entries matters: the shelf is listed first so that it takes the lower ids and
  // the fridge ends up at index 1.
  PresetFile("FurnitureData",
             R"({"Data":[{"BarCode":100,"NumOfProducts":-1,"Pos":{"x":-4.0,"y":0.0,"z":2.0},"Rot":{"x":0.0,"y":90.0,"z":0.0}},)"
             R"({"BarCode":101,"NumOfProducts":-1,"Pos":{"x":3.0,"y":0.0,"z":2.0},"Rot":{"x":0.0,"y":0.0,"z":0.0}}]})");
  PresetFile("PortionData" + std::to_string(fridgeSecond), R"({"BarCode":3,"NumberOfProducts":4})");
  Start();
  Portion& fridge = *Store().AllFurniture.at(1)->Portions[1];
  EXPECT_EQ(fridge.Portion_Id, fridgeSecond);
  EXPECT_EQ(fridge.Products.size(), 4u);
  EXPECT_EQ(fridge.myType, furnitureType::Fridge);
}

TEST_F(StoreTest, AnUnusablePortionFileIsKeptAsideAndThePortionStartsEmpty) {
  struct Case {
    const char* what;
    const char* text;
  };
  // Each text breaks a different rule: syntax, value type, catalogue range, storage type or
  // capacity (16 is one more than 15). Barcode -1 is valid with a count of 0, the form an emptied
  // portion writes, but not with 4 units.
  const Case cases[] = {
      {"truncated", R"({"BarCode":1,"NumberOfPro)"},
      {"not JSON", "PortionData"},
      {"a barcode outside the catalogue", R"({"BarCode":99,"NumberOfProducts":3})"},
      {"units of no product", R"({"BarCode":-1,"NumberOfProducts":4})"},
      {"a negative count", R"({"BarCode":1,"NumberOfProducts":-2})"},
      {"more units than the grid", R"({"BarCode":1,"NumberOfProducts":16})"},
      {"cold goods on a dry shelf", R"({"BarCode":3,"NumberOfProducts":2})"},
      {"a count of the wrong type", R"({"BarCode":1,"NumberOfProducts":"3"})"},
  };
  for (const Case& c : cases) {
    // Every case needs a fresh start, since the files are read while the store starts. The log
    // capture is in place before Start() for the same reason.
    Forget();
    PresetFile("PortionData0", c.text);
    PresetFile("PortionData1", R"({"BarCode":1,"NumberOfProducts":2})");
    LogCapture log;
    Start();
    EXPECT_TRUE(ShelfPortion(0).isEmpty()) << c.what;
    EXPECT_TRUE(ShelfPortion(0).Products.empty()) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Error, folder.File("PortionData0.json"))) << c.what;
    // The rejected text has to survive byte for byte under the new name, and the old name has to
    // be free, so the player's data is not overwritten by the empty portion.
    EXPECT_EQ(Files::Read(folder.File("PortionData0.json.corrupt")), std::string(c.text)) << c.what;
    EXPECT_FALSE(Exists("PortionData0.json")) << c.what;
    EXPECT_EQ(ShelfPortion(1).Products.size(), 2u) << c.what << ": the next portion still loads";
    EXPECT_EQ(SaveFile("PortionData1"), R"({"BarCode":1,"NumberOfProducts":2})") << c.what;
  }
}
