#pragma once
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/math/Math.h"
#include "platform/physics/Physics.h"
#include "player/CharacterMotor.h"

class Placement;

// The player's character controller (the interactor's TPC): walks on "Horizontal"/"Vertical"
// relative to where the camera looks, jumps on "Jump", falls with gravity, collides with the
// store through physics, and looks around on "Mouse X"/"Mouse Y" from the camera target at eye
// height, first person. Its object's placement is the character's feet.
//
// Disabled, it does nothing at all: it neither moves the character nor writes its placement,
// so a placement set from outside (the counter's stand position) stays as it was put. While
// enabled the pointer is captured for looking.
class ThirdPersonController : public Component {
 public:
  // scene data: moving
  float MoveSpeed = 3.f;          ///< metres per second at full stick
  float SpeedChangeRate = 10.f;   ///< how quickly the speed follows the stick, per second
  float JumpHeight = 1.f;         ///< metres the feet rise at the top of a jump
  float Gravity = -15.f;          ///< metres per second squared (stronger than the world's: snappier jumps)
  float TerminalVelocity = -50.f; ///< fastest fall, metres per second
  CharacterMotor::Settings body;  ///< the capsule, its step height and what blocks it

  // scene data: looking
  Placement* CameraTarget = nullptr;  ///< the eyes: a child at eye height the camera follows
  float LookSensitivity = 1.5f;       ///< degrees per look unit
  float TopClamp = 85.f;              ///< furthest look up, degrees
  float BottomClamp = 85.f;           ///< furthest look down, degrees
  bool LockCameraPosition = false;    ///< the look input is ignored

  // operations
  // Turns the character to face the target horizontally (at most 200 degrees per second) while
  // the camera aligns to the same yaw, level; the movement controls are hidden meanwhile. Run
  // it as a timed sequence: StartSequence(RotateToTarget(p)).
  Sequence RotateToTarget(Vec3 target);
  Sequence RotateToTarget(const Placement& target);

  // state
  bool Grounded() const { return m_grounded; }
  Vec3 Velocity() const { return m_velocity; }
  float CameraYaw() const { return m_yaw; }      // degrees, 0..360
  float CameraPitch() const { return m_pitch; }  // degrees, positive looking down
  bool CameraAligning() const { return m_aligning; }
  bool Turning() const { return m_turning; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;      // moving
  void OnLateFrame() override;  // looking, after the frame's sequences have turned the character

 private:
  void look(Vec2 input, float dt);
  void align(Vec2 input, float dt);
  void faceCamera();

  Vec3 m_velocity{0.f};
  bool m_grounded = false;
  float m_yaw = 0.f, m_pitch = 0.f;
  bool m_aligning = false;
  float m_goalYaw = 0.f, m_goalPitch = 0.f;
  bool m_turning = false;
};
