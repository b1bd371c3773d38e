// The laptop in the real store scene: turning it on and off, the cards and the cart, checking
// out against the coins, licences and expansions by level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "StoreFixture.h"
#include "ordering/DeliveryManager.h"
#include "ordering/ExpansionUIBlock.h"
#include "ordering/FurnitureUI.h"
#include "ordering/Laptop.h"
#include "ordering/LicenseUI.h"
#include "ordering/ProductUI.h"
#include "platform/core/NumberText.h"
#include "platform/input/Input.h"
#include "platform/ui/UiPointer.h"
#include "player/PlayerController.h"
#include "player/ThirdPersonController.h"
#include "quests/QuestManager.h"
#include "store/Barcode.h"
#include "store/CurrencyManager.h"

namespace {
// Hears the laptop's task events and the delivery orders separately, so a test can tell a checkout
// from the orders it leads to.
struct TaskJournal {
  std::vector<LaptopTask> tasks;
  int orders = 0;  // order events heard (what the quests count)
  void Note(LaptopTask t) { tasks.push_back(t); }
  // Only the number of orders matters here, so products and furniture share one counter and their
  // types are dropped.
  void Product(productType) { ++orders; }
  void Furniture(furnitureType) { ++orders; }
};

class LaptopTest : public StoreTest {
 protected:
  TaskJournal journal;
  void SetUp() override {
    Laptop::TaskEvent.Subscribe(&journal, &TaskJournal::Note);
    DeliveryManager::OnProdOrder.Subscribe(&journal, &TaskJournal::Product);
    DeliveryManager::OnFurnOrder.Subscribe(&journal, &TaskJournal::Furniture);
  }
  // The events are static and would keep the address of a journal that dies with the fixture, so
  // it is taken off all three before the store goes down.
  void TearDown() override {
    Laptop::TaskEvent.UnsubscribeAll(&journal);
    DeliveryManager::OnProdOrder.UnsubscribeAll(&journal);
    DeliveryManager::OnFurnOrder.UnsubscribeAll(&journal);
    StoreTest::TearDown();
  }
  Laptop& Screen() { return *Laptop::Instance; }
  // Finds a card by its barcode across all product groups. It returns a reference and so has
  // nothing to give for an unknown code; the exception fails the test instead.
  ProductUI& Card(int barcode) {
    for (const productBlockUI& group : Screen().ProductUIBlocks)
      for (ProductUI* card : group.ProductUIBlocks)
        if (card->id == barcode) return *card;
    throw std::runtime_error("no card");
  }
  float Coins() { return CurrencyManager::Instance->GetCoins(); }
  void SetCoins(float coins) { StoredSettings::SetFloat("Coins", coins); }
  // The barcodes waiting for delivery, one per box and not one per cart line.
  std::vector<int> Queued() {
    std::vector<int> codes;
    for (const itemData& e : DeliveryManager::Instance->DDH.DeliveryQueue) codes.push_back(e.BarCode);
    return codes;
  }
  // The object must exist and be a button, as nothing here checks for null.
  Button& Named(const std::string& name) { return *Find(name)->Get<Button>(); }
  // Earns the experience the current level asks for, plus 1 to pass the threshold, and asks again
  // for each new level. At or above the wanted level it does nothing.
  void LevelUpTo(int level) {
    while (Store().Level < level) Store().AddRevenue(float(StoreManager::getLvlUpReqXP(Store().Level)) + 1.f);
  }
};
}  // namespace

