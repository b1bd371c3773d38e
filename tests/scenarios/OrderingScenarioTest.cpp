// Stock comes in, played headless through the input layer only: the player walks to the desk and
// looks at the laptop, opens it with its key, taps the management view to buy the first licence,
// taps two boxes of a product and a shelf into the cart and checks out, closes the laptop with
// Esc, watches the boxes come in one after the other, speeds one up with a finger on the panel,
// comes back to the store in the middle of a countdown and, at level 2, opens the first closed
// section. The test reads the scene to steer and to check.
#include <gtest/gtest.h>

#include "ordering/Arrivals.h"
#include "ordering/DeliveryManager.h"
#include "ordering/ExpansionUIBlock.h"
#include "ordering/FurnitureUI.h"
#include "ordering/Laptop.h"
#include "ordering/LicenseUI.h"
#include "ordering/ProductUI.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRect.h"
#include "scenarios/Steering.h"
#include "shelves/BoxContainer.h"
#include "store/Barcode.h"
#include "store/CurrencyManager.h"

namespace {
constexpr int kCandies = 0;  // Apple Candies: 1.2 an item, 24 to a box, 20 s on its way
constexpr int kShelf = FurnitureCode(furnitureType::Shelf);  // 150 coins, 30 s on its way


class OrderingScenarioTest : public SteeringStoreTest {
 protected:
  Arrivals arrivals;
  Laptop& Screen() { return *Laptop::Instance; }
  DeliveryManager& Deliveries() { return *DeliveryManager::Instance; }
  float Coins() { return CurrencyManager::Instance->GetCoins(); }

  // the middle of a shown button on the screen, in pixels
  Vec2 ScreenPoint(const Button& button) {
    const SceneObject* o = &button.Object();
    while (o && !o->Get<Canvas>()) o = o->Parent();
    const Canvas& canvas = *o->Get<Canvas>();
    return ScreenRect(*button.Object().Get<UiRect>(), canvas.ScaleFactor(canvas.Screen())).Center();
  }
  // a click with the free cursor, or a finger's tap on a touch screen
  void Tap(const Button& button) {
    ASSERT_TRUE(button.Object().IsActive()) << button.Object().Name() << " is not on screen";
    In().InjectTap(ScreenPoint(button));
    Frames(3);
  }
  void Touch(const Button& button) {
    const Vec2 at = ScreenPoint(button);
    In().InjectTouchDown(7, at);
    Frames(1);
    In().InjectTouchUp(7, at);
    Frames(2);
  }
  Button& ButtonIn(SceneObject& o, const std::string& name) { return *o.Place().Find(name)->Object().Get<Button>(); }

  void OpenLaptopAtTheDesk() {
    const Vec3 laptop = Screen().Place().Position();
    WalkTo({laptop.x - 1.f, 0.f, laptop.z}, 0.2f);
    LookAt(laptop + Vec3(0.f, 0.1f, 0.f));
    Frames(2);
    ASSERT_TRUE(Shown(taskType::UseLaptop)) << "the look ray offers the laptop";
    Press(Key::L, 0.2f);
    ASSERT_TRUE(Screen().isOn);
  }
};
}  // namespace

