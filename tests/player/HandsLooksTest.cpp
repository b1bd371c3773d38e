// What the player's hands look like, drawn under a virtual display: an open box held in front of
// the camera with its units, the furniture ghost green on the floor and red by the wall, and a
// shelf outlined while looked at.
#include <gtest/gtest.h>

#include "WindowedStore.h"
#include "fx/OutlineObj.h"
#include "ordering/DeliveryManager.h"
#include "player/PlayerInteractor.h"
#include "player/ThirdPersonController.h"
#include "shelves/Furniture.h"
#include "shelves/MovingAssistant.h"
#include "shelves/Portion.h"
#include "shelves/ProductContainer.h"
#include "shelves/Quill_ObjectPooler.h"
#include "store/StoreManager.h"

namespace {
class HandsLooksTest : public WindowedStoreTest {
 protected:
  PlayerInteractor& Hands() { return *PlayerInteractor::Instance; }
  // a box of `barcode` delivered and in the player's hands
  BoxContainer& CarryNew(int barcode) {
    DeliveryManager::Instance->Deliver(barcode);
    game->AdvanceSeconds(1.f);
    BoxContainer& box = *StoreManager::Instance->AllBoxes.back();
    Hands().currentTarget = &box.Object();
    Hands().CarryBox();
    game->AdvanceSeconds(1.f);
    return box;
  }
  void Face(float yaw) {
    ThirdPersonController& tpc = *PlayerController::instance->Object().Get<ThirdPersonController>();
    tpc.SetEnabled(false);
    PlayerController::instance->SetTrans(PlayerController::instance->Place().Position(), {0.f, yaw, 0.f});
    tpc.SetEnabled(true);
    game->AdvanceSeconds(0.3f);
  }
};
bool Cardboard(const uint8_t* c) { return c[0] > 120 && c[0] > c[1] + 15 && c[1] > c[2] + 10; }
bool Greenish(const uint8_t* c) { return c[1] > c[0] + 30 && c[1] > c[2] + 10; }
bool Reddish(const uint8_t* c) { return c[0] > c[1] + 50 && c[0] > c[2] + 40; }
bool OutlineInk(const uint8_t* c) { return c[0] > 220 && c[1] > 200 && c[2] < 120; }
}  // namespace

TEST_F(HandsLooksTest, AnOpenBoxIsHeldInFrontOfTheCameraWithItsUnits) {
  Start({0.f, 0.f, 0.5f}, 0.f);
  ProductContainer& box = dynamic_cast<ProductContainer&>(CarryNew(0));
  Hands().OpenBox();
  game->AdvanceSeconds(0.8f);
  ASSERT_EQ(box.InstantiatedProducts.size(), 24u);
  const Picture p = Shoot(*game, folder.File("carried-open-box.png"));
  ASSERT_GT(p.width, 0);
  const Vec2 centre = OnScreen(box.Place().TransformPoint({0.f, 0.1f, 0.f}), p);
  EXPECT_GT(centre.y, p.height * 0.55f) << "held low, below the view's middle";
  const Region held = Around(centre, 200, 120);
  EXPECT_GT(Share(p, held, Cardboard), 0.08) << "the box's cardboard";
  EXPECT_GT(Share(p, held, Reddish), 0.08) << "the units inside: apple candies come in red";
}

TEST_F(HandsLooksTest, TheFurnitureGhostIsGreenOnTheFloorAndRedAgainstTheWall) {
  Start({6.5f, 0.f, -3.6f}, 0.f);
  CarryNew(100);
  ASSERT_NE(Hands().MoveableObj, nullptr);
  MovingAssistant& ghost = *Hands().MoveableObj->Get<MovingAssistant>();
  game->AdvanceSeconds(0.3f);
  ASSERT_TRUE(ghost.PlacingAllowed());
  const Picture green = Shoot(*game, folder.File("ghost-green.png"));
  const Region around = Around(OnScreen(ghost.Place().TransformPoint({0.f, 1.f, 0.f}), green), 160, 140);
  EXPECT_GT(Share(green, around, Greenish), 0.25);
  EXPECT_LT(Share(green, around, Reddish), 0.02);

  Face(180.f);  // the front wall, a few metres behind: the ghost stands in it
  ASSERT_FALSE(ghost.PlacingAllowed());
  const Picture red = Shoot(*game, folder.File("ghost-red.png"));
  const Region there = Around(OnScreen(ghost.Place().TransformPoint({0.f, 1.f, 0.f}), red), 160, 140);
  EXPECT_GT(Share(red, there, Reddish), 0.25);
  EXPECT_LT(Share(red, there, Greenish), 0.02);
}

