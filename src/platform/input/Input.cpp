/*
 * Turns raw device events into the per-frame input state that the game reads. Events from the
 * backend and from the Inject functions are applied in order by PollInput, which first clears last
 * frame's edges and finally merges keys, gamepad, touch controls and injected values into axes and
 * a jump button. Held state lasts across polls, while pressed and released flags live for one. The
 * functions in namespace Input read the current system and report nothing while game input is
 * blocked, though its cursor and control switches still work.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cassert>
#include <glm/geometric.hpp>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/window/Screen.h"

namespace {
// The order must match InputAxis, because an index found here is cast straight to that enum. The
// assertion below checks only the number of names.
constexpr std::string_view kAxisNames[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
static_assert(std::size(kAxisNames) == size_t(InputAxis::Count));

int AxisIndex(std::string_view name) {
  for (size_t i = 0; i < std::size(kAxisNames); ++i)
    if (kAxisNames[i] == name) return int(i);
  return -1;
}

// Radial dead zone, rescaled so a stick just past it reads near 0 and full deflection reads 1.
Vec2 DeadZone(Vec2 v, float zone) {
  const float len = glm::length(v);
  // Also catches a zero vector, which would otherwise divide by zero below.
  if (len <= zone) return Vec2(0.f);
  // With a zone of 0.2, a length of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5. The limit matters for a
  // stick pushed to (1, 1), whose length is about 1.41.
  const float scaled = std::min(1.f, (len - zone) / (1.f - zone));
  return v * (scaled / len);
}

InputEvent KeyUpEvent(Key key) { return {.type = InputEvent::Type::KeyUp, .key = key}; }

Vec2 ClampLength(Vec2 v, float max) {
  const float len = glm::length(v);
  return len > max ? v * (max / len) : v;
}
}  // namespace

InputSystem::InputSystem(InputConfig config) : m_config(config) {
  assert(!s_current && "one input system at a time");
  s_current = this;
}

InputSystem::~InputSystem() {
  // The backend is used once more here to give the cursor back, so it must still exist unless
  // SetBackend(nullptr) was called before.
  if (m_backend && m_cursorCaptured) m_backend->SetCursorCaptured(false);
  if (s_current == this) s_current = nullptr;
}

void InputSystem::SetBackend(InputBackend* backend) {
  m_backend = backend;
  // Capture may have been requested before a backend existed, so a new one is brought to the
  // current state.
  if (m_backend) m_backend->SetCursorCaptured(m_cursorCaptured);
}

// ---- injection ----------------------------------------------------------------------------------
void InputSystem::Queue(const InputEvent& event) { m_queue.push_back(event); }

void InputSystem::InjectKeyDown(::Key key) { Queue({.type = InputEvent::Type::KeyDown, .key = key}); }
void InputSystem::InjectKeyUp(::Key key) { Queue(KeyUpEvent(key)); }

void InputSystem::InjectKeyPress(::Key key) {
  InjectKeyDown(key);
  // The release waits in m_later, so the key is down for one whole poll: the first poll applies
  // the press, the second the release.
  m_later.push_back(KeyUpEvent(key));
}

void InputSystem::InjectMouseMove(Vec2 delta) {
  Queue({.type = InputEvent::Type::MouseMove, .position = m_mousePosition + delta, .delta = delta});
}

void InputSystem::InjectMouseButton(MouseButton button, bool down, Vec2 at) {
  // The pointer is placed first with a zero delta, so the jump to the new spot neither turns the
  // view nor counts as mouse movement.
  Queue({.type = InputEvent::Type::MouseMove, .position = at, .delta = Vec2(0.f)});
  Queue({.type = down ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp, .button = button, .position = at});
}

void InputSystem::InjectTap(Vec2 at) {
  InjectMouseButton(MouseButton::Left, true, at);
  m_later.push_back({.type = InputEvent::Type::MouseUp, .button = MouseButton::Left, .position = at});
}

void InputSystem::InjectTouchDown(int fingerId, Vec2 at) {
  Queue({.type = InputEvent::Type::TouchDown, .fingerId = fingerId, .position = at});
}
void InputSystem::InjectTouchMove(int fingerId, Vec2 at) {
  Queue({.type = InputEvent::Type::TouchMove, .fingerId = fingerId, .position = at});
}
void InputSystem::InjectTouchUp(int fingerId, Vec2 at) {
  Queue({.type = InputEvent::Type::TouchUp, .fingerId = fingerId, .position = at});
}

bool InputSystem::InjectAxis(std::string_view name, float value) {
  const int axis = AxisIndex(name);
  if (axis < 0) {
    Log::Warning("Input: there is no axis named '" + std::string(name) + "'");
    return false;
  }
  Queue({.type = InputEvent::Type::AxisValue, .value = value, .axis = uint8_t(axis)});
  return true;
}

void InputSystem::InjectButton(std::string_view name, bool down) {
  if (name != "Jump") {
    Log::Warning("Input: there is no button named '" + std::string(name) + "'");
    return;
  }
  // The button travels as a number, 1 or 0, and apply() reads anything above 0.5 as down.
  Queue({.type = InputEvent::Type::ButtonValue, .value = down ? 1.f : 0.f});
}

void InputSystem::InjectGamepadAxis(GamepadAxis axis, float value) {
  Queue({.type = InputEvent::Type::GamepadAxisMotion, .padAxis = axis, .value = value});
}

void InputSystem::InjectGamepadButton(GamepadButton button, bool down) {
  Queue({.type = down ? InputEvent::Type::GamepadButtonDown : InputEvent::Type::GamepadButtonUp, .padButton = button});
}

// ---- state switches -------------------------------------------------------------------------------
void InputSystem::SetCursorCaptured(bool captured) {
  if (captured == m_cursorCaptured) return;
  m_cursorCaptured = captured;
  if (m_backend) m_backend->SetCursorCaptured(captured);
}

void InputSystem::SetMovementControlsShown(bool shown) {
  if (shown == m_movementControlsShown) return;
  m_movementControlsShown = shown;
  // Roles are handed out in the Began phase, so a finger that stays down does not get its control
  // back when the controls are shown again.
  if (!shown) {  // fingers on hidden controls stop steering at once
    m_stickFinger = m_lookFinger = m_jumpFinger = -1;
    m_stickValue = Vec2(0.f);
  }
}

// ---- polling ----------------------------------------------------------------------------------------
void InputSystem::PollInput() {
  // Edges of the previous poll must go before new events are applied, or a press would be reported
  // twice.
  beginFrame();
  m_work.clear();
  // Events queued while this batch is being applied land in the emptied m_queue and wait for the
  // next poll.
  m_work.swap(m_queue);
  if (m_backend) m_backend->PumpInput(m_work);
  // m_queue was emptied by the swap above, so this moves the delayed releases into it and leaves
  // m_later empty.
  m_queue.swap(m_later);  // presses injected as down-then-up release at the next poll
  for (const InputEvent& e : m_work) apply(e);
  computeAxes();
}

void InputSystem::beginFrame() {
  m_keysDown.reset();
  m_keysUp.reset();
  m_mouseDown.reset();
  m_mouseUp.reset();
  m_padDown.reset();
  m_mouseDelta = Vec2(0.f);
  m_wheel = 0.f;
  m_touchLook = Vec2(0.f);
  m_jumpTouchDown = false;
  m_injectedJumpDown = false;
  // Ended and canceled touches stay listed for one frame, so the game can see how they finished;
  // they are dropped at the next poll.
  std::erase_if(m_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : m_touches) {
    // A touch counts as still unless a TouchMove in this poll says otherwise.
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0.f);
  }
}

// Held bits follow the latest event, while down and up bits record that a change happened. A key
// pressed and released within one poll therefore reads as not held, yet with both edges set, so a
// quick tap is not lost.
void InputSystem::apply(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::KeyDown:
      if (e.key == ::Key::None || m_keys[size_t(e.key)]) break;  // key repeat is not a new press
      m_keys[size_t(e.key)] = true;
      m_keysDown[size_t(e.key)] = true;
      m_lastDevice = InputDevice::KeyboardMouse;
      break;
    case T::KeyUp:
      if (e.key == ::Key::None || !m_keys[size_t(e.key)]) break;
      m_keys[size_t(e.key)] = false;
      m_keysUp[size_t(e.key)] = true;
      break;
    case T::MouseMove:
      m_mousePosition = e.position;
      m_mouseDelta += e.delta;
      if (e.delta != Vec2(0.f)) m_lastDevice = InputDevice::KeyboardMouse;
      break;
    case T::MouseDown:
      m_mousePosition = e.position;
      // The edge is set only when the button was up, so a repeated down event does not count as a
      // second press.
      if (!m_mouse[size_t(e.button)]) m_mouseDown[size_t(e.button)] = true;
      m_mouse[size_t(e.button)] = true;
      m_lastDevice = InputDevice::KeyboardMouse;
      break;
    case T::MouseUp:
      m_mousePosition = e.position;
      if (m_mouse[size_t(e.button)]) m_mouseUp[size_t(e.button)] = true;
      m_mouse[size_t(e.button)] = false;
      break;
    case T::MouseWheel:
      m_wheel += e.delta.y;
      break;
    case T::TouchDown: {
      m_lastDevice = InputDevice::Touch;
      auto it = std::find_if(m_touches.begin(), m_touches.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
      if (it != m_touches.end()) {  // a finger we think is down: take it as a move
        apply({.type = T::TouchMove, .fingerId = e.fingerId, .position = e.position});
        break;
      }
      m_touches.push_back({.fingerId = e.fingerId, .position = e.position, .phase = TouchPhase::Began});
      touchControl(m_touches.back());
      break;
    }
    case T::TouchMove: {
      auto it = std::find_if(m_touches.begin(), m_touches.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
      // Moves of a finger that is not listed, or that has already lifted, are ignored.
      if (it == m_touches.end() || it->phase == TouchPhase::Ended) break;
      const Vec2 step = e.position - it->position;
      it->deltaPosition += step;
      it->position = e.position;
      // Began is kept for the whole frame even if the finger moves at once, so the game does not
      // miss the start of the touch.
      if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
      // Several moves may arrive in one poll, so steps are summed; only the finger that owns the
      // look control adds to them.
      if (it->fingerId == m_lookFinger) m_touchLook += step;
      touchControl(*it);
      break;
    }
    case T::TouchUp: {
      auto it = std::find_if(m_touches.begin(), m_touches.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
      if (it == m_touches.end()) break;
      it->deltaPosition += e.position - it->position;
      it->position = e.position;
      it->phase = TouchPhase::Ended;
      // Frees the control at once, although the touch itself stays listed as Ended until the next
      // poll.
      releaseTouchControl(e.fingerId);
      break;
    }
    case T::GamepadButtonDown:
      if (!m_pad[size_t(e.padButton)]) m_padDown[size_t(e.padButton)] = true;
      m_pad[size_t(e.padButton)] = true;
      m_lastDevice = InputDevice::Gamepad;
      break;
    case T::GamepadButtonUp:
      // No release edge is stored for the gamepad; computeAxes finds the end of a jump by
      // comparing with the previous frame.
      m_pad[size_t(e.padButton)] = false;
      break;
    case T::GamepadAxisMotion:
      m_padAxes[size_t(e.padAxis)] = std::clamp(e.value, -1.f, 1.f);
      // Values within the dead zone are stored but do not switch the device, so a drifting stick
      // does not take over from keyboard or touch.
      if (std::abs(e.value) > m_config.stickDeadZone) m_lastDevice = InputDevice::Gamepad;
      break;
    case T::AxisValue:
      // An injected axis holds its value over later polls until another event replaces it;
      // beginFrame does not clear it.
      if (e.axis < m_injectedAxes.size()) m_injectedAxes[e.axis] = e.value;
      break;
    case T::ButtonValue: {
      const bool down = e.value > 0.5f;
      if (down && !m_injectedJump) m_injectedJumpDown = true;
      m_injectedJump = down;
      break;
    }
    case T::FocusLost:
      releaseAll();
      break;
  }
}

// Used on focus loss, when the matching release events may not arrive. Held keys and mouse buttons
// get an up edge so the game sees them end, the sticks return to centre, and touches are marked
// Canceled and removed at the next poll.
void InputSystem::releaseAll() {
  for (size_t k = 0; k < m_keys.size(); ++k)
    if (m_keys[k]) m_keysUp[k] = true;
  m_keys.reset();
  for (size_t b = 0; b < m_mouse.size(); ++b)
    if (m_mouse[b]) m_mouseUp[b] = true;
  m_mouse.reset();
  m_pad.reset();
  m_padAxes.fill(0.f);
  for (Touch& t : m_touches) t.phase = TouchPhase::Canceled;
  m_stickFinger = m_lookFinger = m_jumpFinger = -1;
  m_stickValue = Vec2(0.f);
}

// ---- on-screen touch controls ------------------------------------------------------------------------
void InputSystem::touchControl(const Touch& t) {
  if (!m_movementControlsShown) return;
  const float h = float(Screen::height), w = float(Screen::width);
  if (t.phase == TouchPhase::Began) {
    // Positions are fractions of the screen, but radii scale with the height alone, which keeps
    // the button round at any aspect ratio.
    const Vec2 jump{m_config.jumpButtonCentre.x * w, m_config.jumpButtonCentre.y * h};
    // Roles are tried in order: jump button, stick, look. With a moveZoneWidth of 0.4 on a screen
    // 1920 wide the border is at 768, so a touch at x = 500 away from the button takes the stick
    // and one at 1200 takes the look. A finger whose role is already taken gets none.
    if (m_jumpFinger < 0 && glm::length(t.position - jump) <= m_config.jumpButtonRadius * h) {
      m_jumpFinger = t.fingerId;
      m_jumpTouchDown = true;
    } else if (m_stickFinger < 0 && t.position.x < m_config.moveZoneWidth * w) {
      m_stickFinger = t.fingerId;
      // The stick is centred where the finger lands, so it starts from zero wherever in the zone
      // it is touched.
      m_stickOrigin = t.position;
      m_stickValue = Vec2(0.f);
    } else if (m_lookFinger < 0 && t.position.x >= m_config.moveZoneWidth * w) {
      m_lookFinger = t.fingerId;
    }
    return;
  }
  if (t.fingerId == m_stickFinger) {
    // The lower limit keeps the division below valid when the screen height is zero.
    const float radius = std::max(1.f, m_config.moveStickRadius * h);
    // With a radius of 100, a finger 50 to the right gives 0.5 and one 150 to the right is held at
    // 1. Limiting the length keeps the direction of a diagonal.
    m_stickValue = ClampLength((t.position - m_stickOrigin) / radius, 1.f);
  }
}

void InputSystem::releaseTouchControl(int fingerId) {
  if (fingerId == m_stickFinger) {
    m_stickFinger = -1;
    m_stickValue = Vec2(0.f);
  }
  if (fingerId == m_lookFinger) m_lookFinger = -1;
  if (fingerId == m_jumpFinger) m_jumpFinger = -1;
}

// ---- results ----------------------------------------------------------------------------------------
void InputSystem::computeAxes() {
  using K = ::Key;
  auto held = [&](K a, K b) { return m_keys[size_t(a)] || m_keys[size_t(b)]; };
  // Opposite keys cancel out, so holding both D and A gives 0, while D together with the right
  // arrow still gives 1.
  const Vec2 keys{float(held(K::D, K::RightArrow)) - float(held(K::A, K::LeftArrow)),
                  float(held(K::W, K::UpArrow)) - float(held(K::S, K::DownArrow))};
  const float dz = m_config.stickDeadZone;
  const Vec2 left = DeadZone({m_padAxes[size_t(GamepadAxis::LeftX)], m_padAxes[size_t(GamepadAxis::LeftY)]}, dz);
  const Vec2 right = DeadZone({m_padAxes[size_t(GamepadAxis::RightX)], m_padAxes[size_t(GamepadAxis::RightY)]}, dz);
  const Vec2 move = keys + left + m_stickValue +
                    Vec2(m_injectedAxes[size_t(InputAxis::Horizontal)], m_injectedAxes[size_t(InputAxis::Vertical)]);
  // Each axis is limited on its own, so W and D together give (1, 1), which is longer than 1.
  m_axes[size_t(InputAxis::Horizontal)] = std::clamp(move.x, -1.f, 1.f);
  m_axes[size_t(InputAxis::Vertical)] = std::clamp(move.y, -1.f, 1.f);

  // A stick's deflection is a speed and has to be multiplied by the frame time, whereas touch and
  // mouse steps are already distances for this frame. Unscaled time lets the stick turn the view
  // even when the time scale is 0. The sum is not clamped.
  Vec2 look = right * (m_config.gamepadLookSpeed * Time::unscaledDeltaTime) + m_touchLook * m_config.touchLookScale +
              Vec2(m_injectedAxes[size_t(InputAxis::MouseX)], m_injectedAxes[size_t(InputAxis::MouseY)]);
  // A free cursor is used for pointing, so its movement turns the view only while it is captured.
  if (m_cursorCaptured) look += m_mouseDelta * m_config.mouseLookScale;
  m_axes[size_t(InputAxis::MouseX)] = look.x;
  m_axes[size_t(InputAxis::MouseY)] = look.y;

  // Read before m_jump is overwritten, since both edges below compare the old and new state.
  const bool wasJump = m_jump;
  m_jump = m_keys[size_t(K::Space)] || m_pad[size_t(GamepadButton::South)] || m_jumpFinger >= 0 || m_injectedJump;
  // The separate edge flags catch a press that ended within the same poll, where m_jump is already
  // false again. They also report a second source pressed while another holds the jump.
  m_jumpDown = m_keysDown[size_t(K::Space)] || m_padDown[size_t(GamepadButton::South)] || m_jumpTouchDown ||
               m_injectedJumpDown || (m_jump && !wasJump);
  // The release comes only when the last of the sources has let go.
  m_jumpUp = wasJump && !m_jump;

  // what the on-screen controls show
  const float h = float(Screen::height), w = float(Screen::width);
  TouchControlsView& v = m_touchView;
  // Using another device hides the drawing only; touches go on steering as long as
  // m_movementControlsShown is set.
  v.visible = m_movementControlsShown && m_lastDevice == InputDevice::Touch;
  v.stickRadius = m_config.moveStickRadius * h;
  v.stickHeld = m_stickFinger >= 0;
  // Without a finger the base rests at its home position, and stickKnob sits on it because
  // m_stickValue is zero then.
  v.stickBase = v.stickHeld ? m_stickOrigin : Vec2(m_config.moveStickHome.x * w, m_config.moveStickHome.y * h);
  v.stickKnob = v.stickBase + m_stickValue * v.stickRadius;
  v.jumpCentre = {m_config.jumpButtonCentre.x * w, m_config.jumpButtonCentre.y * h};
  v.jumpRadius = m_config.jumpButtonRadius * h;
  v.jumpHeld = m_jumpFinger >= 0;
  v.lookHeld = m_lookFinger >= 0;
}

// ---- the game's view ---------------------------------------------------------------------------------
namespace Input {
namespace {
// the system the game reads, or nullptr while the game's input is blocked
InputSystem* Sys() {
  InputSystem* s = InputSystem::Current();
  return s && !s->GameInputBlocked() ? s : nullptr;
}
InputSystem* Any() { return InputSystem::Current(); }
// Numbers other than 1 and 2 map to the left button, so callers check ValidButton first.
MouseButton Button(int b) { return b == 1 ? MouseButton::Right : b == 2 ? MouseButton::Middle : MouseButton::Left; }
bool ValidButton(int b) { return b >= 0 && b < int(MouseButton::Count); }
}  // namespace

float GetAxis(std::string_view name) {
  const int axis = AxisIndex(name);
  // An unknown axis name reads as 0, the same as an axis at rest, and is not logged.
  return Sys() && axis >= 0 ? Sys()->AxisValue(InputAxis(axis)) : 0.f;
}
bool GetButton(std::string_view name) { return Sys() && name == "Jump" && Sys()->Jump(); }
bool GetButtonDown(std::string_view name) { return Sys() && name == "Jump" && Sys()->JumpDown(); }
bool GetButtonUp(std::string_view name) { return Sys() && name == "Jump" && Sys()->JumpUp(); }
bool GetKey(Key key) { return Sys() && Sys()->KeyHeld(key); }
bool GetKeyDown(Key key) { return Sys() && Sys()->KeyPressed(key); }
bool GetKeyUp(Key key) { return Sys() && Sys()->KeyReleased(key); }
bool GetMouseButton(int b) { return Sys() && ValidButton(b) && Sys()->MouseHeld(Button(b)); }
bool GetMouseButtonDown(int b) { return Sys() && ValidButton(b) && Sys()->MousePressed(Button(b)); }
bool GetMouseButtonUp(int b) { return Sys() && ValidButton(b) && Sys()->MouseReleased(Button(b)); }
Vec2 MousePosition() { return Sys() ? Sys()->MousePosition() : Vec2(0.f); }
int TouchCount() { return Sys() ? int(Sys()->Touches().size()) : 0; }
Touch GetTouch(int index) {
  // Blocked input and a bad index both give a default Touch. Positions in the list shift when
  // ended touches are dropped, so follow a finger by its fingerId and not by index.
  if (!Sys() || index < 0 || index >= TouchCount()) return {};
  return Sys()->Touches()[size_t(index)];
}

bool GetTap(Vec2* screenPoint) {
  if (!Sys()) return false;
  if (Sys()->MousePressed(MouseButton::Left)) {
    if (screenPoint) *screenPoint = Sys()->MousePosition();
    return true;
  }
  // Only the first touch in the list counts, so a second finger landing while the first is held is
  // not a tap.
  if (!Sys()->Touches().empty() && Sys()->Touches().front().phase == TouchPhase::Began) {
    if (screenPoint) *screenPoint = Sys()->Touches().front().position;
    return true;
  }
  return false;
}

void SetCursorLocked(bool locked) {
  // Goes through Any() and not Sys(), so the cursor can be freed or captured while the game's
  // input is blocked.
  if (Any()) Any()->SetCursorCaptured(locked);
}
bool CursorLocked() { return Any() && Any()->CursorCaptured(); }
void SetMovementControlsShown(bool shown) {
  if (Any()) Any()->SetMovementControlsShown(shown);
}
// Without an input system the controls count as shown.
bool MovementControlsShown() { return !Any() || Any()->MovementControlsShown(); }
InputDevice LastDevice() { return Any() ? Any()->LastDevice() : InputDevice::KeyboardMouse; }
}  // namespace Input
