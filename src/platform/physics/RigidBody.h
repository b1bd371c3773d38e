#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

class PhysicsWorld;
struct PhysicsProxy;

// Makes its object a simulated body: the solid colliders on the same object give its shape.
// A dynamic body owns its placement: the simulation writes it after every physics step
// (moving the placement by code teleports the body, keeping its velocity). A kinematic body
// follows its placement instead and pushes dynamic bodies out of its way. Either kind enters
// and leaves trigger zones; colliders without a body only ever meet bodies.
class RigidBody : public Component {
 public:
  // scene data (changes are picked up at the next physics step)
  float mass = 1.f;            // kilograms. [Limit: > 0]
  bool useGravity = true;      // falls with the world's gravity
  bool isKinematic = false;    // moved by code, not by forces
  float drag = 0.f;            // linear damping, fraction of velocity lost per second. [Limit: 0..1]
  float angularDrag = 0.05f;   // the same for spin. [Limit: 0..1]

  // operations (applied at the next physics step, in call order; ignored while kinematic)
  void AddImpulse(const Vec3& impulse);     // newton-seconds, through the centre of mass
  void SetVelocity(const Vec3& velocity);   // metres per second
  void ResetVelocity();                     // stops both moving and spinning

  // state
  Vec3 velocity() const;         // metres per second, as of the last step (or as set since)
  Vec3 angularVelocity() const;  // radians per second
  bool IsSleeping() const;       // at rest: the simulation stopped moving it

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsWorld;
  struct Command {
    enum class Kind : uint8_t { Impulse, Velocity, Reset } kind;
    Vec3 value;
  };
  PhysicsWorld* m_world = nullptr;
  PhysicsProxy* m_proxy = nullptr;
  std::vector<Command> m_commands;  // waiting for the next step
  Vec3 m_velocity{0.f};
  Vec3 m_angularVelocity{0.f};
  bool m_sleeping = false;
};
