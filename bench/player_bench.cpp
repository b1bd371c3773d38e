// The player's share of a frame: the character controller walking through a room, its ray
// probes against the store's colliders included.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/PlayerRig.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/ThirdPersonController.h"

namespace {
// A 20 m floor with walls around and twenty shelf-sized blocks, the player walking and turning
// among them.
void PlayerWalkingFrame(benchmark::State& state) {
  Engine engine;
  auto input = std::make_unique<InputSystem>();
  InputSystem& in = *input;
  engine.AddSystem(std::move(input));
  SceneObject& floor = engine.Create("floor");
  floor.Place().SetLocalPosition({0, -0.5f, 0});
  floor.Add<BoxCollider>().SetSize({20, 1, 20});
  for (int i = 0; i < 4; ++i) {
    SceneObject& wall = engine.Create("wall");
    wall.Place().SetLocalPosition(i < 2 ? Vec3(0.f, 1.5f, i ? 10.f : -10.f) : Vec3(i == 2 ? 10.f : -10.f, 1.5f, 0.f));
    wall.Add<BoxCollider>().SetSize(i < 2 ? Vec3(20, 3, 0.2f) : Vec3(0.2f, 3, 20));
  }
  for (int i = 0; i < 20; ++i) {
    SceneObject& shelf = engine.Create("shelf");
    shelf.Place().SetLocalPosition({-8.f + 4.f * float(i % 5), 0.9f, -6.f + 4.f * float(i / 5)});
    shelf.Add<BoxCollider>().SetSize({1.8f, 1.8f, 0.5f});
  }
  ThirdPersonController& tpc = *PlayerRig::Build(engine.CurrentScene(), {0.f, 0.f, -8.f}, 0.f).Get<ThirdPersonController>();
  in.InjectAxis("Vertical", 1.f);
  in.InjectAxis("Mouse X", 0.5f);  // walking in wide circles, into shelves and walls now and then
  for (int i = 0; i < 60; ++i) engine.Frame(1.f / 60.f);
  for (auto _ : state) engine.Frame(1.f / 60.f);
  benchmark::DoNotOptimize(tpc.Place().Position());
}
BENCHMARK(PlayerWalkingFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
