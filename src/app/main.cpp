#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
std::atomic<bool> g_quit{false};
void OnSignal(int) { g_quit = true; }

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"minimart: run your own little supermarket"};
  GameOptions options;
  bool headless = false;
  bool fixedStep = false;
  int frames = -1;
  float seconds = -1.f;
  uint64_t seed = 0;
  app.add_flag("--headless", headless, "Run without a window (tests, benchmarks, autopilot)");
  app.add_option("--scene", options.startScene, "Start in scene N instead of the launch flow")->check(CLI::NonNegativeNumber);
  auto* framesOpt = app.add_option("--frames", frames, "Run N frames, then quit")->check(CLI::NonNegativeNumber);
  app.add_option("--seconds", seconds, "Run S seconds of game time, then quit")->check(CLI::NonNegativeNumber)->excludes(framesOpt);
  app.add_flag("--fixed-dt", fixedStep, "Advance frames in fixed steps instead of following the wall clock");
  app.add_option("--dt", options.fixedDt, "Length of one fixed frame in seconds (default 1/60)")->check(CLI::Range(0.0001f, 1.f));
  app.add_option("--data-dir", options.dataDir, "Folder for saves, settings and the log");
  auto* seedOpt = app.add_option("--seed", seed, "Seed of the game's randomness");
  CLI11_PARSE(app, argc, argv);
  if (*seedOpt) options.seed = seed;

  if (!headless) {
    if (!HasDisplay()) {
      std::cerr << "minimart: cannot open a window: no display is available (DISPLAY and WAYLAND_DISPLAY "
                   "are not set).\nRun with --headless to play without a window.\n";
      return 2;
    }
    Log::Warning("The windowed game is not part of this build yet; running headless");
  }
  options.headless = true;

  Game game(options);
  if (!game.Boot()) return 1;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  const bool bounded = frames >= 0 || seconds >= 0.f;
  if (bounded) {  // bounded runs always go in fixed steps, so they repeat exactly
    if (frames >= 0) game.Advance(frames);
    else game.AdvanceSeconds(seconds);
  } else {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!g_quit) {
      if (fixedStep) {
        game.Advance(1);
      } else {
        const auto now = clock::now();
        game.GetEngine().Frame(std::chrono::duration<float>(now - last).count());
        last = now;
      }
      std::this_thread::sleep_until(clock::now() + std::chrono::duration<float>(options.fixedDt));
    }
  }
  game.Shutdown();
  return 0;
}
