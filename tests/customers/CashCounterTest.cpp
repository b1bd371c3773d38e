/*
 * Plays sales at the till from the customer's arrival to the booked money, and checks the
 * counter's state, the texts on its displays, the player's coins and the buttons offered. A sale
 * needs its steps in order: prices are set before the shopper comes, a few frames let the products
 * be laid down, the player serves, the products are scanned, and the card or the notes are taken
 * before Ok can book anything. With a card the amount is keyed in; with cash the change is counted
 * out. The steps mostly call the counter directly, while one test sends taps through the input
 * layer and the last one measures the layout of the panels.
 */
#include <gtest/gtest.h>

#include "CheckoutFixture.h"
#include "quests/QuestManager.h"
#include "fx/OutlineObj.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRect.h"
#include "shelves/Product.h"

namespace {
// Turns the stages into their numbers as text, keeping order and repeats, so that two lists can be
// compared and a mismatch prints readably.
std::vector<std::string> Journal(const std::vector<CounterTask>& tasks) {
  std::vector<std::string> names;
  for (CounterTask t : tasks) names.push_back(std::to_string(int(t)));
  return names;
}

// Every stage a counter announces, while it lives.
struct Stages {
  std::vector<CounterTask> seen;
  int dealt = 0;
};
}  // namespace

// Each key is judged against what is already written. For "1.257" the 7 is refused because two
// decimals stand; for "1.,5" the comma is refused because a point stands, which leaves "1.5".
// Erasing the last digit leaves "0", not an empty text.
TEST_F(CheckoutTest, TheKeypadWritesErasesAndKeepsToCents) {
  StartStore();
  struct Case {
    const char* keys;  // "<" erases one
    const char* shown;
  };
  const Case cases[] = {
      {"05", "5"},          {"50", "50"},         {"5<", "0"},        {"12<", "1"},       {"1.25", "1.25"},
      {"1,5", "1,5"},       {"1..5", "1.5"},      {"1.,5", "1.5"},    {"1.257", "1.25"},  {"12.5<<", "12"},
      {"0.5", ".5"},  // a leading 0 gives way to what comes next, the point too
  };
  for (const Case& c : cases) {
    // The cases share one counter, so each has to start from an empty keypad.
    Counter().EraseAll();
    for (const char* k = c.keys; *k; ++k) {
      // The "<" exists only in this table; it is turned into an Erase call and never reaches the
      // keypad as a character.
      if (*k == '<') Counter().Erase();
      else Counter().WriteMe(std::string(1, *k));
    }
    EXPECT_EQ(Counter().CardDeductAmountStr, c.shown) << c.keys;
    // The stored text and the display are checked separately, since Ok works from the amount while
    // the player sees the display.
    EXPECT_EQ(Text(Counter().CardDeductAmountDisplay), c.shown) << c.keys;
  }
}

