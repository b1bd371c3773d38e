#pragma once
#include <functional>
#include <string>

#include "EngineFixture.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"

// A 12 x 12 m walled room, its floor's top at y = 0, loaded as a scene so that its navigation
// mesh is built the way the game's scenes get theirs.
class NavTest : public EngineTest {
 protected:
  static constexpr int kRoomScene = 90;

  void SetUp() override { NavigationWorld::Of(engine); }

  NavigationWorld& World() { return NavigationWorld::Of(engine); }

  static SceneObject& Block(Scene& scene, const std::string& name, const Vec3& position, const Vec3& size,
                            NavMeshRole role) {
    SceneObject& o = scene.Create(name);
    o.Place().SetLocalPosition(position);
    auto& c = o.Add<BoxCollider>();
    c.SetSize(size);
    c.navMesh = role;
    return o;
  }

  static void Room(Scene& scene) {
    Block(scene, "floor", {0, -0.25f, 0}, {12, 0.5f, 12}, NavMeshRole::Walkable);
    Block(scene, "wall-north", {0, 1, 6}, {12, 2, 0.2f}, NavMeshRole::Obstacle);
    Block(scene, "wall-south", {0, 1, -6}, {12, 2, 0.2f}, NavMeshRole::Obstacle);
    Block(scene, "wall-east", {6, 1, 0}, {0.2f, 2, 12}, NavMeshRole::Obstacle);
    Block(scene, "wall-west", {-6, 1, 0}, {0.2f, 2, 12}, NavMeshRole::Obstacle);
  }

  void LoadScene(const std::string& name, std::function<void(Scene&)> build) {
    Engine::RegisterScene(kRoomScene, name, std::move(build));
    engine.LoadScene(kRoomScene);
  }

  void LoadRoom(std::function<void(Scene&)> extra = {}) {
    LoadScene("nav room", [extra](Scene& s) {
      Room(s);
      if (extra) extra(s);
    });
  }

  NavAgent& Agent(const std::string& name, const Vec3& position, float radius = 0.3f) {
    SceneObject& o = engine.Create(name);
    o.Place().SetLocalPosition(position);
    auto& a = o.Add<NavAgent>();
    a.radius = radius;
    return a;
  }

  // Frames of 0.02 s until the agent has arrived (at most `seconds`); `each` runs after every
  // frame. True when it arrived.
  bool WalkUntilArrived(NavAgent& agent, float seconds, const std::function<void()>& each = {}) {
    for (int i = 0; i < int(seconds / 0.02f); ++i) {
      Frames(1);
      if (each) each();
      if (!agent.HasPath() && agent.RemainingDistance() < 0.1f) return true;
    }
    return false;
  }
};

// True when the point stands inside a box footprint (turned by yaw degrees), shrunk by `margin`.
inline bool InsideFootprint(const Vec3& p, const Vec3& center, const Vec3& size, float yaw, float margin = 0.05f) {
  const Vec3 local = glm::inverse(Math::FromEuler({0, yaw, 0})) * (p - center);
  return std::fabs(local.x) < size.x * 0.5f - margin && std::fabs(local.z) < size.z * 0.5f - margin;
}
