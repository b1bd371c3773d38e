// The day's costs: the clock's work in a frame, and a whole game day of the store headless with
// the street's people out.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "ThreadClock.h"
#include "app/Game.h"
#include "hud/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Light.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "store/StoreManager.h"
#include "world/EnvironmentManager.h"

namespace {
std::string FreshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "minimart-bench-XXXXXX").string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}
}  // namespace

// One frame of an engine holding nothing but the clock with its displays and sun: the clock's
// own work per frame (the clock text; the slow update once per 0.6 game hours), plus the cost of
// an empty frame.
static void BM_ClockFrame(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  Engine engine;
  engine.BeginBuild();
  SceneObject& o = engine.Create("Clock");
  EnvironmentManager& clock = o.Add<EnvironmentManager>();
  clock.initialTimeOfDay = 7.f;
  clock.dayDuration = 1e6f;  // the day lasts as long as the benchmark: no night closing
  clock.sun = &engine.Create("Sun").Add<Light>();
  clock.timeDisplay = &engine.Create("Time").Add<TextLabel>();
  clock.temperatureDisplay = &engine.Create("Temperature").Add<TextLabel>();
  clock.seasonDisplay = &engine.Create("Season").Add<TextLabel>();
  clock.DaysInAWeek = {"Monday"};
  engine.EndBuild();
  engine.Frame(1.f / 60.f);
  for (auto _ : state) engine.Frame(1.f / 60.f);
}
BENCHMARK(BM_ClockFrame)->Unit(benchmark::kMicrosecond);

// 120 seconds of game time in the store, headless in frames of 1/60 s, from 06:00: the street
// fills up to its 20 people and they walk their paths; at the night closing the day summary is
// confirmed at once and the next morning goes on. Reports how many times faster than real time
// the day runs (by the wall clock, and by the thread's processor time) and how many people were
// out on average.
static void BM_StreetDay(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  const std::string folder = FreshFolder();
  StoredSettings::Open(folder);
  StoredSettings::SetInt("TutorialPlayed", 1);
  StoredSettings::Close();
  double gameSeconds = 0.0, wallSeconds = 0.0, cpuSeconds = 0.0, peopleFrames = 0.0, frames = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto made = std::make_unique<Game>(GameOptions{.dataDir = folder, .seed = 3, .startScene = 2});
    Game& game = *made;
    game.Boot();
    if (SceneObject* c = game.GetEngine().FindObject("Clock")) c->Get<EnvironmentManager>()->initialTimeOfDay = 6.f;
    game.Advance(1);
    EnvironmentManager& clock = *EnvironmentManager::Instance;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadSeconds();
    const int dayFrames = 120 * 60;
    for (int i = 0; i < dayFrames; ++i) {
      game.Advance(1);
      if (clock.isTimePaused && UIManager::Instance->EndDay->IsActive()) {
        StoreManager::Instance->ShowDayEndPanel();
        StoreManager::Instance->EndDaypanelOkay();
      }
      peopleFrames += clock.WandererCount;
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpuSeconds += ThreadSeconds() - cpuStart;
    gameSeconds += dayFrames / 60.0;
    frames += dayFrames;
    state.PauseTiming();
    made.reset();
    state.ResumeTiming();
  }
  state.counters["times_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0;
  state.counters["times_real_time_cpu"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0.0;
  state.counters["people_out_avg"] = frames > 0 ? peopleFrames / frames : 0.0;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StreetDay)->Unit(benchmark::kMillisecond)->Iterations(3);
