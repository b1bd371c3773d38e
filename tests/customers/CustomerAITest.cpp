#include <gtest/gtest.h>

#include <functional>

#include "CheckoutFixture.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "world/EnvironmentManager.h"

namespace {
constexpr int kJuice = 1, kCoffee = 2;

class CustomerTest : public CheckoutTest {
 protected:
  void StockedOpenStore(int units = 3) {
    StartStore();
    Place(ShelfPortion(0), kJuice, units);
    ConfirmPrice();
    Store().OpenShop();
  }
  // a passer-by set off along street path `p` from its first waypoint
  CustomerAI& Walker(int p = 0, int ignoreShopRate = 0) {
    const path& street = EnvironmentManager::Instance->WanderingPaths.at(size_t(p));
    SceneObject* person = Pool().SpawnFromPool(objTypes::Customer, street.WayPoints[0]->Position(), Vec3(0.f), nullptr);
    CustomerAI& ai = *person->Get<CustomerAI>();
    ai.IgnoreShopRate = ignoreShopRate;
    ai.initiate(street.WayPoints);
    return ai;
  }
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (float t = 0.f; t < seconds; t += 0.1f) {
      if (done()) return true;
      game->AdvanceSeconds(0.1f);
    }
    return done();
  }
  SceneObject& Zone(const char* name) { return *Find(name); }
  void Touch(CustomerAI& ai, SceneObject& zone) { static_cast<Component&>(ai).OnTriggerEnter(zone); }
};
}  // namespace

TEST_F(CustomerTest, APasserByComesInTakesWhatIsOnOfferQueuesAndLaysItDown) {
  StockedOpenStore();
  CustomerAI& ai = Walker();
  ASSERT_TRUE(RunUntil([&] { return ai.isCustomer; }, 30.f)) << "came in at the shop front";
  EXPECT_EQ(Store().CustomersCount, 1);
  EXPECT_EQ(ai.ProductNeed, 1) << "one kind on the shelves: one product";
  ASSERT_TRUE(RunUntil([&] { return ai.ProductsTaken == 1; }, 40.f)) << "walked in and picked";
  EXPECT_LT(Math::Distance(ai.Place().Position(), ShelfPortion(0).Place().Position()), 2.f) << "at the shelf, not from afar";
  ASSERT_TRUE(RunUntil([&] { return !Counter().ProdsToBeScanned.empty(); }, 40.f)) << "reached the head of the line";
  EXPECT_LT(Math::Distance(ai.Place().Position(), Counter().QueuePlace(0)), 0.6f) << "at the head's place";
  EXPECT_EQ(ShelfPortion(0).Products.size(), 2u);
  for (SceneObject* unit : ShelfPortion(0).Products) EXPECT_FALSE(unit->Get<BoxCollider>()->enabled()) << "no tap zone on the shelf";
  EXPECT_EQ(Counter().CustomersWaitingInLine.front(), &ai);
  EXPECT_FALSE(ai.My_NMA->enabled()) << "standing still, turned to the cashier";
  game->AdvanceSeconds(1.f);
  const Vec3 toCashier = Counter().Counter_CVC->Place().Position() - ai.Place().Position();
  EXPECT_GT(glm::dot(glm::normalize(Vec3(toCashier.x, 0.f, toCashier.z)), ai.Place().Forward()), 0.99f);
}

TEST_F(CustomerTest, OnePaidCustomerTakesItsBagLeavesAndGoesBackToThePoolAtThePathsEnd) {
  StockedOpenStore();
  Serve();
  CustomerAI& ai = Walker();
  ASSERT_TRUE(RunUntil([&] { return !Counter().ProdsToBeScanned.empty(); }, 60.f));
  ai.PaymentType = paymentType::Card;
  ToCard(ai);
  Keys("4");
  Counter().Ok();
  ASSERT_TRUE(RunUntil([&] { return ai.hasBag && !ai.isCustomer; }, 10.f)) << "the bag picked up";
  EXPECT_EQ(Store().CustomersCount, 0) << "counted out as it leaves";
  EXPECT_FALSE(ai.isCustomer);
  ASSERT_TRUE(RunUntil([&] { return !ai.Object().IsActive(); }, 60.f)) << "walked the rest of its path";
  EXPECT_FALSE(ai.hasBag);
  EXPECT_FALSE(ai.TriedShopOnce);
  EXPECT_EQ(ai.ProductNeed, 0);
  EXPECT_EQ(Store().CustomersCount, 0) << "counted out once";
}

