// Physics costs: one fixed step of a store at rest, and the ray casts of many look rays.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace {
// A 60 x 40 m floor with 100 boxes resting in a 10 x 10 grid, 50 trigger zones (half of them
// around boxes) and a few walls, settled until everything sleeps.
PhysicsWorld& RestingStore(Engine& engine) {
  SceneObject& floor = engine.Create("floor");
  floor.Place().SetLocalPosition({0, -0.5f, 0});
  floor.Add<BoxCollider>().SetSize({60, 1, 40});
  for (int w = 0; w < 8; ++w) {
    SceneObject& wall = engine.Create("wall");
    wall.Place().SetLocalPosition({-25.f + 7.f * float(w), 1.5f, 12.f});
    wall.Add<BoxCollider>().SetSize({0.2f, 3, 6});
  }
  for (int i = 0; i < 100; ++i) {
    SceneObject& box = engine.Create("box");
    box.Place().SetLocalPosition({-10.f + 2.f * float(i % 10), 0.2f, -10.f + 2.f * float(i / 10)});
    box.Add<BoxCollider>().SetSize(Vec3(0.4f));
    box.Add<RigidBody>();
  }
  for (int i = 0; i < 50; ++i) {
    SceneObject& zone = engine.Create("zone");
    const bool aroundBox = i % 2 == 0;
    zone.Place().SetLocalPosition(aroundBox ? Vec3(-10.f + 4.f * float(i % 10 / 2), 0.5f, -10.f + 2.f * float(i / 10))
                                           : Vec3(15.f + float(i % 5) * 2.f, 1.f, -15.f + float(i / 5) * 3.f));
    auto& c = zone.Add<BoxCollider>();
    c.SetSize({1.2f, 1.f, 1.2f});
    c.SetIsTrigger(true);
  }
  for (int i = 0; i < 300; ++i) engine.Frame(0.02f);  // six seconds: everything asleep
  return PhysicsWorld::Of(engine);
}
}  // namespace

static void BM_PhysicsStepRestingStore(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  Engine engine;
  PhysicsWorld& world = RestingStore(engine);
  for (auto _ : state) world.PhysicsStep(0.02f);
}
BENCHMARK(BM_PhysicsStepRestingStore)->Unit(benchmark::kMicrosecond);

// 1,000 look rays (3 m and 10 m long) from eye height across the store, in every direction.
static void BM_Raycast1000(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  Engine engine;
  PhysicsWorld& world = RestingStore(engine);
  std::vector<std::pair<Vec3, Vec3>> rays;
  for (int i = 0; i < 1000; ++i) {
    const float a = float(i) * 2.3999632f;  // golden angle: directions spread evenly
    const Vec3 origin{-12.f + float(i % 25), 1.6f, -12.f + float(i / 40)};
    rays.push_back({origin, Vec3(std::cos(a), -0.3f - 0.4f * float(i % 3) / 2.f, std::sin(a))});
  }
  const float range = float(state.range(0));
  int hits = 0;
  for (auto _ : state)
    for (const auto& [origin, direction] : rays) hits += world.Raycast(origin, direction, range, kAllLayers, TriggerQuery::Ignore).has_value();
  benchmark::DoNotOptimize(hits);
  state.counters["hit share"] = double(hits) / double(state.iterations() * rays.size());
}
BENCHMARK(BM_Raycast1000)->Arg(3)->Arg(10)->Unit(benchmark::kMicrosecond);
