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
  // scene data, read here and set through the setters (changes are picked up at the next
  // physics step; the setters tell the world which bodies to look at)
  const float& mass = m_mass;                // kilograms. [Limit: > 0]
  const bool& useGravity = m_useGravity;     // falls with the world's gravity
  const bool& isKinematic = m_isKinematic;   // moved by code, not by forces
  const float& drag = m_drag;                // linear damping, fraction of velocity lost per second. [Limit: 0..1]
  const float& angularDrag = m_angularDrag;  // the same for spin. [Limit: 0..1]
  void SetMass(float v) { set(m_mass, v); }
  void SetUseGravity(bool v) { set(m_useGravity, v); }
  void SetIsKinematic(bool v) { set(m_isKinematic, v); }
  void SetDrag(float v) { set(m_drag, v); }
  void SetAngularDrag(float v) { set(m_angularDrag, v); }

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
  template <class T> void set(T& field, T value) {
    if (field == value) return;
    field = value;
    if (m_world) settingsChanged();
  }
  void settingsChanged();
  float m_mass = 1.f;
  bool m_useGravity = true;
  bool m_isKinematic = false;
  float m_drag = 0.f;
  float m_angularDrag = 0.05f;
  PhysicsWorld* m_world = nullptr;
  PhysicsProxy* m_proxy = nullptr;
  std::vector<Command> m_commands;  // waiting for the next step
  Vec3 m_velocity{0.f};
  Vec3 m_angularVelocity{0.f};
  bool m_sleeping = false;
};
