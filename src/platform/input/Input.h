#pragma once
// What the player presses, moves and touches, read by game code through Input:: once a frame.
//
// Named axes and the button, each fed from every device at once:
//   "Horizontal", "Vertical"  move, each -1..1: A/D and W/S or the arrow keys, the left stick,
//                             the on-screen move stick and injected values, summed and clamped
//   "Mouse X", "Mouse Y"      look, in look units for this frame (positive: right and up):
//                             mouse motion while the cursor is captured, the right stick, drags
//                             in the on-screen look area and injected values
//   "Jump"                    Space, the gamepad's south button, the on-screen jump button
//
// Events from the window and from the injection calls below go through one queue that is
// applied when the frame polls its input (step 1), so tests and the autopilot see exactly what
// a player's devices would produce, with or without a window.
#include <array>
#include <bitset>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/InputTypes.h"

// What the input system needs from the window: its events, and the pointer capture.
class InputBackend {
 public:
  virtual ~InputBackend() = default;
  virtual void PumpInput(std::vector<InputEvent>& out) = 0;  // appends what arrived since the last call
  virtual void SetCursorCaptured(bool captured) = 0;         // hidden, relative motion while captured
};

struct InputConfig {
  float mouseLookScale = 0.1f;    ///< look units per pixel of captured mouse motion
  float touchLookScale = 0.1f;    ///< look units per pixel dragged in the look area
  float gamepadLookSpeed = 30.f;  ///< look units per second at full right-stick deflection
  float stickDeadZone = 0.15f;    ///< radial dead zone of both sticks, 0..1
  // on-screen touch controls, in fractions of the screen height unless told otherwise
  float moveZoneWidth = 0.4f;          ///< fraction of the screen width, from the left, that starts the move stick
  float moveStickRadius = 0.12f;       ///< drag distance of full deflection
  Vec2 moveStickHome{0.16f, 0.22f};    ///< where the idle stick is drawn (fractions of width, height)
  Vec2 jumpButtonCentre{0.9f, 0.2f};   ///< fractions of width, height
  float jumpButtonRadius = 0.08f;
};

// What the on-screen touch controls show this frame (the renderer draws it).
struct TouchControlsView {
  bool visible = false;     // the player uses touch and the movement controls are shown
  Vec2 stickBase{0.f};      // screen point
  Vec2 stickKnob{0.f};
  float stickRadius = 0.f;  // pixels
  bool stickHeld = false;
  Vec2 jumpCentre{0.f};
  float jumpRadius = 0.f;
  bool jumpHeld = false;
  bool lookHeld = false;
};

// The engine system that polls the devices at step 1 and holds this frame's input.
class InputSystem : public EngineSystem {
 public:
  SystemSlot Slot() const override { return SystemSlot::Input; }
  explicit InputSystem(InputConfig config = {});
  ~InputSystem() override;
  static InputSystem* Current() { return s_current; }  // the one Input:: reads; nullptr without one
  void SetBackend(InputBackend* backend);  // the window; nullptr headless (the default)
  const InputConfig& Config() const { return m_config; }

  // injection: queued like device events, applied at the next poll
  void Queue(const InputEvent& event);
  void InjectKeyDown(Key key);
  void InjectKeyUp(Key key);
  void InjectKeyPress(Key key);  // down at the next poll, up at the one after
  void InjectMouseMove(Vec2 delta);
  void InjectMouseButton(MouseButton button, bool down, Vec2 at);  // moves the pointer to `at` first
  void InjectTap(Vec2 screenPoint);  // primary button pressed at the point, released a frame later
  void InjectTouchDown(int fingerId, Vec2 at);
  void InjectTouchMove(int fingerId, Vec2 at);
  void InjectTouchUp(int fingerId, Vec2 at);
  // Holds an axis at a value until it is injected again (0 releases it). Unknown names are
  // refused with a log line.
  bool InjectAxis(std::string_view name, float value);
  void InjectButton(std::string_view name, bool down);  // "Jump"
  void InjectGamepadAxis(GamepadAxis axis, float value);
  void InjectGamepadButton(GamepadButton button, bool down);

