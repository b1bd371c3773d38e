// One whole day of the store with the clock running: passers-by come in, shop, queue and pay,
// and the player serves every one at the counter through the input layer alone (keys and taps),
// keying card amounts in exactly and counting cash change out of the drawer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "customers/CheckoutFixture.h"
#include "platform/core/NumberText.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRect.h"
#include "platform/window/Screen.h"
#include "player/PlayerController.h"
#include "shelves/Product.h"

namespace {
// Product codes, used as the kinds stocked in the test below; juice fills two of the four
// portions.
constexpr int kJuice = 1, kCoffee = 2, kMilk = 3;

// Drives the till as a player would: world points and HUD rectangles become screen taps, and
// amounts become key presses. The input helpers let two frames pass after an injection, so the
// caller reads the store once it has had time to react.
class CheckoutDayTest : public CheckoutTest {
 protected:
  InputSystem& In() { return game->GetInput(); }
  void Press(Key k) {
    In().InjectKeyPress(k);
    game->Advance(2);
  }
  // The tap goes through the main camera as it stands now, so the point has to be in view; depth
  // is dropped.
  void TapWorld(const Vec3& at) {
    const Vec3 p = Camera::Main()->WorldToScreenPoint(at);
    In().InjectTap({p.x, p.y});
    game->Advance(2);
  }
  void TapButton(const SceneObject& button) {
    const Vec2 screen{float(Screen::width), float(Screen::height)};
    // UI rectangles are laid out in canvas units, so the canvas scale turns them into pixels
    // before the centre is taken.
    const float scale = Hud().Object().Get<Canvas>()->ScaleFactor(screen);
    const Rect r = ScreenRect(*button.Get<UiRect>(), scale);
    In().InjectTap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    game->Advance(2);
  }
  // Takes digits and a period only, and needs the digit keys to be consecutive: '7' - '0' is 7,
  // which added to Alpha0 gives the key for 7.
  void Type(const std::string& amount) {
    for (char c : amount) Press(c == '.' ? Key::Period : Key(int(Key::Alpha0) + (c - '0')));
  }
  int UnitsOnShelves() {
    int units = 0;
    for (int i = 0; i < 4; ++i) units += int(ShelfPortion(i).Products.size());
    return units;
  }
};
}  // namespace

