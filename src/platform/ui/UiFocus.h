#pragma once
// The gamepad's focus on the HUD buttons, so a player with a controller can press every button
// on screen. While the gamepad is the device in use, one pressable button (UiPressableButtons)
// holds the focus:
// - the d-pad moves it to the nearest button that way, and stays where nothing is;
// - West clicks it; South too while the cursor is free (a panel is open: South is jump in play);
// - a focus that is lost (its button hidden, disabled or destroyed), or none while buttons are
//   shown, goes to the buttons that came on screen last, the one nearest the screen's
//   bottom-right corner among them; a panel whose buttons come on screen as the cursor is freed
//   takes the focus the same way.
// Using another device, or the pause menu blocking the game's input, clears it.
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"

class Button;
class Engine;
class InputSystem;

class UiFocus {
 public:
  void Poll(Engine& engine, const InputSystem& input);  // once a frame, after the input is polled
  void Clear();                                         // no focus; its button loses the flag
  Button* Focused() const { return m_focused.get(); }

  struct Candidate;

 private:
  struct Shown {
    Ref<Button> button;
    uint64_t since;  // the poll it became pressable at
  };
  void track(Engine& engine);
  std::vector<Candidate> candidates(Engine& engine) const;
  void focus(Button* button);

  Ref<Button> m_focused;
  std::vector<Shown> m_shown;  // the pressable buttons of the last poll
  uint64_t m_shownVersion = 0;  // UiPressableVersion when m_shown was taken
  uint64_t m_poll = 0;
  bool m_cursorWasCaptured = false;
};