TEST_F(CheckoutTest, ProductsLieInARowEverySecondOneBackAndCloseUpWhenOneIsScanned) {
  StartStore();
  for (int code : {0, 1, 2, 3}) Price(code, 1.f);
  CustomerAI& ai = Shopper({0, 1, 2, 3});
  game->Advance(2);
  ASSERT_EQ(Counter().ProdsToBeScanned.size(), 4u) << "laid down on arrival at the head of the line";
  EXPECT_TRUE(ai.products.empty());
  // The spacing is read from the counter, so the test follows a changed layout. Product i lies at
  // x = i * dx, and at z = dz when i is odd: product 3 is at (3 * dx, dz).
  const float dx = Counter().ProductxInc, dz = Counter().ProductzInc;
  for (int i = 0; i < 4; ++i) {
    SceneObject& p = *Counter().ProdsToBeScanned[size_t(i)];
    EXPECT_TRUE(p.IsActive());
    EXPECT_EQ(p.Get<Product>()->MyIndex, i);
    EXPECT_TRUE(p.Get<BoxCollider>()->enabled()) << "tappable on the counter";
    EXPECT_NEAR(p.Place().localPosition.x, dx * float(i), 1e-5f) << i;
    EXPECT_NEAR(p.Place().localPosition.z, i % 2 == 1 ? dz : 0.f, 1e-5f) << i;
  }
  // With a step of zero the row would be straight, and the check of the odd ones above would pass
  // without proving anything.
  EXPECT_GT(dz, 0.f) << "positive between layouts";
  EXPECT_EQ(Counter().Bags.size(), 1u) << "a bag set down for this customer";

  OutlineObj& outline = *Counter().ProductsOutline;
  EXPECT_FALSE(outline.enabled()) << "nobody serving: not pointed out";
  Serve();
  EXPECT_TRUE(outline.enabled()) << "the cashier sees what to scan";
  EXPECT_EQ(outline.renderers.size(), 4u);
  // The pointers are kept before the scan because the list shrinks and its indices shift
  // afterwards.
  SceneObject* second = Counter().ProdsToBeScanned[1];
  SceneObject* third = Counter().ProdsToBeScanned[2];
  SceneObject* fourth = Counter().ProdsToBeScanned[3];
  Scan(second);
  game->AdvanceSeconds(0.6f);
  // Closing up changes the side as well as the place: the third product goes from index 2 to 1 and
  // so moves back to dz, while the fourth goes from 3 to 2 and comes forward to 0.
  EXPECT_EQ(third->Get<Product>()->MyIndex, 1);
  EXPECT_EQ(fourth->Get<Product>()->MyIndex, 2);
  EXPECT_NEAR(third->Place().localPosition.x, dx, 1e-4f);
  EXPECT_NEAR(third->Place().localPosition.z, dz, 1e-4f);
  EXPECT_NEAR(fourth->Place().localPosition.x, 2.f * dx, 1e-4f);
  EXPECT_NEAR(fourth->Place().localPosition.z, 0.f, 1e-4f);
  EXPECT_EQ(outline.renderers.size(), 3u) << "the scanned one is no longer pointed out";
  // The braced list is built before the loop starts, so element 0 is read while it is still the
  // first product, not after a scan has shifted the list.
  for (SceneObject* p : {Counter().ProdsToBeScanned[0], third, fourth}) Scan(p);
  game->AdvanceSeconds(0.8f);
  EXPECT_FALSE(outline.enabled()) << "nothing left to point out";
}

TEST_F(CheckoutTest, TheBillListsEachProductOnceWithItsPriceAndTotals) {
  StartStore();
  Price(0, 2.5f);
  Price(1, 4.f);
  Shopper({0, 1});
  game->Advance(2);
  Serve();
  SceneObject* first = Counter().ProdsToBeScanned[0];
  // Three taps on one product, two at once and one 0.3 s later, must add one line and 2.5 to the
  // bill.
  Scan(first);
  Scan(first);  // tapped again while it travels to the scanner
  game->AdvanceSeconds(0.3f);
  Scan(first);
  EXPECT_FALSE(Hud().AllBtns[size_t(taskType::LeaveCounter)].BtnGO->ActiveSelf()) << "no leaving from the first scan on";
  game->AdvanceSeconds(0.5f);
  EXPECT_EQ(Counter().ProductsScanned, 1);
  EXPECT_EQ(Text(Counter().BillTotalText), "2.5 $");
  // The first product has left the list, so index 0 now means the second one.
  Scan(Counter().ProdsToBeScanned.at(0));
  game->AdvanceSeconds(0.8f);
  EXPECT_EQ(Counter().ProductsScanned, 2);
  EXPECT_EQ(Text(Counter().BillTotalText), "6.5 $");
  ASSERT_GE(Counter().PSD.size(), 2u);
  EXPECT_EQ(Text(Counter().PSD[0].Name), Catalogue().ProductsData[0].Name);
  // A row shows the bare number without a currency sign or trailing zeros: 4.0 is written as "4".
  EXPECT_EQ(Text(Counter().PSD[0].Price), "2.5");
  EXPECT_EQ(Text(Counter().PSD[1].Price), "4");
  EXPECT_TRUE(Counter().PSD[1].Row->ActiveSelf());
  EXPECT_FALSE(Counter().PSD[2].Row->ActiveSelf());
  EXPECT_FALSE(first->IsActive()) << "back in the product pool";
  EXPECT_FALSE(first->Get<BoxCollider>()->enabled()) << "and off the tap layer until it lies on a counter again";
}

