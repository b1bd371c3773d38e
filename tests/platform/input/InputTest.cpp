/*
 * Feeds made-up device events to the input system and checks what game code reads through the
 * static Input functions. Injected events wait in the system until a frame polls them, so the
 * tests follow one pattern: inject, run a frame, read. Press, release and look values hold for a
 * single frame, while held keys, sticks and touches last until an event changes them. Keyboard,
 * mouse, gamepad and touch feed the same named axes and buttons, and blocking cuts off the game's
 * reads without losing the system's own state. The last test runs with no input system at all.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "platform/input/Input.h"
#include "platform/window/Screen.h"

namespace {
// A screen of another size for one test.
struct ScreenSize {
  // Screen's size is static and shared by the whole process, so the old values are kept and put
  // back by the destructor. Give the object a name: an unnamed temporary would restore the size at
  // the end of its own statement.
  ScreenSize(int w, int h) : oldW(Screen::width), oldH(Screen::height) {
    Screen::width = w;
    Screen::height = h;
  }
  ~ScreenSize() {
    Screen::width = oldW;
    Screen::height = oldH;
  }
  int oldW, oldH;
};

class InputTest : public EngineTest {
 protected:
  // Static Input calls are answered by this system, so it has to be in the engine before a test
  // injects or reads anything.
  InputSystem& input = AddSystem<InputSystem>();
  Vec2 Move() const { return {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")}; }
  Vec2 Look() const { return {Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")}; }
};
}  // namespace

TEST_F(InputTest, AKeyIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
  input.InjectKeyDown(Key::Keypad7);
  // Events are only queued when injected. Within one frame all readers therefore see the same
  // state.
  EXPECT_FALSE(Input::GetKey(Key::Keypad7)) << "nothing changes before the frame polls";
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(Key::Keypad7));
  EXPECT_TRUE(Input::GetKey(Key::Keypad7));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(Key::Keypad7));
  EXPECT_TRUE(Input::GetKey(Key::Keypad7));
  input.InjectKeyDown(Key::Keypad7);  // a repeat while held is not a new press
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(Key::Keypad7));
  input.InjectKeyUp(Key::Keypad7);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(Key::Keypad7));
  EXPECT_FALSE(Input::GetKey(Key::Keypad7));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyUp(Key::Keypad7));
}

TEST_F(InputTest, AnInjectedPressReleasesOnTheFollowingFrame) {
  // One call yields a press and a release, spread over two frames. If both landed in the same
  // frame, a reader asking for the held state could miss the key. Space also drives the "Jump"
  // button.
  input.InjectKeyPress(Key::Space);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  EXPECT_FALSE(Input::GetButton("Jump"));
}

TEST_F(InputTest, MoveAxesSumEveryDeviceAndStayWithinOne) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    Vec2 leftStick;
    Vec2 injected;
    Vec2 expected;
  };
  // Device values are added and then clamped to the range -1 to 1 on each axis, so W plus a full
  // stick still gives 1, and D plus an injected -1 gives 0. Two keys together give (1, 1), as the
  // diagonal is not shortened. The stick value 0.575 becoming 0.5 fits a dead zone of 0.15: (0.575
  // - 0.15) / (1 - 0.15) = 0.5.
  const Case cases[] = {
      {"nothing", {}, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}},
      {"W", {Key::W}, {0.f, 0.f}, {0.f, 0.f}, {0.f, 1.f}},
      {"S and A", {Key::S, Key::A}, {0.f, 0.f}, {0.f, 0.f}, {-1.f, -1.f}},
      {"arrows", {Key::UpArrow, Key::RightArrow}, {0.f, 0.f}, {0.f, 0.f}, {1.f, 1.f}},
      {"opposite keys cancel", {Key::A, Key::D}, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}},
      {"stick inside the dead zone", {}, {0.1f, -0.1f}, {0.f, 0.f}, {0.f, 0.f}},
      {"stick fully right", {}, {1.f, 0.f}, {0.f, 0.f}, {1.f, 0.f}},
      {"stick half way up, rescaled past the dead zone", {}, {0.f, 0.575f}, {0.f, 0.f}, {0.f, 0.5f}},
      {"key and stick together clamp", {Key::W}, {0.f, 1.f}, {0.f, 0.f}, {0.f, 1.f}},
      {"injected", {}, {0.f, 0.f}, {0.25f, -0.5f}, {0.25f, -0.5f}},
      {"injected against a key", {Key::D}, {0.f, 0.f}, {-1.f, 0.f}, {0.f, 0.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (Key k : c.keys) input.InjectKeyDown(k);
    // Stick and injected axes are written for each case, zeros included, because a value set by
    // the case before would otherwise carry over.
    input.InjectGamepadAxis(GamepadAxis::LeftX, c.leftStick.x);
    input.InjectGamepadAxis(GamepadAxis::LeftY, c.leftStick.y);
    input.InjectAxis("Horizontal", c.injected.x);
    input.InjectAxis("Vertical", c.injected.y);
    Frames(1);
    EXPECT_NEAR(Move().x, c.expected.x, 1e-5f);
    EXPECT_NEAR(Move().y, c.expected.y, 1e-5f);
    // Keys need a release and a frame of their own; without it the next case would start with them
    // held.
    for (Key k : c.keys) input.InjectKeyUp(k);
    Frames(1);
  }
}

TEST_F(InputTest, TheMouseLooksOnlyWhileTheCursorIsCaptured) {
  // The same motion is injected twice, first with a free cursor and then with a captured one, so
  // the lock alone makes the difference.
  input.InjectMouseMove({20.f, -10.f});
  Frames(1);
  EXPECT_EQ(Look(), Vec2(0.f)) << "a free pointer does not turn the view";
  Input::SetCursorLocked(true);
  input.InjectMouseMove({20.f, -10.f});
  Frames(1);
  const float k = input.Config().mouseLookScale;
  EXPECT_NEAR(Look().x, 20.f * k, 1e-5f);
  EXPECT_NEAR(Look().y, -10.f * k, 1e-5f);
  Frames(1);
  EXPECT_EQ(Look(), Vec2(0.f)) << "look is per frame: no motion, no look";
}

TEST_F(InputTest, TheRightStickLooksAtItsSpeedPerSecondOfFrameTime) {
  input.InjectGamepadAxis(GamepadAxis::RightX, 1.f);
  Frames(1, 0.05f);
  // A stick reports a position and not a motion, so its look is speed times frame time, here for
  // 0.05 s at full deflection. Mouse look above is scaled by a plain factor, as its motion already
  // belongs to one frame.
  EXPECT_NEAR(Look().x, input.Config().gamepadLookSpeed * 0.05f, 1e-4f);
  EXPECT_EQ(Input::LastDevice(), InputDevice::Gamepad);
}

TEST_F(InputTest, ATapIsThePrimaryPressOrElseTheFirstTouchBeginning) {
  Vec2 at;
  // A tap acts as a press of the left mouse button at that point, which is why button 0 goes down
  // with it and comes up one frame later.
  input.InjectTap({320.f, 200.f});
  Frames(1);
  ASSERT_TRUE(Input::GetTap(&at));
  EXPECT_EQ(at, Vec2(320.f, 200.f));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Frames(1);
  EXPECT_FALSE(Input::GetTap());
  EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "the tap's button comes up a frame later";

  // Finger 3 is the only touch, so it is found at index 0: GetTouch takes a place in the list, not
  // a finger id.
  input.InjectTouchDown(3, {50.f, 60.f});
  Frames(1);
  ASSERT_TRUE(Input::GetTap(&at));
  EXPECT_EQ(at, Vec2(50.f, 60.f));
  EXPECT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  Frames(1);
  EXPECT_FALSE(Input::GetTap()) << "a touch taps only when it begins";
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  // An ended touch stays in the list for one frame so that readers can see its last phase. Only
  // the frame after that drops it.
  input.InjectTouchUp(3, {50.f, 60.f});
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frames(1);
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "outside the list: a default touch";
}

TEST_F(InputTest, TheOnScreenStickMovesLookAreaLooksAndJumpButtonJumps) {
  const ScreenSize screen(1000, 500);
  // The configured radius is a fraction of the screen height, which is 500 here.
  const float radius = input.Config().moveStickRadius * 500.f;
  input.InjectTouchDown(0, {100.f, 100.f});  // left part: the stick starts here
  Frames(1);
  EXPECT_TRUE(input.TouchControls().visible) << "touching shows the controls";
  // The finger sits (0.5, 2) radii from where it started, a length of sqrt(4.25), about 2.06.
  // Scaled back to length 1 this is about (0.24, 0.97); clamping each axis by itself would give
  // (0.5, 1) and bend the direction.
  input.InjectTouchMove(0, {100.f + radius * 0.5f, 100.f + radius * 2.f});
  Frames(1);
  EXPECT_NEAR(Move().x, 0.5f / std::sqrt(4.25f), 1e-4f) << "beyond full deflection the stick keeps its direction";
  EXPECT_NEAR(Move().y, 2.f / std::sqrt(4.25f), 1e-4f);

  // Finger 0 stays down on the stick from here on, so the look area and the jump button are tested
  // with several fingers at once.
  input.InjectTouchDown(1, {700.f, 250.f});  // right part: the look area
  Frames(1);
  // Look is the motion since the frame before: from (700, 250) to (730, 240) is (30, -10), then
  // scaled. The touch needs its own frame first so that there is a position to measure from.
  input.InjectTouchMove(1, {730.f, 240.f});
  Frames(1);
  const float k = input.Config().touchLookScale;
  EXPECT_NEAR(Look().x, 30.f * k, 1e-5f);
  EXPECT_NEAR(Look().y, -10.f * k, 1e-5f);
  Frames(1);
  EXPECT_EQ(Look(), Vec2(0.f)) << "a finger held still does not look";

  input.InjectTouchDown(2, {900.f, 100.f});  // the jump button's centre
  Frames(1);
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  input.InjectTouchUp(2, {900.f, 100.f});
  Frames(1);
  EXPECT_TRUE(Input::GetButtonUp("Jump"));

  input.InjectTouchUp(0, {150.f, 150.f});
  Frames(1);
  EXPECT_EQ(Move(), Vec2(0.f)) << "letting go centres the stick";
  input.InjectKeyPress(Key::W);
  Frames(1);
  EXPECT_FALSE(input.TouchControls().visible) << "the keyboard hides them again";
}

TEST_F(InputTest, HiddenMovementControlsFeedNothing) {
  const ScreenSize screen(1000, 500);
  input.InjectTouchDown(0, {100.f, 100.f});
  Frames(1);
  // The finger is already holding the stick when the controls are hidden. Its next move must give
  // nothing, although the touch itself goes on.
  Input::SetMovementControlsShown(false);
  input.InjectTouchMove(0, {200.f, 100.f});
  Frames(1);
  EXPECT_EQ(Move(), Vec2(0.f));
  EXPECT_FALSE(input.TouchControls().visible);
  Input::SetMovementControlsShown(true);
}

TEST_F(InputTest, BlockedGameInputReadsIdleWhileTheSystemStillSeesIt) {
  input.InjectKeyDown(Key::W);
  input.InjectTap({5.f, 5.f});
  // Blocking applies to the static Input reads that game code uses. Queries on the system itself
  // still show the key and the click, so code that has to work while the game is blocked should
  // ask the system.
  input.SetGameInputBlocked(true);
  Frames(1);
  EXPECT_FALSE(Input::GetKey(Key::W));
  EXPECT_EQ(Move(), Vec2(0.f));
  EXPECT_FALSE(Input::GetTap());
  EXPECT_TRUE(input.KeyHeld(Key::W));
  EXPECT_TRUE(input.MousePressed(MouseButton::Left));
  input.SetGameInputBlocked(false);
  // No frame is run after unblocking. The held key shows at once because its state was tracked all
  // along.
  EXPECT_TRUE(Input::GetKey(Key::W));
}

TEST_F(InputTest, UnknownAxisNamesAreRefusedAndReadZero) {
  // The capture must exist before the refused call, since it is that call which writes the
  // warning.
  LogCapture log;
  EXPECT_FALSE(input.InjectAxis("Sideways", 1.f));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sideways"));
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Sideways"), 0.f);
}

TEST_F(InputTest, LosingFocusReleasesEverythingHeld) {
  input.InjectKeyDown(Key::D);
  input.InjectMouseButton(MouseButton::Right, true, {1.f, 1.f});
  Frames(1);
  // Losing focus releases what is held, as the real key-up events may go to another window and
  // leave keys stuck. The release is reported like a normal one, so GetKeyUp is true for that
  // frame.
  input.Queue({.type = InputEvent::Type::FocusLost});
  Frames(1);
  EXPECT_FALSE(Input::GetKey(Key::D));
  EXPECT_TRUE(Input::GetKeyUp(Key::D));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_EQ(Move(), Vec2(0.f));
}

// A plain TEST without the fixture, so no InputSystem is added to this engine. The static
// functions must then return idle values.
TEST(InputWithoutSystem, EverythingReadsIdle) {
  Engine engine;
  engine.Frame(0.02f);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
  EXPECT_FALSE(Input::GetButton("Jump"));
  EXPECT_FALSE(Input::GetTap());
  EXPECT_EQ(Input::TouchCount(), 0);
}
