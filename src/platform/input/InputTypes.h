#pragma once
// Devices, keys and raw input events. Screen points are pixels with the origin at the
// bottom-left corner of the window and y growing upwards, so a drag upwards has a positive y
// delta (the sign the look axes use).
#include <cstdint>

#include "platform/math/Math.h"

enum class Key : uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,
  Space, Enter, Escape, Backspace, Tab, Delete,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Period, Comma,
  Count
};

enum class MouseButton : uint8_t { Left, Right, Middle, Count };

enum class GamepadButton : uint8_t {
  South, East, West, North,  // A B X Y on the usual layout
  Back, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight,
  Count
};

enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen, as seen in the current frame.
struct Touch {
  int fingerId = 0;          // stable while the finger stays down
  Vec2 position{0.f};        // screen point
  Vec2 deltaPosition{0.f};   // movement since the last frame, pixels
  TouchPhase phase = TouchPhase::Began;
};

// Which kind of device the player used last; the on-screen touch controls show for Touch.
enum class InputDevice : uint8_t { KeyboardMouse, Gamepad, Touch };

// A raw event as a device (or a test) reports it. The window translates its platform events
// into these; injected events take the same path, so both behave the same.
struct InputEvent {
  enum class Type : uint8_t {
    KeyDown, KeyUp,
    MouseMove,         // position: new screen point; delta: motion in pixels (y up)
    MouseDown, MouseUp,
    MouseWheel,        // delta.y: notches, positive away from the player
    TouchDown, TouchMove, TouchUp,  // fingerId, position
    GamepadButtonDown, GamepadButtonUp,
    GamepadAxisMotion,  // axis, value in -1..1 (sticks: y up) or 0..1 (triggers)
    AxisValue,          // axis (an index of InputAxis), value; held until changed
    ButtonValue,        // the "Jump" button held (value 1) or released (0)
    FocusLost,          // every key and button is released
  };
  Type type = Type::KeyDown;
  Key key = Key::None;
  MouseButton button = MouseButton::Left;
  GamepadButton padButton = GamepadButton::South;
  GamepadAxis padAxis = GamepadAxis::LeftX;
  int fingerId = 0;
  Vec2 position{0.f};
  Vec2 delta{0.f};
  float value = 0.f;
  uint8_t axis = 0;  // AxisValue: an InputAxis
};

// The named axes; their names are what game code asks for.
enum class InputAxis : uint8_t { Horizontal, Vertical, MouseX, MouseY, Count };
