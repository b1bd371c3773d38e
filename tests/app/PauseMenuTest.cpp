/*
 * Feeds key, pointer and touch events into a pause menu and checks what the rest of the game can
 * observe while it is open and after it closes. Each test injects an event, runs frames so the
 * menu can react to it, then reads the menu's state. A counter in the fixture, raised by the quit
 * callback, tells quitting apart from merely resuming.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "EngineFixture.h"
#include "app/PauseMenu.h"
#include "platform/input/Input.h"
#include "platform/window/Screen.h"

namespace {
class PauseMenuTest : public EngineTest {
 protected:
  InputSystem& input = AddSystem<InputSystem>();
  int quits = 0;
  PauseMenu& menu = AddSystem<PauseMenu>([this] { ++quits; });
};
}  // namespace

TEST_F(PauseMenuTest, EscapePausesFreesThePointerAndHoldsTheGamesInputThenEscapeResumes) {
  // Not 1, so a menu that resumed by writing 1 instead of the value it found would fail below.
  Time::timeScale = 0.5f;
  Input::SetCursorLocked(true);
  // W goes down and is not released, so the axis can return to 1 after the menu closes without
  // another key event.
  input.InjectKeyDown(Key::W);
  input.InjectKeyPress(Key::Escape);
  Frames(1);
  ASSERT_TRUE(menu.Open());
  EXPECT_EQ(Time::timeScale, 0.f);
  EXPECT_FALSE(Input::CursorLocked());
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape)) << "the game does not see the key that opened the menu";
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.f) << "nor the walk key held under it";

  Frames(3);
  input.InjectKeyPress(Key::Escape);
  Frames(1);
  EXPECT_FALSE(menu.Open());
  EXPECT_EQ(Time::timeScale, 0.5f) << "the time scale it found comes back";
  EXPECT_TRUE(Input::CursorLocked());
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape)) << "nor the key that closed it";
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Vertical"), 1.f) << "the next frame the game has its input again";
  EXPECT_EQ(quits, 0);
}

TEST_F(PauseMenuTest, TheMenuIsChosenByKeysOrByClickingItsButtons) {
  using C = PauseMenu::Choice;
  struct Case {
    const char* name;
    std::function<void()> act;
    bool staysOpen;
    bool quits;
  };
  const Case cases[] = {
      {"Enter resumes", [&] { input.InjectKeyPress(Key::Enter); }, false, false},
      {"down, then Enter quits",
       [&] {
         input.InjectKeyPress(Key::DownArrow);
         Frames(2);
         input.InjectKeyPress(Key::KeypadEnter);
       },
       false, true},
      {"a click on the quit button", [&] { input.InjectTap(menu.ButtonCentre(C::Quit)); }, false, true},
      {"a tap on the resume button", [&] { input.InjectTouchDown(0, menu.ButtonCentre(C::Resume)); }, false, false},
      {"a click beside the buttons does nothing", [&] { input.InjectTap({5.f, 5.f}); }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    quits = 0;
    menu.Show();
    c.act();
    Frames(2);
    EXPECT_EQ(menu.Open(), c.staysOpen);
    EXPECT_EQ(quits, c.quits ? 1 : 0);
    // A case may leave the menu open, as the click beside the buttons does; hiding it gives the
    // next one a closed start.
    menu.Hide();
    Frames(2);
  }
}
