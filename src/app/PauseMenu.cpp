/*
 * Runs the pause menu in two steps: PollInput decides from keys, gamepad, mouse and touches
 * whether to open, close or move the selection, and LateFrame makes the widgets match that state.
 * Both take the button rectangles from buttonBox, so what is drawn and what reacts to the pointer
 * agree. Opening and closing change just the flag, the selection, the time scale and the input
 * state; the widgets are built in the first open frame and then reused.
 */
#include "app/PauseMenu.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"
#include "platform/window/Screen.h"

namespace {
// Indexed by Choice, so the order must match the enum.
constexpr const char* kLabels[] = {"RESUME", "QUIT"};
}

void PauseMenu::Show() {
  // A second Show would save the zero time scale as the one to restore, and Hide would then leave
  // the game frozen.
  if (m_open) return;
  InputSystem* input = InputSystem::Current();
  m_open = true;
  m_selected = Choice::Resume;
  m_savedTimeScale = Time::timeScale;
  Time::timeScale = 0.f;
  if (input) {
    m_savedCapture = input->CursorCaptured();
    input->SetCursorCaptured(false);
    input->SetGameInputBlocked(true);
  }
}

void PauseMenu::Hide() {
  if (!m_open) return;
  m_open = false;
  Time::timeScale = m_savedTimeScale;
  if (InputSystem* input = InputSystem::Current()) input->SetCursorCaptured(m_savedCapture);
  // the game stays blocked until the next poll, so the press that closed the menu is not its own
}

// The y axis points up, so Quit, with value 1, lies below Resume. On a 1280x720 screen a button is
// 230.4 by 61.2 pixels; Resume's top is at 374.4 and Quit's at 374.4 - 82.62 = 291.78, which
// leaves a gap of about 21 pixels.
PauseMenu::Box PauseMenu::buttonBox(Choice c) const {
  const float h = float(Screen::height), w = float(Screen::width);
  const Vec2 size{h * 0.32f, h * 0.085f};
  const float top = h * 0.52f - float(int(c)) * size.y * 1.35f;
  return {{(w - size.x) * 0.5f, top - size.y}, size};
}

Vec2 PauseMenu::ButtonCentre(Choice c) const {
  const Box b = buttonBox(c);
  return b.min + b.size * 0.5f;
}

void PauseMenu::choose(Choice c) {
  if (c == Choice::Resume) {
    Hide();
  } else {
    // Closes first, so the callback runs with the time scale and pointer capture already restored.
    Hide();
    if (m_onQuit) m_onQuit();
  }
}

void PauseMenu::PollInput() {
  InputSystem* input = InputSystem::Current();
  if (!input) return;
  if (!m_open) {
    // Lifts the block at the first poll after closing; a Show below sets it again within the same
    // poll.
    input->SetGameInputBlocked(false);
    // Esc on a panel with a way back (the laptop, an advertisement) takes that way instead
    const bool back = input->KeyPressed(Key::Escape) && Engine::Current() && UiCancelButton(*Engine::Current());
    if ((input->KeyPressed(Key::Escape) && !back) || (input->PadHeld(GamepadButton::Start) && !m_startHeld)) Show();
    m_startHeld = input->PadHeld(GamepadButton::Start);
    return;
  }
  const bool start = input->PadHeld(GamepadButton::Start);
  if (input->KeyPressed(Key::Escape) || (start && !m_startHeld)) {
    // Stored before returning, so a Start still held at the next poll is not taken for a new press
    // that reopens the menu.
    m_startHeld = start;
    choose(Choice::Resume);
    return;
  }
  m_startHeld = start;
  // keyboard and gamepad move the selection; Enter, Space or the south button take it
  if (input->KeyPressed(Key::UpArrow) || input->KeyPressed(Key::W)) m_selected = Choice::Resume;
  if (input->KeyPressed(Key::DownArrow) || input->KeyPressed(Key::S)) m_selected = Choice::Quit;
  if (input->KeyPressed(Key::Enter) || input->KeyPressed(Key::KeypadEnter) || input->KeyPressed(Key::Space) ||
      input->JumpDown()) {
    choose(m_selected);
    return;
  }
  // the pointer: hovering selects, a click or a tap takes
  for (Choice c : {Choice::Resume, Choice::Quit}) {
    const Box box = buttonBox(c);
    // A pointer resting on a button must not count, or it would undo a selection made with the
    // keys.
    if (box.Contains(input->MousePosition()) && input->MouseDelta() != Vec2(0.f)) m_selected = c;
    if (input->MousePressed(MouseButton::Left) && box.Contains(input->MousePosition())) {
      choose(c);
      return;
    }
    for (const Touch& t : input->Touches())
      if (t.phase == TouchPhase::Began && box.Contains(t.position)) {
        choose(c);
        return;
      }
  }
}

