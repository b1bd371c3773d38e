#include "platform/navigation/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/physics/Collider.h"

namespace {
constexpr int kMaxAgents = 128;
constexpr float kMaxAgentRadius = 1.f;
constexpr float kArriveDistance = 0.05f;     // closer than this to the end of its path, an agent has arrived
constexpr float kOffMeshTolerance = 0.1f;    // a destination moved further than this onto the mesh is reported
constexpr float kRecutDistance = 0.1f;       // an obstacle moved further than this is cut again
constexpr float kRecutDegrees = 2.f;
constexpr float kTurnSpeedThreshold = 0.1f;
constexpr float kSameWay = 0.99999f;         // cosine of the angle between two ways taken for one
constexpr float kFinalApproach = 1.f;        // metres of the last leg walked without avoidance
constexpr float kNoSpeedCap = 1e9f;
// Each agent looks for a shortcut past its next corner on one crowd step in this many (in
// turn, by crowd slot): a corner seen a few steps late costs a few centimetres of path, the
// look a ray along the mesh every step.
constexpr unsigned kShortcutEvery = 2;
constexpr unsigned kCrowdEvery = 3;          // physics steps per crowd step (16.7 a second)
// Velocity sampling (the costliest part of a crowd step) runs only for agents that would come
// within kAvoidReach times their two radii of another in the next kAvoidHorizon seconds, and
// stays on for kAvoidHold seconds after. Walking alone, the path keeps an agent clear of walls
// and furniture; close by, separation keeps agents apart.
constexpr float kAvoidHorizon = 2.5f;
constexpr float kAvoidReach = 1.5f;
constexpr float kAvoidHold = 0.5f;
constexpr float kMinBrakeSpeed = 0.3f;       // braking never slows an agent below this before it arrives  // slower than this, an agent keeps its facing
const Vec3 kNearSearch{1.f, 2.f, 1.f};       // around a destination, then wider
const Vec3 kWideSearch{20.f, 20.f, 20.f};

std::string Describe(const Vec3& p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", double(p.x), double(p.y), double(p.z));
  return text;
}

Vec3 FromDt(const float* v) { return {v[0], v[1], v[2]}; }

// Never below 0.05 m: a stoppingDistance of 0 gives 0.05, one of 0.5 stays 0.5.
float ArriveDistance(const NavAgent& a) { return std::max(a.stoppingDistance, kArriveDistance); }

dtCrowdAgentParams ParamsOf(const NavAgent& a, float speedCap) {
  dtCrowdAgentParams p{};
  p.radius = std::clamp(a.radius, 0.05f, kMaxAgentRadius);
  p.height = std::max(a.height, 0.1f);
  p.maxAcceleration = std::max(a.acceleration, 0.f);
  p.maxSpeed = std::clamp(a.speed, 0.f, speedCap);
  p.collisionQueryRange = p.radius * 12.f;
  p.pathOptimizationRange = p.radius * 30.f;
  p.separationWeight = 2.f;
  // shortcuts and avoidance: chosen at each crowd step in PhysicsStep
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 1;
  p.queryFilterType = 0;
  return p;
}
// True when the agent, walking as it wants to, would come within reach of one of the agents
// near it (as they walk now) inside the avoidance's time horizon.
bool Converging(dtCrowd& crowd, const dtCrowdAgent& ag) {
  for (int j = 0; j < ag.nneis; ++j) {
    const dtCrowdAgent& other = *crowd.getAgent(ag.neis[j].idx);
    const float apart[2] = {other.npos[0] - ag.npos[0], other.npos[2] - ag.npos[2]};
    const float closing[2] = {ag.dvel[0] - other.vel[0], ag.dvel[2] - other.vel[2]};
    const float speed2 = closing[0] * closing[0] + closing[1] * closing[1];
    const float t = speed2 > 1e-6f
                        ? std::clamp((apart[0] * closing[0] + apart[1] * closing[1]) / speed2, 0.f, kAvoidHorizon)
                        : 0.f;
    const float miss[2] = {apart[0] - closing[0] * t, apart[1] - closing[1] * t};
    const float reach = (ag.params.radius + other.params.radius) * kAvoidReach;
    if (miss[0] * miss[0] + miss[1] * miss[1] < reach * reach) return true;
  }
  return false;
}
}  // namespace

