// The interactor in the real store, headless: what its look ray offers and takes back.
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "ordering/DeliveryManager.h"
#include "player/PlayerController.h"
#include "player/PlayerInteractor.h"
#include "player/ThirdPersonController.h"
#include "shelves/ProductContainer.h"

namespace {
class InteractorTest : public StoreTest {
 protected:
  // the player's feet there, turned yaw degrees, looking level; the camera has caught up
  void Stand(Vec3 feet, float yaw) {
    ThirdPersonController& tpc = *PlayerController::instance->Object().Get<ThirdPersonController>();
    tpc.SetEnabled(false);
    PlayerController::instance->SetTrans(feet, {0.f, yaw, 0.f});
    tpc.SetEnabled(true);
    game->Advance(2);
  }
  // before the top board of the starting shelf (eye height crosses its zone), facing it
  void BeforeShelf() {
    const Portion& top = ShelfPortion(4);
    const Vec3 at = top.Place().Position(), front = Store().AllFurniture[0]->Place().Forward();
    Stand({at.x + front.x * 1.5f, 0.f, at.z + front.z * 1.5f}, Store().AllFurniture[0]->Place().Euler().y + 180.f);
  }
  void Away() {
    Stand(PlayerController::instance->Place().Position(), Store().AllFurniture[0]->Place().Euler().y);
  }
  bool Shown(taskType t) { return Hud().AllBtns.at(size_t(t)).BtnGO->IsActive(); }
  PlayerInteractor& Hands() { return *PlayerInteractor::Instance; }
};
}  // namespace

TEST_F(InteractorTest, TheSameTargetStayingInViewCostsNoHudCall) {
  Start();
  BeforeShelf();
  ASSERT_EQ(Hands().currentTarget, &Store().AllFurniture[0]->Object()) << "free hands select the piece";
  ASSERT_TRUE(Shown(taskType::MoveFurniture));
  // any offer would show MoveFurniture again; any reset would hide the laptop's button
  Hud().AllBtns[size_t(taskType::MoveFurniture)].BtnGO->SetActive(false);
  Hud().AllBtns[size_t(taskType::UseLaptop)].BtnGO->SetActive(true);
  Hud().Dot->color = Color::Black();
  game->Advance(10);
  EXPECT_FALSE(Shown(taskType::MoveFurniture));
  EXPECT_TRUE(Shown(taskType::UseLaptop));
  EXPECT_EQ(Hud().Dot->color, Color::Black());
}

TEST_F(InteractorTest, LookingAwayTakesBackWhatTheHandsCannotUse) {
  Start();
  BeforeShelf();
  ASSERT_TRUE(Shown(taskType::MoveFurniture));
  EXPECT_EQ(Hud().Dot->color, Hud().Green);
  Away();
  EXPECT_FALSE(Shown(taskType::MoveFurniture));
  EXPECT_EQ(Hud().Dot->color, Hud().Default);
  EXPECT_EQ(Hands().currentTarget, nullptr);

  // with a box in the hands only the shelf's buttons go; the box's stay
  DeliveryManager::Instance->Deliver(0);
  game->AdvanceSeconds(1.f);
  BoxContainer& box = *Store().AllBoxes.at(0);
  Hands().currentTarget = &box.Object();
  ASSERT_TRUE(Hud().AllBtns[0].BtnGO);
  Hands().CarryBox();
  game->AdvanceSeconds(1.f);
  Hands().OpenBox();
  game->AdvanceSeconds(0.7f);
  ASSERT_TRUE(Shown(taskType::CloseBox));
  BeforeShelf();
  EXPECT_TRUE(Shown(taskType::PlaceProduct));
  EXPECT_FALSE(Shown(taskType::MoveFurniture)) << "a carried box is put on the shelf, not the shelf moved";
  Away();
  EXPECT_FALSE(Shown(taskType::PlaceProduct));
  EXPECT_TRUE(Shown(taskType::CloseBox));
  EXPECT_TRUE(Shown(taskType::ThrowBox));
}

