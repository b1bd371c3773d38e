// A masked scroll area of buttons: what lies outside its view is neither drawn nor pressed, the
// wheel and a finger scroll it, the gamepad's focus brings a button into view, and a modal
// canvas keeps the presses from the canvases under it.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPointer.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

namespace {
// A 1280 x 720 canvas; a view 400 wide and 300 tall in its middle (440..840 x 210..510), holding
// a column of ten buttons 100 tall, 20 apart, the first at the view's top.
class UiScrollTest : public EngineTest {
 protected:
  UiScrollTest() {
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.AddSystem(std::make_unique<UiPointer>());
    input = InputSystem::Current();
    input->SetCursorCaptured(false);
    SceneObject& canvasObject = engine.Create("canvas");
    canvas = &canvasObject.Add<Canvas>();
    canvas->referenceResolution = {1280, 720};
    canvas->SetScreen({1280, 720});
    canvasObject.Add<UiRect>();
    SceneObject& view = engine.Create("view", &canvasObject);
    view.Add<UiRect>().At({0, 0}, {400, 300});
    view.Add<UiMask>();
    scroll = &view.Add<ScrollArea>();
    SceneObject& content = engine.Create("content", &view);
    content.Add<UiRect>().Anchor({0, 1}, {1, 1}).At({0, 0}, {0, 10});
    StackLayout& stack = content.Add<StackLayout>();
    stack.first = {0, -50};
    stack.step = {0, -120};
    scroll->content = content.Get<UiRect>();
    for (int i = 0; i < 10; ++i) {
      SceneObject& b = engine.Create("button" + std::to_string(i), &content);
      b.Add<UiRect>().Anchor({0, 1}, {1, 1}).At({0, 0}, {-20, 100});
      b.Add<Image>();
      Button& button = b.Add<Button>();
      button.onClick.AddListener([this, i] { clicked.push_back(i); });
      buttons.push_back(&button);
    }
    Frames(2);  // laid out
  }
  float ScreenTop(int i) { return ScreenRect(*buttons[size_t(i)]->Object().Get<UiRect>(), 1.f).y + 100.f; }
  InputSystem* input = nullptr;
  Canvas* canvas = nullptr;
  ScrollArea* scroll = nullptr;
  std::vector<Button*> buttons;
  std::vector<int> clicked;
};
}  // namespace

TEST_F(UiScrollTest, OnlyWhatShowsInTheViewIsDrawnAndPressed) {
  EXPECT_FLOAT_EQ(ScreenTop(0), 510.f);
  EXPECT_FLOAT_EQ(scroll->MaxOffset(), 10 * 120 - 20 - 300.f);
  // button 2 spans 170..270 on screen: its part below the view's bottom (210) is cut
  float lowest = 1e9f;
  bool drawn3 = false;
  for (const UiQuad& q : BuildUiDrawList(engine, {1280, 720})) {
    if (q.owner == &buttons[2]->Object()) lowest = std::min(lowest, q.rect.y);
    drawn3 |= q.owner == &buttons[3]->Object();
  }
  EXPECT_FLOAT_EQ(lowest, 210.f);
  EXPECT_FALSE(drawn3) << "wholly outside the view";
  input->InjectTap({640, 190});  // on button 2, below the view
  Frames(2);
  EXPECT_TRUE(clicked.empty());
  input->InjectTap({640, 250});  // on button 2, inside the view
  Frames(2);
  EXPECT_EQ(clicked, std::vector<int>{2});
}

TEST_F(UiScrollTest, TheWheelAndAFingerScrollWithinTheContent) {
  input->Queue({.type = InputEvent::Type::MouseMove, .position = {640, 360}});
  input->Queue({.type = InputEvent::Type::MouseWheel, .delta = {0, -1}});  // towards the player: down the list
  Frames(2);
  EXPECT_FLOAT_EQ(scroll->Offset(), scroll->wheelStep);
  for (int i = 0; i < 20; ++i) input->Queue({.type = InputEvent::Type::MouseWheel, .delta = {0, -1}});
  Frames(2);
  EXPECT_FLOAT_EQ(scroll->Offset(), scroll->MaxOffset()) << "no further than the last button";

  // a finger landing on a button and travelling scrolls instead of pressing it
  scroll->ScrollTo(0.f);
  Frames(1);
  input->InjectTouchDown(1, {640, 460});
  Frames(1);
  for (int i = 1; i <= 5; ++i) {
    input->InjectTouchMove(1, {640, 460.f + 20.f * float(i)});
    Frames(1);
  }
  input->InjectTouchUp(1, {640, 560});
  Frames(1);
  EXPECT_TRUE(clicked.empty());
  EXPECT_NEAR(scroll->Offset(), 100.f, 20.f);
}

TEST_F(UiScrollTest, TheGamepadFocusBringsAButtonIntoViewAndAModalCanvasTakesThePresses) {
  input->InjectGamepadButton(GamepadButton::DPadDown, true);  // makes the gamepad the device in use
  Frames(1);
  input->InjectGamepadButton(GamepadButton::DPadDown, false);
  Frames(1);
  for (int i = 0; i < 6; ++i) {
    input->InjectGamepadButton(GamepadButton::DPadDown, true);
    Frames(1);
    input->InjectGamepadButton(GamepadButton::DPadDown, false);
    Frames(1);
  }
  Button* focused = UiPointer::Find(engine)->Focused();
  ASSERT_NE(focused, nullptr);
  const float bottom = ScreenRect(*focused->Object().Get<UiRect>(), 1.f).y;
  EXPECT_GE(bottom, 210.f - 0.5f) << "scrolled into view";
  EXPECT_GT(scroll->Offset(), 0.f);

  // a modal canvas on top: the buttons under it take no tap
  SceneObject& cover = engine.Create("cover");
  Canvas& modal = cover.Add<Canvas>();
  modal.sortOrder = 5;
  modal.modal = true;
  modal.SetScreen({1280, 720});
  cover.Add<UiRect>();
  Frames(1);
  input->SetCursorCaptured(false);
  const Rect r = ScreenRect(*focused->Object().Get<UiRect>(), 1.f);
  input->InjectTap(r.Center());
  Frames(2);
  EXPECT_TRUE(clicked.empty());
  cover.SetActive(false);
  input->InjectTap(r.Center());
  Frames(2);
  EXPECT_EQ(clicked.size(), 1u);
}