// Owns the Detour crowd. The allocation may give null, which BuildNavMesh checks before use.
struct NavigationWorld::Crowd {
  dtCrowd* crowd = dtAllocCrowd();
  ~Crowd() { dtFreeCrowd(crowd); }
  const dtCrowdAgent& Agent(int index) const { return *crowd->getAgent(index); }
};

NavigationWorld& NavigationWorld::Of(Engine& engine) { return engine.SystemOf<NavigationWorld>(); }

NavigationWorld::NavigationWorld(NavMeshSettings s) : settings(s) {}

// Clearing the pointers keeps a component that outlives the world from calling into it in
// OnDisabled.
NavigationWorld::~NavigationWorld() {
  DropMesh();
  for (NavAgent* a : m_agents) a->m_world = nullptr;
  for (NavObstacle* o : m_obstacles) o->m_world = nullptr;
}

// ---- the mesh ------------------------------------------------------------------------------------------
bool NavigationWorld::BuildNavMesh(Scene& scene) {
  DropMesh();
  NavGeometry geometry;
  for (const auto& object : scene.Objects()) {
    if (!object->IsActive()) continue;
    for (const auto& component : object->Components()) {
      const auto* c = dynamic_cast<const Collider*>(component.get());
      if (!c || !c->IsActiveAndEnabled() || c->navMesh == NavMeshRole::None) continue;
      c->AppendTriangles(geometry.vertices, geometry.indices);
      // resize fills only the new entries, so each collider marks just its own triangles: growing
      // from 12 to 24, entries 12 to 23 get its role.
      geometry.walkable.resize(geometry.indices.size() / 3, c->navMesh == NavMeshRole::Walkable ? 1 : 0);
    }
  }
  // With agents but no floor it goes on, so that Build fails and the error is logged.
  if (!geometry.HasWalkable() && m_agents.empty()) return false;  // nothing walks here

  std::string error;
  m_mesh = NavMesh::Build(geometry, settings, error);
  if (m_mesh) {
    m_crowd = std::make_unique<Crowd>();
    if (!m_crowd->crowd || !m_crowd->crowd->init(kMaxAgents, kMaxAgentRadius, m_mesh->Detour())) {
      error = "the crowd could not be set up";
      // Crowd before mesh, because it points to it; the empty m_mesh then leads to the error
      // below.
      m_crowd.reset();
      m_mesh.reset();
    }
  }
  if (!m_mesh) {
    Log::Error("Scene '" + scene.Name() + "': the navigation mesh cannot be built: " + error + "; its agents stand still");
    return false;
  }
  // avoidance sampling: adaptive, two rings, two levels deep
  dtObstacleAvoidanceParams avoid = *m_crowd->crowd->getObstacleAvoidanceParams(0);
  // Starts from the crowd's set 0 and is stored as set 1, the one ParamsOf selects.
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  m_crowd->crowd->setObstacleAvoidanceParams(1, &avoid);
  // Must match the walk flag that the mesh gives its polygons, or the crowd would find no ground.
  m_crowd->crowd->getEditableFilter(0)->setIncludeFlags(1);

  // Obstacles are cut before agents are placed, so that no agent is put on ground about to vanish.
  for (NavObstacle* o : m_obstacles) Cut(*o);
  m_mesh->Update();
  // A copy, so that the loop holds even if placing an object changes the list.
  const std::vector<NavAgent*> agents = m_agents;
  for (NavAgent* a : agents) Place(*a, a->Place().Position());
  Log::Info("Scene '" + scene.Name() + "': navigation mesh of " + std::to_string(m_mesh->TileCount()) + " tiles");
  return true;
}

// Takes the agents out while the crowd still exists, then forgets the cuts, whose ids mean nothing
// to another mesh. m_waiting is left alone, so a destination parked during loading outlives the
// rebuild in SceneLoaded.
void NavigationWorld::DropMesh() {
  for (NavAgent* a : m_agents) {
    Remove(*a);
    a->m_hasPath = a->m_pending = a->m_arriveNextFrame = false;
  }
  for (NavObstacle* o : m_obstacles) o->m_carved.reset();
  m_crowd.reset();
  m_mesh.reset();
}