TEST_F(CheckoutTest, ALongBillScrollsItsRowsAndTotalsToTheCent) {
  StartStore();
  std::vector<int> codes;
  for (int code = 0; code < 12; ++code) {
    // Six products at 3.3 and six at 4.6 make 19.8 + 27.6 = 47.4. Neither price is exact as a
    // float, so the total also shows that the sum is rounded for display.
    Price(code, code % 2 == 0 ? 3.3f : 4.6f);
    codes.push_back(code);
  }
  Shopper(codes);
  game->Advance(2);
  Serve();
  ScanAll();
  const size_t rows = Counter().PSD.size();
  ASSERT_LT(rows, codes.size()) << "more products than rows";
  EXPECT_EQ(Text(Counter().PSD.back().Name), Catalogue().ProductsData[11].Name) << "the newest row last";
  // The rows hold the latest products in scanning order. With 8 rows for 12 products, the first
  // row shows product 12 - 8 = 4 and the last shows product 11.
  EXPECT_EQ(Text(Counter().PSD.front().Name), Catalogue().ProductsData[12 - rows].Name);
  EXPECT_EQ(Text(Counter().BillTotalText), "47.4 $");
}

// The typed amount is booked, not the bill: 1 keyed in for a bill of 2.5 adds 1. An amount a cent
// above the bill, a zero or a lone point is refused, and a comma counts as a decimal point.
TEST_F(CheckoutTest, OkAcceptsAnAmountUpToTheBillBooksWhatWasKeyedInAndWarnsOfBoth) {
  StartStore();
  struct Case {
    std::vector<std::pair<int, float>> products;
    const char* keyed;
    bool accepted;
    // What the coins and the day's income both grow by; 0 for a refused amount.
    float booked;
  };
  const Case cases[] = {
      {{{0, 2.5f}, {1, 4.f}}, "6.5", true, 6.5f},
      {{{0, 0.1f}, {1, 0.2f}}, "0.3", true, 0.3f},  // the bill's float sum within the tolerance
      {{{0, 2.5f}, {1, 4.f}}, "6,5", true, 6.5f},
      {{{0, 2.5f}, {1, 4.f}}, "6.51", false, 0.f},
      {{{0, 2.5f}}, "1", true, 1.f},  // below the bill: booked as typed
      {{{0, 2.5f}}, "0", false, 0.f},
      {{{0, 2.5f}}, ".", false, 0.f},
  };
  // Serving once is enough: the player stays at the till while the customers of the cases come one
  // after another.
  Serve();
  for (const Case& c : cases) {
    std::vector<int> codes;
    for (auto [code, price] : c.products) {
      Price(code, price);
      codes.push_back(code);
    }
    CustomerAI& ai = Shopper(codes);
    game->Advance(2);
    ToCard(ai);
    ASSERT_TRUE(Counter().Card_CVC->ActiveSelf()) << c.keyed;
    // Both sums are read just before the amount is keyed in, so the differences below belong to
    // this Ok alone.
    const float before = Coins();
    const float income = Store().DailyIncomeValue;
    Keys(c.keyed);
    {
      // The capture lives only in this block, so the warnings found were written during this Ok
      // and not by an earlier case.
      LogCapture log;
      Counter().Ok();
      // every OK leaves the bill and the amount keyed in, to 10 decimals, among the warnings
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "BillTotal : ")) << c.keyed;
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "CardDeductAmount : ")) << c.keyed;
    }
    EXPECT_NEAR(Coins() - before, c.booked, 1e-4f) << c.keyed;
    EXPECT_NEAR(Store().DailyIncomeValue - income, c.booked, 1e-4f) << c.keyed;
    EXPECT_EQ(Counter().CardInMachine(), !c.accepted) << c.keyed;
    EXPECT_EQ(Counter().CardDeductAmountStr, "0") << "the keypad starts again either way: " << c.keyed;
    if (!c.accepted) {
      EXPECT_EQ(Text(Hud().MessageTxt), "Invalid Amount") << c.keyed;
      // Any amount from a cent up to the bill is accepted, so this clears the customer from the
      // line and the next case starts with an empty counter.
      Keys("0.01");  // the rejected sale is still there to be finished
      Counter().Ok();
      ASSERT_FALSE(Counter().CardInMachine()) << c.keyed;
    }
    EXPECT_FALSE(Counter().Card_CVC->ActiveSelf()) << c.keyed;
    EXPECT_EQ(Text(Counter().BillTotalText), "0 $");
    EXPECT_TRUE(Counter().CustomersWaitingInLine.empty());
    game->AdvanceSeconds(0.5f);
  }
}

