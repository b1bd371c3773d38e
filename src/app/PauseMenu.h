#pragma once
#include <functional>

#include "platform/core/Engine.h"
#include "platform/math/Math.h"

class InputSystem;
class SceneObject;

// Esc (or the gamepad's Start) pauses the game, unless a shown panel has a way back (a
// cancel button) for Esc to press; with a small menu: resume or quit. While it is
// open game time stands still, the pointer is free and the game sees no input; closing it puts
// back the time scale and the pointer capture it found. It is drawn on a canvas of its own, above
// every other, in the same font as the HUD.
class PauseMenu : public EngineSystem {
 public:
  SystemSlot Slot() const override { return SystemSlot::Ui; }
  explicit PauseMenu(std::function<void()> onQuit) : m_onQuit(std::move(onQuit)) {}

  enum class Choice { Resume, Quit };

  bool Open() const { return m_open; }
  void Show();
  void Hide();
  Vec2 ButtonCentre(Choice c) const;  // screen point of a button's middle

  void PollInput() override;  // after the input system's own poll (its slot)
  void LateFrame() override;  // lays the menu's widgets out over the screen

 private:
  struct Box {
    Vec2 min, size;
    bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
  };
  Box buttonBox(Choice c) const;
  void choose(Choice c);
  void makeWidgets();  // once: a canvas of its own, kept across scenes

  // drawn with the HUD's widgets, so its letters are the HUD's font
  SceneObject* m_root = nullptr;
  SceneObject* m_title = nullptr;
  SceneObject* m_buttons[2] = {nullptr, nullptr};

  std::function<void()> m_onQuit;
  bool m_open = false;
  Choice m_selected = Choice::Resume;
  float m_savedTimeScale = 1.f;
  bool m_savedCapture = false;
  bool m_startHeld = false;  // the gamepad's Start, last frame
};
