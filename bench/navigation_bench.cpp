// Navigation costs: building the navigation mesh of a store with its street, and one crowd
// step with 40 people walking.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"

namespace {
void Block(Scene& scene, const Vec3& position, const Vec3& size, NavMeshRole role) {
  SceneObject& o = scene.Create("block");
  o.Place().SetLocalPosition(position);
  auto& c = o.Add<BoxCollider>();
  c.SetSize(size);
  c.navMesh = role;
}

// 60 x 40 m: a street along the south side, a 40 x 25 m store with a door gap, six rows of
// five shelves, two counters.
void StoreAndStreet(Scene& scene) {
  Block(scene, {0, -0.25f, 0}, {60, 0.5f, 40}, NavMeshRole::Walkable);
  Block(scene, {-11, 1.5f, -7.5f}, {18, 3, 0.3f}, NavMeshRole::Obstacle);  // the front, a 4 m door in the middle
  Block(scene, {11, 1.5f, -7.5f}, {18, 3, 0.3f}, NavMeshRole::Obstacle);
  Block(scene, {0, 1.5f, 17.5f}, {40, 3, 0.3f}, NavMeshRole::Obstacle);
  Block(scene, {-20, 1.5f, 5}, {0.3f, 3, 25}, NavMeshRole::Obstacle);
  Block(scene, {20, 1.5f, 5}, {0.3f, 3, 25}, NavMeshRole::Obstacle);
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 5; ++col)
      Block(scene, {-14.f + 6.f * float(col), 1.f, -2.f + 3.2f * float(row)}, {4, 2, 0.8f}, NavMeshRole::Obstacle);
  Block(scene, {15, 0.5f, -3}, {3, 1, 1}, NavMeshRole::Obstacle);
  Block(scene, {15, 0.5f, 1}, {3, 1, 1}, NavMeshRole::Obstacle);
}
}  // namespace

static void BM_NavMeshBuildStoreAndStreet(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  Engine engine;
  Scene scene(engine, 0, "store");
  StoreAndStreet(scene);
  NavigationWorld world;
  for (auto _ : state) benchmark::DoNotOptimize(world.BuildNavMesh(scene));
  state.counters["tiles"] = world.Mesh() ? world.Mesh()->TileCount() : 0;
}
BENCHMARK(BM_NavMeshBuildStoreAndStreet)->Unit(benchmark::kMillisecond);

// 40 people walking between random points of the street and the store. Measures one fixed
// step of the navigation world, with new destinations for those who arrived in it.
static void BM_CrowdStep40(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  Random::Seed(7);
  Engine engine;
  NavigationWorld::Of(engine);
  Engine::RegisterScene(0, "store", StoreAndStreet);
  engine.LoadScene(0);
  NavigationWorld& world = NavigationWorld::Of(engine);
  auto somewhere = [] { return Vec3(Random::Range(-28.f, 28.f), 0.f, Random::Range(-18.f, 18.f)); };
  std::vector<NavAgent*> people;
  for (int i = 0; i < 40; ++i) {
    SceneObject& o = engine.Create("person");
    o.Place().SetLocalPosition(somewhere());
    people.push_back(&o.Add<NavAgent>());
    people.back()->SetDestination(somewhere());
  }
  for (int i = 0; i < 100; ++i) engine.Frame(0.02f);  // under way
  for (auto _ : state) {
    world.PhysicsStep(0.02f);
    for (NavAgent* p : people)
      if (!p->HasPath()) p->SetDestination(somewhere());
  }
}
BENCHMARK(BM_CrowdStep40)->Unit(benchmark::kMicrosecond);