TEST_F(CustomerTest, OnlyTheFirstZoneOfATripCountsAndOnlyTheShopFrontAdmits) {
  StockedOpenStore();
  struct Case {
    const char* first;  // the zone met first
    int ignoreRate;
    bool open;
    bool admitted;
  };
  const Case cases[] = {
      {"ShopFront", 0, true, true},
      {"ShopFront", 100, true, false},  // everybody walks past
      {"ShopFront", 0, false, false},   // a closed shop admits nobody
      {"CounterZone", 0, true, false},  // the one chance went on another zone
  };
  for (const Case& c : cases) {
    if (c.open) Store().OpenShop();
    else Store().CloseShop(true);
    CustomerAI& ai = Walker(0, c.ignoreRate);
    const int before = Store().CustomersCount;
    Touch(ai, Zone(c.first));
    Touch(ai, Zone("ShopFront"));  // a second zone on the same trip changes nothing
    EXPECT_EQ(Store().CustomersCount - before, c.admitted ? 1 : 0) << c.first << " " << c.ignoreRate;
    EXPECT_EQ(ai.ProductNeed > 0, c.admitted) << c.first;
    Pool().ReturnObj(objTypes::Customer, ai.Object());
    if (c.admitted) Store().CustomerLeft();
  }
}

TEST_F(CustomerTest, ACustomerWhoseProductIsGoneByTheTimeItArrivesIsCountedOutOnceAndWalksOn) {
  StockedOpenStore(1);
  CustomerAI& ai = Walker();
  ASSERT_TRUE(RunUntil([&] { return ai.isCustomer; }, 30.f));
  // the player takes the last unit while the customer walks up to the shelf
  ASSERT_NE(ShelfPortion(0).TryTaking(kJuice), nullptr);
  ASSERT_TRUE(RunUntil([&] { return !ai.isCustomer; }, 30.f)) << "gave up";
  EXPECT_EQ(Store().CustomersCount, 0);
  EXPECT_TRUE(Counter().CustomersWaitingInLine.empty()) << "never queued";
  EXPECT_EQ(ai.bag, nullptr);
  ASSERT_TRUE(RunUntil([&] { return !ai.Object().IsActive(); }, 90.f)) << "along its street path to the end";
  EXPECT_EQ(Store().CustomersCount, 0) << "not counted out twice";
}

TEST_F(CustomerTest, ACustomerResumesItsStreetPathAfterTheWaypointItWasHeadingFor) {
  StockedOpenStore();
  struct Case {
    int heading;  // the waypoint being walked to when the shop front was met
    int resumes;
  };
  for (const Case c : {Case{1, 1}, Case{3, 4}}) {
    CustomerAI& ai = Walker();
    // as its arrivals would: waypoint 1 is walked to twice, then 2, 3, ...
    for (int i = 0; c.heading > 1 && i < c.heading; ++i) ai.GotoPathLoc(ai.destIndex++);
    ASSERT_EQ(ai.GoingTowards, EnvironmentManager::Instance->WanderingPaths[0].WayPoints[size_t(c.heading)]);
    Touch(ai, Zone("ShopFront"));
    ASSERT_TRUE(RunUntil([&] { return !Counter().ProdsToBeScanned.empty(); }, 60.f)) << c.heading;
    Serve();
    ai.PaymentType = paymentType::Card;
    ToCard(ai);
    Keys("4");
    Counter().Ok();
    ASSERT_TRUE(RunUntil([&] { return ai.hasBag && ai.isWalkling; }, 10.f)) << c.heading;
    EXPECT_EQ(ai.GoingTowards, EnvironmentManager::Instance->WanderingPaths[0].WayPoints[size_t(c.resumes)]) << c.heading;
    Player().LeaveCounter();
    Pool().ReturnObj(objTypes::Customer, ai.Object());
    Place(ShelfPortion(0), kJuice, 1);
  }
}

TEST_F(CustomerTest, TwoCustomersAtOneShelfNeverShareAStandingPoint) {
  StockedOpenStore();
  Place(ShelfPortion(1), kJuice, 3);  // a portion of the same shelf for each
  CustomerAI& a = Walker(0);
  CustomerAI& b = Walker(1);
  Touch(a, Zone("ShopFront"));
  Touch(b, Zone("ShopFront"));
  ASSERT_TRUE(a.isCustomer && b.isCustomer);
  EXPECT_GT(Math::Distance(a.My_NMA->Destination(), b.My_NMA->Destination()), 0.5f);
  // sent to the very same point, the second stands beside the first
  Placement& spot = *Store().AllFurniture.at(0)->StandingPos.at(0);
  a.GotoLoc(spot);
  b.GotoLoc(spot);
  for (CustomerAI* c : {&a, &b}) EXPECT_LT(Math::Distance(c->My_NMA->Destination(), spot.Position()), 1.5f) << "near it";
  EXPECT_GT(Math::Distance(a.My_NMA->Destination(), b.My_NMA->Destination()), 0.5f);
}

TEST_F(CustomerTest, ACustomerThatMakesNoWayForEightSecondsGivesUpThatPick) {
  StockedOpenStore();
  CustomerAI& ai = Walker();
  Touch(ai, Zone("ShopFront"));
  ASSERT_TRUE(ai.isCustomer);
  ASSERT_GE(ai.TargetPortionIndex, 0);
  ai.My_NMA->speed = 0.f;  // held where it stands
  game->AdvanceSeconds(7.f);
  EXPECT_GE(ai.TargetPortionIndex, 0) << "still trying";
  game->AdvanceSeconds(1.5f);
  EXPECT_EQ(ai.TargetPortionIndex, -1) << "re-planned";
  EXPECT_EQ(Store().GetData(kJuice)->FreeIndexes.size(), 1u) << "the portion it had reserved is free again";
  EXPECT_FALSE(ai.isCustomer) << "its only pick given up, it leaves";
  EXPECT_EQ(Store().CustomersCount, 0);
}

