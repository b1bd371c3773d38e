#include "platform/ui/UiPointer.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

namespace {
constexpr float kDragPixels = 14.f;  // a finger moving this far on a card scrolls instead of pressing

float canvasScaleOf(SceneObject& o) {
  for (SceneObject* p = &o; p; p = p->Parent())
    if (const Canvas* canvas = p->Get<Canvas>()) return canvas->ScaleFactor(canvas->Screen());
  return 1.f;
}
}  // namespace

ScrollArea* UiPointer::scrollAreaAt(Engine& engine, Vec2 screen) {
  for (ScrollArea* area : ScrollArea::Live()) {
    if (&area->GetEngine() != &engine) continue;
    const UiRect* rect = area->Object().Get<UiRect>();
    if (rect && rect->CanvasRect().Contains(screen / canvasScaleOf(area->Object()))) return area;
  }
  return nullptr;
}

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
  // a focus moved onto a card out of view scrolls it into view
  if (Button* focused = m_focus.Focused(); focused != m_lastFocused.get()) {
    m_lastFocused = focused;
    if (focused)
      if (ScrollArea* area = ScrollArea::Around(focused->Object()))
        if (const UiRect* rect = focused->Object().Get<UiRect>()) area->Reveal(*rect);
  }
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
  // the wheel scrolls the scroll area under the free cursor
  if (in->Wheel() != 0.f && !in->CursorCaptured())
    if (ScrollArea* area = scrollAreaAt(engine, in->MousePosition())) {
      area->ScrollBy(-in->Wheel() * area->wheelStep);
      m_overUi = true;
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
        m_fingerTravel = 0.f;
        b->pressed = true;
      } else if (ScrollArea* area = scrollAreaAt(engine, t.position)) {
        m_finger = t.fingerId;
        m_scrolled = area;
      } else if (Slider* slider = UiSliderAt(engine, t.position, &along)) {
        m_finger = t.fingerId;
        m_dragged = slider;
        slider->SetNormalizedValue(along);
      }
    }
    if (t.fingerId != m_finger) continue;
    m_overUi = true;
    // a finger that lands on a card and then travels scrolls the cards instead of pressing
    if (Button* b = m_touched.get(); b && t.phase == TouchPhase::Moved) {
      m_fingerTravel += std::abs(t.deltaPosition.y);
      if (m_fingerTravel > kDragPixels)
        if (ScrollArea* area = ScrollArea::Around(b->Object())) {
          b->pressed = false;
          m_touched = nullptr;
          m_scrolled = area;
        }
    }
    if (ScrollArea* area = m_scrolled.get(); area && t.phase == TouchPhase::Moved)
      area->ScrollBy(t.deltaPosition.y / canvasScaleOf(area->Object()));
    if (Slider* slider = m_dragged.get()) slider->SetNormalizedValue(UiAlong(*slider, t.position));
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      if (Button* b = m_touched.get()) {
        b->pressed = false;
        if (t.phase == TouchPhase::Ended && UiButtonAt(engine, t.position) == b) b->Click();
      }
      m_touched = nullptr;
      m_dragged = nullptr;
      m_scrolled = nullptr;
      m_finger = -1;
    }
  }

  // the way back of the topmost panel that has one
  if (in->KeyPressed(Key::Escape) || in->PadPressed(GamepadButton::East))
    if (Button* back = UiCancelButton(engine)) back->Click();

  // key hints: shown, interactable buttons only (Click checks both)
  const std::vector<Button*> live = Button::Live();  // a click may show or hide buttons
  for (Button* b : live) {
    if (b->keyHint.empty() || &b->Object().GetEngine() != &engine) continue;
    const Key k = KeyForHint(b->keyHint);
    if (k != Key::None && in->KeyPressed(k)) b->Click();
  }
}
