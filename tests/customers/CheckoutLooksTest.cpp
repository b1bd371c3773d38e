/*
 * Plays a card sale and then a cash sale in a windowed store, taking a picture at each stage and
 * checking the sale's state beside it. A picture is judged by the number of colours in a region or
 * by the share of it that changed. The picture taken before the first scan is the baseline for the
 * bill, the keypad and the drawer, so it must come first. The cash customer can be served only
 * once the card sale is confirmed.
 */
#include <gtest/gtest.h>

#include "CheckoutFixture.h"
#include "WindowedStore.h"
#include "store/DeliveryScriptable.h"

using namespace CheckoutSteps;

namespace {
// on a desktop screen and on a phone held upright
class CheckoutLooksTest : public WindowedStoreTest, public ::testing::WithParamInterface<Vec2> {
 protected:
  Picture Shot(const std::string& name) {
    const std::string size = std::to_string(int(GetParam().x)) + "x" + std::to_string(int(GetParam().y));
    return Shoot(*game, folder.File("checkout-" + name + "-" + size + ".png"));
  }
  void Price(int code, float price) { DeliveryScriptable::Load().ProductsData.at(size_t(code)).FixedPrice = price; }
};
}  // namespace

// A sale as the cashier sees it, from the line forming to the change on the tray.
TEST_P(CheckoutLooksTest, ALineAProductsRowTheBillTheKeypadAndTheDrawerAreDrawn) {
  Start({-6.3f, 0.f, -6.6f}, 0.f, int(GetParam().x), int(GetParam().y));  // by the door, facing the counter and its line
  for (int code = 0; code < 6; ++code) Price(code, 2.5f + float(code));
  CustomerAI& first = Shopper({0, 1, 2, 3});
  CustomerAI& second = Shopper({4, 5}, paymentType::Cash);
  Shopper({1});
  game->AdvanceSeconds(2.f);
  const Picture line = Shot("line");
  ASSERT_GT(line.width, 0);
  // Place 0 is the head of the line, so this is the second customer's place, raised by 1 to aim
  // above the floor.
  const Region people = Around(OnScreen(Counter().QueuePlace(1) + Vec3(0.f, 1.f, 0.f), line), 200, 150);
  EXPECT_GT(Colours(line, people), 60u) << "people stand in the line";

  Serve();
  game->AdvanceSeconds(1.5f);  // the counter's view blends in
  const Picture laidOut = Shot("counter");
  EXPECT_EQ(Counter().ProdsToBeScanned.size(), 4u);
  const Region products = Around(OnScreen(Counter().BillCounterProductPos->Position(), laidOut), 260, 90);
  EXPECT_GT(Colours(laidOut, products), 40u) << "the products lie on the counter";

  Scan(Counter().ProdsToBeScanned.front());
  game->AdvanceSeconds(0.3f);
  Scan(Counter().ProdsToBeScanned.front());
  game->AdvanceSeconds(0.8f);
  // The third scan starts only 0.3 s before the picture, so ProductsScanned is still 2 below.
  Scan(Counter().ProdsToBeScanned.front());
  game->AdvanceSeconds(0.3f);
  const Picture midScan = Shot("bill");
  EXPECT_EQ(Counter().ProductsScanned, 2);
  const Region bill = Around(OnScreen(Counter().PSD[0].Row->Place().Position(), midScan), 120, 30);
  EXPECT_GT(ChangedShare(laidOut, midScan, bill), 0.02) << "rows appear on the bill display";

  Scan(Counter().ProdsToBeScanned.front());
  // Besides scanning whatever is left, this lets 1.2 s pass, in which the customer comes to hold
  // the card out.
  ScanAll(*game);
  ASSERT_TRUE(first.HoldsOutPayment());
  Counter().CardTaken(*first.MyInstatiatedCard);
  game->AdvanceSeconds(1.5f);
  // Codes 0 to 3 cost 2.5 + 3.5 + 4.5 + 5.5 = 16, so this is the exact bill.
  Keys("16");
  game->Advance(2);
  const Picture keypad = Shot("keypad");
  const Region right{keypad.width - 420, 60, keypad.width - 20, keypad.height - 60};
  EXPECT_GT(ChangedShare(laidOut, keypad, right), 0.5) << "the keypad covers the right of the screen";
  Counter().Ok();
  ASSERT_FALSE(Counter().CardInMachine());

  // Waits at most 100 steps of 0.1 s, so a customer who never steps up fails the check below
  // instead of hanging the test.
  for (int i = 0; i < 100 && Counter().ProdsToBeScanned.empty(); ++i) game->AdvanceSeconds(0.1f);  // the next one steps up
  ScanAll(*game);
  ASSERT_TRUE(second.HoldsOutPayment());
  second.MyInstatiatedCash->Object().SetActive(false);
  Counter().CashTaken();
  ASSERT_TRUE(Counter().CashInDrawer());
  // The bill is 6.5 + 7.5 = 14, but the change depends on the sum held out, so the counter is
  // asked for it.
  CountChange(Counter().ChangeDueCents());
  game->AdvanceSeconds(1.5f);
  const Picture drawer = Shot("drawer");
  const Region bottom{80, drawer.height - 300, drawer.width - 80, drawer.height - 20};
  EXPECT_GT(ChangedShare(laidOut, drawer, bottom), 0.5) << "the drawer and its tray along the bottom";
  EXPECT_EQ(Counter().Tray.TotalCents(), Counter().ChangeDueCents());
}

// The suffix comes from the shape alone. Test names must be unique, so a second wide or tall size
// would need a different naming rule.
INSTANTIATE_TEST_SUITE_P(Screens, CheckoutLooksTest, ::testing::Values(Vec2(1280.f, 720.f), Vec2(720.f, 1560.f)),
                         [](const ::testing::TestParamInfo<Vec2>& info) { return info.param.x > info.param.y ? "Wide" : "Tall"; });
