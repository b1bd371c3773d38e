/*
 * Queues a body's commands for the physics step, and copies a set or reset velocity into its
 * fields at once, so a read before that step sees it; an impulse is only queued.
 */
#include "platform/physics/RigidBody.h"

#include "platform/physics/PhysicsWorld.h"

void RigidBody::OnEnabled() { PhysicsWorld::Of(GetEngine()).Attach(*this); }
void RigidBody::OnDisabled() {
  if (m_world) m_world->Detach(*this);
}

// Needs m_world: set() calls this only while it is non-null.
void RigidBody::settingsChanged() { m_world->SettingsSet(Object()); }

void RigidBody::AddImpulse(const Vec3& impulse) { m_commands.push_back({Command::Kind::Impulse, impulse}); }
void RigidBody::SetVelocity(const Vec3& v) {
  m_commands.push_back({Command::Kind::Velocity, v});
  if (!isKinematic) m_velocity = v;
}
void RigidBody::ResetVelocity() {
  m_commands.push_back({Command::Kind::Reset, Vec3(0.f)});
  if (!isKinematic) m_velocity = m_angularVelocity = Vec3(0.f);
}
Vec3 RigidBody::velocity() const { return m_velocity; }
Vec3 RigidBody::angularVelocity() const { return m_angularVelocity; }
bool RigidBody::IsSleeping() const { return m_sleeping; }
