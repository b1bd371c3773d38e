#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Math.h"

class dtNavMesh;
class dtNavMeshQuery;

// How the navigation mesh is cut out of the scene's geometry.
struct NavMeshSettings {
  float agentRadius = 0.3f;     // clearance kept from walls and obstacles, metres. [Limit: > 0]
  float agentHeight = 1.8f;     // headroom needed, metres. [Limit: > 0]
  float agentMaxClimb = 0.35f;  // highest step walked up, metres. [Limit: >= 0]
  float agentMaxSlope = 45.f;   // steepest walkable slope, degrees. [Limit: 0..89]
  float cellSize = 0.15f;       // horizontal resolution, metres. [Limit: > 0]
  float cellHeight = 0.1f;      // vertical resolution, metres. [Limit: > 0]
  int tileSize = 48;            // cells per tile side; obstacles rebuild whole tiles. [Limit: 16..200]
  int maxObstacles = 256;       // carved boxes at one time
};

// World-space triangles to build from; `walkable` holds one flag per triangle (false: the
// triangle only blocks).
struct NavGeometry {
  std::vector<Vec3> vertices;
  std::vector<int> indices;
  std::vector<uint8_t> walkable;
  bool HasWalkable() const;
};

// A tiled navigation mesh (Recast/Detour) whose tiles can be re-cut around box obstacles.
class NavMesh {
 public:
  using ObstacleId = uint32_t;

  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Nothing, with the reason in `error`, when the geometry cannot make a mesh.
  static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry, const NavMeshSettings& settings,
                                        std::string& error);

  // obstacles: queued, cut into the mesh by Update
  std::optional<ObstacleId> AddBox(const Vec3& center, const Vec3& halfExtents, float yawDegrees);
  void Remove(ObstacleId id);
  // Re-cuts the tiles touched by obstacle changes; true when some tile changed.
  bool Update();

  // queries
  struct Point {
    uint64_t polygon = 0;  // Detour's polygon reference
    Vec3 position{0.f};
  };
  // The point of the mesh nearest to `point` within the box of `halfExtents` around it.
  std::optional<Point> Nearest(const Vec3& point, const Vec3& halfExtents) const;
  // The corners of the shortest walk from `from` to `to` (both snapped onto the mesh within
  // `halfExtents`), the end point last; empty when either is off the mesh or no walk joins them.
  // A walk that cannot reach `to` ends at the mesh point nearest to it.
  std::vector<Vec3> Path(const Vec3& from, const Vec3& to, const Vec3& halfExtents) const;
  // Every walkable triangle, three corners each (the debug view).
  void AppendTriangles(std::vector<Vec3>& corners) const;
  int TileCount() const;
  const NavMeshSettings& Settings() const;

  // for the crowd, which lives in the navigation world
  dtNavMesh* Detour() const;
  dtNavMeshQuery* Query() const;

  struct Impl;

 private:
  NavMesh();
  std::unique_ptr<Impl> m;
};
