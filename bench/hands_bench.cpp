// The player's look ray and its offers, in the full store a player has built up over many days.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "content/PlayedStore.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "player/PlayerController.h"
#include "player/PlayerInteractor.h"
#include "player/ThirdPersonController.h"
#include "shelves/Furniture.h"
#include "shelves/Portion.h"
#include "store/StoreManager.h"

namespace {
struct FullStore {
  std::string folder;
  std::unique_ptr<Game> game;
  FullStore() {
    Log::SetConsoleLevel(LogLevel::Error);
    std::string pattern = (std::filesystem::temp_directory_path() / "minimart-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data()) ? pattern : std::string();
    PlayedStore::Write(folder);
    game = std::make_unique<Game>(GameOptions{.dataDir = folder, .seed = 3, .startScene = 2});
    game->Boot();
    game->Advance(2);
  }
  ~FullStore() {
    game.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  // the camera before a stocked portion's middle, or turned away to the ceiling
  void Aim(bool atShelf) {
    const Portion& portion = *StoreManager::Instance->AllFurniture.at(0)->Portions.at(2);
    const Vec3 zone = portion.Place().TransformPoint({0.f, 0.25f, 0.f});
    const Vec3 front = portion.Object().Parent()->Place().Forward();
    Placement& cam = Camera::Main()->Place();
    cam.SetPosition(zone + front * 1.2f + Vec3(0.f, 0.4f, 0.f));
    cam.LookAt(atShelf ? zone : cam.Position() + Vec3(0.f, 1.f, 0.01f));
  }
};
}  // namespace

// The same portion stays in view: one ray, nothing else.
static void BM_LookRaySameTarget(benchmark::State& state) {
  FullStore store;
  PlayerInteractor& hands = *PlayerInteractor::Instance;
  store.Aim(true);
  hands.UpdateLook();
  for (auto _ : state) hands.UpdateLook();
  benchmark::DoNotOptimize(hands.currentTarget);
}
BENCHMARK(BM_LookRaySameTarget)->Unit(benchmark::kMicrosecond);

// The view swings between a stocked shelf and the ceiling every frame: a new target each time,
// with its buttons offered and taken back.
static void BM_LookRayNewTarget(benchmark::State& state) {
  FullStore store;
  PlayerInteractor& hands = *PlayerInteractor::Instance;
  bool atShelf = false;
  for (auto _ : state) {
    store.Aim(atShelf = !atShelf);
    hands.UpdateLook();
  }
  benchmark::DoNotOptimize(hands.currentTarget);
}
BENCHMARK(BM_LookRayNewTarget)->Unit(benchmark::kMicrosecond);
