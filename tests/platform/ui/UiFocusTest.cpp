#include <gtest/gtest.h>

#include <map>
#include <string>

#include "EngineFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/UiPointer.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

namespace {
// One canvas at 1:1 scale on a 1280x720 screen; buttons are placed by their centres.
class UiFocusTest : public EngineTest {
 protected:
  UiFocusTest() {
    input = &AddSystem<InputSystem>();
    pointer = &AddSystem<UiPointer>();
    canvas = &engine.Create("canvas");
    Canvas& c = canvas->Add<Canvas>();
    c.referenceResolution = {1280, 720};
    c.SetScreen({1280, 720});
    canvas->Add<UiRect>();
  }

  Button& AddButton(const std::string& name, Vec2 centre, SceneObject* parent = nullptr, Vec2 size = {200, 80}) {
    SceneObject& o = engine.Create(name, parent ? parent : canvas);
    o.Add<UiRect>().Anchor({0, 0}, {0, 0}).At(centre, size);
    Button& b = o.Add<Button>();
    b.onClick.AddListener([this, name] { ++clicks[name]; });
    buttons[name] = &b;
    return b;
  }

  // a nudge of the left stick: the gamepad becomes the device in use without pressing a button
  void UseGamepad() {
    input->InjectGamepadAxis(GamepadAxis::LeftX, 1.f);
    Frames(1);
    input->InjectGamepadAxis(GamepadAxis::LeftX, 0.f);
    Frames(1);
  }
  void Press(GamepadButton b, int heldFrames = 1) {
    input->InjectGamepadButton(b, true);
    Frames(heldFrames);
    input->InjectGamepadButton(b, false);
    Frames(1);
  }
  std::string FocusedName() const {
    for (const auto& [name, b] : buttons)
      if (b == pointer->Focused()) return name;
    return pointer->Focused() ? "?" : "none";
  }
  // only the focused button is flagged, and only it looks highlighted
  void ExpectFlagsMatchFocus() const {
    for (const auto& [name, b] : buttons) {
      EXPECT_EQ(b->focused, b == pointer->Focused()) << name;
      if (b->interactable) EXPECT_EQ(b->CurrentTint() == b->highlightedColor, b->focused) << name;
    }
  }

  InputSystem* input = nullptr;
  UiPointer* pointer = nullptr;
  SceneObject* canvas = nullptr;
  std::map<std::string, Button*> buttons;
  std::map<std::string, int> clicks;
};
}  // namespace

TEST_F(UiFocusTest, TheDPadWalksAGridByRowsAndColumnsAndStopsAtItsEdges) {
  // columns a b c at x 300 600 900; rows 1 2 3 at y 100 220 340; b2 is hidden; "far" sits up
  // and to the right of c3, out of its row
  for (char col : {'a', 'b', 'c'})
    for (int row : {1, 2, 3})
      AddButton(std::string(1, col) + std::to_string(row), {300.f + 300.f * float(col - 'a'), 100.f + 120.f * float(row - 1)});
  AddButton("far", {1150, 480});
  buttons["b2"]->Object().SetActive(false);
  UseGamepad();
  ASSERT_EQ(FocusedName(), "c1") << "the focus starts nearest the bottom-right corner";

  using P = GamepadButton;
  const struct {
    P press;
    const char* expected;
  } walk[] = {
      {P::DPadUp, "c2"},
      {P::DPadLeft, "a2"},    // the hidden b2 is skipped; the row wins over the nearer b1 and b3
      {P::DPadLeft, "a2"},    // nothing further left: no wrapping
      {P::DPadDown, "a1"},
      {P::DPadDown, "a1"},
      {P::DPadRight, "b1"},
      {P::DPadUp, "b3"},      // over the hidden b2; a2 and c2 lie too far to the side
      {P::DPadUp, "b3"},      // "far" is above, but well off to the side
      {P::DPadRight, "c3"},
      {P::DPadRight, "far"},  // out of the row, yet within 45 degrees: the nearest that way
      {P::DPadRight, "far"},
      {P::DPadLeft, "c3"},
      {P::DPadDown, "c2"},
  };
  for (const auto& step : walk) {
    const std::string from = FocusedName();
    Press(step.press);
    EXPECT_EQ(FocusedName(), step.expected) << "from " << from << ", d-pad " << int(step.press);
    ExpectFlagsMatchFocus();
  }
  for (const auto& [name, n] : clicks) EXPECT_EQ(n, 0) << name << ": moving the focus clicks nothing";
}

