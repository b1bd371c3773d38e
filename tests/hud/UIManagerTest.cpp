/*
 * Drives the HUD in a running store by pressing its buttons and calling its methods, then checks
 * what is shown and what is broadcast. Small listener components record the task and laptop events
 * in the order they arrive. Button requests pass through the HUD's own rules, which depend on the
 * counter flag, a carried box and furniture being placed. Message boxes are followed over game
 * time, while movement controls and the cursor are checked straight after each call.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "ordering/Laptop.h"
#include "platform/input/Input.h"
#include "platform/ui/UiRect.h"
#include "player/AudioManager.h"

namespace {
// Hears the task broadcast, noting whether the shop was open at that moment.
struct TaskWatcher : Component {
  // The two lists grow together, so one index refers to the same broadcast in both.
  std::vector<taskType> heard;
  std::vector<bool> shopOpenWhenHeard;
  void Heard(taskType t) {
    heard.push_back(t);
    shopOpenWhenHeard.push_back(StoreManager::Instance->isOpen);
  }
  // The event is reached through the class and not through one HUD object, so unsubscribing on
  // disable keeps it from calling a watcher that is switched off.
  void OnEnabled() override { UIManager::DoTask.Subscribe(this, &TaskWatcher::Heard); }
  void OnDisabled() override { UIManager::DoTask.Unsubscribe(this, &TaskWatcher::Heard); }
};

class HudTest : public StoreTest {
 protected:
  void SetUp() override { Start(); }
  bool Shown(taskType t) { return Hud().AllBtns[size_t(t)].BtnGO->ActiveSelf(); }
  void ShowAll() {
    // Stops at 14 because entry 15 has no button object.
    for (int t = 0; t < 15; ++t) Hud().ActivateBtn(taskType(t), true);
  }
  std::vector<int> ShownButtons() {
    std::vector<int> shown;
    for (int t = 0; t < 15; ++t)
      if (Shown(taskType(t))) shown.push_back(t);
    return shown;
  }
  bool BoxShown(Placement* box) { return box->Object().ActiveSelf(); }
};
}  // namespace

TEST_F(HudTest, EveryTaskHasItsButtonInTaskOrderAndNoneStandsForAll) {
  ASSERT_EQ(Hud().AllBtns.size(), 16u);
  for (int t = 0; t < 15; ++t) {
    EXPECT_EQ(Hud().AllBtns[size_t(t)].type, taskType(t));
    ASSERT_NE(Hud().AllBtns[size_t(t)].BtnGO, nullptr) << t;
    EXPECT_FALSE(Shown(taskType(t))) << t;
  }
  EXPECT_EQ(Hud().AllBtns[15].BtnGO, nullptr);
  ShowAll();
  Hud().ActivateAllBtns(false, false, false);  // the empty entry is passed over
  EXPECT_TRUE(ShownButtons().empty());
}

TEST_F(HudTest, WithdrawingButtonsHidesWhatFitsTheMoment) {
  // The stillShown list holds task numbers in rising order, the order in which ShownButtons
  // collects them.
  struct Case {
    bool carryingBox, placingFurniture;
    std::vector<int> stillShown;
  };
  std::vector<int> allBut4, allBut5613;
  for (int t = 0; t < 15; ++t) {
    // Placing furniture withdraws button 4 alone, while carrying a box withdraws 5, 6 and 13. With
    // neither, everything goes.
    if (t != 4) allBut4.push_back(t);
    if (t != 5 && t != 6 && t != 13) allBut5613.push_back(t);
  }
  const Case cases[] = {
      {false, true, allBut4},
      {true, true, allBut4},  // placing furniture comes first
      {true, false, allBut5613},
      {false, false, {}},
  };
  for (const Case& c : cases) {
    // All buttons are shown again for each case, since the previous one left some hidden.
    ShowAll();
    Hud().ActivateAllBtns(false, c.carryingBox, c.placingFurniture);
    EXPECT_EQ(ShownButtons(), c.stillShown) << "box " << c.carryingBox << ", furniture " << c.placingFurniture;
  }
}

TEST_F(HudTest, InACountersZoneOnlyTheUseCounterButtonFollowsRequests) {
  Hud().ActivateBtn(taskType::CloseShop, true);
  // From here requests for other buttons are dropped in both directions: OpenShop stays hidden,
  // CloseShop stays shown, and withdrawing everything changes nothing.
  Hud().isTryingCashCounter = true;
  Hud().ActivateBtn(taskType::OpenShop, true);
  Hud().ActivateBtn(taskType::CloseShop, false);
  Hud().ActivateBtn(taskType::UseCounter, true);
  Hud().ActivateAllBtns(false, false, false);
  EXPECT_EQ(ShownButtons(), (std::vector<int>{int(taskType::UseCounter), int(taskType::CloseShop)}));
  Hud().ActivateBtn(taskType::UseCounter, false);
  EXPECT_FALSE(Shown(taskType::UseCounter));

  // a button's own handler is a request like any other
  Hud().ActivateBtn(taskType::UseCounter, true);
  // The flag is lowered just long enough to show CarryBox. With it raised again, the click's own
  // request to hide the button is dropped, so the button stays.
  Hud().isTryingCashCounter = false;
  Hud().ActivateBtn(taskType::CarryBox, true);
  Hud().isTryingCashCounter = true;
  ASSERT_TRUE(ButtonOf(taskType::CarryBox).Click());
  EXPECT_TRUE(Shown(taskType::CarryBox));
}

TEST_F(HudTest, PressingAButtonBroadcastsItsTask) {
  TaskWatcher& watcher = Find("Player")->Add<TaskWatcher>();
  ShowAll();
  // Clicks follow the task order, which is why the broadcasts can be compared with one ordered
  // list. OpenShop lands at index 10 and CloseShop at 11, the positions checked below.
  for (int t = 0; t <= 14; ++t) {
    if (t == int(taskType::UseLaptop)) continue;  // the laptop's own test
    ASSERT_TRUE(ButtonOf(taskType(t)).Click()) << t;
  }
  const std::vector<taskType> expected{taskType::CarryBox,       taskType::OpenBox,      taskType::CloseBox,
                                       taskType::ThrowBox,       taskType::PlaceFurniture, taskType::PlaceProduct,
                                       taskType::TakeProduct,    taskType::RotateFurniture, taskType::UseCounter,
                                       taskType::LeaveCounter,   taskType::OpenShop,     taskType::CloseShop};
  EXPECT_EQ(watcher.heard, expected);  // change price and move furniture broadcast nothing
  EXPECT_FALSE(watcher.shopOpenWhenHeard[10]) << "the broadcast comes before the shop opens";
  EXPECT_TRUE(watcher.shopOpenWhenHeard[11]) << "and before it closes";
  for (taskType self : {taskType::CarryBox, taskType::PlaceFurniture, taskType::ChangePrice, taskType::MoveFurniture})
    EXPECT_FALSE(Shown(self)) << int(self) << " hides itself";
  EXPECT_TRUE(Shown(taskType::OpenShop)) << "closing offers opening again";
  EXPECT_FALSE(Shown(taskType::CloseShop));
}

TEST_F(HudTest, TheLaptopButtonPowersTheLaptopOnBeforeBroadcasting) {
  TaskWatcher& watcher = Find("Player")->Add<TaskWatcher>();
  std::vector<LaptopTask> steps;
  struct StepWatcher : Component {
    std::vector<LaptopTask>* steps = nullptr;
    void Heard(LaptopTask t) { steps->push_back(t); }
  };
  StepWatcher& laptopWatcher = Find("Player")->Add<StepWatcher>();
  // Set before subscribing, because Heard writes through this pointer, which starts as null.
  laptopWatcher.steps = &steps;
  Laptop::TaskEvent.Subscribe(&laptopWatcher, &StepWatcher::Heard);

  Hud().ActivateBtn(taskType::UseLaptop, true);
  ASSERT_TRUE(ButtonOf(taskType::UseLaptop).Click());
  EXPECT_EQ(steps, std::vector<LaptopTask>{LaptopTask::UseLaptop});
  EXPECT_EQ(watcher.heard, std::vector<taskType>{taskType::UseLaptop});
  EXPECT_FALSE(Hud().ControllerCanvas->ActiveSelf());
  EXPECT_FALSE(Hud().AllUIBtns->ActiveSelf());
  EXPECT_FALSE(Hud().TimeBox->ActiveSelf());

  // Powering off brings the button group back, but the laptop's own button stays hidden inside it.
  Laptop::Instance->Power(false);
  EXPECT_EQ(steps.back(), LaptopTask::LeaveLaptop);
  EXPECT_TRUE(Hud().AllUIBtns->ActiveSelf());
  EXPECT_FALSE(Shown(taskType::UseLaptop));
}

TEST_F(HudTest, AMessageBoxPopsForOneAndSevenTenthsSecondsOfGameTime) {
  Placement* box = Hud().GenericMessageBox;
  Hud().ShowMessage("THIS BOX ISN'T EMPTY");
  EXPECT_EQ(Text(Hud().MessageTxt), "THIS BOX ISN'T EMPTY");
  EXPECT_TRUE(BoxShown(box));
  // The box is still scaled at 0.1 s and back to normal size at 0.25 s, so the pop ends somewhere
  // between the two.
  game->AdvanceSeconds(0.1f);
  EXPECT_NE(box->localScale, Vec3(1.f)) << "punched";
  game->AdvanceSeconds(0.15f);
  EXPECT_EQ(box->localScale, Vec3(1.f)) << "settled";

  Time::timeScale = 0.f;  // a paused game holds the message
  game->AdvanceSeconds(5.f);
  EXPECT_TRUE(BoxShown(box));
  Time::timeScale = 1.f;
  game->AdvanceSeconds(1.3f);  // 1.55 s of game time in all
  EXPECT_TRUE(BoxShown(box));
  // Total game time is now 0.25 + 1.3 + 0.2 = 1.75 s, just past the 1.7 s limit. The five paused
  // seconds do not count.
  game->AdvanceSeconds(0.2f);
  EXPECT_FALSE(BoxShown(box));
}

TEST_F(HudTest, ANewDeliveryMessageRestartsItsBoxWhileOtherMessagesOverlap) {
  Hud().SendDeliveryMessage();
  Hud().ShowMessage("NOT ENOUGH CASH");
  game->AdvanceSeconds(1.f);
  // The delivery box now counts its 1.7 s afresh and is due to close at 2.7 s. The generic box
  // keeps its first deadline of 1.7 s, although a newer message has been put in it.
  Hud().SendDeliveryMessage();
  Hud().ShowMessage("Invalid Amount");
  game->AdvanceSeconds(0.85f);  // 1.85 s after the first pair
  EXPECT_TRUE(BoxShown(Hud().DeliveryMessageBox)) << "the first delivery sequence was stopped";
  EXPECT_FALSE(BoxShown(Hud().GenericMessageBox)) << "the first message's sequence still hid its box";
  // This reaches 2.8 s after the start, beyond the restarted delivery deadline of 2.7 s.
  game->AdvanceSeconds(0.95f);
  EXPECT_FALSE(BoxShown(Hud().DeliveryMessageBox));
}

TEST_F(HudTest, AnInvalidPortionBuzzesAndSaysSo) {
  const SoundSource& buzz = *AudioManager::Instance->Sfx[size_t(sfx::Error)].sound.source;
  Hud().InValidPortion();
  // No frame runs between the call and this check, so the sound must start within the call itself.
  EXPECT_TRUE(buzz.isPlaying());
  EXPECT_TRUE(BoxShown(Hud().invalidPortionBox));
  Hud().LowBalanceAlert();
  EXPECT_TRUE(BoxShown(Hud().LowBalanceMessageBox));
  Hud().SendExpenseExceededWarning();
  EXPECT_TRUE(BoxShown(Hud().ExpenseExceededMessageBox));
}

TEST_F(HudTest, AConversationLocksTheMovementControlsUntilItEnds) {
  ASSERT_NE(InputSystem::Current(), nullptr);
  EXPECT_TRUE(Input::MovementControlsShown());
  // Locked this way, a later PlayerMovement(true) has no effect, and it takes PlayerMovement(true,
  // true) to bring the controls back. Once released, a plain PlayerMovement(false) hides them
  // again. Each step checks both the canvas group and the input system, which must agree.
  Hud().PlayerMovement(false, false);
  EXPECT_FALSE(Hud().ControllerCanvas->ActiveSelf());
  EXPECT_FALSE(Input::MovementControlsShown()) << "the on-screen stick, look area and jump go with the group";
  Hud().PlayerMovement(true);  // a turn ending mid-conversation
  EXPECT_FALSE(Hud().ControllerCanvas->ActiveSelf());
  EXPECT_FALSE(Input::MovementControlsShown());
  Hud().PlayerMovement(true, true);
  EXPECT_TRUE(Hud().ControllerCanvas->ActiveSelf());
  EXPECT_TRUE(Input::MovementControlsShown());
  Hud().PlayerMovement(false);
  EXPECT_FALSE(Hud().ControllerCanvas->ActiveSelf());
  EXPECT_FALSE(Input::MovementControlsShown());
}

// Closing a card restores the cursor state found when it opened and does not simply lock it. The
// last part shows the difference: a cursor already free before the card stays free after it.
TEST_F(HudTest, ThePriceAndDaySummaryCardsFreeTheCursorWhileTheyAreUp) {
  ASSERT_TRUE(Input::CursorLocked()) << "walking about, the mouse aims";
  Store().OpenSetPricePanel(3);
  EXPECT_FALSE(Input::CursorLocked()) << "the price card's buttons and slider can be pointed at";
  Store().Okay();
  EXPECT_TRUE(Input::CursorLocked());
  Store().ShowDayEndPanel();
  EXPECT_FALSE(Input::CursorLocked());
  Store().EndDaypanelOkay();
  EXPECT_TRUE(Input::CursorLocked());

  Input::SetCursorLocked(false);  // freed by something else: closing the card leaves it free
  Store().OpenSetPricePanel(3);
  Store().Okay();
  EXPECT_FALSE(Input::CursorLocked());
}
