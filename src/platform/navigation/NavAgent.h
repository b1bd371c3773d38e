#pragma once
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

class NavigationWorld;

// Walks its object over the navigation mesh, in the crowd of all agents (keeping apart from
// the others and around carved obstacles). While enabled the agent owns its object's position:
// it writes it every physics step (and turns the object the way it walks); moving the
// placement by code warps the agent there. A disabled agent leaves the crowd and leaves its
// placement alone.
//
// Arrival: SetDestination makes HasPath() true at once, so a destination never reads as reached
// in the frame it is set; an agent already standing there arrives at the start of the next
// frame. It brakes in time to stop there; on arrival HasPath() is false and RemainingDistance()
// is the distance still left (below 0.05 m unless stoppingDistance is larger). An agent sent to
// a spot another one stands on gets as near as the crowd lets it and keeps trying: it does not
// arrive.
class NavAgent : public Component {
 public:
  // scene data (changes apply at the next physics step)
  float speed = 3.5f;             // top walking speed, metres per second. [Limit: >= 0]
  float acceleration = 8.f;       // metres per second squared. [Limit: >= 0]
  float angularSpeed = 360.f;     // turning towards the walking direction, degrees per second
  float radius = 0.3f;            // kept from other agents, metres. [Limit: 0 < value <= 1]
  float height = 1.8f;            // metres. [Limit: > 0]
  float stoppingDistance = 0.f;   // arrives this close to the destination, metres. [Limit: >= 0]
  bool updateRotation = true;     // turn the object to face where it walks

  // operations
  // Walks to the point of the navigation mesh nearest to `destination` (saying so in the log
  // when that is not the point asked for). False, and standing still, when the agent is not on
  // a navigation mesh.
  bool SetDestination(const Vec3& destination);
  void ResetPath();  // stops where it is
  // Puts the object at `position` (on the mesh when there is one near) and drops the path.
  // True when the agent stands on the navigation mesh afterwards.
  bool Warp(const Vec3& position);

  // state
  float RemainingDistance() const { return m_remaining; }  // metres along the path; infinite when it has no way
  bool HasPath() const { return m_hasPath; }
  bool PathPending() const { return m_pending; }  // the route is still being worked out
  bool IsOnNavMesh() const { return m_index >= 0; }
  Vec3 Destination() const { return m_target; }    // where it is actually going
  Vec3 Velocity() const { return m_velocity; }
  // The corners of the path ahead, from the agent's position (the debug view).
  std::vector<Vec3> PathCorners() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class NavigationWorld;
  struct Applied {
    float speed = 0.f, acceleration = 0.f, radius = 0.f, height = 0.f;
    bool operator==(const Applied&) const = default;
  };
  NavigationWorld* m_world = nullptr;
  int m_index = -1;  // crowd slot
  Applied m_applied;
  bool m_hasPath = false;
  bool m_pending = false;
  bool m_arriveNextFrame = false;
  bool m_reportedPartial = false;
  bool m_finalApproach = false;  // walking the last stretch without avoidance
  float m_speedCap = 1e9f;       // braking towards the end, metres per second
  float m_avoidFor = 0.f;        // seconds more of avoidance sampling
  Vec3 m_facedWay{0.f};          // the way it was last turned to face fully (none while turning)
  Quat m_faced{1.f, 0.f, 0.f, 0.f};  // its rotation as last turned
  float m_remaining = 0.f;
  std::optional<Vec3> m_waiting;  // asked for before the scene's mesh was built
  Vec3 m_target{0.f};
  Vec3 m_placed{0.f};  // the position last written, to notice moves made by code
  Vec3 m_velocity{0.f};
};