void PauseMenu::makeWidgets() {
  Engine* engine = Engine::Current();
  if (m_root || !engine) return;
  m_root = &engine->Create("PauseMenu");
  Canvas& canvas = m_root->Add<Canvas>();
  canvas.sortOrder = 1000;  // over every other screen
  canvas.modal = true;      // the HUD under it takes no presses
  m_root->Add<UiRect>().Stretch();
  m_root->Add<Image>().color = {0.02f, 0.03f, 0.06f, 0.55f};
  // The text stretches over its parent, so LateFrame has to place just the parent and set the font
  // size.
  const auto label = [&](SceneObject& parent, const char* name, const char* text) -> SceneObject& {
    SceneObject& o = engine->Create(name, &parent);
    o.Add<UiRect>().Stretch();
    TextLabel& t = o.Add<TextLabel>();
    t.text = text;
    t.bold = true;
    return o;
  };
  SceneObject& title = engine->Create("Title", m_root);
  title.Add<UiRect>().Anchor({0.f, 0.f}, {0.f, 0.f}).pivot = {0.f, 0.f};
  m_title = &label(title, "Text", "PAUSED");
  for (Choice ch : {Choice::Resume, Choice::Quit}) {
    SceneObject& button = engine->Create(kLabels[int(ch)], m_root);
    button.Add<UiRect>().Anchor({0.f, 0.f}, {0.f, 0.f}).pivot = {0.f, 0.f};
    button.Add<Image>();
    label(button, "Caption", kLabels[int(ch)]);
    m_buttons[int(ch)] = &button;
  }
  m_root->KeepAcrossScenes();
  m_root->SetActive(false);
}

void PauseMenu::LateFrame() {
  if (!m_open) {
    // Hide leaves the widgets alone; they disappear here.
    if (m_root && m_root->ActiveSelf()) m_root->SetActive(false);
    return;
  }
  makeWidgets();
  if (!m_root) return;
  if (!m_root->ActiveSelf()) m_root->SetActive(true);
  // the boxes the pointer is checked against, in screen pixels, turned into canvas units
  const Vec2 screen{float(Screen::width), float(Screen::height)};
  Canvas& canvas = *m_root->Get<Canvas>();
  canvas.SetScreen(screen);
  // Pixels to canvas units: at a scale factor of 2, 100 pixels become 50 units.
  const float k = 1.f / canvas.ScaleFactor(screen);
  const float titleH = screen.y * 0.06f;
  UiRect& title = *m_title->Parent()->Get<UiRect>();
  title.At(Vec2(0.f, screen.y * 0.64f) * k, Vec2(screen.x, titleH * 1.8f) * k);
  m_title->Get<TextLabel>()->fontSize = titleH * 1.35f * k;
  for (Choice ch : {Choice::Resume, Choice::Quit}) {
    const Box b = buttonBox(ch);
    const bool selected = ch == m_selected;
    SceneObject& button = *m_buttons[int(ch)];
    button.Get<UiRect>()->At(b.min * k, b.size * k);
    button.Get<Image>()->color = selected ? Color::Hex(0xf2b33d, 0.95f) : Color{1.f, 1.f, 1.f, 0.18f};
    // Child 0 is the caption from makeWidgets, the one child a button is given.
    TextLabel& caption = *button.Place().Child(0)->Object().Get<TextLabel>();
    caption.fontSize = b.size.y * 0.55f * k;
    caption.color = selected ? Color::Hex(0x1d1d24) : Color::White();
  }
}