TEST_F(LaptopTest, PoweringOnTakesOverTheScreenAndEveryWayOffGivesTheHudBack) {
  Start();
  struct Way {
    const char* name;
    std::function<void()> press;
  };
  // Each way is tried from a freshly opened laptop, so all of them must leave the same state
  // behind for the next round.
  const Way ways[] = {
      {"the off button", [&] { ASSERT_TRUE(Named("Off").Click()); }},
      {"Esc", [&] { game->GetInput().InjectKeyPress(Key::Escape); }},
      {"the gamepad's B", [&] {
         // The button is held for one frame and then released, or it would still count as down in
         // what follows.
         game->GetInput().InjectGamepadButton(GamepadButton::East, true);
         game->Advance(1);
         game->GetInput().InjectGamepadButton(GamepadButton::East, false);
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // Cleared each round, so the exact comparison below sees only this round's opening.
    journal.tasks.clear();
    Hud().ActivateBtn(taskType::UseLaptop, true);  // as the look ray offers it at the laptop
    game->GetInput().InjectKeyPress(Key::L);        // the button's key
    game->Advance(2);
    ASSERT_TRUE(Screen().isOn);
    EXPECT_TRUE(Screen().MainPanel->IsActive());
    EXPECT_TRUE(Screen().LaptopCam->IsActive());
    for (SceneObject* group : {Hud().ControllerCanvas, Hud().AllUIBtns, Hud().TimeBox}) EXPECT_FALSE(group->IsActive());
    EXPECT_EQ(journal.tasks, std::vector<LaptopTask>{LaptopTask::UseLaptop});
    // The position before the walking input, which the player must still hold after 30 frames of
    // it.
    const Vec3 feet = PlayerController::instance->Place().Position();
    game->GetInput().InjectAxis("Vertical", 1.f);  // walking while at the screen
    game->Advance(30);
    // Let go before the laptop is turned off, since the player can walk again from then on.
    game->GetInput().InjectAxis("Vertical", 0.f);
    EXPECT_LT(Math::Distance(PlayerController::instance->Place().Position(), feet), 0.01f) << "the player stays at the desk";

    way.press();
    game->Advance(2);
    EXPECT_FALSE(Screen().isOn);
    EXPECT_FALSE(Screen().MainPanel->IsActive());
    EXPECT_FALSE(Screen().LaptopCam->IsActive());
    for (SceneObject* group : {Hud().ControllerCanvas, Hud().AllUIBtns, Hud().TimeBox}) EXPECT_TRUE(group->IsActive());
    // The offer is withdrawn on leaving, which is why each round makes it again before pressing L.
    EXPECT_FALSE(ButtonOf(taskType::UseLaptop).Object().IsActive());
    EXPECT_EQ(journal.tasks.back(), LaptopTask::LeaveLaptop);
    EXPECT_TRUE(PlayerController::instance->Object().Get<ThirdPersonController>()->enabled()) << "and walks again";
  }
}

TEST_F(LaptopTest, CardsKeepTheirQuantityWithinTheirLimitsAndPriceWhatTheyWillAdd) {
  Start();
  ProductUI& butter = Card(5);  // 2.5 coins an item
  // With no items in a box every total would be 0, and the price checks below would prove nothing.
  ASSERT_GT(butter.NumOfInstances, 0);
  EXPECT_EQ(Text(butter.UnitPrice), "2.5 $");
  EXPECT_EQ(Text(butter.NumOfInstancesInABox), std::to_string(butter.NumOfInstances));
  EXPECT_EQ(Text(butter.StorageType), "Fridge");
  EXPECT_EQ(Text(butter.Amount), "1");
  butter.Add(2);
  // The card began at 1 and 2 were added, so the total is 3 boxes times the items in a box times
  // 2.5 coins.
  EXPECT_EQ(Text(butter.Total), NumberText::GeneralText(2.5f * 3.f * float(butter.NumOfInstances)));

  struct Step {
    int add, expected;
  };
  // The quantity stays within 0 to 10, and a step that would leave this range is refused whole,
  // not cut to fit: from 1, adding -3 leaves 1 and not 0, and from 0, adding 11 leaves 0 and not
  // 10.
  const Step product[] = {{-3, 1}, {-1, 0}, {-1, 0}, {10, 10}, {1, 10}, {-10, 0}, {11, 0}};
  // Back from 3 to 1, where the first step of the table expects to start.
  butter.Add(-2);
  for (const Step& step : product) {
    butter.Add(step.add);
    EXPECT_EQ(butter._amount, step.expected) << "after " << step.add;
  }
  FurnitureUI& shelf = *Screen().FurnitureUIBlocks[0];
  // Furniture follows the same rule with a limit of 5: from 1, adding 4 gives 5, one more is
  // refused, and from 0 adding 6 changes nothing.
  const Step furniture[] = {{4, 5}, {1, 5}, {-5, 0}, {-1, 0}, {6, 0}, {2, 2}};
  for (const Step& step : furniture) {
    shelf.Add(step.add);
    EXPECT_EQ(shelf._amount, step.expected) << "after " << step.add;
  }
  // Two shelves at 150 coins each.
  EXPECT_EQ(Text(shelf.Total), "300");

  // a card keeps its quantity; adding twice gives two lines, never merged
  shelf.AddToCart();
  shelf.AddToCart();
  butter.AddToCart();  // amount 0: a line of nothing
  ASSERT_EQ(Screen().Orders.size(), 3u);
  EXPECT_EQ(Screen().Orders[1].Amount, 2);
  EXPECT_EQ(Screen().Orders[2].Total, 0.f);
  // 300 for each of the two shelf lines and 0 for the empty butter line.
  EXPECT_EQ(Screen().SubTotal, 600.f);
  EXPECT_EQ(Text(Screen().SubTotalTxt), "600");
  // The task is raised for each line added, even for the one with nothing in it.
  EXPECT_EQ(journal.tasks, std::vector<LaptopTask>(3, LaptopTask::ProductAddToCart));
}

TEST_F(LaptopTest, CheckingOutPaysTheSubtotalAndQueuesEveryBoxInCartOrder) {
  Start();
  SetCoins(1000.f);
  Screen().Power(true);
  ProductUI& candies = Card(0);
  candies.Add(2);  // 3 boxes
  candies.AddToCart();
  Screen().FurnitureUIBlocks[1]->AddToCart();  // a fridge
  // Kept before buying, because a successful checkout sets the subtotal back to 0.
  const float subtotal = Screen().SubTotal;
  EXPECT_EQ(Text(Screen().CoinsAfterTxt), NumberText::GeneralText(NumberText::RoundToCents(1000.f - subtotal)));
  journal.tasks.clear();
  // Static so that the hook can reach it without a capture. It keeps its value if the test is run
  // again in the same process, hence the reset that follows.
  static int queueWrites;  // writes of the delivery queue's file, counted as each is renamed into place
  queueWrites = 0;
  Files::SetBeforeRenameHook([](const std::string& temp) {
    // The comparison adds 1 for the queue's file and 0 for others, and returning true lets every
    // write go ahead.
    queueWrites += temp.find("DeliveryData") != std::string::npos;
    return true;
  });
  ASSERT_TRUE(Named("Buy").Click());
  Files::SetBeforeRenameHook(nullptr);
  EXPECT_EQ(queueWrites, 1) << "four boxes, one write";
  EXPECT_FLOAT_EQ(Coins(), 1000.f - subtotal);
  // A line with an amount of 3 becomes three entries, as each box is delivered by itself.
  EXPECT_EQ(Queued(), (std::vector<int>{0, 0, 0, FurnitureCode(furnitureType::Fridge)}));
  EXPECT_TRUE(Screen().Orders.empty());
  EXPECT_EQ(Screen().SubTotal, 0.f);
  EXPECT_EQ(Text(Screen().SubTotalTxt), "0");
  EXPECT_EQ(journal.tasks, std::vector<LaptopTask>{LaptopTask::CheckOut});

  // an empty cart checks out for nothing
  Screen().Buy();
  EXPECT_FLOAT_EQ(Coins(), 1000.f - subtotal);
  // The empty checkout still raises its task, so there are now two, though nothing was paid or
  // queued.
  EXPECT_EQ(journal.tasks.size(), 2u);
  EXPECT_EQ(Queued().size(), 4u);

  // coins exactly the subtotal are enough
  SetCoins(150.f);
  // One shelf costs 150, which leaves exactly 0 and shows that the comparison with the coins lets
  // equality pass.
  Screen().FurnitureUIBlocks[0]->AddToCart();
  Screen().Buy();
  EXPECT_FLOAT_EQ(Coins(), 0.f);
  // No time has been advanced, so the four earlier boxes are still waiting and the shelf is the
  // fifth.
  EXPECT_EQ(Queued().size(), 5u);
}

TEST_F(LaptopTest, ARefusedCheckoutChangesNothingAndSaysWhy) {
  Start();
  struct Case {
    const char* what;
    float coins;
    std::function<void()> fill;
    // Whether the low-balance box is expected; the other refusals must leave it closed.
    bool lowBalance;
    const char* message = "";  // what the player is told besides
    bool unsaved = false;      // the delivery queue's file cannot be written (a full disk)
  };
  const Case cases[] = {
      {"coins short of the subtotal", 149.99f, [&] { Screen().FurnitureUIBlocks[0]->AddToCart(); }, true},
      {"a subtotal that is no number", 1e6f, [&] { Screen().AddToCart(0, 1, std::numeric_limits<float>::quiet_NaN()); }, false},
      {"a negative subtotal", 1e6f, [&] { Screen().AddToCart(0, 1, -50.f); }, false},
      {"a line of something the catalogue lacks", 1e6f, [&] { Screen().AddToCart(77, 1, 5.f); }, false},
      {"more boxes than the delivery queue takes", 1e9f,
       [&] {
         // 101 lines of 10 make 1010 boxes. The balance is far above their price, so only the room
         // in the queue can refuse them.
         for (int i = 0; i < 101; ++i) Screen().AddToCart(0, 10, 1.f);
       },
       false, "TOO MANY DELIVERIES WAITING"},
      {"a delivery queue that cannot be saved", 1e6f,
       [&] {
         // Two valid lines that the coins cover, so the failed save is the only thing left to
         // refuse them, and neither line may be queued.
         Screen().AddToCart(0, 1, 5.f);
         Screen().FurnitureUIBlocks[0]->AddToCart();
       },
       false, "ORDER NOT SAVED, NOTHING PAID", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A refused cart is kept, so the lines of the case before have to be removed first.
    Screen().Clear();
    SetCoins(c.coins);
    c.fill();
    // The cart before the attempt, to compare with afterwards.
    const size_t lines = Screen().Orders.size();
    const float subtotal = Screen().SubTotal;
    journal.tasks.clear();
    journal.orders = 0;
    // The box and the text stay as an earlier case left them, so both are reset to keep that case
    // from answering for this one.
    Hud().LowBalanceMessageBox->Object().SetActive(false);
    Hud().MessageTxt->text.clear();
    if (c.unsaved)
      Files::SetBeforeRenameHook([](const std::string& temp) { return temp.find("DeliveryData") == std::string::npos; });
    Screen().Buy();
    // Removed after every case, so the next one can save again; where none was set this changes
    // nothing.
    Files::SetBeforeRenameHook(nullptr);
    EXPECT_EQ(Text(Hud().MessageTxt), c.message);
    EXPECT_FLOAT_EQ(Coins(), c.coins);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(Screen().Orders.size(), lines) << "the cart is kept";
    // A value that is no number is not equal even to itself, so that case needs its own
    // comparison.
    EXPECT_TRUE(std::isnan(subtotal) ? std::isnan(Screen().SubTotal) : Screen().SubTotal == subtotal);
    EXPECT_TRUE(journal.tasks.empty()) << "no checkout event";
    EXPECT_EQ(journal.orders, 0) << "no order for the quests to count";
    EXPECT_EQ(Hud().LowBalanceMessageBox->Object().IsActive(), c.lowBalance);
  }
  // short of coins, the cart says so before the player tries
  Screen().Clear();
  SetCoins(100.f);
  Screen().FurnitureUIBlocks[0]->AddToCart();
  // 100 coins less the shelf's 150; the preview may go below zero although the purchase may not.
  EXPECT_EQ(Text(Screen().CoinsAfterTxt), "-50");
  EXPECT_EQ(Text(Screen().CartHintTxt), "Not enough coins for this cart");
}

TEST_F(LaptopTest, LicencesUnlockByLevelAndShowTheirProductCardsWhenBought) {
  Start();
  // Counts the queue afresh at each call, so a duplicate quest would show as 2.
  const auto buyLicenceQuests = [] {
    return std::count(QuestManager::Instance->Priority_Queue.begin(), QuestManager::Instance->Priority_Queue.end(),
                      questType::buyLicense);
  };
  LicenseUI& first = *Screen().LicenseUIBlocks[0];
  LicenseUI& second = *Screen().LicenseUIBlocks[1];  // level 3, products 3..7
  EXPECT_TRUE(first.PurcheseBtn->ActiveSelf());
  EXPECT_FALSE(first.Locked->ActiveSelf());
  EXPECT_TRUE(second.Locked->ActiveSelf());
  EXPECT_FALSE(second.PurcheseBtn->ActiveSelf());
  EXPECT_FALSE(second.Purchased->ActiveSelf());
  EXPECT_EQ(buyLicenceQuests(), 0) << "open at start: no quest";
  EXPECT_FALSE(Card(0).Object().ActiveSelf()) << "no licence, no cards";

  // the first licence: its cards show, the tutorial hears of it, quests for its products
  SetCoins(2000.f);
  journal.tasks.clear();
  first.Purchase();
  // The first licence costs 120 of the 2000 coins.
  EXPECT_FLOAT_EQ(Coins(), 1880.f);
  EXPECT_TRUE(StoredSettings::HasKey("License0"));
  EXPECT_TRUE(Catalogue().LicenseData[0].isPurchased);
  for (int p = 0; p <= 2; ++p) EXPECT_TRUE(Card(p).Object().ActiveSelf()) << p;
  // Product 3 belongs to the second licence and must stay hidden.
  EXPECT_FALSE(Card(3).Object().ActiveSelf());
  EXPECT_EQ(journal.tasks, std::vector<LaptopTask>{LaptopTask::LicensePurchase1st});
  EXPECT_TRUE(first.Purchased->ActiveSelf());
  EXPECT_FALSE(first.PurcheseBtn->ActiveSelf());
  first.Purchase();  // bought: nothing is paid twice
  EXPECT_FLOAT_EQ(Coins(), 1880.f);

  // level 3 opens the second; a further level-up queues no second quest
  LevelUpTo(2);
  EXPECT_EQ(buyLicenceQuests(), 0);
  LevelUpTo(3);
  EXPECT_TRUE(second.PurcheseBtn->ActiveSelf());
  EXPECT_FALSE(second.Locked->ActiveSelf());
  EXPECT_EQ(buyLicenceQuests(), 1);
  LevelUpTo(4);
  // The second licence is still open and unbought at level 4, which must not be taken for a newly
  // opened one.
  EXPECT_EQ(buyLicenceQuests(), 1);
  EXPECT_TRUE(Screen().AllowLicenseQuest());

  journal.tasks.clear();
  // Taken before the purchase, because the first licence has already added quests of its own.
  const size_t prodQuests = QuestManager::Instance->Prod_Type.size();
  second.Purchase();
  EXPECT_TRUE(StoredSettings::HasKey("License1"));
  for (int p = 3; p <= 7; ++p) EXPECT_TRUE(Card(p).Object().ActiveSelf()) << p;
  EXPECT_TRUE(journal.tasks.empty()) << "only the first licence raises its task";
  EXPECT_GT(QuestManager::Instance->Prod_Type.size(), prodQuests) << "quests for the new products";
  // The quest is allowed only while some licence can be bought: the first two are now owned, and
  // level 4 opens no other.
  EXPECT_FALSE(Screen().AllowLicenseQuest()) << "the rest are locked";

  // refused: short of coins changes nothing
  LevelUpTo(6);
  SetCoins(10.f);
  Screen().LicenseUIBlocks[2]->Purchase();
  EXPECT_FALSE(StoredSettings::HasKey("License2"));
  EXPECT_FALSE(Card(8).Object().ActiveSelf());
  EXPECT_FLOAT_EQ(Coins(), 10.f);
}

TEST_F(LaptopTest, AnExpansionOpensTheNextSectionAndStaysBoughtAcrossLevelUps) {
  // Stored before the store starts, so it comes up with the first two sections open and the third
  // as the next to buy.
  Preset([] { StoredSettings::SetInt("OpenedSections", 2); });
  Start();
  LevelUpTo(5);
  ExpansionUIBlock& third = *Screen().ExpandUIBlocks[2];  // level 5
  ASSERT_TRUE(third.isBuyable());
  EXPECT_TRUE(Screen().ExpandUIBlocks[0]->Purchased->ActiveSelf());
  ASSERT_GE(Store().shopSections.size(), 3u);
  // The sense is reversed here: the object in shopSections is active while the section is closed,
  // and opening it switches the object off.
  EXPECT_TRUE(Store().shopSections[2]->IsActive()) << "still closed";
  SetCoins(1000.f);
  third.Purchase();
  EXPECT_EQ(StoredSettings::GetInt("OpenedSections", 0), 3);
  EXPECT_FALSE(Store().shopSections[2]->IsActive()) << "opened";
  // The expansion costs 750 of the 1000 coins.
  EXPECT_FLOAT_EQ(Coins(), 250.f);
  // The blocks are set up anew from what is stored, so a purchase that lived only in the block
  // would be offered again.
  LevelUpTo(6);  // initializes the blocks again
  EXPECT_TRUE(third.Purchased->ActiveSelf());
  EXPECT_FALSE(third.PurcheseBtn->ActiveSelf());
  EXPECT_FALSE(Screen().AllowExpansionQuest()) << "the next ones need higher levels";
}

TEST_F(LaptopTest, AGamepadMovesOverTheScreensButtonsAndNotTheHudUnderIt) {
  Start();
  Hud().ActivateBtn(taskType::UseLaptop, true);
  game->GetInput().InjectKeyPress(Key::L);
  game->Advance(2);
  ASSERT_TRUE(Screen().isOn);
  // One frame down and one frame up, so that each call counts as a new press even for the same
  // button.
  const auto press = [&](GamepadButton b) {
    game->GetInput().InjectGamepadButton(b, true);
    game->Advance(1);
    game->GetInput().InjectGamepadButton(b, false);
    game->Advance(1);
  };
  press(GamepadButton::DPadUp);  // the gamepad in use: a focus appears
  UiPointer* pointer = UiPointer::Find(game->GetEngine());
  ASSERT_NE(pointer->Focused(), nullptr);
  // Climbs from the button through its parents; it is on the laptop's screen only if MainPanel is
  // one of them.
  const auto onScreen = [&](const Button* b) {
    for (const SceneObject* o = &b->Object(); o; o = o->Parent())
      if (o == Screen().MainPanel) return true;
    return false;
  };
  EXPECT_TRUE(onScreen(pointer->Focused())) << pointer->Focused()->Object().Name();
  // The focus is checked after every single move, as one step out to the HUD could be hidden by
  // the next step back.
  for (GamepadButton b : {GamepadButton::DPadLeft, GamepadButton::DPadDown, GamepadButton::DPadRight, GamepadButton::DPadUp}) {
    press(b);
    ASSERT_NE(pointer->Focused(), nullptr);
    EXPECT_TRUE(onScreen(pointer->Focused())) << pointer->Focused()->Object().Name();
  }
  // the focused button takes the press; B turns the laptop off
  journal.tasks.clear();
  // Which button has the focus is left open; it is enough that pressing it raises some laptop
  // task.
  press(GamepadButton::West);
  EXPECT_FALSE(journal.tasks.empty()) << pointer->Focused()->Object().Name() << " pressed";
  press(GamepadButton::East);
  EXPECT_FALSE(Screen().isOn);
}