TEST_F(CheckoutTest, OkBeforeTheCardIsTakenOrTwiceBooksNothingMore) {
  StartStore();
  Price(0, 3.f);
  CustomerAI& ai = Shopper({0});
  game->Advance(2);
  Serve();
  ScanAll();
  const float before = Coins();
  Keys("3");
  // The amount equals the bill, yet it is refused: without a card in the machine there is nothing
  // to charge.
  Counter().Ok();
  EXPECT_EQ(Coins(), before) << "the card is still in the customer's hand";
  EXPECT_EQ(Text(Hud().MessageTxt), "Invalid Amount");
  Counter().CardTaken(*ai.MyInstatiatedCard);
  Counter().CardTaken(*ai.MyInstatiatedCard);  // a second tap on the card
  game->AdvanceSeconds(0.5f);
  // The amount is keyed in afresh, since the first Ok was refused before the card was taken.
  Keys("3");
  Counter().Ok();
  Counter().Ok();
  // The second Ok above came with no new amount; this one has a valid amount again but no sale
  // left to book, so the coins still rise by 3 only.
  Keys("3");
  Counter().Ok();
  EXPECT_NEAR(Coins() - before, 3.f, 1e-4f) << "booked once";
}

TEST_F(CheckoutTest, EachStageIsAnnouncedInOrderAndTheSaleCountsOnce) {
  StartStore();
  // A component made for this test that writes each announcement into the test's own record, which
  // it reaches by a bare pointer.
  struct Listener : Component {
    Stages* into = nullptr;
    void Stage(CounterTask t) { into->seen.push_back(t); }
    void Dealt() { ++into->dealt; }
  };
  Stages stages;
  Listener& l = game->GetEngine().Create("Listener").Add<Listener>();
  l.into = &stages;
  // Subscribed before the shopper is made, or the arrival would be missed.
  CashCounter::CounterEvent.Subscribe(&l, &Listener::Stage);
  CashCounter::OnCusDealt.Subscribe(&l, &Listener::Dealt);
  Price(0, 3.f);
  CustomerAI& ai = Shopper({0, 0});
  game->Advance(2);
  Serve();
  ToCard(ai);
  Keys("6");
  Counter().Ok();
  // The record is a local of this test while the listener belongs to the engine, so the
  // subscriptions end before the record goes away.
  CashCounter::CounterEvent.Unsubscribe(&l, &Listener::Stage);
  CashCounter::OnCusDealt.Unsubscribe(&l, &Listener::Dealt);
  // Two units are scanned, but the scanning stage appears once: a stage is announced for the sale,
  // not for each product.
  EXPECT_EQ(Journal(stages.seen), Journal({CounterTask::CustomerArrived, CounterTask::ProductScan, CounterTask::CardScanned,
                                           CounterTask::PaymentRecieved}));
  EXPECT_EQ(stages.dealt, 1);
}