std::optional<Vec3> NavigationWorld::NearestPoint(const Vec3& point, const Vec3& searchHalfExtents) const {
  if (!m_mesh) return std::nullopt;
  auto p = m_mesh->Nearest(point, searchHalfExtents);
  return p ? std::optional<Vec3>(p->position) : std::nullopt;
}

std::vector<Vec3> NavigationWorld::FindPath(const Vec3& from, const Vec3& to, const Vec3& searchHalfExtents) const {
  return m_mesh ? m_mesh->Path(from, to, searchHalfExtents) : std::vector<Vec3>{};
}

void NavigationWorld::SceneLoaded(Scene& scene) {
  // Cleared first, or Destine would park the destinations again. When the build failed, Destine
  // reports each of them as failed.
  m_loading = false;
  BuildNavMesh(scene);
  // destinations given while the scene was being built
  const std::vector<NavAgent*> agents = m_agents;
  for (NavAgent* a : agents)
    if (a->m_waiting) {
      const Vec3 destination = *a->m_waiting;
      a->m_waiting.reset();
      Destine(*a, destination);
    }
}

void NavigationWorld::SceneUnloading(Scene&) {
  DropMesh();
  // From here until SceneLoaded, Destine keeps destinations for later when there is no crowd.
  m_loading = true;
}

// ---- agents ---------------------------------------------------------------------------------------------
void NavigationWorld::Attach(NavAgent& a) {
  a.m_world = this;
  m_agents.push_back(&a);
  // Without a crowd the agent is only listed, and BuildNavMesh places it later.
  if (m_crowd) Place(a, a.Place().Position());
}

void NavigationWorld::Detach(NavAgent& a) {
  Remove(a);
  std::erase(m_agents, &a);
  a.m_world = nullptr;
  a.m_waiting.reset();
  a.m_hasPath = a.m_pending = a.m_arriveNextFrame = false;
  a.m_velocity = Vec3(0.f);
}

bool NavigationWorld::Place(NavAgent& a, const Vec3& position) {
  Remove(a);
  if (!m_crowd) return false;
  const Vec3 search{std::max(1.f, a.radius * 2.f), std::max(2.f, a.height), std::max(1.f, a.radius * 2.f)};
  const auto spot = m_mesh->Nearest(position, search);
  if (!spot) {
    Log::Warning("'" + a.Object().Name() + "' stands off the navigation mesh at " + Describe(position) +
                 "; it will not walk");
    return false;
  }
  a.m_finalApproach = false;
  a.m_speedCap = kNoSpeedCap;
  const dtCrowdAgentParams params = ParamsOf(a, kNoSpeedCap);
  const float at[3] = {spot->position.x, spot->position.y, spot->position.z};
  const int index = m_crowd->crowd->addAgent(at, &params);
  if (index < 0) {
    Log::Warning("The crowd is full; '" + a.Object().Name() + "' will not walk");
    return false;
  }
  a.m_index = index;
  a.m_applied = {a.speed, a.acceleration, a.radius, a.height};
  a.m_velocity = Vec3(0.f);
  a.Place().SetPosition(spot->position);
  a.m_placed = a.Place().Position();
  return true;
}

// Does nothing for an agent without a slot, so callers need not check.
void NavigationWorld::Remove(NavAgent& a) {
  if (a.m_index < 0) return;
  if (m_crowd) m_crowd->crowd->removeAgent(a.m_index);
  a.m_index = -1;
}

