// The delivery queue in the real store scene: countdown, panel texts, speed-ups, order events,
// the "DeliveryData" file and what a damaged file does.
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "ordering/DeliveryDataHolder.h"
#include "ordering/DeliveryManager.h"
#include "platform/input/Input.h"
#include "platform/storage/Json.h"
#include "shelves/BoxContainer.h"
#include "store/Barcode.h"
#include "store/CurrencyManager.h"

namespace {
// Product barcodes index ProductsData directly, so 2 is both the code that is ordered and the
// catalogue row.
constexpr int kCoffee = 2;
// Furniture codes lie above the product codes. The order event reports the fridge as type 1, while
// its box carries barcode 101, and FurnitureIndex leads from such a code back to the row in
// FurnitureData.
constexpr int kFridge = FurnitureCode(furnitureType::Fridge);
constexpr int kFreezer = FurnitureCode(furnitureType::Freezer);

// What the order and delivery events report, and what the file held when an order was raised.
struct Journal {
  // All three events write into this one list, so it also keeps their order relative to each
  // other.
  std::vector<std::string> lines;
  // Must be set before an event can arrive, because calling an empty std::function throws.
  std::function<std::string()> file;
  // Reads the file while the event is being raised, so the line shows what was on disk at that
  // moment and not what a later save made of it.
  void Product(productType pt) { lines.push_back("product " + std::to_string(int(pt)) + " file " + file()); }
  void Furniture(furnitureType ft) { lines.push_back("furniture " + std::to_string(int(ft)) + " file " + file()); }
  std::vector<std::string> fileAtDelivery;  // the queue file as it stood when each box came
  void Box(BoxContainer& box) {
    // The file text goes into the list below instead of this line, so that tests can compare box
    // lines exactly, such as "box 2".
    lines.push_back("box " + std::to_string(box.Box_BarCode));
    fileAtDelivery.push_back(file());
  }
};

class DeliveryTest : public StoreTest {
 protected:
  Journal journal;
  // The journal is subscribed before a test calls Start, so boxes and orders from the very start
  // of the scene are heard too.
  void SetUp() override {
    journal.file = [this] { return SaveFile("DeliveryData").value_or("none"); };
    DeliveryManager::OnProdOrder.Subscribe(&journal, &Journal::Product);
    DeliveryManager::OnFurnOrder.Subscribe(&journal, &Journal::Furniture);
    DeliveryManager::OnDelivery.Subscribe(&journal, &Journal::Box);
  }
  // The events belong to the class and outlive the fixture, while the journal is a member of it.
  // Left subscribed, the next test's events would call into a destroyed object.
  void TearDown() override {
    DeliveryManager::OnProdOrder.UnsubscribeAll(&journal);
    DeliveryManager::OnFurnOrder.UnsubscribeAll(&journal);
    DeliveryManager::OnDelivery.UnsubscribeAll(&journal);
    StoreTest::TearDown();
  }
  // Looks the instance up on each call, so that no test holds a reference across Restart. Valid
  // only once the store has started.
  DeliveryManager& Deliveries() { return *DeliveryManager::Instance; }
  // The queue in memory, head first; the head is the entry that is counting down.
  std::vector<int> Queued() {
    std::vector<int> codes;
    for (const itemData& e : Deliveries().DDH.DeliveryQueue) codes.push_back(e.BarCode);
    return codes;
  }
  // The queue as the file holds it, parsed anew on each call. A text that does not parse fails the
  // test here, but the call still returns whatever was read.
  std::vector<int> SavedQueue() {
    DeliveryDataHolder saved;
    EXPECT_TRUE(Json::Read(SaveFile("DeliveryData").value_or(""), saved));
    std::vector<int> codes;
    for (const itemData& e : saved.DeliveryQueue) codes.push_back(e.BarCode);
    return codes;
  }
  // Leaves out the order lines, which share the journal, and keeps the boxes in order of arrival.
  std::vector<std::string> Boxes() {
    std::vector<std::string> boxes;
    for (const std::string& line : journal.lines)
      if (line.starts_with("box")) boxes.push_back(line);
    return boxes;
  }
  // Writes the stored value directly, without a sale or a payment; the coins read through
  // CurrencyManager follow it.
  void SetCoins(float coins) { StoredSettings::SetFloat("Coins", coins); }
};
}  // namespace