// Jostled off its standing point by the people beside it, a customer once stood the whole stuck
// time half a metre from the shelf and then gave its pick up and left without buying.
TEST_F(CustomerTest, ACustomerHeldJustShortOfItsSpotTakesItsPickWithinASecondOrTwo) {
  StockedOpenStore();
  CustomerAI& ai = Walker();
  Touch(ai, Zone("ShopFront"));
  ASSERT_TRUE(ai.isCustomer);
  ASSERT_TRUE(RunUntil([&] { return Math::Distance(ai.Place().Position(), ai.My_NMA->Destination()) < 0.5f; }, 30.f));
  ai.My_NMA->speed = 0.f;
  EXPECT_TRUE(RunUntil([&] { return ai.ProductsTaken == 1; }, 2.5f)) << "picked from where it stands";
  EXPECT_TRUE(ai.isCustomer);
  EXPECT_EQ(Store().CustomersCount, 1);
}

// A payer held up across the shop on its way to the line (a jam in a narrow gap) once laid its
// products on the counter and held its card out from where it stood, out of the cashier's reach:
// the sale could never be taken and the day never ended.
TEST_F(CustomerTest, APayerHeldUpFarFromTheCounterLaysNothingDownUntilItReachesTheLine) {
  StockedOpenStore();
  CustomerAI& ai = Walker();
  Touch(ai, Zone("ShopFront"));
  ASSERT_TRUE(RunUntil([&] { return ai.isPaying; }, 40.f)) << "picked and set off for the line";
  ASSERT_GT(Math::Distance(ai.Place().Position(), Counter().QueuePlace(0)), 3.f) << "still by the shelf";
  ai.My_NMA->speed = 0.f;
  game->AdvanceSeconds(20.f);  // two re-plans
  EXPECT_TRUE(Counter().ProdsToBeScanned.empty()) << "nothing laid down from afar";
  EXPECT_FALSE(ai.HoldsOutPayment());
  EXPECT_TRUE(ai.isWalkling) << "still on its way";
  ai.My_NMA->speed = 1.6f;
  ASSERT_TRUE(RunUntil([&] { return !Counter().ProdsToBeScanned.empty(); }, 30.f)) << "let go, it reached the line";
  EXPECT_LT(Math::Distance(ai.Place().Position(), Counter().QueuePlace(0)), 0.6f) << "laid down at the head's place";
}

// The head of the line held up behind the one next in line, who already stands at its place in
// the way: the line waited for ever with nobody laid out.
TEST_F(CustomerTest, AHeadHeldUpOnItsWayLetsTheOneStandingNearerGoFirst) {
  StockedOpenStore();
  CustomerAI& held = Walker();
  Touch(held, Zone("ShopFront"));
  ASSERT_TRUE(RunUntil([&] { return held.isPaying; }, 40.f));
  held.My_NMA->speed = 0.f;
  CustomerAI& next = Shopper({kCoffee});  // at the second place of the line
  ASSERT_EQ(Counter().CustomersWaitingInLine.front(), &held);
  game->AdvanceSeconds(9.f);
  ASSERT_EQ(Counter().CustomersWaitingInLine.size(), 2u);
  EXPECT_EQ(Counter().CustomersWaitingInLine.front(), &next) << "the one standing nearer goes first";
  ASSERT_TRUE(RunUntil([&] { return !Counter().ProdsToBeScanned.empty(); }, 10.f)) << "and lays its products down";
  EXPECT_LT(Math::Distance(next.Place().Position(), Counter().QueuePlace(0)), 0.6f);
  EXPECT_EQ(Counter().ProdsToBeScanned.size(), 1u) << "its own product only";
  EXPECT_FALSE(held.HoldsOutPayment());
}

TEST_F(CustomerTest, APooledPersonStartsItsNextTripWithEveryFlagCleared) {
  StockedOpenStore();
  CustomerAI& ai = Walker();
  Touch(ai, Zone("ShopFront"));
  ASSERT_TRUE(ai.isCustomer);
  const int id = ai.My_id;
  Pool().ReturnObj(objTypes::Customer, ai.Object());
  Store().CustomerLeft();
  EXPECT_FALSE(ai.isCustomer || ai.isWalkling || ai.isDoingST || ai.TriedShopOnce || ai.hasBag || ai.isPaying);
  EXPECT_EQ(ai.TargetPortionIndex, -1);
  EXPECT_EQ(ai.ProductNeed, 0);
  EXPECT_EQ(ai.destIndex, 0);
  EXPECT_EQ(ai.CurrentCashCounter, nullptr);
  EXPECT_EQ(ai.My_id, id) << "its number stays";
}