// Snaps the destination to the mesh and hands it to the crowd, which plans the route in later
// updates. True means accepted, not reachable: a missing route shows up in PhysicsStep.
bool NavigationWorld::Destine(NavAgent& a, const Vec3& destination) {
  auto fail = [&](const std::string& why) {
    Log::Warning("'" + a.Object().Name() + "' cannot walk to " + Describe(destination) + ": " + why);
    a.m_hasPath = a.m_pending = a.m_arriveNextFrame = false;
    a.m_remaining = std::numeric_limits<float>::infinity();
    return false;
  };
  if (!m_crowd && m_loading) {  // the scene is still being built: walk once its mesh is there
    a.m_waiting = destination;
    a.m_hasPath = a.m_pending = true;
    a.m_arriveNextFrame = false;
    a.m_remaining = std::numeric_limits<float>::infinity();
    return true;
  }
  if (a.m_index < 0 || !m_crowd) return fail("it is not on a navigation mesh");
  auto spot = m_mesh->Nearest(destination, kNearSearch);
  // The wide box, 20 m each way, is searched only when the small one holds no mesh.
  if (!spot) spot = m_mesh->Nearest(destination, kWideSearch);
  if (!spot) return fail("no part of the navigation mesh is near");
  if (Math::Distance(spot->position, destination) > kOffMeshTolerance)
    Log::Info("'" + a.Object().Name() + "': " + Describe(destination) +
              " is off the navigation mesh; walking to the nearest point " + Describe(spot->position));
  const float at[3] = {spot->position.x, spot->position.y, spot->position.z};
  if (!m_crowd->crowd->requestMoveTarget(a.m_index, dtPolyRef(spot->polygon), at)) return fail("the crowd refused it");
  a.m_target = spot->position;
  a.m_hasPath = true;
  a.m_pending = true;
  a.m_reportedPartial = false;
  // Straight-line distance for now; PhysicsStep replaces it once the route is known.
  a.m_remaining = Math::Distance(FromDt(m_crowd->Agent(a.m_index).npos), spot->position);
  // Only noted here, so that HasPath() stays true this frame; PollInput does the arriving.
  a.m_arriveNextFrame = a.m_remaining <= ArriveDistance(a);
  return true;
}

void NavigationWorld::Arrive(NavAgent& a) {
  if (a.m_index >= 0 && m_crowd) {
    m_crowd->crowd->resetMoveTarget(a.m_index);
    dtCrowdAgent& ag = *m_crowd->crowd->getEditableAgent(a.m_index);
    // Clearing the target alone would let the agent slow down at its acceleration limit and glide
    // past the spot.
    dtVset(ag.vel, 0.f, 0.f, 0.f);  // it stops where it arrived
    dtVset(ag.nvel, 0.f, 0.f, 0.f);
    dtVset(ag.dvel, 0.f, 0.f, 0.f);
    a.m_velocity = Vec3(0.f);
    a.m_remaining = Math::Distance(FromDt(ag.npos), a.m_target);
  }
  a.m_hasPath = a.m_pending = a.m_arriveNextFrame = false;
  // Lifts the brake and brings avoidance back for the next walk.
  Steer(a, false, kNoSpeedCap);
}

void NavigationWorld::Steer(NavAgent& a, bool finalApproach, float speedCap) {
  if (a.m_finalApproach == finalApproach && std::fabs(a.m_speedCap - speedCap) < 1e-3f) return;
  a.m_finalApproach = finalApproach;
  a.m_speedCap = speedCap;
  if (a.m_index < 0 || !m_crowd) return;
  const dtCrowdAgentParams params = ParamsOf(a, a.m_speedCap);
  m_crowd->crowd->updateAgentParameters(a.m_index, &params);
}

void NavigationWorld::ResetMove(NavAgent& a) {
  if (a.m_index >= 0 && m_crowd) m_crowd->crowd->resetMoveTarget(a.m_index);
}

std::vector<Vec3> NavigationWorld::Corners(const NavAgent& a) const {
  std::vector<Vec3> corners;
  if (a.m_index < 0 || !m_crowd) return corners;
  const dtCrowdAgent& ag = m_crowd->Agent(a.m_index);
  corners.push_back(a.m_placed);  // between crowd steps it has walked on from the crowd's position
  if (!a.m_hasPath) return corners;
  for (int i = 0; i < ag.ncorners; ++i) corners.push_back(FromDt(&ag.cornerVerts[i * 3]));
  if (ag.ncorners == 0 || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END))
    corners.push_back(FromDt(ag.corridor.getTarget()));
  return corners;
}

