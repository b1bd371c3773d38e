#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <csignal>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>
#include <vector>

#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/QuitSignal.h"
#include "content/CheckoutCounter.h"
#include "content/PlayedStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/window/Screen.h"
#include "platform/window/Window.h"
#include "platform/core/SceneObject.h"
#include "player/PlayerController.h"
#include "player/ThirdPersonController.h"
#include "store/StoreManager.h"
#include "world/EnvironmentManager.h"

namespace {

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t i = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
  return values[i];
}

// Processor time used by every thread of the process so far: unlike the wall clock, it hardly
// moves when other programs compete for the same cores.
double CpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Runs frames as fast as they go and prints how long they took.
void Bench(Game& game, int frames) {
  using clock = std::chrono::steady_clock;
  if (Window* w = game.GetWindow()) w->SetVsync(false);
  game.Advance(std::clamp(frames / 10, 5, 60));  // uploads and first-use costs stay out of the figures
  std::vector<double> frameMs, submitMs, prepareMs, presentMs;
  frameMs.reserve(size_t(frames));
  int shadowMaps = 0;
  auto last = clock::now();
  const auto first = last;
  const double cpuBefore = CpuMs(CLOCK_PROCESS_CPUTIME_ID), mainBefore = CpuMs(CLOCK_THREAD_CPUTIME_ID);
  for (int i = 0; i < frames && !game.QuitRequested(); ++i) {
    game.GetEngine().Frame(game.Options().fixedDt);
    const auto drawn = clock::now();
    if (Window* w = game.GetWindow()) w->Present();
    const auto now = clock::now();
    frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    presentMs.push_back(std::chrono::duration<double, std::milli>(now - drawn).count());
    last = now;
    if (const Renderer* r = game.GetRenderer()) {
      submitMs.push_back(r->LastStats().submitMs);
      prepareMs.push_back(r->LastStats().prepareMs);
      shadowMaps += r->LastStats().shadowMapDrawn;
    }
  }
  const double counted = double(std::max<size_t>(1, frameMs.size()));
  const double cpuPerFrame = (CpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore) / counted;
  const double mainPerFrame = (CpuMs(CLOCK_THREAD_CPUTIME_ID) - mainBefore) / counted;
  const double wallPerFrame = std::chrono::duration<double, std::milli>(clock::now() - first).count() / counted;
  const double median = Percentile(frameMs, 0.5);
  std::printf("bench: %zu frames%s: frame time median %.3f ms (%.0f frames/s), 99th percentile %.3f ms\n",
              frameMs.size(), game.GetWindow() ? (" at " + std::to_string(Screen::width) + "x" + std::to_string(Screen::height)).c_str() : " headless",
              median, median > 0 ? 1000.0 / median : 0.0, Percentile(frameMs, 0.99));
  if (const Renderer* r = game.GetRenderer()) {
    const Renderer::Stats& s = r->LastStats();
    std::printf("bench: render submission (CPU): preparing median %.3f ms, 99th percentile %.3f ms; whole draw call "
                "median %.3f ms, 99th percentile %.3f ms\n",
                Percentile(prepareMs, 0.5), Percentile(prepareMs, 0.99), Percentile(submitMs, 0.5), Percentile(submitMs, 0.99));
    std::printf("bench: presenting (the rasteriser finishing, then the copy to the screen) median %.3f ms\n",
                Percentile(presentMs, 0.5));
    std::printf("bench: processor time of all threads %.3f ms a frame (%.2f cores busy on average), of the game's own "
                "thread %.3f ms\n", cpuPerFrame, wallPerFrame > 0 ? cpuPerFrame / wallPerFrame : 0.0, mainPerFrame);
    std::printf("bench: %d renderers, %d in view (%d of them as cards), %d shadow casters, %d draw calls, %d instances, %d "
                "triangles; the sun's shadow map drawn in %d of %zu frames\n",
                s.renderers, s.visible, s.cards, s.shadowCasters, s.drawCalls, s.instances, s.triangles, shadowMaps, frameMs.size());
  }
  std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv) {
  LaunchOptions launch;
  if (int status = ParseCommandLine(argc, argv, launch, std::cout, std::cerr); status >= 0) return status;
  const GameOptions& options = launch.game;
  const bool headless = launch.headless;
  const int frames = launch.frames, benchFrames = launch.benchFrames;
  const float seconds = launch.seconds;
  const std::string& screenshot = launch.screenshot;
  const std::vector<float>& standAt = launch.standAt;
  const bool fixedStep = launch.fixedStep;

  if (!headless && !HasDisplay()) {
    std::cerr << "minimart: cannot open a window: no display is available (DISPLAY and WAYLAND_DISPLAY "
                 "are not set).\nRun with --headless to play without a window.\n";
    return 2;
  }

  // from here on Ctrl-C and SIGTERM end the run cleanly: the loops stop, the game saves and shuts down
  QuitSignal::Install();
  if (launch.autopilot && launch.game.startScene < 0) launch.game.startScene = 2;  // the store itself
  if (!launch.benchStore.empty() && !PlayedStore::Write(options.dataDir)) return 1;
  Game game(options);
  if (!game.Boot()) return 1;
  if (launch.startHour >= 0.f) {
    SceneObject* clock = game.GetEngine().FindObject("Clock");
    EnvironmentManager* c = clock ? clock->Get<EnvironmentManager>() : nullptr;
    if (!c) {
      std::cerr << "minimart: --start-hour: this scene has no clock\n";
      return 2;
    }
    c->initialTimeOfDay = launch.startHour;
  }
  if (!standAt.empty()) {
    if (!PlayerController::instance) {
      std::cerr << "minimart: --stand-at: this scene has no player\n";
      return 2;
    }
    // the controller looks on from where it is put when it is enabled again
    PlayerController& player = *PlayerController::instance;
    ThirdPersonController* controller = player.Object().Get<ThirdPersonController>();
    if (controller) controller->SetEnabled(false);
    player.SetTrans({standAt[0], standAt[1], standAt[2]}, {0.f, standAt[3], 0.f});
    if (controller) controller->SetEnabled(true);
  }

  EnvironmentManager* streetClock = nullptr;
  if (launch.benchStreet >= 0) {
    SceneObject* clock = game.GetEngine().FindObject("Clock");
    streetClock = clock ? clock->Get<EnvironmentManager>() : nullptr;
    if (!streetClock) {
      std::cerr << "minimart: --bench-street: this scene has no clock\n";
      return 2;
    }
    // the clock lets one person out a second: in tenths of a second, 25 s bring them all out
    streetClock->TotalwanderersLimit = launch.benchStreet;
    for (int i = 0; i < 250 && !game.QuitRequested(); ++i) game.RunFrame(0.1f);
  }

  if (launch.benchQueue > 0) {
    game.Advance(1);  // the store's start: its shelves register what they hold
    if (!StoreManager::Instance) {
      std::cerr << "minimart: --bench-queue: this scene has no store\n";
      return 2;
    }
    CheckoutCounter::LineUp(*StoreManager::Instance, launch.benchQueue);
  }

  std::unique_ptr<Autopilot> autopilot;
  if (launch.autopilot) autopilot = std::make_unique<Autopilot>(game, launch.days, true);
  const bool bounded = !autopilot && (frames >= 0 || seconds >= 0.f || benchFrames > 0 || !screenshot.empty());
  if (bounded) {  // bounded runs always go in fixed steps, so they repeat exactly
    if (frames >= 0) game.Advance(frames);
    else if (seconds >= 0.f) game.AdvanceSeconds(seconds);
    else if (benchFrames <= 0) game.Advance(1);
    if (benchFrames > 0) Bench(game, benchFrames);
    if (benchFrames > 0 && streetClock) std::printf("bench: %d people out on the street at the end\n", streetClock->WandererCount);
  } else if (autopilot) {
    // the autopilot's input goes in before each frame; headless it plays in fixed steps as fast
    // as they go, in a window at the display's pace
    const int frameLimit = frames >= 0 ? frames : seconds >= 0.f ? int(std::ceil(seconds / options.fixedDt)) : -1;
    const bool fast = headless || fixedStep || frameLimit >= 0;
    const bool paced = !fast && !game.GetWindow()->Vsync();
    using clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<float>(options.fixedDt));
    auto next = clock::now();
    for (int frame = 0; !game.QuitRequested() && !autopilot->Finished() && frame != frameLimit; ++frame) {
      autopilot->Frame();
      if (fast) {
        game.Advance(1);
        continue;
      }
      game.RunFrame(options.fixedDt);
      if (paced) {  // a window without vertical sync: the demo at the game's own pace
        next = std::max(next + period, clock::now() - period);
        std::this_thread::sleep_until(next);
      }
    }
  } else {
    using clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<float>(options.fixedDt));
    auto last = clock::now();
    auto next = last;
    // without vertical sync (headless, or a display that cannot) frames are paced by the clock
    const bool paced = headless || !game.GetWindow()->Vsync();
    while (!game.QuitRequested()) {
      if (fixedStep) {
        game.Advance(1);
      } else {
        const auto now = clock::now();
        game.RunFrame(std::min(0.1f, std::chrono::duration<float>(now - last).count()));
        last = now;
      }
      if (paced) {
        next = std::max(next + period, clock::now() - period);  // a slow frame does not cause a burst after it
        std::this_thread::sleep_until(next);
      }
    }
  }
  int status = 0;
  if (QuitSignal::Received())
    Log::Info("Stopped by signal " + std::to_string(QuitSignal::Number()) + "; saving and quitting");
  else if (!screenshot.empty() && !game.Screenshot(screenshot))
    status = 1;
  autopilot.reset();
  game.Shutdown();
  return status;
}
