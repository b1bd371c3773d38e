#include "app/AutopilotHands.h"

#include <cmath>

#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiPointer.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"
#include "player/PlayerController.h"
#include "player/ThirdPersonController.h"

namespace {
constexpr int kFinger = 11;  // the autopilot's finger on the touch screen
float Degrees(float radians) { return radians * 180.f / 3.14159265f; }
float Wrap180(float d) { return std::fmod(d + 540.f, 360.f) - 180.f; }
float Across(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
ThirdPersonController* Tpc() {
  return PlayerController::instance ? PlayerController::instance->Object().Get<ThirdPersonController>() : nullptr;
}
}  // namespace

void AutopilotHands::Frame() {
  if (m_padDown && ++m_padDown > 2) {
    m_game.GetInput().InjectGamepadButton(m_pad, false);
    m_padDown = 0;
  }
  if (m_fingerDown && ++m_fingerDown > 2) {
    m_game.GetInput().InjectTouchUp(kFinger, m_fingerAt);
    m_fingerDown = 0;
  }
}

Vec3 AutopilotHands::Feet() const {
  return PlayerController::instance ? PlayerController::instance->Place().Position() : Vec3(0.f);
}
Vec3 AutopilotHands::Eyes() const { return Camera::Main() ? Camera::Main()->Place().Position() : Feet(); }

bool AutopilotHands::LookTowards(const Vec3& target, bool level) {
  ThirdPersonController* tpc = Tpc();
  InputSystem& in = m_game.GetInput();
  if (!tpc) return true;
  const Vec3 d = target - Eyes();
  const float yaw = Degrees(std::atan2(d.x, d.z));
  const float pitch = level ? 0.f : Degrees(std::atan2(-d.y, std::hypot(d.x, d.z)));
  const float dYaw = Wrap180(yaw - tpc->CameraYaw()), dPitch = pitch - tpc->CameraPitch();
  if (std::abs(dYaw) < 0.5f && std::abs(dPitch) < 0.5f) {
    in.InjectAxis("Mouse X", 0.f);
    in.InjectAxis("Mouse Y", 0.f);
    return true;
  }
  in.InjectAxis("Mouse X", dYaw / tpc->LookSensitivity);
  in.InjectAxis("Mouse Y", -dPitch / tpc->LookSensitivity);
  return false;
}

bool AutopilotHands::WalkTowards(const Vec3& to, float near) {
  InputSystem& in = m_game.GetInput();
  const Vec3 feet = Feet();
  // once there, a little drift (the body coming to rest, a customer's nudge) keeps it there
  const bool arrived = Across(m_arrivedAt, to) < 0.05f;
  if (Across(feet, to) < (arrived ? near + 0.6f : near)) {
    if (!arrived) Stop();
    m_arrivedAt = to;
    return true;
  }
  m_arrivedAt = Vec3(1e9f);
  // a new goal, or no way made for a second: ask the mesh for the walk again
  if (Across(m_goal, to) > 0.05f || m_path.empty() || m_stillFrames > 60) {
    // caught on a corner the path cuts close: half a second of stepping back and aside first,
    // to one side and then the other
    if (m_stillFrames > 60) m_sidestep = ++m_sidesteps % 2 ? 30 : -30;
    m_goal = to;
    m_path = NavigationWorld::Of(m_game.GetEngine()).FindPath(feet, to);
    if (!m_path.empty()) m_path.erase(m_path.begin());  // the start: where the feet stand
    if (m_path.empty() || Across(m_path.back(), to) > 0.05f) m_path.push_back(to);  // the last bit straight on
    WidenCorners(feet);
    m_stillFrames = 0;
  }
  while (m_path.size() > 1 && Across(feet, m_path.front()) < 0.25f) m_path.erase(m_path.begin());
  const Vec3 next = m_path.front();
  LookTowards({next.x, Eyes().y, next.z}, true);
  const float left = Across(feet, to);
  if (m_sidestep != 0) {
    in.InjectAxis("Vertical", -0.5f);
    in.InjectAxis("Horizontal", m_sidestep > 0 ? 1.f : -1.f);
    m_sidestep += m_sidestep > 0 ? -1 : 1;
  } else {
    in.InjectAxis("Vertical", left < 0.6f ? 0.4f : 1.f);
    in.InjectAxis("Horizontal", 0.f);
  }
  m_stillFrames = Across(feet, m_lastFeet) < 0.002f ? m_stillFrames + 1 : 0;
  m_lastFeet = feet;
  return false;
}

// The mesh's corners lie a body's radius from what they turn round, and a box carried in front
// sticks out further: each corner is taken a little wide, away from the inside of its turn.
void AutopilotHands::WidenCorners(const Vec3& from) {
  constexpr float kWide = 0.3f;
  const std::vector<Vec3> corners = m_path;
  for (size_t i = 0; i + 1 < corners.size(); ++i) {
    const Vec3 before = i == 0 ? from : corners[i - 1];
    Vec3 in = corners[i] - before, out = corners[i + 1] - corners[i];
    in.y = out.y = 0.f;
    if (glm::length(in) < 1e-3f || glm::length(out) < 1e-3f) continue;
    Vec3 wide = glm::normalize(in) - glm::normalize(out);
    if (glm::length(wide) < 1e-3f) continue;  // straight on
    m_path[i] += glm::normalize(wide) * kWide;
  }
}

void AutopilotHands::Stop() {
  InputSystem& in = m_game.GetInput();
  in.InjectAxis("Vertical", 0.f);
  in.InjectAxis("Horizontal", 0.f);
  in.InjectAxis("Mouse X", 0.f);
  in.InjectAxis("Mouse Y", 0.f);
  m_path.clear();
  m_goal = Vec3(1e9f);
  m_sidestep = 0;
}

void AutopilotHands::StopLooking() {
  m_game.GetInput().InjectAxis("Mouse X", 0.f);
  m_game.GetInput().InjectAxis("Mouse Y", 0.f);
}

void AutopilotHands::Press(Key key) { m_game.GetInput().InjectKeyPress(key); }
void AutopilotHands::TapScreen(Vec2 pixels) { m_game.GetInput().InjectTap(pixels); }

bool AutopilotHands::TapWorld(const Vec3& at) {
  const Camera* camera = Camera::Main();
  if (!camera) return false;
  const Vec3 p = camera->WorldToScreenPoint(at);
  if (p.z <= 0.f) return false;
  // A button of the HUD over the point would take the tap: as a player would, tap the thing a
  // little to one side where it shows, or not at all while it is hidden.
  constexpr float kAside = 10.f;  // pixels
  const Vec2 tries[] = {{0.f, 0.f}, {kAside, 0.f}, {-kAside, 0.f}, {0.f, kAside}, {0.f, -kAside}};
  for (const Vec2& d : tries) {
    const Vec2 point(p.x + d.x, p.y + d.y);
    if (UiButtonAt(m_game.GetEngine(), point)) continue;
    TapScreen(point);
    return true;
  }
  return false;
}

bool AutopilotHands::InView(const Button& button) const {
  const ScrollArea* area = ScrollArea::Around(const_cast<SceneObject&>(button.Object()));
  const UiRect* rect = button.Object().Get<UiRect>();
  const UiRect* view = area ? area->Object().Get<UiRect>() : nullptr;
  if (!rect || !view) return true;
  const Rect r = rect->CanvasRect(), v = view->CanvasRect();
  return r.y >= v.y - 0.5f && r.y + r.height <= v.y + v.height + 0.5f;
}

bool AutopilotHands::PadTo(const Button& button) {
  if (m_padDown) return false;
  UiPointer* ui = UiPointer::Find(m_game.GetEngine());
  const Button* at = ui ? ui->Focused() : nullptr;
  const auto press = [this](GamepadButton b) {
    m_game.GetInput().InjectGamepadButton(b, true);
    m_pad = b;
    m_padDown = 1;
  };
  if (at == &button) {
    press(GamepadButton::South);
    return true;
  }
  const UiRect* from = at ? at->Object().Get<UiRect>() : nullptr;
  const UiRect* to = button.Object().Get<UiRect>();
  if (!from || !to) {  // the first press of the pad shows where the focus starts
    press(GamepadButton::DPadDown);
    return false;
  }
  const Vec2 d = to->CanvasRect().Center() - from->CanvasRect().Center();  // canvas: y up
  // along the axis it is further off, the other one when the focus did not move the press before
  if (at != m_padFrom) m_padAcross = false;
  else m_padAcross = !m_padAcross;
  m_padFrom = at;
  const bool vertical = (std::abs(d.y) > std::abs(d.x)) != m_padAcross;
  if (vertical && std::abs(d.y) > 1.f) press(d.y > 0.f ? GamepadButton::DPadUp : GamepadButton::DPadDown);
  else if (std::abs(d.x) > 1.f) press(d.x > 0.f ? GamepadButton::DPadRight : GamepadButton::DPadLeft);
  else press(d.y > 0.f ? GamepadButton::DPadUp : GamepadButton::DPadDown);
  return false;
}

bool AutopilotHands::TapButton(const Button& button) {
  if (!button.Object().IsActive()) return false;
  const SceneObject* o = &button.Object();
  while (o && !o->Get<Canvas>()) o = o->Parent();
  const UiRect* rect = button.Object().Get<UiRect>();
  if (!o || !rect) return false;
  const Canvas& canvas = *o->Get<Canvas>();
  const Vec2 at = ScreenRect(*rect, canvas.ScaleFactor(canvas.Screen())).Center();
  InputSystem& in = m_game.GetInput();
  if (!in.CursorCaptured()) {
    TapScreen(at);
  } else if (!m_fingerDown) {
    in.InjectTouchDown(kFinger, at);
    m_fingerDown = 1;
    m_fingerAt = at;
  }
  return true;
}
