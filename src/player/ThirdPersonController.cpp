#include "player/ThirdPersonController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Placement.h"
#include "platform/core/Time.h"
#include "hud/UIManager.h"
#include "platform/input/Input.h"

namespace {
constexpr float kLookThreshold = 0.001f;   // squared length of look input that counts as looking
constexpr float kTurnSpeed = 200.f;        // degrees per second of the timed turn
constexpr float kTurnDone = 0.1f;          // degrees: the turn snaps and ends below this
constexpr float kAlignRate = 3.f;          // fraction of the remaining angle per second
constexpr float kAlignDone = 1.f;          // degrees: alignment ends below this on both axes
constexpr float kAlignHandOver = 5.f;      // degrees: below this, looking takes over from the alignment
constexpr float kStickToGround = -2.f;     // metres per second kept while standing, so slopes hold

// signed shortest difference b - a, degrees in (-180, 180]
float DeltaAngle(float a, float b) {
  float d = std::fmod(b - a, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = Math::Angle(from, to);
  if (angle <= maxDegrees || angle < 1e-6f) return to;
  return glm::normalize(glm::slerp(from, to, maxDegrees / angle));
}

Quat Yaw(float degrees) { return Math::FromEuler({0.f, degrees, 0.f}); }
}  // namespace

void ThirdPersonController::OnEnabled() {
  // looking starts from where the character faces now (it may have been put somewhere)
  m_yaw = Math::WrapDegrees(Place().Euler().y);
  m_velocity = Vec3(0.f);
  Input::SetCursorLocked(true);
}

void ThirdPersonController::OnDisabled() {
  Input::SetCursorLocked(false);
  m_turning = false;
  m_aligning = false;
}

// ---- moving ----------------------------------------------------------------------------------------
void ThirdPersonController::OnFrame() {
  const float dt = Time::deltaTime;
  if (dt <= 0.f) return;  // paused

  // speed follows the stick, along the camera's heading
  Vec2 stick{Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
  if (glm::dot(stick, stick) > 1.f) stick = glm::normalize(stick);
  const Quat heading = Yaw(m_yaw);
  const Vec3 wish = (heading * Math::Right) * stick.x + (heading * Math::Forward) * stick.y;
  const Vec3 target = wish * MoveSpeed;
  const Vec3 flat{m_velocity.x, 0.f, m_velocity.z};
  const Vec3 now = flat + (target - flat) * std::min(1.f, SpeedChangeRate * dt);
  m_velocity.x = now.x;
  m_velocity.z = now.z;

  // jumping and falling
  if (m_grounded) {
    if (m_velocity.y < 0.f) m_velocity.y = kStickToGround;
    if (Input::GetButtonDown("Jump")) m_velocity.y = std::sqrt(JumpHeight * -2.f * Gravity);
  }
  m_velocity.y = std::max(TerminalVelocity, m_velocity.y + Gravity * dt);

  const Vec3 feet = Place().Position();
  const CharacterMotor::Result r = CharacterMotor::Move(body, feet, m_velocity * dt, m_grounded);
  Place().SetPosition(r.position);
  m_grounded = r.grounded;
  if (r.grounded && m_velocity.y < 0.f) m_velocity.y = kStickToGround;
  if (r.hitAbove && m_velocity.y > 0.f) m_velocity.y = 0.f;
  if (r.hitSides) {  // what was stopped is not kept as speed
    const Vec3 moved = (r.position - feet) / dt;
    m_velocity.x = moved.x;
    m_velocity.z = moved.z;
  }
  if (glm::dot(stick, stick) > 0.f && !m_turning) faceCamera();
}

// ---- looking -----------------------------------------------------------------------------------------
void ThirdPersonController::OnLateFrame() {
  const Vec2 input{Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")};
  const float dt = Time::deltaTime;
  if (m_aligning) align(input, dt);
  else look(input, dt);
  if (CameraTarget) CameraTarget->SetRotation(Math::FromEuler({m_pitch, m_yaw, 0.f}));
}

void ThirdPersonController::look(Vec2 input, float) {
  if (LockCameraPosition || glm::dot(input, input) < kLookThreshold) return;
  // look units are already per frame (mouse motion, drags, or the stick scaled by frame time)
  m_yaw = Math::WrapDegrees(m_yaw + input.x * LookSensitivity);
  m_pitch = std::clamp(m_pitch - input.y * LookSensitivity, -TopClamp, BottomClamp);
  if (!m_turning) faceCamera();
}

void ThirdPersonController::align(Vec2 input, float dt) {
  const float k = std::min(1.f, kAlignRate * dt);
  m_yaw = Math::WrapDegrees(m_yaw + DeltaAngle(m_yaw, m_goalYaw) * k);
  m_pitch += (m_goalPitch - m_pitch) * k;
  const float dy = std::abs(DeltaAngle(m_yaw, m_goalYaw)), dp = std::abs(m_goalPitch - m_pitch);
  const bool settled = dy < kAlignDone && dp < kAlignDone;
  const bool handOver = dy < kAlignHandOver && dp < kAlignHandOver && glm::dot(input, input) >= kLookThreshold &&
                        !LockCameraPosition;
  if (settled || handOver) m_aligning = false;
}

void ThirdPersonController::faceCamera() { Place().SetRotation(Yaw(m_yaw)); }

// ---- the timed turn ---------------------------------------------------------------------------------------
Sequence ThirdPersonController::RotateToTarget(const Placement& target) { return RotateToTarget(target.Position()); }

namespace {
// The HUD owns the movement controls where there is one (it may hold them hidden for a
// conversation); without a HUD the controls are switched directly.
void ShowMovementControls(bool shown) {
  if (UIManager::Instance) UIManager::Instance->PlayerMovement(shown);
  else Input::SetMovementControlsShown(shown);
}
}  // namespace

Sequence ThirdPersonController::RotateToTarget(Vec3 target) {
  ShowMovementControls(false);
  const Vec3 own = Place().Position();
  const Vec3 flat{target.x - own.x, 0.f, target.z - own.z};
  // a target straight above or below gives no heading: keep facing the same way
  const Quat goal = glm::dot(flat, flat) > 1e-10f ? Math::LookRotation(flat) : Yaw(Place().Euler().y);
  m_goalYaw = Math::WrapDegrees(Math::ToEuler(goal).y);
  m_goalPitch = 0.f;
  m_aligning = true;
  m_turning = true;
  while (true) {
    Place().SetRotation(RotateTowards(Place().Rotation(), goal, kTurnSpeed * Time::deltaTime));
    if (Math::Angle(Place().Rotation(), goal) < kTurnDone) {
      Place().SetRotation(goal);
      m_turning = false;
      ShowMovementControls(true);
      co_return;
    }
    co_await NextFrame();
  }
}