TEST_F(DeliveryTest, AnEntryCountsDownOnThePanelAndArrivesAtTheDeliveryPoint) {
  Start();
  // Set before the order, because AddDelivery begins the countdown within the call.
  Catalogue().ProductsData[kCoffee].DeliveryTime = 60;
  EXPECT_FALSE(Deliveries().DeliverStatsBox->IsActive());
  ASSERT_TRUE(Deliveries().AddDelivery(kCoffee));

  // the first step is taken at once
  EXPECT_TRUE(Deliveries().DeliverStatsBox->IsActive());
  // The first step takes 0.2 seconds, and the 59.8 left are shown without their fraction.
  EXPECT_EQ(Text(Deliveries().RemainingTime), "59");
  EXPECT_EQ(Text(Deliveries().DeliveryName), "Coffee");
  EXPECT_EQ(Deliveries().DeliveryAvatar->picture, Catalogue().ProductsData[kCoffee].Avatar.name);
  // The prices in these tests fit 5 coins for each started half minute: 59.8 seconds are two of
  // them and cost 10, 29.3 seconds are one and cost 5, 119.8 seconds are four and cost 20.
  EXPECT_EQ(Deliveries().SpeedUpCash, 10);
  EXPECT_EQ(Text(Deliveries().SpeedUpCashAmount), "10$");

  game->AdvanceSeconds(29.5f);  // about 30.3 left
  EXPECT_EQ(Deliveries().SpeedUpCash, 10);
  // Takes the time left from about 30.3 to 29.3 seconds, across the boundary where the price
  // drops.
  game->AdvanceSeconds(1.f);
  EXPECT_EQ(Deliveries().SpeedUpCash, 5);
  EXPECT_TRUE(Boxes().empty());

  // 59.5 seconds have passed in all, just short of the 60; the next second takes it past them.
  game->AdvanceSeconds(29.f);
  EXPECT_TRUE(Boxes().empty()) << "not before its time";
  game->AdvanceSeconds(1.f);
  ASSERT_EQ(Boxes(), std::vector<std::string>{"box 2"});
  EXPECT_FALSE(Deliveries().DeliverStatsBox->IsActive());
  EXPECT_FALSE(Deliveries().isDelivering);
  ASSERT_EQ(Store().AllBoxes.size(), 1u);  // registered in the box records
  const Vec3 at = Store().AllBoxes[0]->Place().Position(), spawn = Deliveries().SpawnPos->Position();
  // Only x and z are compared, so the height at which the box is or comes to rest does not matter.
  EXPECT_LT(glm::length(Vec2(at.x, at.z) - Vec2(spawn.x, spawn.z)), 0.6f) << "at the delivery point";
  // By now the entry has left the file as well, which has been written again with an empty queue.
  EXPECT_EQ(SavedQueue(), std::vector<int>{});
  // the box is there before its entry leaves the saved queue: a stop between the two writes
  // can at worst deliver it twice, never lose what was paid for
  ASSERT_EQ(journal.fileAtDelivery.size(), 1u);
  EXPECT_NE(journal.fileAtDelivery[0].find("Coffee"), std::string::npos) << journal.fileAtDelivery[0];
}

TEST_F(DeliveryTest, EntriesArriveOneAfterTheOtherInQueueOrderWithTheOrderEventsAfterEachSave) {
  Start();
  // Each entry counts its own time only once it is the head: the coffee is due at 2 seconds, the
  // fridge at 2 + 3 = 5 and the second coffee at 7. The checks come about 0.1 seconds after each.
  Catalogue().ProductsData[kCoffee].DeliveryTime = 2;
  Catalogue().FurnitureData[FurnitureIndex(kFridge)].DeliveryTime = 3;
  Catalogue().ProductsData[0].DeliveryTime = 0;
  ASSERT_TRUE(Deliveries().AddDelivery(kCoffee));
  ASSERT_TRUE(Deliveries().AddDelivery(kFridge));
  ASSERT_TRUE(Deliveries().AddDelivery(kCoffee));
  Deliveries().StartDelivery();  // running already: changes nothing
  EXPECT_EQ(Queued(), (std::vector<int>{kCoffee, kFridge, kCoffee}));
  EXPECT_EQ(SavedQueue(), (std::vector<int>{kCoffee, kFridge, kCoffee}));
  // Stops the test here if events are missing, since the checks below index into the list.
  ASSERT_GE(journal.lines.size(), 3u);
  // raised once the entry is safely saved: an order the file does not hold is never counted
  EXPECT_TRUE(journal.lines[0].starts_with("product 2 file {\"DeliveryQueue\":[{\"Name\":\"Coffee\"")) << journal.lines[0];
  // The fridge was ordered second, so its absence shows that the first order had a save of its own
  // before its event.
  EXPECT_EQ(journal.lines[0].find("Fridge"), std::string::npos);
  EXPECT_TRUE(journal.lines[1].starts_with("furniture 1 file {\"DeliveryQueue\":[{\"Name\":\"Coffee\""));
  EXPECT_NE(journal.lines[1].find("Fridge"), std::string::npos);

  game->AdvanceSeconds(2.1f);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"box 2"});
  // The delivered entry is taken from the front, and the shortened queue is saved before the next
  // one arrives.
  EXPECT_EQ(SavedQueue(), (std::vector<int>{kFridge, kCoffee}));
  EXPECT_TRUE(Deliveries().DeliverStatsBox->IsActive()) << "the panel stays up until the last one";
  EXPECT_EQ(Text(Deliveries().DeliveryName), "Fridge");
  game->AdvanceSeconds(3.f);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"box 2", "box 101"}));
  EXPECT_TRUE(Deliveries().DeliverStatsBox->IsActive());
  game->AdvanceSeconds(2.f);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"box 2", "box 101", "box 2"}));
  EXPECT_FALSE(Deliveries().DeliverStatsBox->IsActive());

  // a delivery time of 0 arrives at once, without a countdown step
  ASSERT_TRUE(Deliveries().AddDelivery(0));
  // No time is advanced after the order, so the fourth box must have come within AddDelivery
  // itself.
  EXPECT_EQ(Boxes().size(), 4u);
  EXPECT_FALSE(Deliveries().isDelivering);
}