TEST_F(HandsLooksTest, TheShelfLookedAtIsOutlined) {
  const Furniture* shelf = nullptr;
  Start({-2.f, 0.f, -1.7f}, 180.f);  // overwritten below once the shelf stands
  shelf = StoreManager::Instance->AllFurniture.at(0);
  const Vec3 top = shelf->Portions.at(4)->Place().Position(), front = shelf->Place().Forward();
  PlayerController::instance->SetTrans({top.x + front.x * 2.6f, 0.f, top.z + front.z * 2.6f}, {0.f, shelf->Place().Euler().y + 180.f, 0.f});
  Face(shelf->Place().Euler().y + 180.f);
  game->AdvanceSeconds(1.2f);  // the outline's materials come a second after the piece is made
  ASSERT_EQ(Hands().currentTarget, &shelf->Object());
  OutlineObj& outline = *shelf->Object().Get<OutlineObj>();
  ASSERT_TRUE(outline.enabled());
  const Picture lit = Shoot(*game, folder.File("outlined-shelf.png"));
  outline.PointOut(false);
  const Picture plain = Shoot(*game, folder.File("plain-shelf.png"));
  // what the outline adds is a line in its own colour
  size_t changed = 0, inked = 0;
  for (int y = 0; y < lit.height; ++y)
    for (int x = 0; x < lit.width; ++x) {
      const uint8_t *a = lit.At(x, y), *b = plain.At(x, y);
      if (std::abs(int(a[0]) - b[0]) + std::abs(int(a[1]) - b[1]) + std::abs(int(a[2]) - b[2]) <= 30) continue;
      ++changed;
      inked += OutlineInk(a) ? 1 : 0;
    }
  EXPECT_GT(double(changed) / double(lit.Pixels()), 0.002) << "a line round the shelf";
  EXPECT_GT(double(inked), 0.8 * double(changed));
}

// A stocked freezer shows what it holds to a player in the aisle, and the price of each portion
// reads from there.
TEST_F(HandsLooksTest, AFreezersContentsAndPricesShowFromTheAisle) {
  Start({5.f, 0.f, 0.2f}, 180.f);
  Quill_ObjectPooler& pool = *Quill_ObjectPooler::Instance;
  SceneObject& piece = *pool.SpawnFurniture(102, {5.f, 0.f, -3.2f}, Vec3(0.f), nullptr);
  Furniture& freezer = *piece.Get<Furniture>();
  for (Portion* portion : freezer.Portions)
    for (int i = 0; i < 8; ++i) {
      SceneObject* pizza = pool.SpawnProduct(17, Vec3(0.f), Vec3(0.f), nullptr);
      ASSERT_TRUE(portion->TryPlacing(pizza->Place(), 17, furnitureType::Freezer, false, false));
    }
  StoreManager::Instance->Okay();  // the price asked for the first pizza
  game->AdvanceSeconds(0.3f);
  const Picture p = Shoot(*game, folder.File("freezer.png"));
  const Region inside = Around(OnScreen(freezer.Place().TransformPoint({0.f, 0.4f, 0.2f}), p), 300, 50);
  EXPECT_GT(Share(p, inside, Reddish), 0.05) << "the pizza boxes' red bands, through the glass";
  // from over three metres off a tag is still some forty pixels wide: big enough to read
  const Placement& tag = freezer.Portions[0]->Price_Tag->Place();
  const float wide = OnScreen(tag.TransformPoint({0.1f, 0.f, 0.f}), p).x - OnScreen(tag.TransformPoint({-0.1f, 0.f, 0.f}), p).x;
  EXPECT_GT(std::abs(wide), 38.f);
}
