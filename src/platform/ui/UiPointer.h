#pragma once
#include "platform/core/Engine.h"
#include <cstdint>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/ui/UiFocus.h"

class Button;
class Slider;
class ScrollArea;
enum class Key : uint8_t;

// Presses HUD buttons from the pointer, touches and keys, after the input is polled:
// a button is clicked when the press that began on it is released on it (mouse while the cursor
// is free, or a finger); a button with a key hint is also clicked by its key; the gamepad
// moves a focus over the buttons and clicks it (UiFocus). Keeps each button's hovered, pressed
// and focused state for its looks.
class UiPointer : public EngineSystem {
 public:
  SystemSlot Slot() const override { return SystemSlot::Ui; }
  void PollInput() override;  // after the input (its slot), so it sees this frame's input
  // True while the free cursor, or a finger that began on a button, is over a shown button:
  // the world should not take that tap.
  bool PointerOverUi() const { return m_overUi; }
  Button* Focused() const { return m_focus.Focused(); }  // the gamepad's focus; nullptr when none
  static UiPointer* Find(Engine& engine) { return engine.GetSystem<UiPointer>(); }

  // The key a hint names: a letter or digit ("E", "1"), "Space", "Enter", "Tab"; Key::None otherwise.
  static Key KeyForHint(std::string_view hint);

 private:
  static ScrollArea* scrollAreaAt(Engine& engine, Vec2 screenPixels);

  Ref<Button> m_hovered;
  Ref<Button> m_pressed;   // by the mouse
  Ref<Button> m_touched;   // by the first finger that began on a button
  Ref<Slider> m_dragged;   // a slider held by the mouse or by m_finger
  Ref<ScrollArea> m_scrolled;  // a scroll area dragged by m_finger
  float m_fingerTravel = 0.f;  // pixels m_finger moved since it landed
  int m_finger = -1;
  Ref<Button> m_lastFocused;
  bool m_overUi = false;
  UiFocus m_focus;
};
