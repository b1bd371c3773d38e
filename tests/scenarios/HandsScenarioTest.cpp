// The player's hands on the store, played headless through the input layer only: walking and
// looking on the axes, the task buttons by their keys, the price panel by Enter and by a click.
// Once the store and its deliveries are set up, the test only reads the scene to steer and check.
#include <gtest/gtest.h>

#include <cmath>

#include "ordering/DeliveryManager.h"
#include "persistence/BoxAndFurnitureList.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/render/Camera.h"
#include "platform/storage/Json.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRect.h"
#include "player/PlayerController.h"
#include "player/PlayerInteractor.h"
#include "player/ThirdPersonController.h"
#include "shelves/MovingAssistant.h"
#include "scenarios/Steering.h"
#include "shelves/ProductContainer.h"
#include "store/Barcode.h"

namespace {
// Product codes double as indexes into the catalogue's ProductsData, which the last check of the
// test relies on.
constexpr int kCandies = 0;     // Apple Candies: shelf storage, 24 to a box
constexpr int kCoffee = 2;      // shelf storage, 12 to a box
constexpr int kShelfCode = FurnitureCode(furnitureType::Shelf);
}  // namespace

class HandsScenarioTest : public SteeringStoreTest {
 protected:
  // a click on a shown HUD button with the free cursor, as the mouse gives it
  void Click(const SceneObject& button) {
    // The canvas scale turns the button's layout rectangle into screen coordinates, so the tap
    // hits its centre whatever the screen size.
    const Canvas& canvas = *Hud().Object().Get<Canvas>();
    In().InjectTap(ScreenRect(*button.Get<UiRect>(), canvas.ScaleFactor(canvas.Screen())).Center());
    Seconds(0.1f);
  }
  PlayerInteractor& Hands() { return *PlayerInteractor::Instance; }
  // The point lies 0.25 above the board in the portion's own space, so it stays right for a piece
  // that has been turned.
  Vec3 ZoneCentre(Portion& p) { return p.Place().TransformPoint({0.f, 0.25f, 0.f}); }
  // Reads the save file anew on each call, so the checks see what has been written out and not the
  // live lists. A file that does not read fails the expectation but does not stop the test; the
  // caller still gets a list.
  BoxAndFurnitureList Records(const std::string& file) {
    BoxAndFurnitureList list;
    EXPECT_TRUE(Json::Read(SaveFile(file).value_or(""), list)) << file;
    return list;
  }
};

