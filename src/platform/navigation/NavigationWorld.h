#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/DebugLine.h"
#include "platform/navigation/NavMesh.h"

class NavAgent;
class NavObstacle;

// The engine's walkers: the navigation mesh of the current scene and the crowd on it.
//
// When a scene has loaded, the mesh is built from its enabled colliders marked as walkable or
// as obstacles (Collider::navMesh), then the enabled NavObstacles are cut into it. A scene
// whose mesh cannot be built still runs, with an error in the log naming it; its agents stand
// still. Destinations given while a scene is being built are taken up once its mesh is there.
//
// Each physics step: obstacle changes are cut in, agents' settings and moved placements are
// taken, the crowd advances by the step, and agents write their positions and arrivals.
class NavigationWorld : public EngineSystem {
 public:
  SystemSlot Slot() const override { return SystemSlot::Navigation; }
  // The engine's navigation world, added to the engine on first use. Add it before loading a
  // scene (the game does at boot) so that the scene's mesh is built when it loads.
  static NavigationWorld& Of(Engine& engine);

  explicit NavigationWorld(NavMeshSettings settings = {});
  ~NavigationWorld() override;

  NavMeshSettings settings;  // for the next build

  // Builds the mesh of `scene` now (as a scene load does); false, with an error line, when it
  // cannot be built.
  bool BuildNavMesh(Scene& scene);
  bool HasNavMesh() const { return m_mesh != nullptr; }
  const NavMesh* Mesh() const { return m_mesh.get(); }
  // The point of the mesh nearest to `point`, within `searchHalfExtents` around it.
  std::optional<Vec3> NearestPoint(const Vec3& point, const Vec3& searchHalfExtents = {2.f, 4.f, 2.f}) const;

  // The corners of the shortest walk between two points on the mesh, the end last (see NavMesh::Path).
  std::vector<Vec3> FindPath(const Vec3& from, const Vec3& to, const Vec3& searchHalfExtents = {2.f, 4.f, 2.f}) const;

  // debug view
  std::vector<Vec3> DebugTriangles() const;                // three corners per walkable triangle
  std::vector<std::vector<Vec3>> DebugAgentPaths() const;  // per walking agent: its position, then its corners
  void AppendDebugLines(std::vector<DebugLine>& lines) const;  // mesh edges (blue), paths (orange)

  // EngineSystem
  void PollInput() override;
  void PhysicsStep(float dt) override;
  void SceneLoaded(Scene& scene) override;
  void SceneUnloading(Scene& scene) override;

  struct Crowd;

 private:
  friend class NavAgent;
  friend class NavObstacle;
  void Attach(NavAgent& agent);
  void Detach(NavAgent& agent);
  void Attach(NavObstacle& obstacle);
  void Detach(NavObstacle& obstacle);
  bool Destine(NavAgent& agent, const Vec3& destination);
  void Arrive(NavAgent& agent);
  void ResetMove(NavAgent& agent);  // the crowd stops steering it
  void Steer(NavAgent& agent, bool finalApproach, float speedCap);  // last-stretch steering
  bool Place(NavAgent& agent, const Vec3& position);  // into the crowd at the nearest mesh point
  void Remove(NavAgent& agent);                        // out of the crowd
  void Cut(NavObstacle& obstacle);
  void Uncut(NavObstacle& obstacle);
  void DropMesh();
  std::vector<Vec3> Corners(const NavAgent& agent) const;
  void Turn(NavAgent& agent, float dt);   // towards where it walks
  void Coast(NavAgent& agent, float dt);  // on at its velocity, between crowd steps

  std::unique_ptr<NavMesh> m_mesh;
  std::unique_ptr<Crowd> m_crowd;
  std::vector<NavAgent*> m_agents;        // enabled, in the order they were enabled
  bool m_loading = false;                 // between a scene's unloading and the next one's load
  std::vector<NavObstacle*> m_obstacles;  // enabled
  unsigned m_step = 0;                    // physics steps taken, for work spread over several
  float m_crowdDt = 0.f;                  // time the crowd has not been stepped by yet
};