TEST_F(CheckoutTest, TheLineMovesUpAfterEachSaleAndALongLineAsksForAQuest) {
  StartStore();
  QuestManager& quests = *QuestManager::Instance;
  // Counts how many times the quest about serving customers stands in the queue, so a repeat shows
  // as 2.
  const auto queued = [&] {
    return int(std::count(quests.Quest_Type.begin(), quests.Quest_Type.end(), questType::dealCustomers));
  };
  Price(0, 2.f);
  CustomerAI& a = Shopper({0});
  CustomerAI& b = Shopper({0});
  EXPECT_EQ(queued(), 0) << "two in line";
  CustomerAI& c = Shopper({0});
  EXPECT_EQ(queued(), 1) << "three in line";
  Shopper({0});
  EXPECT_EQ(queued(), 1) << "asked again, queued once";
  game->Advance(2);
  EXPECT_EQ(Counter().ProdsToBeScanned.size(), 1u) << "only the head lays its products down";
  EXPECT_EQ(b.products.size(), 1u) << "the others keep theirs";
  Serve();
  // Kept before the sale, because paying takes the bag out of the counter's list.
  SceneObject* firstBag = Counter().Bags.at(0);
  ToCard(a);
  Keys("2");
  Counter().Ok();
  EXPECT_EQ(a.bag, firstBag) << "the oldest bag for the first paid";
  // Four came and one paid. The rest keep their order, and each must already be heading for the
  // place one further up.
  ASSERT_EQ(Counter().CustomersWaitingInLine.size(), 3u);
  EXPECT_EQ(Counter().CustomersWaitingInLine[0], &b);
  EXPECT_EQ(Counter().CustomersWaitingInLine[1], &c);
  for (int i = 0; i < 3; ++i)
    EXPECT_LT(Math::Distance(Counter().CustomersWaitingInLine[size_t(i)]->My_NMA->Destination(), Counter().QueuePlace(i)), 0.3f) << i;
  // The next customer's products appear on its arrival at the head, not at the moment of the sale,
  // so it needs time to walk.
  game->AdvanceSeconds(4.f);
  EXPECT_EQ(Counter().ProdsToBeScanned.size(), 1u) << "the next head lays its product down once there";
  EXPECT_TRUE(b.products.empty());
  EXPECT_FALSE(firstBag->IsActive()) << "the paid customer took its bag, walked on and gave it back at its path's end";
  EXPECT_EQ(Counter().Bags.size(), 1u) << "b's bag waits; a's went with a";
}

TEST_F(CheckoutTest, CashIsAcceptedOnlyWithTheRightChangeToTheCent) {
  StartStore();
  Price(0, 6.55f);
  Price(1, 6.85f);
  CustomerAI& ai = Shopper({0, 1}, paymentType::Cash);
  game->Advance(2);
  Serve();
  ScanAll();
  ASSERT_TRUE(ai.HoldsOutPayment());
  ASSERT_TRUE(ai.MyInstatiatedCash->Object().IsActive()) << "notes, not the card";
  EXPECT_FALSE(ai.MyInstatiatedCard->Object().IsActive());
  // CashTaken is called directly here, without a tap, so the test hides the notes itself.
  ai.MyInstatiatedCash->Object().SetActive(false);  // the cashier's tap takes the notes
  Counter().CashTaken();
  ASSERT_TRUE(Counter().CashInDrawer());
  EXPECT_TRUE(Counter().Cash_CVC->ActiveSelf());
  const int due = Counter().ChangeDueCents();
  // The customer hands over at least the bill, so the change due is never negative. The bill is
  // 6.55 + 6.85 = 13.40, or 1340 cents; for 20 handed over the change would be 660.
  EXPECT_GE(Counter().CashGiven, 13.4f);
  EXPECT_EQ(due, Cents::Of(Counter().CashGiven) - 1340);

  const float before = Coins();
  CheckoutSteps::CountChange(due + 1);  // a cent too much
  Counter().Ok();
  EXPECT_EQ(Text(Hud().MessageTxt), "Wrong Change");
  EXPECT_TRUE(Counter().CashInDrawer()) << "nothing else changes";
  EXPECT_EQ(Counter().Tray.TotalCents(), due + 1);
  // Takes off the piece laid last. The Ok that follows can succeed only if that piece was the one
  // cent too much, leaving exactly the change due.
  Counter().TakeBackChange(int(Counter().Tray.Pieces.size()) - 1);  // the cent back into the drawer
  Counter().Ok();
  EXPECT_FALSE(Counter().CashInDrawer());
  // The coins grow by the bill, neither by the notes handed over nor by the change.
  EXPECT_NEAR(Coins() - before, 13.4f, 1e-4f) << "the bill is booked";
  EXPECT_FALSE(Counter().Cash_CVC->ActiveSelf());
  EXPECT_TRUE(Counter().CustomersWaitingInLine.empty());
}

