#include "platform/ui/UiPointer.h"

#include "platform/input/Input.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

Key UiPointer::KeyForHint(std::string_view hint) {
  if (hint.size() == 1) {
    const char c = hint[0];
    if (c >= 'A' && c <= 'Z') return Key(int(Key::A) + (c - 'A'));
    if (c >= 'a' && c <= 'z') return Key(int(Key::A) + (c - 'a'));
    if (c >= '0' && c <= '9') return Key(int(Key::Alpha0) + (c - '0'));
  }
  if (hint == "Space") return Key::Space;
  if (hint == "Enter") return Key::Enter;
  if (hint == "Tab") return Key::Tab;
  return Key::None;
}

void UiPointer::PollInput() {
  InputSystem* in = InputSystem::Current();
  if (!in) return;
  Engine& engine = *Engine::Current();
  m_focus.Poll(engine, *in);
  if (in->GameInputBlocked()) {  // the pause menu owns the input
    if (Button* b = m_hovered.get()) b->hovered = false;
    if (Button* b = m_pressed.get()) b->pressed = false;
    m_hovered = m_pressed = nullptr;
    m_dragged = nullptr;
    m_overUi = false;
    return;
  }
  m_overUi = false;

  // mouse, only while the cursor is free (captured, it aims in the world)
  Button* over = in->CursorCaptured() ? nullptr : UiButtonAt(engine, in->MousePosition());
  if (m_hovered.get() != over) {
    if (Button* old = m_hovered.get()) old->hovered = false;
    if (over) over->hovered = true;
    m_hovered = over;
  }
  if (over) m_overUi = true;
  if (in->MousePressed(MouseButton::Left) && over) {
    m_pressed = over;
    over->pressed = true;
  }
  // a slider follows the free cursor from the press on it until the release
  if (in->MousePressed(MouseButton::Left) && !over && !in->CursorCaptured() && m_finger < 0) {
    float along = 0.f;
    if (Slider* slider = UiSliderAt(engine, in->MousePosition(), &along)) {
      m_dragged = slider;
      slider->SetNormalizedValue(along);
    }
  }
  if (m_finger < 0) {
    if (Slider* slider = m_dragged.get()) {
      m_overUi = true;
      if (in->MouseHeld(MouseButton::Left)) slider->SetNormalizedValue(UiAlong(*slider, in->MousePosition()));
      else m_dragged = nullptr;
    }
  }
  if (in->MouseReleased(MouseButton::Left)) {
    if (Button* b = m_pressed.get()) {
      b->pressed = false;
      if (b == over) b->Click();
    }
    m_pressed = nullptr;
  }

  // the first finger that lands on a button
  for (const Touch& t : in->Touches()) {
    if (t.phase == TouchPhase::Began && m_finger < 0 && !m_dragged) {
      float along = 0.f;
      if (Button* b = UiButtonAt(engine, t.position)) {
        m_finger = t.fingerId;
        m_touched = b;
        b->pressed = true;
      } else if (Slider* slider = UiSliderAt(engine, t.position, &along)) {
        m_finger = t.fingerId;
        m_dragged = slider;
        slider->SetNormalizedValue(along);
      }
    }
    if (t.fingerId != m_finger) continue;
    m_overUi = true;
    if (Slider* slider = m_dragged.get()) slider->SetNormalizedValue(UiAlong(*slider, t.position));
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      if (Button* b = m_touched.get()) {
        b->pressed = false;
        if (t.phase == TouchPhase::Ended && UiButtonAt(engine, t.position) == b) b->Click();
      }
      m_touched = nullptr;
      m_dragged = nullptr;
      m_finger = -1;
    }
  }

  // key hints: shown, interactable buttons only (Click checks both)
  const std::vector<Button*> live = Button::Live();  // a click may show or hide buttons
  for (Button* b : live) {
    if (b->keyHint.empty() || &b->Object().GetEngine() != &engine) continue;
    const Key k = KeyForHint(b->keyHint);
    if (k != Key::None && in->KeyPressed(k)) b->Click();
  }
}
