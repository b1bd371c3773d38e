#pragma once
#include <vector>

#include "platform/input/InputTypes.h"
#include "platform/math/Math.h"

class Button;
class Game;
class SceneObject;

// The autopilot's body: what a person at the keyboard, mouse or touch screen does, and nothing
// else. Each call injects this frame's input; the caller advances the frame. Walking follows
// the corners of a path asked of the navigation mesh; looking turns the view with the mouse
// axes; keys, taps and clicks go through the input layer the same way a device's do.
class AutopilotHands {
 public:
  explicit AutopilotHands(Game& game) : m_game(game) {}

  void Frame();  // lets go of a finger put down the frame before
  Vec3 Feet() const;
  Vec3 Eyes() const;
  // One frame of walking towards `to` along the mesh; true once the feet are within `near`.
  // A walk that makes no way for a while asks for a new path.
  bool WalkTowards(const Vec3& to, float near);
  // One frame of turning the view onto `target` (level: only turning, the head upright); true
  // once it looks there within half a degree.
  bool LookTowards(const Vec3& target, bool level = false);
  void Stop();  // lets go of the stick and the mouse
  void StopLooking();
  void Press(Key key);
  void TapScreen(Vec2 pixels);
  bool TapWorld(const Vec3& at);  // false when the point is behind the camera or under the HUD's buttons
  // a click with the free cursor; while the cursor aims in the world, a finger's tap (the
  // on-screen buttons of a touch screen)
  bool TapButton(const Button& button);  // false when it is not on screen
  // One frame of reaching a button scrolled out of its list with the gamepad, as a player on a
  // pad does: the d-pad moves the focus towards it (the list scrolls along), South presses it.
  // True once pressed.
  bool PadTo(const Button& button);
  bool InView(const Button& button) const;  // not clipped away by the list it scrolls in

 private:
  void WidenCorners(const Vec3& from);

  Game& m_game;
  std::vector<Vec3> m_path;  // corners still to walk, the goal last
  Vec3 m_goal{1e9f};
  Vec3 m_lastFeet{0.f};
  Vec3 m_arrivedAt{1e9f};  // the goal last reached
  int m_stillFrames = 0;
  int m_sidestep = 0;   // frames of stepping aside still to go; the sign is the side
  int m_sidesteps = 0;  // how often it stepped aside (the side alternates)
  int m_padDown = 0;  // frames a pad button has been down; 0: none
  GamepadButton m_pad = GamepadButton::South;
  const Button* m_padFrom = nullptr;  // the focus when the pad was last pressed
  bool m_padAcross = false;           // that press went along the other axis
  int m_fingerDown = 0;  // frames a finger has been down; 0: none
  Vec2 m_fingerAt{0.f};
};
