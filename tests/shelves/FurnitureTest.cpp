/*
 * Checks how furniture enters the store, keeps its place and portions, and comes back from its
 * saved records. The tests act on the live pieces in Store().AllFurniture and compare them with
 * the portion ids they hold and with the FurnitureData file. Files and settings are preset before
 * the store starts, because it reads them while it comes up. Restart(), or game.reset() followed
 * by Start(), builds the store again from what was saved, so pieces are fetched anew after either
 * one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "StoreFixture.h"
#include "shelves/MovingAssistant.h"
#include "persistence/BoxAndFurnitureList.h"
#include "platform/storage/Json.h"
#include "store/Barcode.h"

namespace {
constexpr int kMilk = 3;

// A missing file and a text that does not parse both fail the calling test without stopping it,
// and the list that comes back may then be empty. Callers that index Data therefore assert its
// size first.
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

// The ids come in the order of Portions, so a comparison with IdRun checks the numbers and also
// that they rise by one from portion to portion.
std::vector<int> Ids(const Furniture& piece) {
  std::vector<int> ids;
  for (const Portion* p : piece.Portions) ids.push_back(p->Portion_Id);
  return ids;
}

// The store's furniture with a fridge bought and placed after the starting shelf.
class FurnitureTest : public StoreTest {
 protected:
  // Barcode 101 is the fridge. The pool puts the piece at its place, and TryMoveFurniture then
  // tells the store the same position and angles. That call serves a newcomer and a piece already
  // standing alike: after the starting shelf the fridge gets index 1, while a shelf that is moved
  // keeps index 0.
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
  // The tests below use ShelfPortion(0) to ShelfPortion(3), so the starting shelf needs at least
  // four portions.
  ASSERT_GE(n, 4u);
  EXPECT_EQ(Ids(shelf), IdRun(0, n));
  EXPECT_EQ(shelf.Place().Parent(), Store().storeAssets);
  EXPECT_EQ(shelf.Place().Position(), Store().FirstShelfTrans->Position());
  EXPECT_LT(Math::Angle(shelf.Place().Rotation(), Store().FirstShelfTrans->Rotation()), 0.01f);
  // The setting holds the next free id, which equals the number of ids given out so far: with n
  // portions numbered 0 to n - 1, the next piece starts at n.
  EXPECT_EQ(StoredSettings::GetInt("PortionIndex", 0), int(n));

  const BoxAndFurnitureList file = Records(SaveFile("FurnitureData"));
  ASSERT_EQ(file.Data.size(), 1u);
  EXPECT_EQ(file.Data[0].BarCode, FurnitureCode(furnitureType::Shelf));
  // A furniture record carries -1 here instead of a count of units, and the records written by
  // hand further down do the same.
  EXPECT_EQ(file.Data[0].NumOfProducts, -1);
  EXPECT_EQ(file.Data[0].Pos, Store().FirstShelfTrans->Position());
  EXPECT_NEAR(file.Data[0].Rot.y, Store().FirstShelfTrans->Euler().y, 0.01f);
  EXPECT_EQ(shelf.GetStorageType(), furnitureType::Shelf);
}

// Ids run on from piece to piece, so a shelf with 4 portions would give the fridge 4, 5 and so on.
// After loading, the order of the pieces, their ids and the goods on each portion must all be what
// they were.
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
  // Read from the store again, since the reference taken before the restart belongs to the earlier
  // scene.
  Furniture& back = *Store().AllFurniture[1];
  EXPECT_EQ(back.BarCode, FurnitureCode(furnitureType::Fridge));
  EXPECT_EQ(Ids(back), fridgeIds);
  EXPECT_EQ(back.Place().Position(), Vec3(3.f, 0.f, 2.f));
  EXPECT_EQ(back.Portions[1]->Products.size(), 6u);
  // The product's entry must name the portion of the loaded piece, and name it once. A pointer
  // left from before the restart or a second registration would make the lists differ.
  EXPECT_EQ(Store().GetData(kMilk)->Portions, std::vector<Portion*>{back.Portions[1]});

  game.reset();  // and in a later run
  Start();
  EXPECT_EQ(Ids(*Store().AllFurniture.at(1)), fridgeIds);
  EXPECT_EQ(Store().AllFurniture[1]->Portions[1]->Products.size(), 6u);
}

// The shelf is moved because it is the first of two records. If its record were removed and
// appended instead of rewritten, the fridge would slide to Data[0] and the shelf would end up at
// Data[1].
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
  EXPECT_EQ(file.Data[1].BarCode, FurnitureCode(furnitureType::Fridge));
  // Moving the first piece must neither renumber nor empty the one listed after it.
  EXPECT_EQ(Ids(fridge), IdRun(int(shelfPortions), fridge.Portions.size()));
  EXPECT_EQ(fridge.Portions[0]->Products.size(), 2u);
}

// A carried piece is not in the store: customers are not sent to its portions, one already on
// its way comes back empty-handed and chooses again, and the portions are offered once more with
// their units and price when the piece stands again.
TEST_F(FurnitureTest, ACarriedPiecesPortionsAreNotOfferedUntilItStandsAgain) {
  // Juice goes on shelf portions 0 and 2 and coffee on portion 1, so the carried piece holds one
  // product with two portions and one with a single portion. Milk stands only on the fridge, which
  // stays where it is.
  constexpr int kJuice = 1, kCoffee = 2;
  Start();
  Furniture& fridge = PlaceFridge({3.f, 0.f, 2.f});
  Place(*fridge.Portions[0], kMilk, 2);
  ConfirmPrice();
  Place(ShelfPortion(0), kJuice, 3);
  ConfirmPrice();
  Place(ShelfPortion(1), kCoffee, 2);
  ConfirmPrice();
  // Juice was priced when it went on portion 0, so no ConfirmPrice() follows this second portion.
  Place(ShelfPortion(2), kJuice, 1);
  Store().OpenSetPricePanel(kJuice);  // the player raises the juice's price
  Store().IncValue(0.5f);
  ConfirmPrice();
  const float juicePrice = Store().GetData(kJuice)->Price;
  // If the raised price equalled the market price, the checks at the end could not tell a kept
  // price from one set back to the default.
  ASSERT_NE(juicePrice, Catalogue().ProductsData[kJuice].MarketPrice);
  Furniture& shelf = *Store().AllFurniture[0];
  // The number returned is a Portion_Id, which GetShelfPos and GetProduct take to find the same
  // portion again. When no portion offers the product the answer is -1.
  const int reserved = Store().GetProductPortionIndex(kCoffee);  // a customer sets off for the coffee
  ASSERT_EQ(reserved, ShelfPortion(1).Portion_Id);

  // Carried() takes the piece out of the store's offer and returns the ghost to steer in its
  // place. The piece itself lives on, so shelf and its portions can still be read below.
  SceneObject* ghost = shelf.Carried();
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(Store().GetAvailableProductsTypes(), std::vector<int>{kMilk}) << "only the fridge's milk is in the store";
  // With both its portions gone, juice has no entry at all, so the confirmed price has to outlive
  // the entry to be there when the shelf stands again.
  EXPECT_EQ(Store().GetData(kJuice), nullptr);
  EXPECT_EQ(Store().GetProductPortionIndex(kCoffee), -1);
  EXPECT_EQ(Store().GetShelfPos(kCoffee, reserved), nullptr);
  EXPECT_EQ(Store().GetProduct(kCoffee, reserved), nullptr) << "the customer arriving finds nothing to take";
  EXPECT_EQ(ShelfPortion(1).Products.size(), 2u);
  EXPECT_EQ(ShelfPortion(1).pData.NumberOfProducts, 2) << "the units stay on the portion and in its file";

  ghost->Place().SetPosition({-4.f, 0.f, 1.f});
  ghost->Get<MovingAssistant>()->EndAssist();
  EXPECT_EQ(&ShelfPortion(0), shelf.Portions[0]) << "the same piece stands again";
  std::vector<int> offered = Store().GetAvailableProductsTypes();
  // The order in which products are offered is not part of the rule, so the list is sorted to
  // match the ascending ids 1, 2 and 3.
  std::sort(offered.begin(), offered.end());
  EXPECT_EQ(offered, (std::vector<int>{kJuice, kCoffee, kMilk}));
  ASSERT_NE(Store().GetData(kJuice), nullptr);
  EXPECT_EQ(Store().GetData(kJuice)->Portions.size(), 2u);
  EXPECT_EQ(Store().GetData(kJuice)->Price, juicePrice) << "the price the player confirmed";
  EXPECT_EQ(ShelfPortion(2).Price, juicePrice);
  EXPECT_FALSE(Store().SetPricePanel->IsActive()) << "a priced product asks for no price again";
  EXPECT_EQ(Store().GetProductPortionIndex(kCoffee), reserved);
  EXPECT_NE(Store().GetShelfPos(kCoffee, reserved), nullptr);
  EXPECT_NE(Store().GetProduct(kCoffee, reserved), nullptr);
  // Two units stood on the portion and one has just been taken, so its id must be listed exactly
  // once. The reservation made before the shelf was carried may neither keep it out nor add it
  // twice.
  EXPECT_EQ(Store().GetData(kCoffee)->FreeIndexes, std::vector<int>{reserved});
}

// A bought section's floor takes furniture like the shop's own; a closed one does not. A piece
// across the line between two floors stands too.
TEST_F(FurnitureTest, ABoughtSectionsFloorTakesFurniture) {
  Start();
  // a shelf's ghost held still where it is put (it no longer follows the player)
  SceneObject& ghost = *Pool().SpawnGlow(100, Vec3(0.f), Vec3(0.f), nullptr);
  MovingAssistant& assistant = *ghost.Get<MovingAssistant>();
  assistant.PlayerTrans = nullptr;
  // The frames between moving the ghost and asking give the assistant time to judge the new place;
  // without them the answer could still belong to the previous one.
  auto greenAt = [&](float x, float z) {
    ghost.Place().SetPosition({x, assistant.height, z});
    game->Advance(2);
    return assistant.PlacingAllowed();
  };
  // The two middles lie 3 apart, so x = -9 is the line between the sections, where the last check
  // of this run puts the ghost.
  const float firstBay = -10.5f, secondBay = -7.5f;  // the middles of the first two sections
  EXPECT_TRUE(greenAt(2.f, 1.f)) << "the shop's floor";
  EXPECT_FALSE(greenAt(firstBay, 9.f)) << "a closed section";
  // Each call opens the next closed section in turn: this one leaves the second closed, and the
  // call further down opens it.
  Store().OpenNewSection();
  EXPECT_TRUE(greenAt(firstBay, 9.f)) << "the bought section";
  EXPECT_TRUE(greenAt(firstBay, 4.9f)) << "across the line into the shop";
  EXPECT_FALSE(greenAt(secondBay, 9.f)) << "the section next to it, still closed";
  EXPECT_FALSE(greenAt(firstBay - 1.f, 12.9f)) << "against the back wall";
  Store().OpenNewSection();
  EXPECT_TRUE(greenAt(-9.f, 9.f)) << "across two bought sections";

  game.reset();  // a later run opens the bought section at start
  // The setting alone has to open the section, as OpenNewSection() is not called in this run.
  Preset([] { StoredSettings::SetInt("OpenedSections", 1); });
  Start();
  // The first ghost went with the old game, so this run spawns its own and stops it from following
  // the player as well.
  SceneObject& again = *Pool().SpawnGlow(100, Vec3(0.f), Vec3(0.f), nullptr);
  again.Get<MovingAssistant>()->PlayerTrans = nullptr;
  again.Place().SetPosition({firstBay, again.Get<MovingAssistant>()->height, 9.f});
  game->Advance(2);
  EXPECT_TRUE(again.Get<MovingAssistant>()->PlacingAllowed());
}

TEST_F(FurnitureTest, ACustomerStandsAtOneOfThePiecesStandingPoints) {
  Start();
  const Furniture& shelf = *Store().AllFurniture[0];
  ASSERT_EQ(shelf.StandingPos.size(), 2u);
  std::set<Placement*> used;
  // Forty requests give each of the four portions ten turns. Comparing the sets then checks two
  // things at once: no portion names a point outside the piece's own two, and both points come
  // into use.
  for (int i = 0; i < 40; ++i) used.insert(ShelfPortion(i % 4).GetStandingPos());
  EXPECT_EQ(used, std::set<Placement*>(shelf.StandingPos.begin(), shelf.StandingPos.end()));
}

// These files fail as a whole: one is cut short, and two are valid JSON whose Data is not a list.
// Nothing in them is loaded, unlike in the next test, where single records are dropped.
TEST_F(FurnitureTest, AnUnusableFurnitureFileIsKeptAsideAndTheStoreGetsItsStartingShelf) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"truncated", R"({"Data":[{"BarCode":100,"NumOfPro)"},
      {"a list that is not a list", R"({"Data":{"BarCode":100}})"},
      {"a number where the record belongs", R"({"Data":12})"},
  };
  for (const Case& c : cases) {
    // The cases share one data folder, so what the previous one saved must be gone before the next
    // file is laid down.
    Forget();
    PresetFile("FurnitureData", c.text);
    // The capture has to exist before Start(), because the file is read and reported during it.
    LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains(LogLevel::Error, folder.File("FurnitureData.json"))) << c.what;
    EXPECT_EQ(Files::Read(folder.File("FurnitureData.json.corrupt")), c.text) << c.what;
    ASSERT_EQ(Store().AllFurniture.size(), 1u) << c.what;
    EXPECT_EQ(Store().AllFurniture[0]->BarCode, FurnitureCode(furnitureType::Shelf)) << c.what;
    // By now the store has saved a new file that lists just the starting shelf, and the unusable
    // text is left to the .corrupt copy.
    EXPECT_EQ(Records(SaveFile("FurnitureData")).Data.size(), 1u) << c.what;
  }
}

// A piece that reads but cannot stand in the store is left out with a warning naming the file;
// the pieces around it load. A file with nothing usable left still gets the starting shelf.
TEST_F(FurnitureTest, AnUnusablePieceIsLeftOutAndTheOthersStand) {
  // Each argument is a whole JSON member with its key, and an empty pos or rot is left out
  // together with its comma. With no pos, a fridge becomes
  // {"BarCode":101,"NumOfProducts":-1,"Rot":{...}}. The barcode may not be empty, or the text
  // would begin with a comma, which is why the case without one is written out in full.
  auto piece = [](const std::string& barcode, const std::string& pos, const std::string& rot) {
    std::string text = "{" + barcode + R"(,"NumOfProducts":-1)";
    if (!pos.empty()) text += "," + pos;
    if (!rot.empty()) text += "," + rot;
    return text + "}";
  };
  // The good fridge stands at (3, 0, 2). The faulty records that have a usable position keep away
  // from it, so that they fail for their own reason; the last case alone is meant to collide, only
  // 0.1 away.
  const std::string fridgeCode = R"("BarCode":101)", at = R"("Pos":{"x":3.0,"y":0.0,"z":2.0})",
                    upright = R"("Rot":{"x":0.0,"y":180.0,"z":0.0})";
  const struct {
    const char* what;
    std::string record;
  } cases[] = {
      {"a product where furniture belongs", piece(R"("BarCode":5)", R"("Pos":{"x":-3.0,"y":0.0,"z":2.0})", upright)},
      {"furniture the catalogue lacks", piece(R"("BarCode":103)", R"("Pos":{"x":-3.0,"y":0.0,"z":2.0})", upright)},
      {"no barcode", R"({"NumOfProducts":-1,"Pos":{"x":-3.0,"y":0.0,"z":2.0},"Rot":{"x":0.0,"y":0.0,"z":0.0}})"},
      {"no position", piece(fridgeCode, "", upright)},
      {"a position of null", piece(fridgeCode, R"("Pos":{"x":null,"y":0.0,"z":2.0})", upright)},
      {"a position of 1e30", piece(fridgeCode, R"("Pos":{"x":1e30,"y":0.0,"z":2.0})", upright)},
      {"outside the walls", piece(fridgeCode, R"("Pos":{"x":20.0,"y":0.0,"z":2.0})", upright)},
      {"in the air", piece(fridgeCode, R"("Pos":{"x":-3.0,"y":3.0,"z":2.0})", upright)},
      {"a rotation of 1e9", piece(fridgeCode, R"("Pos":{"x":-3.0,"y":0.0,"z":2.0})", R"("Rot":{"x":0.0,"y":1e9,"z":0.0})")},
      {"standing in the other piece", piece(R"("BarCode":100)", R"("Pos":{"x":3.1,"y":0.0,"z":2.0})", upright)},
  };
  for (const auto& c : cases) {
    Forget();
    // The good record comes first, which decides the collision case: the piece already standing
    // stays and the later one is left out.
    PresetFile("FurnitureData", R"({"Data":[)" + piece(fridgeCode, at, upright) + "," + c.record + "]}");
    LogCapture log;
    Start();
    ASSERT_EQ(Store().AllFurniture.size(), 1u) << c.what;
    EXPECT_EQ(Store().AllFurniture[0]->BarCode, FurnitureCode(furnitureType::Fridge)) << c.what;
    EXPECT_EQ(Store().AllFurniture[0]->Place().Position(), Vec3(3.f, 0.f, 2.f)) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, folder.File("FurnitureData.json") + ": left out")) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "1 of its 2 records left out, 1 loaded")) << c.what;
    // A file that parses is not set aside, even when some of its records are dropped.
    EXPECT_FALSE(Exists("FurnitureData.json.corrupt")) << c.what;

    Forget();
    PresetFile("FurnitureData", R"({"Data":[)" + c.record + "]}");
    Start();
    ASSERT_EQ(Store().AllFurniture.size(), 1u) << c.what << " alone";
    // The last case lists a shelf, and without the fridge there is nothing for it to stand in, so
    // there the shelf found may be the listed one and not the starting one.
    EXPECT_EQ(Store().AllFurniture[0]->BarCode, FurnitureCode(furnitureType::Shelf)) << c.what << " alone";
  }
}

// However many pieces a file lists, the store puts up no more than the floor holds, and says so.
TEST_F(FurnitureTest, AFileOfThousandsOfPiecesPutsUpOnlyWhatTheFloorHolds) {
  BoxAndFurnitureList many;
  // The barcodes cycle through 100, 101 and 102 over a grid with x from -11 to 10 and z from -6 to
  // 12. Record 25, for example, is a 101 at x = -11 + 3 = -8 and z = -6 + 1 = -5. The grid has 22
  // * 19 = 418 places, so positions repeat from record 418 on.
  for (int i = 0; i < 3000; ++i) many.Data.emplace_back(100 + i % 3, Vec3(-11.f + float(i % 22), 0.f, -6.f + float(i / 22 % 19)), Vec3(0.f), -1);
  PresetFile("FurnitureData", Json::Write(many));
  // The game is built by hand here because the limit must be changed after Boot() has set up the
  // store and before the first frame puts up the furniture.
  game = std::make_unique<Game>(GameOptions{.dataDir = folder.Path(), .seed = 7, .startScene = 2});
  ASSERT_TRUE(game->Boot());
  // Read before it is overwritten below, so that the store's own limit gets checked too.
  const int limit = Store().Limits.MaxFurniture;
  EXPECT_GE(limit, 100) << "the floor holds at least a hundred pieces side by side";
  Store().Limits.MaxFurniture = 12;  // what matters is the rule, not the time a sanitized build takes to put up hundreds
  LogCapture log;
  game->Advance(1);
  EXPECT_EQ(Store().AllFurniture.size(), 12u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "2988 pieces past the 12 the floor holds"));
  // 3000 - 12 = 2988 stands in both warnings, so the limit accounts for every record left out and
  // none was lost for another reason.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "2988 of its 3000 records left out, 12 loaded"));
}