TEST_F(CheckoutDayTest, EveryCustomerOfADayIsServedAndTheBooksMatchTheSales) {
  startHour = 6.f;
  Preset([] { StoredSettings::SetInt("TutorialPlayed", 1); });
  Start();  // with the street's people
  // Reaches the people in the pool's free list at this moment; anyone already taken out keeps
  // their own rate.
  for (SceneObject* person : Pool().Objects[size_t(objTypes::Customer)].FreeObjs) person->Get<CustomerAI>()->IgnoreShopRate = 0;
  const int kinds[] = {kJuice, kCoffee, kMilk, kJuice};
  for (int i = 0; i < 4; ++i) {
    Place(ShelfPortion(i), kinds[i], 8);
    // The panel opens for a product without a price and stops game time, so it has to be confirmed
    // before the day can run. The second portion of juice already has its price.
    if (Store().SetPricePanel->IsActive()) ConfirmPrice();
  }
  const int unitsAtStart = UnitsOnShelves();
  Store().OpenShop();

  // the player steps behind the till and takes it with the button's key
  PlayerController::instance->SetTrans(Counter().PlayerStandPos->Position() + Vec3(0.3f, 0.f, 0.2f), {0.f, 180.f, 0.f});
  game->Advance(3);
  Press(Key::U);
  ASSERT_EQ(Player().currentState, State::Cashier);
  game->AdvanceSeconds(1.5f);

  const float coinsAtStart = Coins();
  float booked = 0.f;
  int sales = 0, cashSales = 0, unitsSold = 0, level = Store().Level;
  float xp = Store().xP;
  // At most one level per sale, and the surplus is dropped: at level 1, which needs 200, 190 XP
  // and a sale of 15 give level 2 with 0 XP, not 5.
  const auto book = [&](float amount) {  // the store's rule for XP and levels, applied by hand
    booked += amount;
    xp += amount;
    if (xp > float(StoreManager::getLvlUpReqXP(level))) {
      xp = 0.f;
      ++level;
    }
  };
  int cashiersIdle = 0;
  // the day from 06:00 to the closing at 22:00, and until the last customer has gone
  for (int step = 0; step < 20000; ++step) {
    // Each pass does the first thing the counter is ready for and starts over: scan, take the
    // payment, key in the card, count the change. The idle wait is reached only when none applies.
    CashCounter& c = Counter();
    if (!c.ProdsToBeScanned.empty() && !c.AwaitsPayment()) {
      const int before = int(c.ProdsToBeScanned.size());
      TapWorld(c.ProdsToBeScanned.back()->Place().Position() + Vec3(0.f, 0.05f, 0.f));
      // A tap that scans nothing leaves the list as it was, so it is not counted and the next pass
      // tries again.
      if (int(c.ProdsToBeScanned.size()) < before) ++unitsSold;
      continue;
    }
    CustomerAI* head = c.CustomersWaitingInLine.empty() ? nullptr : c.CustomersWaitingInLine.front();
    if (head && c.AwaitsPayment() && head->HoldsOutPayment()) {
      const bool cash = head->PaymentType == paymentType::Cash;
      TapWorld((cash ? head->MyInstatiatedCash : head->MyInstatiatedCard)->Position());
      continue;
    }
    if (c.CardInMachine() && c.Card_CVC->ActiveSelf()) {
      // Copied before Enter, since the books need the amount after the payment has closed.
      const float bill = c.BillTotal;
      Type(NumberText::GeneralText(bill));
      Press(Key::Enter);
      ASSERT_FALSE(c.CardInMachine()) << "a card payment of exactly " << bill << " is accepted";
      book(bill);
      ++sales;
      continue;
    }
    if (c.CashInDrawer()) {
      // Greedy change in whole cents, which avoids float rounding. If the pieces were 100, 50, 20,
      // 10 and 5, a due of 185 would take one of each. It needs the larger pieces first; the tray
      // total is then checked against the change due.
      const float bill = c.BillTotal;
      int due = c.ChangeDueCents();
      for (int i = 0; i < int(c.Tray.Pieces.size()); ++i)
        for (; due >= c.Tray.Pieces[size_t(i)]; due -= c.Tray.Pieces[size_t(i)])
          TapButton(c.CashDrawerPanel->Place().Find("Pieces")->Find("Piece" + std::to_string(i))->Object());
      ASSERT_EQ(c.Tray.TotalCents(), c.ChangeDueCents()) << "the change counted out by taps";
      TapButton(c.CashDrawerPanel->Place().Find("Ok")->Object());
      ASSERT_FALSE(c.CashInDrawer()) << "cash with the right change is accepted";
      book(bill);
      ++sales;
      ++cashSales;
      continue;
    }
    game->AdvanceSeconds(0.1f);
    // A shop that is merely shut could still be opened; after the night closing it can't be, so
    // both flags are needed.
    const bool dayOver = !Store().isOpen && !Store().canOpen;
    if (dayOver && Store().CustomersCount == 0 && c.CustomersWaitingInLine.empty()) {
      if (++cashiersIdle > 100) break;  // ten quiet seconds after the last customer
    }
  }
  ASSERT_FALSE(Store().isOpen) << "the clock closed the shop at night";
  EXPECT_GE(sales, 3) << "a day at level 1 brings a few customers";
  EXPECT_GE(cashSales, 1);
  EXPECT_LT(cashSales, sales) << "some pay by card";
  EXPECT_NEAR(Coins() - coinsAtStart, booked, 0.01f);
  EXPECT_NEAR(Store().DailyIncomeValue, booked, 0.01f);
  EXPECT_EQ(Store().Level, level);
  EXPECT_NEAR(Store().xP, xp, 0.01f);
  EXPECT_EQ(UnitsOnShelves(), unitsAtStart - unitsSold);
  for (int i = 0; i < 4; ++i) {
    const std::optional<std::string> saved = SaveFile(ShelfPortion(i).FileName());
    ASSERT_TRUE(saved) << i;
    // Only the count is compared, because a portion that sold out no longer keeps its product's
    // code.
    EXPECT_NE(saved->find("\"NumberOfProducts\":" + std::to_string(ShelfPortion(i).Products.size())), std::string::npos)
        << "portion " << i << " saved as it stands: " << *saved;
  }
  EXPECT_EQ(Store().CustomersCount, 0);
  EXPECT_TRUE(Counter().CustomersWaitingInLine.empty());
  EXPECT_TRUE(Counter().ProdsToBeScanned.empty());
  for (CustomerAI* person : game->GetEngine().FindObjectsOfType<CustomerAI>()) {
    // People out on the street may remain in the scene, so the flags are checked and not the
    // absence of people.
    EXPECT_FALSE(person->isCustomer || person->isPaying) << "customer " << person->My_id << " is still in the store";
    EXPECT_TRUE(person->IsStuckFree()) << "person " << person->My_id << " stands stuck";
  }
}