TEST_F(UiFocusTest, TheFocusSkipsWhatCannotBePressedAndRecoversWhenItsButtonGoes) {
  Button& left = AddButton("left", {300, 100});
  Button& middle = AddButton("middle", {600, 100});
  AddButton("right", {900, 100});
  middle.interactable = false;
  UseGamepad();
  EXPECT_EQ(FocusedName(), "right");
  Press(GamepadButton::DPadLeft);
  EXPECT_EQ(FocusedName(), "left") << "the disabled middle button is passed over";

  left.Object().SetActive(false);
  Frames(1);
  EXPECT_EQ(FocusedName(), "right");
  EXPECT_FALSE(left.focused) << "a hidden button keeps no focus flag for when it shows again";

  buttons["right"]->Object().Destroy();
  buttons.erase("right");
  Frames(2);
  EXPECT_EQ(FocusedName(), "none") << "only a disabled button is left";
  middle.interactable = true;
  Frames(1);
  EXPECT_EQ(FocusedName(), "middle");
  ExpectFlagsMatchFocus();
}

TEST_F(UiFocusTest, ALostFocusGoesToTheNewestButtonsAndAPanelThatFreesTheCursorTakesIt) {
  input->SetCursorCaptured(true);
  AddButton("task", {1180, 60});  // right in the corner
  Button& other = AddButton("other", {1100, 250});  // nearer the corner than the panel's buttons below
  UseGamepad();
  EXPECT_EQ(FocusedName(), "task");

  // a panel opens while the game still has the cursor: the focus stays where the player put it
  SceneObject& shop = engine.Create("shop", canvas);
  shop.Add<UiRect>().Stretch();
  AddButton("buy", {500, 400}, &shop);
  AddButton("close", {800, 400}, &shop);
  Frames(1);
  EXPECT_EQ(FocusedName(), "task");
  // once its button goes, the focus picks among the buttons shown last, not the older ones
  buttons["task"]->Object().SetActive(false);
  Frames(1);
  EXPECT_EQ(FocusedName(), "close");

  // a panel that comes up as the game frees the cursor for it takes the focus at once
  shop.SetActive(false);
  Frames(1);
  ASSERT_EQ(FocusedName(), "other");
  shop.SetActive(true);
  input->SetCursorCaptured(false);
  Frames(1);
  EXPECT_EQ(FocusedName(), "close");
  EXPECT_FALSE(other.focused);
  EXPECT_EQ(clicks["close"] + clicks["buy"] + clicks["other"] + clicks["task"], 0);
}

TEST_F(UiFocusTest, WestClicksOncePerPressAndSouthOnlyWhileTheCursorIsFree) {
  Button& only = AddButton("only", {900, 100});
  input->SetCursorCaptured(true);
  Press(GamepadButton::West);
  EXPECT_EQ(FocusedName(), "only");
  EXPECT_EQ(clicks["only"], 0) << "the press that brings the focus up only shows it";

  using P = GamepadButton;
  const struct {
    bool cursorFree;
    P press;
    int clicks;
  } cases[] = {
      {false, P::West, 1}, {false, P::South, 0}, {false, P::North, 0}, {false, P::East, 0},
      {true, P::South, 1}, {true, P::West, 1},   {true, P::East, 0},
  };
  for (const auto& c : cases) {
    input->SetCursorCaptured(!c.cursorFree);
    clicks["only"] = 0;
    Press(c.press, 4);  // held over several frames
    EXPECT_EQ(clicks["only"], c.clicks) << "pad " << int(c.press) << (c.cursorFree ? ", cursor free" : ", cursor captured");
  }
  only.interactable = false;
  clicks["only"] = 0;
  Press(P::West);
  EXPECT_EQ(clicks["only"], 0);
  EXPECT_EQ(FocusedName(), "none");
}

TEST_F(UiFocusTest, AnotherDeviceClearsTheFocusAndThePauseMenuBlocksIt) {
  AddButton("a", {600, 100});
  AddButton("b", {900, 100});
  const struct {
    const char* device;
    void (*use)(InputSystem&);
  } others[] = {
      {"mouse", [](InputSystem& in) { in.InjectMouseMove({5, 0}); }},
      {"keyboard", [](InputSystem& in) { in.InjectKeyPress(Key::Q); }},
      {"touch", [](InputSystem& in) {
         in.InjectTouchDown(1, {50, 650});
         in.InjectTouchUp(1, {50, 650});
       }},
  };
  for (const auto& other : others) {
    UseGamepad();
    Press(GamepadButton::DPadLeft);
    ASSERT_EQ(FocusedName(), "a") << other.device;
    other.use(*input);
    Frames(2);
    EXPECT_EQ(FocusedName(), "none") << other.device;
    ExpectFlagsMatchFocus();
  }

  UseGamepad();
  ASSERT_EQ(FocusedName(), "b");
  input->SetGameInputBlocked(true);
  Frames(1);
  EXPECT_EQ(FocusedName(), "none");
  ExpectFlagsMatchFocus();
  Press(GamepadButton::DPadLeft);
  Press(GamepadButton::West);
  Press(GamepadButton::West);
  EXPECT_EQ(FocusedName(), "none");
  EXPECT_EQ(clicks["a"] + clicks["b"], 0) << "the pause menu owns the pad";
  input->SetGameInputBlocked(false);
  Frames(1);
  EXPECT_EQ(FocusedName(), "b");
  Press(GamepadButton::West);
  EXPECT_EQ(clicks["b"], 1);
}
