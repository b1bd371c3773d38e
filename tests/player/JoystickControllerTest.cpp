/*
 * Feeds presses, drags and releases straight into a look stick and checks the movement its event
 * reports. Each step puts a position into the input system, runs a frame so that it becomes
 * current, then calls the stick's handler with the same position. The pointer id is -1 for the
 * mouse and the finger's number for a touch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "platform/input/Input.h"
#include "player/JoystickController.h"

namespace {
class JoystickTest : public EngineTest {
 protected:
  InputSystem& input = AddSystem<InputSystem>();
  JoystickController& stick = engine.Create("look area").Add<JoystickController>();
  std::vector<Vec2> reported;

  JoystickTest() {
    stick.Sensitivity = 0.5f;
    stick.joystickOutputEvent.AddListener([this](Vec2 v) { reported.push_back(v); });
  }
  void MouseTo(Vec2 at) {
    input.InjectMouseButton(MouseButton::Left, true, at);
    Frames(1);
  }
};
}  // namespace

TEST_F(JoystickTest, AMouseDragReportsTheMovementSinceTheLastDragTimesTheSensitivity) {
  MouseTo({100.f, 100.f});
  stick.OnPointerDown({-1, {100.f, 100.f}});
  MouseTo({130.f, 90.f});
  stick.OnDrag({-1, {130.f, 90.f}});
  MouseTo({140.f, 110.f});
  stick.OnDrag({-1, {140.f, 110.f}});
  ASSERT_EQ(reported.size(), 2u);
  // From (100, 100) to (130, 90) is (30, -10), halved by the sensitivity of 0.5. The second drag
  // counts from (130, 90), not from the press.
  EXPECT_EQ(reported[0], Vec2(15.f, -5.f));
  EXPECT_EQ(reported[1], Vec2(5.f, 10.f));
  EXPECT_EQ(stick.TouchDist, Vec2(10.f, 20.f)) << "the raw delta, before the sensitivity";
  EXPECT_EQ(stick.PointerOld, Vec2(140.f, 110.f));
}

TEST_F(JoystickTest, ReleasingReportsZeroOnceAndLaterDragsReportNothing) {
  MouseTo({10.f, 10.f});
  stick.OnPointerDown({-1, {10.f, 10.f}});
  MouseTo({40.f, 10.f});
  stick.OnDrag({-1, {40.f, 10.f}});
  // Drops the drag's own report, so that only the release is counted below.
  reported.clear();
  stick.OnPointerUp({-1, {40.f, 10.f}});
  EXPECT_EQ(reported, std::vector<Vec2>{Vec2(0.f)});
  EXPECT_FALSE(stick.Pressed);
  EXPECT_EQ(stick.TouchDist, Vec2(0.f));
  // The injected button is still down here, so it is OnPointerUp that must have ended the drag.
  MouseTo({80.f, 10.f});
  stick.OnDrag({-1, {80.f, 10.f}});
  EXPECT_EQ(reported.size(), 1u) << "not pressed: a drag reports nothing";
}

TEST_F(JoystickTest, ATouchDragReportsThatTouchsMovement) {
  input.InjectTouchDown(0, {500.f, 300.f});
  Frames(1);
  stick.OnPointerDown({0, {500.f, 300.f}});
  input.InjectTouchMove(0, {520.f, 340.f});
  Frames(1);
  stick.OnDrag({0, {520.f, 340.f}});
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], Vec2(10.f, 20.f));
  EXPECT_EQ(stick.PointerOld, Vec2(520.f, 340.f));
}