TEST_F(DeliveryTest, SpeedingUpWithCoinsPaysThePriceOfTheTimeLeftOrRefusesWhenShort) {
  Start();
  Catalogue().FurnitureData[FurnitureIndex(kFreezer)].DeliveryTime = 120;  // 119.8 left after the first step
  ASSERT_TRUE(Deliveries().AddDelivery(kFreezer));
  EXPECT_EQ(Deliveries().SpeedUpCash, 20);

  // short of coins: both messages, the countdown goes on
  SetCoins(19.f);
  // 19 coins are one short of the price of 20.
  Deliveries().SpeedUpWithCoin();
  EXPECT_TRUE(Hud().LowBalanceMessageBox->Object().IsActive());
  EXPECT_TRUE(Hud().GenericMessageBox->Object().IsActive());
  EXPECT_EQ(Text(Hud().MessageTxt), "NOT ENOUGH CASH");
  EXPECT_FLOAT_EQ(CurrencyManager::Instance->GetCoins(), 19.f);
  // A refused speed-up must not shorten the wait either.
  EXPECT_GT(Deliveries().wait_Time, 119.f);

  SetCoins(50.f);
  Deliveries().SpeedUpWithCoin();
  EXPECT_FLOAT_EQ(CurrencyManager::Instance->GetCoins(), 30.f);
  // One step's length of time is enough after paying, instead of the 119.8 seconds that were left.
  game->AdvanceSeconds(0.2f);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"box 102"});

  // no countdown running: nothing to pay for
  Deliveries().SpeedUpWithCoin();
  EXPECT_FLOAT_EQ(CurrencyManager::Instance->GetCoins(), 30.f);
}

TEST_F(DeliveryTest, ARestartResumesTheSavedQueueWithTheHeadCountingItsFullTime) {
  Start();
  ASSERT_TRUE(Deliveries().AddDelivery(kFridge));
  ASSERT_TRUE(Deliveries().AddDelivery(kCoffee));
  // These 20 seconds are lost on purpose: the file holds the queue but not how far the head has
  // counted.
  game->AdvanceSeconds(20.f);  // the fridge takes 45
  Restart();
  EXPECT_EQ(Queued(), (std::vector<int>{kFridge, kCoffee}));
  EXPECT_TRUE(Deliveries().isDelivering);
  EXPECT_EQ(Text(Deliveries().RemainingTime), "44");  // 45 again, less the first step
  EXPECT_EQ(Text(Deliveries().DeliveryName), "Fridge");
  // the entries come back from the catalogue, pictures and templates included
  EXPECT_EQ(Deliveries().DDH.DeliveryQueue[1].Box, Catalogue().ProductsData[kCoffee].Box);
  // Long enough for the fridge only. The coffee starts its own countdown after it, so no second
  // box may be here yet.
  game->AdvanceSeconds(45.1f);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"box 101"});
}

TEST_F(DeliveryTest, ADamagedQueueFileIsKeptAsideAndTheQueueStartsEmpty) {
  std::string tooMany = R"({"DeliveryQueue":[)";
  // Runs up to and including kMaxQueued, which makes one entry more than the limit. Each entry is
  // valid by itself, so only their number can condemn the file.
  for (int i = 0; i <= DeliveryManager::kMaxQueued; ++i) tooMany += std::string(i ? "," : "") + R"({"BarCode":2})";
  tooMany += "]}";
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"truncated", R"({"DeliveryQueue":[{"Name":"Coffee","BarCode":2)"},
      {"a barcode of the wrong type", R"({"DeliveryQueue":[{"BarCode":"2"}]})"},
      {"a queue that is not a list", R"({"DeliveryQueue":{"BarCode":2}})"},
      {"more entries than the game ever queues", tooMany},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Forget();
    PresetFile("DeliveryData", c.text);
    // Has to exist before Start, because the file is read and the error logged while the store
    // starts.
    LogCapture log;
    Start();
    EXPECT_TRUE(Deliveries().DDH.DeliveryQueue.empty());
    EXPECT_FALSE(Deliveries().isDelivering);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "DeliveryData.json")) << "the log names the file";
    EXPECT_TRUE(Exists("DeliveryData.json.corrupt"));
    // The damaged file is moved, not copied, and the start does not write a new one in its place.
    EXPECT_FALSE(Exists("DeliveryData.json"));
  }
}