// The sections form one chain: each starts from the stock, the positions and the list order that
// the one before left behind. Changing a count early on shifts the numbers expected later, down to
// the totals after the restart.
TEST_F(HandsScenarioTest, BoxesUnitsFurnitureAndTheShopSwitchThroughTheInputLayerSurviveARestart) {
  Start();
  // set-up: three deliveries side by side at the delivery point
  Placement& point = *DeliveryManager::Instance->SpawnPos;
  // Deliveries land at this shared point, so it is moved for each box to keep them from piling up,
  // and put back afterwards.
  const Vec3 home = point.localPosition;
  for (auto [code, dx] : {std::pair{kCandies, 0.f}, std::pair{kCoffee, -1.2f}, std::pair{kShelfCode, 1.3f}}) {
    // Candies and coffee stay in line with the point; the shelf's box, the one with a positive dx,
    // also goes 0.6 along z.
    point.SetLocalPosition(home + Vec3(dx, 0.f, dx > 0.f ? 0.6f : 0.f));
    DeliveryManager::Instance->Deliver(code);
  }
  point.SetLocalPosition(home);
  Seconds(1.5f);
  ASSERT_EQ(Store().AllBoxes.size(), 3u);
  // The references are taken while the list is still in delivery order. Boxes leave the list later
  // and the indexes shift, so the steps below go by these references and not by index.
  ProductContainer& box = *dynamic_cast<ProductContainer*>(Store().AllBoxes[0]);
  ProductContainer& coffee = *dynamic_cast<ProductContainer*>(Store().AllBoxes[1]);
  BoxContainer& furnitureBox = *Store().AllBoxes[2];
  EXPECT_EQ(Records("BoxesData").Data.size(), 3u) << "a delivered box is recorded when it lands";
  // from here on, only the input layer

  // ---- carry the box and open it ------------------------------------------------------------------
  const Vec3 boxAt = box.Place().Position();
  WalkTo(boxAt + Vec3(0.f, 0.f, 1.2f), 0.2f);
  LookAt(boxAt + Vec3(0.f, 0.15f, 0.f));
  // The new view needs a frame before the interactor's target and the HUD buttons reflect it; the
  // same wait follows the other aimed looks.
  Frames(1);
  ASSERT_EQ(Hands().currentTarget, &box.Object());
  ASSERT_TRUE(Shown(taskType::CarryBox));
  Press(Key::E, 1.f);
  EXPECT_EQ(Hands().currentState, State::Labour);
  EXPECT_EQ(Hands().boxContainer, &box);
  EXPECT_TRUE(Shown(taskType::OpenBox));
  EXPECT_TRUE(Shown(taskType::ThrowBox));
  EXPECT_FALSE(Shown(taskType::CarryBox));
  Press(Key::O, 0.7f);
  EXPECT_TRUE(box.isOPen);
  EXPECT_EQ(box.InstantiatedProducts.size(), 24u);
  EXPECT_TRUE(Shown(taskType::CloseBox));

  // ---- fill a shelf portion: the first unit asks for the price --------------------------------------
  Portion& portion = ShelfPortion(2);  // the middle board
  const Vec3 zone = ZoneCentre(portion);
  // The starting shelf is open towards negative z, so the player stands 1.4 short of the zone on
  // that side.
  WalkTo({zone.x, 0.f, zone.z - 1.4f});
  LookAt(zone);
  Frames(1);
  ASSERT_TRUE(Shown(taskType::PlaceProduct));
  EXPECT_FALSE(Shown(taskType::TakeProduct));  // the portion is empty
  Press(Key::Alpha1);
  EXPECT_TRUE(Store().SetPricePanel->IsActive());
  Press(Key::Enter, 0.6f);
  EXPECT_FALSE(Store().SetPricePanel->IsActive());
  // With the price settled, each press places a unit without a panel: 1 + 5 makes 6 on the board
  // and leaves 24 - 6 = 18 in the box.
  for (int i = 0; i < 5; ++i) Press(Key::Alpha1, 0.1f);
  Seconds(0.6f);
  EXPECT_EQ(portion.Products.size(), 6u);
  EXPECT_EQ(box.InstantiatedProducts.size(), 18u);
  EXPECT_EQ(Records("BoxesData").Data.at(0).NumOfProducts, 18);
  EXPECT_TRUE(Shown(taskType::TakeProduct));
  // Taking one back moves it the other way, 6 to 5 on the board and 18 to 19 in the box, and the
  // record has to follow.
  Press(Key::Alpha2, 0.6f);
  EXPECT_EQ(portion.Products.size(), 5u);
  EXPECT_EQ(box.NumberOfProducts, 19);
  EXPECT_EQ(Records("BoxesData").Data.at(0).NumOfProducts, 19);
  // Compares the exact text, so renaming or reordering the saved fields fails here. The file is
  // named after the portion's id, and bar code 0 is the candies.
  EXPECT_EQ(SaveFile("PortionData2"), R"({"BarCode":0,"NumberOfProducts":5})");

  // ---- closed, a full box bounces off the bin ----------------------------------------------------
  Press(Key::C, 0.7f);
  EXPECT_FALSE(box.isOPen);
  // Closing clears the unit objects but not the count: the box still holds 19, which is why the
  // bin refuses it and why reopening brings 19 back.
  EXPECT_TRUE(box.InstantiatedProducts.empty());
  EXPECT_TRUE(Shown(taskType::OpenBox));
  SceneObject& bin = *Find("Bin");
  const Vec3 binAt = bin.Place().Position();
  WalkTo(binAt + Vec3(-1.3f, 0.f, 0.f));
  LookAt(binAt + Vec3(0.f, 0.3f, 0.f));
  Press(Key::G, 1.5f);
  EXPECT_EQ(Hands().currentState, State::Free);
  EXPECT_TRUE(box.Object().IsActive()) << "a box with units is not recycled";
  EXPECT_EQ(Text(Hud().MessageTxt), "THIS BOX ISN'T EMPTY");
  ASSERT_EQ(Store().AllBoxes.size(), 3u);
  EXPECT_LT(glm::distance(Records("BoxesData").Data.at(0).Pos, box.Place().Position()), 0.3f) << "where it landed";

  // ---- emptied onto the shelf, the box goes into the bin ------------------------------------------
  const Vec3 lying = box.Place().Position();
  // Where the box came to rest after the bounce is not known beforehand, so the player stops 1.2
  // from it on the side he is already on.
  WalkTo(lying + glm::normalize(Feet() - lying) * 1.2f, 0.2f);
  LookAt(lying + Vec3(0.f, 0.15f, 0.f));
  Frames(1);
  ASSERT_TRUE(Shown(taskType::CarryBox));
  Press(Key::E, 1.f);
  Press(Key::O, 0.7f);
  ASSERT_EQ(box.InstantiatedProducts.size(), 19u);
  // Starts at the middle board, which has 5 units and takes more until its button goes, then moves
  // on to the next ones. Boards 0 and 1 are left out, which keeps the bottom one free for the
  // coffee.
  for (int i = 2; i < 6 && !box.isEmpty(); ++i) {
    const Vec3 next = ZoneCentre(ShelfPortion(i));
    WalkTo({next.x, 0.f, next.z - 1.4f});
    LookAt(next);
    Frames(1);
    // The guard is above the 24 units a box can hold, so the loop ends even if the button never
    // disappears.
    for (int guard = 0; guard < 40 && Shown(taskType::PlaceProduct); ++guard) Press(Key::Alpha1, 0.05f);
  }
  Seconds(0.6f);
  ASSERT_TRUE(box.isEmpty());
  EXPECT_EQ(Records("BoxesData").Data.at(0).NumOfProducts, 0);
  EXPECT_FALSE(Shown(taskType::PlaceProduct));
  WalkTo(binAt + Vec3(-1.3f, 0.f, 0.f));
  LookAt(binAt + Vec3(0.f, 0.3f, 0.f));
  Press(Key::G, 1.5f);
  // The reference can still be read because a recycled box is switched off and dropped from the
  // list, not destroyed.
  EXPECT_FALSE(box.Object().IsActive()) << "an empty box is recycled";
  ASSERT_EQ(Store().AllBoxes.size(), 2u);
  EXPECT_EQ(Records("BoxesData").Data.size(), 2u);
  EXPECT_EQ(coffee.Index, 0) << "the boxes after a recycled one move up";
  // The 5 units placed earlier and the 19 from the reopened box must add up to the full 24, none
  // lost or doubled by closing, throwing and reopening.
  int onShelf = 0;
  for (int i = 0; i < 6; ++i) onShelf += int(ShelfPortion(i).Products.size());
  EXPECT_EQ(onShelf, 24);

  // ---- two units of coffee onto the bottom board; the box is left lying closed --------------------
  Vec3 at = coffee.Place().Position();
  WalkTo(at + glm::normalize(Feet() - at) * 1.2f, 0.2f);
  LookAt(at + Vec3(0.f, 0.15f, 0.f));
  Frames(1);
  ASSERT_TRUE(Shown(taskType::CarryBox));
  Press(Key::E, 1.f);
  Press(Key::O, 0.7f);
  const Vec3 bottom = ZoneCentre(ShelfPortion(0));
  WalkTo({bottom.x, 0.f, bottom.z - 1.2f});
  LookAt(bottom);
  Frames(1);
  ASSERT_TRUE(Shown(taskType::PlaceProduct));
  // The price is asked per product: the candies' price does not cover coffee, so the first unit
  // opens the panel again.
  Press(Key::Alpha1);
  ASSERT_TRUE(Store().SetPricePanel->IsActive());
  Click(*Find("Okay"));  // this time with the mouse: the panel freed the cursor
  EXPECT_FALSE(Store().SetPricePanel->IsActive());
  Seconds(0.5f);
  Press(Key::Alpha1, 0.6f);
  EXPECT_EQ(ShelfPortion(0).Products.size(), 2u);
  Press(Key::C, 0.7f);
  // Turns away from the shelf and down to the floor, so that the thrown box lands in the open and
  // not among the boards.
  LookAt(Feet() + Vec3(1.f, 0.5f, -2.f));
  Press(Key::G, 2.f);
  EXPECT_EQ(Hands().currentState, State::Free);
  // Copied as a value, since it is compared with the box found after the restart.
  const Vec3 coffeeLeftAt = coffee.Place().Position();
  // Coffee is now the first record because the candies' box has gone; 12 - 2 units leaves 10.
  EXPECT_EQ(Records("BoxesData").Data.at(0).NumOfProducts, 10);

  // ---- the furniture box turns into a ghost: red by the wall, green on the floor -------------------
  at = furnitureBox.Place().Position();
  WalkTo(at + glm::normalize(Feet() - at) * 1.3f, 0.2f);
  LookAt(at + Vec3(0.f, 0.3f, 0.f));
  Frames(1);
  ASSERT_TRUE(Shown(taskType::CarryBox));
  Press(Key::E, 0.2f);
  // A furniture box skips the Labour state of a product box: picking it up goes straight to
  // placing the piece.
  ASSERT_EQ(Hands().currentState, State::MovingObjects);
  ASSERT_NE(Hands().MoveableObj, nullptr);
  MovingAssistant& ghost = *Hands().MoveableObj->Get<MovingAssistant>();
  EXPECT_TRUE(Shown(taskType::RotateFurniture));
  EXPECT_FALSE(furnitureBox.Object().IsActive());
  EXPECT_EQ(Records("BoxesData").Data.size(), 2u) << "the piece stays boxed in the records until it stands";
  // Aiming at eye height keeps the view level, so the turn alone decides where the ghost stands.
  LookAt({Feet().x, Eyes().y, Feet().z - 5.f}, true);  // the front wall and the street
  Seconds(0.3f);
  EXPECT_TRUE(ghost.RedMesh->IsActive());
  EXPECT_FALSE(ghost.GreenMesh->IsActive());
  EXPECT_FALSE(Shown(taskType::PlaceFurniture));
  // The key is pressed although its button is hidden: the state itself has to refuse, not just the
  // HUD.
  Press(Key::F, 0.2f);
  EXPECT_EQ(Hands().currentState, State::MovingObjects) << "a red ghost cannot be placed";
  EXPECT_EQ(Store().AllFurniture.size(), 1u);

  WalkTo({4.f, 0.f, -1.5f});
  LookAt({4.f, Eyes().y, 5.f}, true);
  Seconds(0.3f);
  EXPECT_TRUE(ghost.GreenMesh->IsActive());
  ASSERT_TRUE(Shown(taskType::PlaceFurniture));
  // This single turn is what the yaw of 90 checked below comes from.
  Press(Key::R);
  Press(Key::F, 0.3f);
  EXPECT_EQ(Hands().currentState, State::Free);
  ASSERT_EQ(Store().AllFurniture.size(), 2u);
  Furniture& bought = *Store().AllFurniture[1];
  EXPECT_EQ(bought.BarCode, kShelfCode);
  EXPECT_NEAR(bought.Place().Euler().y, 90.f, 0.5f);
  // The starting shelf has ids 0 to 5. Stock is saved under these ids, so they must neither clash
  // nor change over a restart.
  EXPECT_EQ(bought.Portions.front()->Portion_Id, 6) << "a new piece's portions take the next ids";
  EXPECT_TRUE(bought.Object().Get<NavObstacle>()->enabled());
  EXPECT_EQ(Records("FurnitureData").Data.size(), 2u);
  EXPECT_EQ(Records("BoxesData").Data.size(), 1u) << "its box has gone";
  const Vec3 firstPlace = bought.Place().Position();

  // ---- moved again: its record changes in place -------------------------------------------------
  Seconds(0.5f);
  const Vec3 side = ZoneCentre(*bought.Portions[2]);
  const Vec3 front = bought.Place().Forward();  // the open side of a piece faces its +z
  // The piece was turned by 90 degrees, so the fixed z offset used at the starting shelf would not
  // lead to its open side; its own forward direction does.
  WalkTo({side.x + front.x * 1.4f, 0.f, side.z + front.z * 1.4f}, 0.2f);
  LookAt(side);
  Frames(1);
  ASSERT_TRUE(Shown(taskType::MoveFurniture));
  EXPECT_EQ(Hands().currentTarget, &bought.Object()) << "free hands select the whole piece";
  Press(Key::M, 0.2f);
  ASSERT_EQ(Hands().currentState, State::MovingObjects);
  // While the ghost is out, the real piece is switched off and so is its obstacle, otherwise paths
  // would still bend round an empty spot.
  EXPECT_FALSE(bought.Object().IsActive());
  EXPECT_FALSE(bought.Object().Get<NavObstacle>()->enabled());
  WalkTo({6.5f, 0.f, -1.f});
  LookAt({6.5f, Eyes().y, 5.f}, true);
  Seconds(0.3f);
  ASSERT_TRUE(Shown(taskType::PlaceFurniture));
  Press(Key::F, 0.3f);
  EXPECT_EQ(Hands().currentState, State::Free);
  ASSERT_EQ(Store().AllFurniture.size(), 2u);
  // Keeping the same object at the same index is what lets record 1 be overwritten, with no second
  // record added.
  EXPECT_EQ(Store().AllFurniture[1], &bought) << "the same piece comes back";
  EXPECT_TRUE(bought.Object().Get<NavObstacle>()->enabled()) << "customers walk round it again";
  EXPECT_GT(glm::distance(bought.Place().Position(), firstPlace), 1.f);
  const BoxAndFurnitureList furniture = Records("FurnitureData");
  ASSERT_EQ(furniture.Data.size(), 2u);
  EXPECT_LT(glm::distance(furniture.Data[1].Pos, bought.Place().Position()), 0.01f);
  const Vec3 shelfLeftAt = bought.Place().Position();

  // ---- the switch by the door opens the shop --------------------------------------------------
  SceneObject& sw = *Find("OpenClose");
  const Vec3 switchAt = sw.Place().Position();
  WalkTo({switchAt.x, 0.f, switchAt.z + 1.3f});
  LookAt(switchAt);
  Frames(1);
  ASSERT_TRUE(Shown(taskType::OpenShop));
  EXPECT_FALSE(Shown(taskType::CloseShop));
  Press(Key::P);
  EXPECT_TRUE(Store().isOpen);
  EXPECT_TRUE(Shown(taskType::CloseShop));
  // Looks away until the offer is taken back, so that the next look must work out its button from
  // the shop being open and not from the key press just made.
  LookAt(switchAt + Vec3(0.f, 2.f, 2.f));
  Frames(2);
  EXPECT_FALSE(Shown(taskType::CloseShop));
  LookAt(switchAt);
  Frames(1);
  EXPECT_TRUE(Shown(taskType::CloseShop)) << "an open shop offers closing";
  EXPECT_FALSE(Shown(taskType::OpenShop));

  // ---- restart: everything where the player left it -------------------------------------------
  Restart();
  Seconds(0.5f);
  // The coffee box alone is left: the candies' box was recycled and the shelf's box was used up
  // when the piece was placed.
  ASSERT_EQ(Store().AllBoxes.size(), 1u);
  const ProductContainer& coffeeAgain = *dynamic_cast<ProductContainer*>(Store().AllBoxes[0]);
  EXPECT_EQ(coffeeAgain.Box_BarCode, kCoffee);
  EXPECT_EQ(coffeeAgain.NumberOfProducts, 10);
  EXPECT_LT(glm::distance(coffeeAgain.Place().Position(), coffeeLeftAt), 0.3f);
  ASSERT_EQ(Store().AllFurniture.size(), 2u);
  EXPECT_LT(glm::distance(Store().AllFurniture[1]->Place().Position(), shelfLeftAt), 0.01f);
  EXPECT_EQ(Store().AllFurniture[1]->Portions.front()->Portion_Id, 6);
  int candies = 0;
  // Filtering by bar code keeps the two units of coffee on the bottom board out of the candies'
  // total.
  for (int i = 0; i < 6; ++i)
    if (ShelfPortion(i).pData.BarCode == kCandies) candies += int(ShelfPortion(i).Products.size());
  EXPECT_EQ(candies, 24);
  EXPECT_EQ(ShelfPortion(0).Products.size(), 2u);
  EXPECT_EQ(ShelfPortion(0).pData.BarCode, kCoffee);
  EXPECT_EQ(Text(ShelfPortion(2).Price_Txt), "$ 2.5");
  // The panel was confirmed without typing a price, so the market price it was opened with must be
  // the one stored.
  EXPECT_EQ(Store().GetData(kCoffee)->Price, Catalogue().ProductsData[kCoffee].MarketPrice);
}