// ---- obstacles ------------------------------------------------------------------------------------------
void NavigationWorld::Attach(NavObstacle& o) {
  o.m_world = this;
  m_obstacles.push_back(&o);
  if (m_mesh) Cut(o);
}

void NavigationWorld::Detach(NavObstacle& o) {
  Uncut(o);
  std::erase(m_obstacles, &o);
  o.m_world = nullptr;
}

void NavigationWorld::Cut(NavObstacle& o) {
  Uncut(o);
  if (!m_mesh || !o.carving) return;
  const Placement& place = o.Place();
  const Vec3 scale = glm::abs(place.LossyScale());
  // The offset is scaled with its sign but the size without, so a mirrored object still gives a
  // box of positive size.
  Vec3 center = place.Position() + place.Rotation() * (place.LossyScale() * o.center);
  Vec3 half = glm::abs(o.size) * scale * 0.5f;
  // reach down to the floor the box stands on, even when it floats a step above it
  const float reach = m_mesh->Settings().agentMaxClimb;
  // Lowering the centre and growing the half height by the same amount keeps the top in place.
  // Centre 0.7, half 0.5 and reach 0.35 become 0.525 and 0.675: the bottom goes from 0.2 to -0.15,
  // the top stays at 1.2.
  center.y -= reach * 0.5f;
  half.y += reach * 0.5f;
  const float yaw = Math::ToEuler(place.Rotation()).y;
  o.m_carved = m_mesh->AddBox(center, half, yaw);
  if (!o.m_carved) Log::Warning("'" + o.Object().Name() + "': too many navigation obstacles; this one is not cut");
  // The object's position, not the centre of the box, since that is what PhysicsStep compares.
  o.m_cutCenter = place.Position();
  o.m_cutHalf = half;
  o.m_cutYaw = yaw;
}

// Queues the removal; the ground comes back with the next mesh update.
void NavigationWorld::Uncut(NavObstacle& o) {
  if (o.m_carved && m_mesh) m_mesh->Remove(*o.m_carved);
  o.m_carved.reset();
}

// ---- the step -------------------------------------------------------------------------------------------
void NavigationWorld::PollInput() {
  // agents sent to where they already stood arrive now, a frame after being sent
  for (NavAgent* a : m_agents)
    if (a->m_arriveNextFrame && a->m_hasPath) Arrive(*a);
}

void NavigationWorld::Turn(NavAgent& a, float dt) {
  const Vec3 flat{a.m_velocity.x, 0.f, a.m_velocity.z};
  const float speed = glm::length(flat);
  if (!a.updateRotation || speed <= kTurnSpeedThreshold) return;
  const Vec3 way = flat / speed;
  Placement& place = a.Place();
  const Quat current = place.Rotation();
  // walking on the way it already faces (within a quarter of a degree): nothing to turn
  if (glm::dot(way, a.m_facedWay) > kSameWay && current == a.m_faced) return;
  const Quat facing = Math::LookRotation(way);
  const float angle = Math::Angle(current, facing);
  const float step = a.angularSpeed * dt;
  const bool faces = angle <= step;
  place.SetRotation(faces ? facing : glm::slerp(current, facing, step / angle));
  a.m_facedWay = faces ? way : Vec3(0.f);
  a.m_faced = place.Rotation();
}

void NavigationWorld::Coast(NavAgent& a, float dt) {
  const Vec3 flat{a.m_velocity.x, 0.f, a.m_velocity.z};
  float length = glm::length(flat) * dt;
  if (length <= 0.f) return;
  if (a.m_hasPath) length = std::min(length, std::max(a.m_remaining, 0.f));  // never past the end of its path
  Placement& place = a.Place();
  const Vec3 to = place.Position() + glm::normalize(flat) * length;
  // nor into another one: the crowd keeps them apart only at its own steps
  dtCrowd& crowd = *m_crowd->crowd;
  const dtCrowdAgent& ag = *crowd.getAgent(a.m_index);
  for (int j = 0; j < ag.nneis; ++j) {
    const dtCrowdAgent& other = *crowd.getAgent(ag.neis[j].idx);
    const Vec3 there = FromDt(other.npos) + FromDt(other.vel) * m_crowdDt;  // where it has coasted to
    const float reach = ag.params.radius + other.params.radius;
    const Vec2 now{a.m_placed.x - there.x, a.m_placed.z - there.z}, next{to.x - there.x, to.z - there.z};
    if (glm::dot(next, next) < reach * reach && glm::dot(next, next) < glm::dot(now, now)) return;
  }
  if (a.m_hasPath) a.m_remaining -= length;
  place.SetPosition(to);
  a.m_placed = place.Position();
  Turn(a, dt);
}