  // reading (through Input::)
  bool KeyHeld(Key k) const { return m_keys[size_t(k)]; }
  bool KeyPressed(Key k) const { return m_keysDown[size_t(k)]; }   // went down this frame
  bool KeyReleased(Key k) const { return m_keysUp[size_t(k)]; }    // went up this frame
  bool MouseHeld(MouseButton b) const { return m_mouse[size_t(b)]; }
  bool MousePressed(MouseButton b) const { return m_mouseDown[size_t(b)]; }
  bool MouseReleased(MouseButton b) const { return m_mouseUp[size_t(b)]; }
  Vec2 MousePosition() const { return m_mousePosition; }
  Vec2 MouseDelta() const { return m_mouseDelta; }
  float Wheel() const { return m_wheel; }
  const std::vector<Touch>& Touches() const { return m_touches; }
  float AxisValue(InputAxis a) const { return m_axes[size_t(a)]; }
  bool Jump() const { return m_jump; }
  bool JumpDown() const { return m_jumpDown; }
  bool JumpUp() const { return m_jumpUp; }
  bool PadHeld(GamepadButton b) const { return m_pad[size_t(b)]; }
  bool PadPressed(GamepadButton b) const { return m_padDown[size_t(b)]; }  // went down this frame
  float PadAxis(GamepadAxis a) const { return m_padAxes[size_t(a)]; }
  InputDevice LastDevice() const { return m_lastDevice; }
  bool CursorCaptured() const { return m_cursorCaptured; }
  void SetCursorCaptured(bool captured);
  bool MovementControlsShown() const { return m_movementControlsShown; }
  void SetMovementControlsShown(bool shown);
  const TouchControlsView& TouchControls() const { return m_touchView; }
  // While blocked, Input:: reads as idle (nothing held, pressed, moved or touched); this
  // system's own readers keep reporting. The pause menu blocks the game while it is open.
  void SetGameInputBlocked(bool blocked) { m_blocked = blocked; }
  bool GameInputBlocked() const { return m_blocked; }

  void PollInput() override;

 private:
  void beginFrame();
  void apply(const InputEvent& e);
  void touchControl(const Touch& t);
  void releaseTouchControl(int fingerId);
  void computeAxes();
  void releaseAll();

  static inline InputSystem* s_current = nullptr;
  InputConfig m_config;
  InputBackend* m_backend = nullptr;
  std::vector<InputEvent> m_queue, m_later, m_work;

  // keyboard and mouse
  std::bitset<size_t(Key::Count)> m_keys, m_keysDown, m_keysUp;
  std::bitset<size_t(MouseButton::Count)> m_mouse, m_mouseDown, m_mouseUp;
  Vec2 m_mousePosition{0.f};
  Vec2 m_mouseDelta{0.f};
  float m_wheel = 0.f;
  // gamepad
  std::bitset<size_t(GamepadButton::Count)> m_pad, m_padDown;
  std::array<float, size_t(GamepadAxis::Count)> m_padAxes{};
  // touches, in the order they began
  std::vector<Touch> m_touches;
  Vec2 m_touchLook{0.f};  // look-area drag of this frame, pixels
  int m_stickFinger = -1, m_lookFinger = -1, m_jumpFinger = -1;
  Vec2 m_stickOrigin{0.f}, m_stickValue{0.f};
  bool m_jumpTouchDown = false;
  // injected holds
  std::array<float, size_t(InputAxis::Count)> m_injectedAxes{};
  bool m_injectedJump = false, m_injectedJumpDown = false;
  // results
  std::array<float, size_t(InputAxis::Count)> m_axes{};
  bool m_jump = false, m_jumpDown = false, m_jumpUp = false;
  InputDevice m_lastDevice = InputDevice::KeyboardMouse;
  bool m_cursorCaptured = false;
  bool m_movementControlsShown = true;
  bool m_blocked = false;
  TouchControlsView m_touchView;
};

// The game's view of this frame's input. Without an input system everything reads as idle.
namespace Input {
float GetAxis(std::string_view name);  // "Horizontal", "Vertical", "Mouse X", "Mouse Y"; unknown: 0
bool GetButton(std::string_view name);      // "Jump"
bool GetButtonDown(std::string_view name);  // pressed this frame
bool GetButtonUp(std::string_view name);
bool GetKey(Key key);
bool GetKeyDown(Key key);
bool GetKeyUp(Key key);
bool GetMouseButton(int button);  // 0 primary, 1 secondary, 2 middle
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vec2 MousePosition();
int TouchCount();
Touch GetTouch(int index);  // a default Touch outside 0..TouchCount()-1
// A tap this frame: the primary mouse button went down, or else the first touch began. The
// screen point is the touch's position when the tap is a touch, else the mouse position.
bool GetTap(Vec2* screenPoint = nullptr);
// The cursor is captured for looking while playing and released while a panel is open.
void SetCursorLocked(bool locked);
bool CursorLocked();
// The on-screen movement controls (stick, look area, jump) are shown or hidden by the HUD;
// hidden, they draw nothing and feed no axis.
void SetMovementControlsShown(bool shown);
bool MovementControlsShown();
InputDevice LastDevice();
}  // namespace Input