TEST_F(OrderingScenarioTest, ALicenceACartCheckedOutTheBoxesComingInAcrossARestartAndANewSection) {
  Preset([] {
    StoredSettings::SetInt("firstTimeUpdate", 1);
    StoredSettings::SetFloat("Coins", 600.f);
  });
  setenv("MINIMART_ADS", "fail", 1);  // no advertisement: the panel offers the coins
  Start();
  unsetenv("MINIMART_ADS");
  ASSERT_EQ(Coins(), 600.f);

  // ---- the laptop: the first licence --------------------------------------------------------------
  OpenLaptopAtTheDesk();
  EXPECT_FALSE(Hud().TimeBox->IsActive()) << "the laptop's screen takes over";
  Tap(*Screen().ManagmentBtn->Object().Get<Button>());
  LicenseUI& licence = *Screen().LicenseUIBlocks[0];
  Tap(*licence.PurcheseBtn->Get<Button>());
  EXPECT_EQ(Coins(), 480.f);
  EXPECT_TRUE(licence.Purchased->IsActive());

  // ---- two boxes of candies and a shelf into the cart, then checking out ---------------------------
  Tap(*Screen().MarketBtn->Object().Get<Button>());
  ProductUI& candies = *Screen().ProductUIBlocks[0].ProductUIBlocks[kCandies];
  ASSERT_TRUE(candies.Object().IsActive()) << "the licence's cards show";
  Tap(ButtonIn(candies.Object(), "Plus"));
  EXPECT_EQ(Text(candies.Amount), "2");
  EXPECT_EQ(Text(candies.Total), "57.6");
  Tap(ButtonIn(candies.Object(), "AddToCart"));
  Tap(*Screen().FurnitureBtn->Object().Get<Button>());
  FurnitureUI& shelf = *Screen().FurnitureUIBlocks[0];
  Tap(ButtonIn(shelf.Object(), "AddToCart"));
  EXPECT_EQ(Text(Screen().SubTotalTxt), "207.6");
  EXPECT_EQ(Text(Screen().CoinsAfterTxt), "272.4");
  Tap(*Find("Buy")->Get<Button>());
  EXPECT_NEAR(Coins(), 480.f - 207.6f, 1e-3f);
  EXPECT_TRUE(Screen().Orders.empty());
  ASSERT_EQ(Deliveries().DDH.DeliveryQueue.size(), 3u);

  // ---- Esc: back to walking, the HUD whole again -----------------------------------------------------
  Press(Key::Escape, 0.2f);
  EXPECT_FALSE(Screen().isOn);
  EXPECT_TRUE(Hud().TimeBox->IsActive());
  EXPECT_TRUE(Hud().AllUIBtns->IsActive());

  // ---- the boxes come in one after the other, the panel counting -----------------------------------
  EXPECT_TRUE(Deliveries().DeliverStatsBox->IsActive());
  EXPECT_EQ(Text(Deliveries().DeliveryName), "Apple Candies");
  const int shown = std::stoi(Text(Deliveries().RemainingTime));
  EXPECT_GE(shown, 18);
  Seconds(5.f);
  EXPECT_EQ(std::stoi(Text(Deliveries().RemainingTime)), shown - 5);
  Seconds(15.f);
  ASSERT_EQ(arrivals.boxes, std::vector<int>{kCandies});
  const Vec3 spawn = Deliveries().SpawnPos->Position();
  const Vec3 first = Store().AllBoxes.back()->Place().Position();
  EXPECT_LT(std::hypot(first.x - spawn.x, first.z - spawn.z), 0.6f) << "at the delivery point";

  // the second box: sped up with a finger on the panel's coin button (5 coins below 30 s)
  EXPECT_TRUE(Deliveries().DeliverCoinStatsBox->IsActive());
  EXPECT_EQ(Text(Deliveries().SpeedUpCashAmount), "5$");
  const float before = Coins();
  Touch(*Deliveries().DeliverCoinStatsBox->Get<Button>());
  Seconds(0.3f);
  EXPECT_NEAR(Coins(), before - 5.f, 1e-3f);
  ASSERT_EQ(arrivals.boxes, (std::vector<int>{kCandies, kCandies}));

  // ---- the store again in the middle of the shelf's countdown -----------------------------------------
  EXPECT_EQ(Text(Deliveries().DeliveryName), "Shelf");
  Seconds(12.f);
  EXPECT_LE(std::stoi(Text(Deliveries().RemainingTime)), 18);
  Restart();
  EXPECT_EQ(Deliveries().DDH.DeliveryQueue.size(), 1u);
  EXPECT_TRUE(Deliveries().DeliverStatsBox->IsActive());
  EXPECT_EQ(Text(Deliveries().DeliveryName), "Shelf");
  EXPECT_EQ(Text(Deliveries().RemainingTime), "29") << "its full time again";
  arrivals.boxes.clear();
  Seconds(30.2f);
  EXPECT_EQ(arrivals.boxes, std::vector<int>{kShelf});
  EXPECT_FALSE(Deliveries().DeliverStatsBox->IsActive());

  // ---- level 2: the first closed section --------------------------------------------------------------
  Store().AddRevenue(201.f);  // a day's sales, booked
  ASSERT_EQ(Store().Level, 2);
  OpenLaptopAtTheDesk();
  Tap(*Screen().ManagmentBtn->Object().Get<Button>());
  Tap(*Screen().ExpandBtn->Object().Get<Button>());
  ExpansionUIBlock& backRoom = *Screen().ExpandUIBlocks[0];
  EXPECT_FALSE(Screen().ExpandUIBlocks[1]->PurcheseBtn->IsActive()) << "the next one waits for level 4";
  const float coins = Coins();
  Tap(*backRoom.PurcheseBtn->Get<Button>());
  EXPECT_NEAR(Coins(), coins - 250.f, 1e-3f);
  EXPECT_EQ(StoredSettings::GetInt("OpenedSections", 0), 1);
  EXPECT_FALSE(Store().shopSections[0]->IsActive()) << "its blocker is gone";
  Tap(*Find("Off")->Get<Button>());
  EXPECT_FALSE(Screen().isOn);
}

TEST_F(OrderingScenarioTest, ACheckoutShortOfCoinsChangesNothingAndShowsTheLowBalance) {
  Preset([] {
    StoredSettings::SetInt("firstTimeUpdate", 1);
    StoredSettings::SetFloat("Coins", 100.f);
    StoredSettings::SetInt("License0", 1);
  });
  Start();
  OpenLaptopAtTheDesk();
  Tap(*Screen().FurnitureBtn->Object().Get<Button>());
  Tap(ButtonIn(Screen().FurnitureUIBlocks[0]->Object(), "AddToCart"));
  EXPECT_EQ(Text(Screen().CartHintTxt), "Not enough coins for this cart") << "told before trying";
  Tap(*Find("Buy")->Get<Button>());
  EXPECT_EQ(Coins(), 100.f);
  EXPECT_EQ(Screen().Orders.size(), 1u);
  EXPECT_TRUE(Deliveries().DDH.DeliveryQueue.empty());
  EXPECT_TRUE(Hud().LowBalanceMessageBox->Object().ActiveSelf()) << "the low-balance message";
  EXPECT_FALSE(SaveFile("DeliveryData").has_value());
}