// Buttons pressed where they do not apply change nothing.
TEST_F(InteractorTest, TasksOutOfTheirStateDoNothing) {
  Start();
  for (taskType t : {taskType::OpenBox, taskType::CloseBox, taskType::ThrowBox, taskType::PlaceProduct, taskType::TakeProduct,
                     taskType::PlaceFurniture, taskType::RotateFurniture, taskType::CarryBox}) {
    UIManager::DoTask.Invoke(t);
    EXPECT_EQ(Hands().currentState, State::Free) << int(t);
    EXPECT_EQ(Hands().boxContainer, nullptr) << int(t);
  }
}

// A box's units: the slots fill on opening, a closed box keeps its count, a box closed while out
// of the scene is ready at once.
TEST_F(InteractorTest, ABoxOpensWithWhatItHoldsAndClosesKeepingTheCount) {
  Start();
  DeliveryManager::Instance->Deliver(2);  // coffee: 12 to a box
  game->AdvanceSeconds(1.f);
  auto& box = *dynamic_cast<ProductContainer*>(Store().AllBoxes.at(0));
  EXPECT_EQ(box.Limit, 12);
  EXPECT_EQ(box.Open(), nullptr);
  EXPECT_EQ(box.InstantiatedProducts.size(), 12u);
  EXPECT_EQ(box.MyState, BoxContainer::state::Busy);
  box.TryClose();  // busy: ignored
  EXPECT_TRUE(box.isOPen);
  game->AdvanceSeconds(0.7f);
  for (int i = 0; i < 5; ++i) box.RemoveProduct();
  box.TryClose();
  EXPECT_TRUE(box.InstantiatedProducts.empty());
  game->AdvanceSeconds(0.7f);
  box.Open();
  EXPECT_EQ(box.InstantiatedProducts.size(), 7u);
  game->AdvanceSeconds(0.7f);
  box.Object().SetActive(false);
  box.TryClose();
  EXPECT_EQ(box.MyState, BoxContainer::state::Idle);
}

// Quitting while a new piece's ghost is out loses nothing that was paid for: the piece comes back
// boxed, and its box is recycled only once the piece stands.
TEST_F(InteractorTest, AStopDuringAPlacementBringsThePieceBackBoxed) {
  Start();
  DeliveryManager::Instance->Deliver(100);
  game->AdvanceSeconds(1.5f);
  BoxContainer& box = *Store().AllBoxes.at(0);
  Hands().currentTarget = &box.Object();
  Hands().CarryBox();
  game->Advance(2);
  ASSERT_EQ(Hands().currentState, State::MovingObjects);
  ASSERT_FALSE(box.Object().IsActive());
  Restart();
  ASSERT_EQ(Store().AllBoxes.size(), 1u);
  EXPECT_EQ(Store().AllBoxes[0]->Box_BarCode, 100);
  EXPECT_EQ(Store().AllFurniture.size(), 1u) << "only the starting shelf stands";
  EXPECT_EQ(Hands().currentState, State::Free);
}

// A box that leaves the store (through the floor, out of the door) comes back at the delivery point.
TEST_F(InteractorTest, ABoxThatLeavesTheStoreIsBroughtBackToTheDeliveryPoint) {
  Start();
  DeliveryManager::Instance->Deliver(2);
  game->AdvanceSeconds(1.f);
  BoxContainer& box = *Store().AllBoxes.at(0);
  for (const Vec3 away : {Vec3(0.f, -20.f, 0.f), Vec3(0.f, 1.f, -40.f)}) {
    box.Place().SetPosition(away);
    game->AdvanceSeconds(1.f);
    EXPECT_LT(Math::Distance(box.Place().Position(), DeliveryManager::Instance->SpawnPos->Position()), 1.f) << away.y << " " << away.z;
  }
}