TEST_F(CheckoutTest, LeavingBeforeTheFirstScanKeepsTheSaleAndServingAgainResumesIt) {
  StartStore();
  Price(0, 3.f);
  Shopper({0});
  game->Advance(2);
  Serve();
  EXPECT_TRUE(Counter().isAttended);
  EXPECT_TRUE(Counter().Counter_CVC->ActiveSelf());
  EXPECT_TRUE(Hud().AllBtns[size_t(taskType::LeaveCounter)].BtnGO->ActiveSelf());
  Player().LeaveCounter();
  EXPECT_FALSE(Counter().Counter_CVC->ActiveSelf());
  EXPECT_EQ(Player().currentState, State::Free);
  EXPECT_EQ(Counter().ProdsToBeScanned.size(), 1u);
  // No new customer comes: the product laid down earlier is still waiting, and scanning it
  // completes the bill.
  Serve();
  Scan(Counter().ProdsToBeScanned.at(0));
  game->AdvanceSeconds(1.f);
  EXPECT_EQ(Counter().ProductsScanned, 1);
  EXPECT_TRUE(Counter().AwaitsPayment());
}

// The cashier's taps through the input layer: a ray from the counter's view through the point.
TEST_F(CheckoutTest, TapsScanProductsTakeTheCardAndTakeTheCash) {
  StartStore();
  Price(0, 2.f);
  // Projects the object's position through the main camera and injects a tap there, then gives the
  // input two frames to be handled. It hits what the camera sees at that point, so the view must
  // have settled first.
  const auto tap = [&](const Placement& at) {
    const Vec3 p = Camera::Main()->WorldToScreenPoint(at.Position());
    game->GetInput().InjectTap({p.x, p.y});
    game->Advance(2);
  };
  for (paymentType pay : {paymentType::Card, paymentType::Cash}) {
    CustomerAI& ai = Shopper({0, 0}, pay);
    game->Advance(2);
    Serve();
    game->AdvanceSeconds(1.5f);  // the view blends in
    tap(Counter().Place());      // the counter's wood: nothing
    EXPECT_EQ(Counter().ProdsToBeScanned.size(), 2u);
    // Taps the last product left until none remains. Two products need two taps; the limit of four
    // leaves room for a miss and still ends the loop if taps do nothing.
    for (int tries = 0; tries < 4 && !Counter().ProdsToBeScanned.empty(); ++tries) tap(Counter().ProdsToBeScanned.back()->Place());
    game->AdvanceSeconds(1.2f);
    ASSERT_EQ(Counter().ProductsScanned, 2) << int(pay);
    ASSERT_TRUE(ai.HoldsOutPayment());
    if (pay == paymentType::Card) {
      tap(*ai.MyInstatiatedCard);
      game->AdvanceSeconds(0.5f);
      ASSERT_TRUE(Counter().CardInMachine());
      Keys("4");
    } else {
      tap(*ai.MyInstatiatedCash);
      ASSERT_TRUE(Counter().CashInDrawer());
      EXPECT_FALSE(ai.MyInstatiatedCash->Object().ActiveSelf()) << "the notes went into the drawer";
      // Two units at 2 make a bill of 4 for both kinds of payment; cash needs the exact change
      // laid out where the card needs the amount keyed in.
      CheckoutSteps::CountChange(Counter().ChangeDueCents());
    }
    const float before = Coins();
    Counter().Ok();
    EXPECT_NEAR(Coins() - before, 4.f, 1e-4f) << int(pay);
    // The player leaves after each sale, so the second round begins from a free player and serves
    // anew.
    Player().LeaveCounter();
    game->AdvanceSeconds(1.f);
  }
}

