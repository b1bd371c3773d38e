#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/Math.h"

class Collider;
class PhysicsWorld;
class SceneObject;
struct PhysicsProxy;

// A set of object layers (bit i = layer i, 0..31).
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < 32 ? LayerMask(1u) << layer : 0u; }

// Whether a query sees trigger zones.
enum class TriggerQuery { Ignore, Collide };

struct Ray {
  Vec3 origin{0.f};
  Vec3 direction{0.f, 0.f, 1.f};  // unit length
};

// The nearest thing a ray met.
struct RayHit {
  SceneObject* object = nullptr;  // the collider's object; valid within the current frame
  Collider* collider = nullptr;
  Vec3 point{0.f};                // world position of the hit
  Vec3 normal{0.f};               // surface normal there, unit length
  float distance = 0.f;           // metres from the ray's origin
};

// Queries on the current engine's physics world (see PhysicsWorld).
namespace Physics {
inline constexpr float kGravity = -9.81f;  // metres per second squared, along y

// The nearest collider along the ray within `range` metres whose object's layer is in `mask`.
// A zero direction, a range <= 0 or no world gives nothing. Trigger zones are skipped unless
// asked for; a ray that starts inside a shape does not hit that shape.
std::optional<RayHit> Raycast(const Vec3& origin, const Vec3& direction, float range, LayerMask mask = kAllLayers,
                              TriggerQuery triggers = TriggerQuery::Ignore);
std::optional<RayHit> Raycast(const Ray& ray, float range, LayerMask mask = kAllLayers,
                              TriggerQuery triggers = TriggerQuery::Ignore);
// True when some collider of `mask` has its bounds (as the rays see them) overlapping the box
// from `lo` to `hi`. A ray that lies wholly inside a box for which this is false hits nothing,
// so a batch of probes can be skipped with one look.
bool AnyBoundsIn(const Vec3& lo, const Vec3& hi, LayerMask mask = kAllLayers, TriggerQuery triggers = TriggerQuery::Ignore);

// Ray casts among the colliders of `mask` whose bounds overlap the box from `lo` to `hi`,
// gathered once: for a batch of short probes that all lie inside the box, each cast meets what
// Raycast would (of two shapes hit at exactly the same distance either may be named), without
// a search of the whole world for every ray. Valid until something is added, moved or removed.
class RayBatch {
 public:
  RayBatch(const Vec3& lo, const Vec3& hi, LayerMask mask = kAllLayers, TriggerQuery triggers = TriggerQuery::Ignore);
  bool Empty() const { return m_candidates.empty(); }  // then no ray inside the box hits anything
  std::optional<RayHit> Raycast(const Vec3& origin, const Vec3& direction, float range) const;

 private:
  const PhysicsWorld* m_world = nullptr;
  std::vector<const PhysicsProxy*> m_candidates;
};

// The 32x32 layer matrix: pairs of ignored layers never collide nor touch each other's
// triggers. Changes to the matrix, or to an object's layer, apply to pairs that meet afterwards;
// ray casts always read the layers as they are.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);
}  // namespace Physics
