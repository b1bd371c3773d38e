#pragma once
#include "platform/math/Math.h"
#include "platform/physics/Physics.h"

// Moves an upright capsule through the physics world without passing through solid colliders:
// it probes with rays along the motion at the feet (above the step height), the middle and the
// head, slides along what it meets, pushes itself out of anything it ended up touching, climbs
// ledges up to the step height and keeps to the ground below. The capsule's bottom is its
// position (the character's feet).
class CharacterMotor {
 public:
  struct Settings {
    float radius = 0.3f;        ///< metres
    float height = 1.8f;        ///< metres, feet to head. [Limit: >= 2 * radius]
    float stepOffset = 0.3f;    ///< highest ledge walked up without jumping, metres
    float skinWidth = 0.02f;    ///< gap kept to surfaces, metres
    float groundSnap = 0.3f;    ///< how far below the feet the ground is followed while walking down, metres
    LayerMask mask = kAllLayers;  ///< layers that block the character
  };

  struct Result {
    Vec3 position{0.f};
    bool grounded = false;  // standing on something
    bool hitSides = false;  // the horizontal motion was stopped or deflected
    bool hitAbove = false;  // the head met a ceiling
  };

  // One move from `feet` by `motion` (metres). wasGrounded lets the character follow the
  // ground down slopes and steps instead of leaving it.
  static Result Move(const Settings& s, Vec3 feet, Vec3 motion, bool wasGrounded);

 private:
  static Vec3 moveHorizontal(const Settings& s, Vec3 feet, Vec3 motion, bool& hit);
  static Vec3 depenetrate(const Settings& s, Vec3 feet);
  // nearest hit of the probe rays along a horizontal direction, as the distance the capsule can
  // still travel; the surface normal in `normal`
  static float clearance(const Settings& s, Vec3 feet, Vec3 dir, float range, Vec3& normal);
  static bool groundBelow(const Settings& s, Vec3 feet, float reach, float& groundY);
  // what blocks the character near the probes from `feet` that reach `out` metres sideways
  // between the heights given (the probes' rays are cast among these only)
  static Physics::RayBatch near(const Settings& s, Vec3 feet, float out, float low, float high);
};