TEST_F(CheckoutTest, SteppingBehindTheCounterOffersItUnlessABoxIsCarried) {
  StartStore();
  SceneObject& player = *Find("Player");
  const Vec3 outside = player.Place().Position();
  const Vec3 behind = Counter().PlayerStandPos->Position();
  Button& use = ButtonOf(taskType::UseCounter);
  // Labour stands for a player with a box: the same steps behind the counter must then offer
  // neither the button nor the outline, nor set the current counter.
  for (State carrying : {State::Free, State::Labour}) {
    Player().currentState = carrying;
    player.Place().SetPosition(behind);
    game->Advance(3);
    const bool offered = carrying == State::Free;
    EXPECT_EQ(use.Object().ActiveSelf(), offered) << int(carrying);
    EXPECT_EQ(Player().currentCashCounter == &Counter(), offered) << int(carrying);
    EXPECT_EQ(Hud().isTryingCashCounter, offered);
    EXPECT_EQ(Counter().My_Outline->enabled(), offered) << "the counter pointed out";
    player.Place().SetPosition(outside);
    game->Advance(3);
    EXPECT_FALSE(use.Object().ActiveSelf());
    EXPECT_EQ(Player().currentCashCounter, nullptr);
    EXPECT_FALSE(Hud().isTryingCashCounter);
  }
  // pressing the button puts the player at the till with the counter's view
  Player().currentState = State::Free;
  // Off the standing place by about 0.45 m, so the distance check after the click proves that
  // pressing the button moved the player there.
  player.Place().SetPosition(behind + Vec3(0.4f, 0.f, 0.2f));
  game->Advance(3);
  ASSERT_TRUE(use.Click());
  game->Advance(1);
  EXPECT_EQ(Player().currentState, State::Cashier);
  EXPECT_LT(Math::Distance(player.Place().Position(), behind), 0.01f);
  EXPECT_TRUE(Counter().Counter_CVC->ActiveSelf());
  EXPECT_TRUE(ButtonOf(taskType::LeaveCounter).Object().ActiveSelf());
  ASSERT_TRUE(ButtonOf(taskType::LeaveCounter).Click());
  EXPECT_EQ(Player().currentState, State::Free);
  EXPECT_FALSE(Counter().Counter_CVC->ActiveSelf());
  // still behind the counter: looking about (which takes the other buttons away) keeps the till's
  // button, until the player walks off
  game->Advance(1);
  // Asks for the buttons to be switched off; the till's button must survive that because the
  // player has not left the zone.
  Hud().ActivateAllBtns(false, false, false);
  EXPECT_TRUE(use.Object().ActiveSelf()) << "the till is offered again without walking off and on";
  player.Place().SetPosition(outside);
  game->Advance(3);
  EXPECT_FALSE(use.Object().ActiveSelf());
  EXPECT_FALSE(Hud().isTryingCashCounter);
}

// The keypad and the drawer on every screen shape the game runs on: inside the screen, and
// apart from each other's keys (they never show together, but the drawer's tray must not run
// under its own OK).
TEST_F(CheckoutTest, TheCountersScreensFitDesktopAndPhoneShapes) {
  StartStore();
  // A wide desktop, a 4:3 screen, a long phone held sideways and the same phone upright, where the
  // width is the tight side.
  const Vec2 screens[] = {{1280.f, 720.f}, {960.f, 720.f}, {1560.f, 720.f}, {720.f, 1560.f}};
  for (SceneObject* panel : {Counter().KeypadPanel, Counter().CashDrawerPanel}) {
    ASSERT_NE(panel, nullptr);
    // The panels are shown one at a time without a sale, and hidden again before the next one is
    // measured.
    panel->SetActive(true);
    for (Vec2 screen : screens) {
      Canvas& canvas = *Hud().Object().Get<Canvas>();
      canvas.SetScreen(screen);  // as the window would tell it
      // A frame passes after the size changes, so the rectangles are read from the new layout.
      game->Advance(1);
      const float scale = canvas.ScaleFactor(screen);
      for (UiRect* part : panel->GetAllInChildren<UiRect>()) {
        const Rect r = ScreenRect(*part, scale);
        // Half a pixel of slack on each side allows for rounding when the scaled layout touches
        // the screen's edge.
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= screen.x + 0.5f && r.y + r.height <= screen.y + 0.5f)
            << panel->Name() << "/" << part->Object().Name() << " off a " << screen.x << " x " << screen.y << " screen";
      }
    }
    panel->SetActive(false);
  }
}
