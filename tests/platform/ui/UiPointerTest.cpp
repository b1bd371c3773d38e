/*
 * Feeds injected mouse, key and touch events to one button, and in one test a slider, and checks
 * what they click or move. The fixture lays the canvas out at 1:1, so event positions and
 * rectangles share the same units, with y growing upwards. Events are injected first and take
 * effect as frames run, so a check comes after Frames. The click count runs on through a test, so
 * each expected number includes the clicks before it.
 */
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
  // The lift is 10 right and 2 up from the landing point but still inside the button, so it counts
  // as a click.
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
  // The same tap on the button's centre clicks in the test above, where the cursor is free.
  input->InjectTap({640, 360});
  Frames(3);
  EXPECT_EQ(clicks, 0);
  input->SetCursorCaptured(false);
  input->InjectMouseButton(MouseButton::Left, true, {640, 360});
  Frames(1);
  input->InjectMouseButton(MouseButton::Left, false, {1000, 600});
  Frames(1);
  EXPECT_EQ(clicks, 0);
  // Case does not matter in a hint, a digit maps to the number row, and an unknown hint gives
  // Key::None.
  EXPECT_EQ(UiPointer::KeyForHint("e"), Key::E);
  EXPECT_EQ(UiPointer::KeyForHint("1"), Key::Alpha1);
  EXPECT_EQ(UiPointer::KeyForHint("??"), Key::None);
}

// The value follows x along the track: (x - 400) / 480 * 2, held within 0..2.
TEST_F(UiPointerTest, ASliderFollowsTheFreeCursorOrAFingerFromThePressOnItUntilTheRelease) {
  SceneObject& o = engine.Create("slider", button->Object().Parent());
  o.Add<UiRect>().At({0, -200}, {480, 40});  // 400..880 x 140..180
  Slider& slider = o.Add<Slider>();
  slider.minValue = 0.f;
  slider.maxValue = 2.f;
  std::vector<float> heard;
  slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

  input->SetCursorCaptured(false);
  input->InjectMouseButton(MouseButton::Left, true, {520, 160});  // a quarter along
  Frames(1);
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
  // The move is relative: x goes from 520 to 760, three quarters along, which gives 1.5.
  input->InjectMouseMove({240, 300});  // dragged off the track, still held: follows along it
  Frames(1);
  EXPECT_FLOAT_EQ(slider.value(), 1.5f);
  input->InjectMouseMove({400, 0});  // past its right end
  Frames(1);
  EXPECT_FLOAT_EQ(slider.value(), 2.f);
  input->InjectMouseButton(MouseButton::Left, false, {1000, 460});
  // If the slider were still held, this move left would pull the value down.
  input->InjectMouseMove({-900, 0});
  Frames(2);
  EXPECT_FLOAT_EQ(slider.value(), 2.f) << "released, it stays";
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.5f, 2.f}));
  EXPECT_EQ(clicks, 0);

  // a finger, while another rests elsewhere
  input->InjectTouchDown(1, {100, 600});
  // Finger 2 lands on the track's left end, so the value drops from 2 to 0.
  input->InjectTouchDown(2, {400, 150});
  Frames(1);
  EXPECT_FLOAT_EQ(slider.value(), 0.f);
  input->InjectTouchMove(2, {760, 170});
  // Following finger 1 to x 880 would give 2 instead of 1.5.
  input->InjectTouchMove(1, {880, 600});
  Frames(1);
  EXPECT_FLOAT_EQ(slider.value(), 1.5f) << "the finger on the slider moves it, not the other";
  EXPECT_TRUE(UiPointer::Find(engine)->PointerOverUi());
  input->InjectTouchUp(2, {760, 170});
  Frames(1);
  // Finger 1 slides onto the left end, but its touch began elsewhere, so the value does not fall
  // to 0.
  input->InjectTouchMove(1, {400, 150});
  Frames(1);
  EXPECT_FLOAT_EQ(slider.value(), 1.5f);

  // a press with the cursor captured aims in the world instead
  input->InjectTouchUp(1, {400, 150});
  input->SetCursorCaptured(true);
  // This press would set 0 if the slider took it.
  input->InjectMouseButton(MouseButton::Left, true, {400, 160});
  Frames(1);
  EXPECT_FLOAT_EQ(slider.value(), 1.5f);
}