TEST_F(DeliveryTest, ASavedEntryOutsideTheCatalogueIsDroppedAndTheRestDelivered) {
  // 77 is neither a product nor a piece of furniture. The bad entry stands first, so the good one
  // behind it must still be reached.
  PresetFile("DeliveryData", R"({"DeliveryQueue":[{"Name":"Gone","BarCode":77},{"Name":"Coffee","BarCode":2}]})");
  LogCapture log;
  Start();
  EXPECT_EQ(Queued(), std::vector<int>{kCoffee});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "barcode 77"));
  // The shortened queue is written back during the start, so the bad entry does not turn up again
  // at the next one.
  EXPECT_EQ(SavedQueue(), std::vector<int>{kCoffee});
}

TEST_F(DeliveryTest, OrdersOutsideTheCatalogueOrBeyondAFullQueueAreRefused) {
  Start();
  // One code below zero, two in the gap between the products and the furniture, and one just past
  // the freezer's 102.
  for (int code : {-1, 19, 99, 103}) {
    EXPECT_FALSE(Deliveries().AddDelivery(code)) << code;
  }
  EXPECT_TRUE(journal.lines.empty()) << "no order event for a refused order";
  // Fills the queue directly, without saves or events, and leaves exactly one place free. No time
  // is advanced, so nothing leaves it during the checks.
  Deliveries().DDH.DeliveryQueue.assign(DeliveryManager::kMaxQueued - 1, Catalogue().ProductsData[0]);
  EXPECT_TRUE(Deliveries().CanQueue(1));
  EXPECT_FALSE(Deliveries().CanQueue(2));
  EXPECT_TRUE(Deliveries().AddDelivery(kCoffee));
  EXPECT_FALSE(Deliveries().AddDelivery(kCoffee));
  EXPECT_EQ(Deliveries().DDH.DeliveryQueue.size(), size_t(DeliveryManager::kMaxQueued));
}

TEST_F(DeliveryTest, BoxesWhoseQueueCannotBeSavedAreNotQueuedAndTheSavedQueueStands) {
  Start();
  // A minute keeps the coffee at the head of the queue for the whole test.
  Catalogue().ProductsData[kCoffee].DeliveryTime = 60;
  ASSERT_TRUE(Deliveries().AddDelivery(kCoffee));
  // Returning false stops the temporary file from replacing the real one, so the save fails while
  // the old file stays whole. Other files are still written.
  Files::SetBeforeRenameHook([](const std::string& temp) { return temp.find("DeliveryData") == std::string::npos; });
  const bool queued = Deliveries().AddDeliveries({0, kFridge});
  // The hook is global, so it is removed before the checks; otherwise the later order and other
  // tests would fail to save too.
  Files::SetBeforeRenameHook(nullptr);
  EXPECT_FALSE(queued);
  // Both new entries are taken back together, and the queue in memory again matches the file.
  EXPECT_EQ(Queued(), std::vector<int>{kCoffee});
  EXPECT_EQ(SavedQueue(), std::vector<int>{kCoffee});
  // what was queued before still arrives, and the next order goes through
  EXPECT_TRUE(Deliveries().AddDelivery(0));
  EXPECT_EQ(SavedQueue(), (std::vector<int>{kCoffee, 0}));
}

TEST_F(DeliveryTest, TheKeypadQueuesFreeDeliveriesOnlyWhenTheShortcutsAreOn) {
  Start();
  Deliveries().KeypadShortcuts = false;
  game->GetInput().InjectKeyPress(Key::Keypad2);
  game->Advance(2);
  EXPECT_TRUE(Queued().empty());

  Deliveries().KeypadShortcuts = true;
  // Taken before the keys are pressed, to show below that these deliveries cost nothing.
  const float coins = CurrencyManager::Instance->GetCoins();
  game->GetInput().InjectKeyPress(Key::Keypad2);
  game->GetInput().InjectKeyPress(Key::Keypad9);
  game->Advance(2);
  // Keypad 2 queued the fridge and keypad 9 the product with barcode 15.
  EXPECT_EQ(Queued(), (std::vector<int>{kFridge, 15}));  // in key order
  EXPECT_FLOAT_EQ(CurrencyManager::Instance->GetCoins(), coins);
}
