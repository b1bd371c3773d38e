#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/DebugLine.h"
#include "platform/physics/Physics.h"

class Collider;
class RigidBody;

// The engine's rigid-body world (Bullet underneath), stepped once per fixed physics step.
//
// One step:
//  1. placements are read: colliders and kinematic bodies follow theirs, a dynamic body whose
//     placement was moved by code is teleported there; changed shapes and body settings apply
//  2. the simulation advances by the fixed step
//  3. dynamic bodies that moved write their placements
//  4. contacts are compared with the last step's: trigger exits, trigger entries and newly
//     begun collisions are delivered to the enabled components of both objects, in a fixed
//     order (the order in which the objects entered the world)
//
// Which pairs meet: a trigger zone meets anything that belongs to a body (dynamic or
// kinematic), or any collider when the zone itself belongs to a body; solid shapes collide
// when at least one of them is a dynamic body. An object never meets itself, nor the colliders
// of its own children when it carries the body. The layer matrix can rule out more.
//
// A collider switched off, hidden or destroyed while inside a trigger zone leaves it at once:
// both sides get OnTriggerExit before the collider is gone.
class PhysicsWorld : public EngineSystem {
 public:
  SystemSlot Slot() const override { return SystemSlot::Physics; }
  // The engine's world, added to the engine on first use.
  static PhysicsWorld& Of(Engine& engine);

  PhysicsWorld();
  ~PhysicsWorld() override;

  // queries (see Physics::Raycast)
  std::optional<RayHit> Raycast(const Vec3& origin, const Vec3& direction, float range, LayerMask mask,
                                TriggerQuery triggers) const;
  bool AnyBoundsIn(const Vec3& lo, const Vec3& hi, LayerMask mask, TriggerQuery triggers) const;
  // Physics::RayBatch: the proxies AnyBoundsIn would find, appended to `out`, and a ray cast
  // among such proxies only
  void GatherBoundsIn(const Vec3& lo, const Vec3& hi, LayerMask mask, TriggerQuery triggers,
                      std::vector<const PhysicsProxy*>& out) const;
  std::optional<RayHit> RaycastAmong(const std::vector<const PhysicsProxy*>& candidates, const Vec3& origin,
                                     const Vec3& direction, float range) const;

  // layers
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool LayersCollide(int layerA, int layerB) const;

  // debug view: every collider in the world as wire shapes (solid green, triggers yellow,
  // sleeping bodies grey)
  void AppendDebugLines(std::vector<DebugLine>& lines) const;

  // EngineSystem
  void PhysicsStep(float dt) override;

  struct Impl;

 private:
  friend class Collider;
  friend class RigidBody;
  void Attach(Collider& collider);
  void Detach(Collider& collider);
  void Attach(RigidBody& body);
  void Detach(RigidBody& body);
  void SettingsSet(SceneObject& object);  // a collider's or body's settings were set: look again next step

  std::unique_ptr<Impl> m;
};
