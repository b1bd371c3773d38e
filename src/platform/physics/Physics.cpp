/*
 * Forwards each call to the PhysicsWorld of the current engine, looked up anew except in RayBatch,
 * which keeps the world it found when built. Without an engine or a world, queries report nothing
 * found and no ignored layers.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace Physics {
std::optional<RayHit> Raycast(const Vec3& origin, const Vec3& direction, float range, LayerMask mask,
                              TriggerQuery triggers) {
  Engine* engine = Engine::Current();
  const PhysicsWorld* world = engine ? engine->GetSystem<PhysicsWorld>() : nullptr;
  return world ? world->Raycast(origin, direction, range, mask, triggers) : std::nullopt;
}

std::optional<RayHit> Raycast(const Ray& ray, float range, LayerMask mask, TriggerQuery triggers) {
  return Raycast(ray.origin, ray.direction, range, mask, triggers);
}

// The corners may come in any order, since the world sorts them per axis.
bool AnyBoundsIn(const Vec3& lo, const Vec3& hi, LayerMask mask, TriggerQuery triggers) {
  Engine* engine = Engine::Current();
  const PhysicsWorld* world = engine ? engine->GetSystem<PhysicsWorld>() : nullptr;
  return world && world->AnyBoundsIn(lo, hi, mask, triggers);
}

RayBatch::RayBatch(const Vec3& lo, const Vec3& hi, LayerMask mask, TriggerQuery triggers) {
  Engine* engine = Engine::Current();
  m_world = engine ? engine->GetSystem<PhysicsWorld>() : nullptr;
  if (m_world) m_world->GatherBoundsIn(lo, hi, mask, triggers, m_candidates);
}

std::optional<RayHit> RayBatch::Raycast(const Vec3& origin, const Vec3& direction, float range) const {
  // Also covers a missing world: nothing was gathered then, so the null m_world is never used.
  if (m_candidates.empty()) return std::nullopt;
  // Mask and trigger choice were applied while gathering and are not checked again here.
  return m_world->RaycastAmong(m_candidates, origin, direction, range);
}

void IgnoreLayerCollision(int a, int b, bool ignore) {
  if (Engine* engine = Engine::Current()) PhysicsWorld::Of(*engine).IgnoreLayerCollision(a, b, ignore);
}

bool GetIgnoreLayerCollision(int a, int b) {
  Engine* engine = Engine::Current();
  const PhysicsWorld* world = engine ? engine->GetSystem<PhysicsWorld>() : nullptr;
  // Layers outside 0..31 count as colliding, so they are reported as not ignored.
  return world && !world->LayersCollide(a, b);
}
}  // namespace Physics
