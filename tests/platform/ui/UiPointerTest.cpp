#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/UiPointer.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

namespace {
class UiPointerTest : public EngineTest {
 protected:
  UiPointerTest() {
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.AddSystem(std::make_unique<UiPointer>());
    input = InputSystem::Current();
    SceneObject& canvasObject = engine.Create("canvas");
    Canvas& canvas = canvasObject.Add<Canvas>();
    canvas.referenceResolution = {1280, 720};
    canvas.SetScreen({1280, 720});
    canvasObject.Add<UiRect>();
    SceneObject& o = engine.Create("open", &canvasObject);
    o.Add<UiRect>().At({0, 0}, {200, 100});  // centred: 540..740 x 310..410
    button = &o.Add<Button>();
    button->keyHint = "O";
    button->onClick.AddListener([this] { ++clicks; });
  }
  InputSystem* input = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};
}  // namespace

TEST_F(UiPointerTest, TapsKeysAndFingersClickAShownButtonOnce) {
  input->SetCursorCaptured(false);
  input->InjectTap({640, 360});
  Frames(3);
  EXPECT_EQ(clicks, 1);
  input->InjectTap({100, 100});  // off the button
  Frames(3);
  EXPECT_EQ(clicks, 1);
  input->InjectKeyPress(Key::O);
  Frames(3);
  EXPECT_EQ(clicks, 2);
  input->InjectTouchDown(3, {600, 350});
  Frames(1);
  EXPECT_TRUE(button->pressed);
  input->InjectTouchUp(3, {610, 352});
  Frames(1);
  EXPECT_EQ(clicks, 3);
  EXPECT_FALSE(button->pressed);
  button->Object().SetActive(false);
  input->InjectKeyPress(Key::O);
  input->InjectTap({640, 360});
  Frames(3);
  EXPECT_EQ(clicks, 3) << "hidden buttons take nothing";
}

TEST_F(UiPointerTest, ACapturedCursorAimsInTheWorldAndAPressDraggedOffDoesNotClick) {
  input->SetCursorCaptured(true);
  input->InjectTap({640, 360});
  Frames(3);
  EXPECT_EQ(clicks, 0);
  input->SetCursorCaptured(false);
  input->InjectMouseButton(MouseButton::Left, true, {640, 360});
  Frames(1);
  input->InjectMouseButton(MouseButton::Left, false, {1000, 600});
  Frames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(UiPointer::KeyForHint("e"), Key::E);
  EXPECT_EQ(UiPointer::KeyForHint("1"), Key::Alpha1);
  EXPECT_EQ(UiPointer::KeyForHint("??"), Key::None);
}