void NavigationWorld::PhysicsStep(float dt) {
  if (!m_crowd) return;
  dtCrowd& crowd = *m_crowd->crowd;

  // obstacles that appeared, moved or turned are cut again
  for (NavObstacle* o : m_obstacles) {
    if (!o->carving) {
      Uncut(*o);
      continue;
    }
    const Placement& place = o->Place();
    const NavObstacle::Seen seen{place.Position(), place.Rotation(), place.LossyScale(), o->size};
    if (o->m_carved && seen == o->m_seen) continue;  // as it was at the last look
    o->m_seen = seen;
    const float yaw = Math::ToEuler(seen.rotation).y;
    const float turned = std::fabs(Math::WrapDegrees(yaw - o->m_cutYaw + 180.f) - 180.f);
    const Vec3 half = glm::abs(o->size) * glm::abs(seen.scale) * 0.5f;
    if (!o->m_carved || Math::Distance(seen.position, o->m_cutCenter) > kRecutDistance || turned > kRecutDegrees ||
        std::fabs(half.x - o->m_cutHalf.x) > 1e-3f || std::fabs(half.z - o->m_cutHalf.z) > 1e-3f)
      Cut(*o);
  }
  m_mesh->Update();

  // settings changed and placements moved by code
  for (NavAgent* a : m_agents) {
    if (a->m_index < 0) continue;
    const NavAgent::Applied now{a->speed, a->acceleration, a->radius, a->height};
    if (now != a->m_applied) {
      const dtCrowdAgentParams params = ParamsOf(*a, a->m_speedCap);
      crowd.updateAgentParameters(a->m_index, &params);
      a->m_applied = now;
    }
    const Vec3 position = a->Place().Position();
    if (Math::Distance(position, a->m_placed) > 1e-4f) {
      const bool walking = a->m_hasPath;
      const Vec3 target = a->m_target;
      if (Place(*a, position) && walking) Destine(*a, target);
    }
  }

  // The crowd is stepped on one physics step in kCrowdEvery, by the time since its last step
  // (its avoidance, corners and collisions cost the same at any step length); in between,
  // walkers go on at the velocity it gave them, so that they move smoothly at the physics rate.
  ++m_step;
  m_crowdDt += dt;
  if (m_step % kCrowdEvery != 0) {
    for (NavAgent* a : m_agents)
      if (a->m_index >= 0) Coast(*a, dt);
    return;
  }
  const float crowdDt = m_crowdDt;
  m_crowdDt = 0.f;
  for (NavAgent* a : m_agents) {
    if (a->m_index < 0) continue;
    dtCrowdAgent& ag = *crowd.getEditableAgent(a->m_index);
    unsigned char flags = ag.params.updateFlags & ~(DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OBSTACLE_AVOIDANCE);
    if ((m_step / kCrowdEvery + unsigned(a->m_index)) % kShortcutEvery == 0) flags |= DT_CROWD_OPTIMIZE_VIS;
    // Avoidance steers clear of the mesh's edges too, which would keep an agent creeping short of
    // a destination next to a wall: on the last stretch it walks straight (still kept apart).
    // Standing still, it has nothing to steer.
    const bool walking = ag.targetState != DT_CROWDAGENT_TARGET_NONE && !a->m_finalApproach;
    a->m_avoidFor = walking && Converging(crowd, ag) ? kAvoidHold : std::max(a->m_avoidFor - crowdDt, 0.f);
    if (walking && a->m_avoidFor > 0.f) flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    ag.params.updateFlags = flags;
  }
  crowd.update(crowdDt, nullptr);

  for (NavAgent* a : m_agents) {
    if (a->m_index < 0) continue;
    const dtCrowdAgent& ag = m_crowd->Agent(a->m_index);
    const Vec3 position = FromDt(ag.npos);
    Placement& place = a->Place();
    if (position != a->m_placed) {
      place.SetPosition(position);
      a->m_placed = place.Position();
    }
    a->m_velocity = FromDt(ag.vel);
    Turn(*a, dt);
    if (!a->m_hasPath) continue;

    switch (ag.targetState) {
      case DT_CROWDAGENT_TARGET_VALID: {
        a->m_pending = false;
        const Vec3 end = FromDt(ag.corridor.getTarget());
        if (ag.partial && !a->m_reportedPartial) {
          Log::Info("'" + a->Object().Name() + "': " + Describe(a->m_target) +
                    " cannot be reached; walking to the nearest reachable point " + Describe(end));
          a->m_reportedPartial = true;
        }
        a->m_target = end;
        float remaining = 0.f;
        Vec3 from = position;
        for (int i = 0; i < ag.ncorners; ++i) {
          const Vec3 corner = FromDt(&ag.cornerVerts[i * 3]);
          remaining += Math::Distance(from, corner);
          from = corner;
        }
        const bool lastLeg = ag.ncorners == 0 || (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
        if (!lastLeg) remaining += Math::Distance(from, end);
        a->m_remaining = remaining;
        // brake in time: never faster than what the acceleration can stop before the end
        const float brake = a->acceleration > 0.f && lastLeg
                                ? std::sqrt(2.f * a->acceleration * std::max(remaining - 0.5f * ArriveDistance(*a), 0.f))
                                : kNoSpeedCap;
        Steer(*a, lastLeg && remaining < kFinalApproach, std::max(brake, kMinBrakeSpeed));
        if (lastLeg && remaining <= ArriveDistance(*a)) Arrive(*a);
        break;
      }
      case DT_CROWDAGENT_TARGET_FAILED:
        Log::Warning("'" + a->Object().Name() + "' found no way to " + Describe(a->m_target));
        crowd.resetMoveTarget(a->m_index);
        a->m_hasPath = a->m_pending = a->m_arriveNextFrame = false;
        a->m_remaining = std::numeric_limits<float>::infinity();
        break;
      case DT_CROWDAGENT_TARGET_NONE:  // the crowd dropped the target (its polygon was re-cut): ask again
        Destine(*a, a->m_target);
        break;
      default:  // still working the route out
        a->m_pending = true;
        a->m_remaining = Math::Distance(position, a->m_target);
        break;
    }
  }
}

// ---- debug view -----------------------------------------------------------------------------------------
std::vector<Vec3> NavigationWorld::DebugTriangles() const {
  std::vector<Vec3> corners;
  if (m_mesh) m_mesh->AppendTriangles(corners);
  return corners;
}

std::vector<std::vector<Vec3>> NavigationWorld::DebugAgentPaths() const {
  std::vector<std::vector<Vec3>> paths;
  for (const NavAgent* a : m_agents)
    if (a->m_hasPath && a->m_index >= 0) paths.push_back(Corners(*a));
  return paths;
}

void NavigationWorld::AppendDebugLines(std::vector<DebugLine>& lines) const {
  const Color meshColor{0.2f, 0.5f, 1.f, 1.f}, pathColor{1.f, 0.55f, 0.1f, 1.f};
  const Vec3 lift{0.f, 0.02f, 0.f};  // drawn just above the floor
  const std::vector<Vec3> tris = DebugTriangles();
  // The remainder closes each outline: edges 0-1, 1-2 and 2-0. An edge shared by two triangles is
  // added twice.
  for (size_t i = 0; i + 2 < tris.size(); i += 3)
    for (size_t e = 0; e < 3; ++e) lines.push_back({tris[i + e] + lift, tris[i + (e + 1) % 3] + lift, meshColor});
  for (const auto& path : DebugAgentPaths())
    for (size_t i = 1; i < path.size(); ++i) lines.push_back({path[i - 1] + lift, path[i] + lift, pathColor});
}
