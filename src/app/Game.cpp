/*
 * Runs the game from start to end: Boot claims the data folder, opens the log, settings and
 * window, fills the engine with systems and loads the first scene; frames then go through
 * RunFrame, singly or in fixed steps; Shutdown takes it all down. A set m_engine marks a booted
 * game, and loading, running and shutting down do nothing without it. m_input and m_renderer are
 * plain pointers to systems the engine owns, so they must not outlive it.
 */
#include "app/Game.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include <unistd.h>

#include "app/DebugView.h"
#include "app/PauseMenu.h"
#include "app/QuitSignal.h"
#include "content/Content.h"
#include "content/GamePictures.h"
#include "platform/ads/AdNetwork.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/CameraSystem.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiLayer.h"
#include "platform/ui/UiPointer.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/StoredSettings.h"
#include "platform/window/Screen.h"
#include "platform/window/Window.h"

Game::Game(GameOptions options) : m_options(std::move(options)) {}

// Harmless after an explicit Shutdown, which leaves m_engine empty.
Game::~Game() { Shutdown(); }

bool Game::Boot() {
  if (m_engine) return true;
  // Must come before the claim, which asks DataFolder for the path.
  DataFolder::Set(m_options.dataDir);
  // before anything in the folder is touched: a second copy would write over the first's saves
  if (std::string holder; !DataFolder::Claim(DataFolder::Path(), &holder)) {
    // The log file is set only further down, so this refusal does not go into the folder the other
    // copy holds.
    Log::Error("Another copy of the game (" + holder + ") is using the data folder " + DataFolder::Path() +
               "; close it first, or start this one with --data-dir and another folder");
    return false;
  }
  Log::SetFile(DataFolder::File("minimart.log"));
  Log::BeginRun(std::string("minimart ") + MINIMART_VERSION + " (process " + std::to_string(getpid()) +
                ") starts; data folder " + DataFolder::Path());
  StoredSettings::Open(DataFolder::Path());
  // A given seed of 0 counts as given; only an unset one falls back to the clock. Seeding comes
  // before content and scenes, so what they draw follows the seed.
  const uint64_t seed = m_options.seed.value_or(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
  Random::Seed(seed);
  RegisterContent();
#ifndef NDEBUG
  // A debug build has the shortcuts whether or not --developer was given.
  ContentSettings::developer = true;
#else
  ContentSettings::developer = m_options.developer;
#endif
  if (!m_options.headless) {
    m_window = Window::Open({.width = m_options.windowWidth,
                             .height = m_options.windowHeight,
                             .vsync = m_options.vsync,
                             .fullscreen = m_options.fullscreen});
    if (!m_window) {
      // Undone by hand, because m_engine is still empty and Shutdown would return at once, leaving
      // the folder claimed.
      StoredSettings::Close();
      Log::SetFile("");
      DataFolder::Release();
      return false;
    }
  } else {
    // With no window to report a size, the screen takes the one asked for.
    Screen::width = m_options.windowWidth;
    Screen::height = m_options.windowHeight;
  }
  m_engine = std::make_unique<Engine>(EngineConfig{.headless = m_options.headless});
  // every system the game runs, added here, before any scene loads (so that each scene's
  // navigation mesh is built as it loads); the engine runs them by slot (Engine.h)
  auto input = std::make_unique<InputSystem>();
  // Taken before the move below, which hands ownership to the engine. Headless, the backend set
  // next is null.
  m_input = input.get();
  m_input->SetBackend(m_window.get());
  m_engine->AddSystem(std::move(input));
  // the pointer shares the UI slot with the pause menu, after it: it reads whether it is open
  if (m_window) m_engine->AddSystem(std::make_unique<PauseMenu>([this] { m_window->RequestQuit(); }));
  m_engine->AddSystem(std::make_unique<UiPointer>());
  m_engine->AddSystem(std::make_unique<AdNetwork>(AdNetworkConfig::FromOptionOrEnvironment(m_options.ads)));
  m_engine->AddSystem(std::make_unique<PhysicsWorld>());
  m_engine->AddSystem(std::make_unique<NavigationWorld>());
  // headless the mixer keeps time silently, so sounds last as long as they would be heard
  m_engine->AddSystem(std::make_unique<AudioOutput>(!m_options.headless));
  m_engine->AddSystem(std::make_unique<CameraSystem>());
  if (m_window) {
    const Lighting lighting = m_options.lighting == "pixel"    ? Lighting::PerPixel
                              : m_options.lighting == "vertex" ? Lighting::PerVertex
                                                               : Lighting::Auto;
    // A map size of 0 means no shadows, yet the size passed on is kept at 1 or more.
    auto renderer = std::make_unique<Renderer>(RendererConfig{.shadows = m_options.shadowMapSize > 0,
                                                              .lighting = lighting,
                                                              .shadowMapSize = std::max(1, m_options.shadowMapSize),
                                                              .shadowDistance = m_options.shadowDistance});
    m_renderer = renderer.get();
    m_renderer->AddLayer(std::make_unique<UiLayer>(*m_engine));
    m_engine->AddSystem(std::move(renderer));
    m_engine->AddSystem(GamePictures::MakeDrawer(*m_renderer));
    m_engine->AddSystem(std::make_unique<DebugView>(*m_renderer));
  }
  // until the launch flow (scene 0) is part of the build, the game starts in the store
  const int scene = m_options.startScene >= 0 ? m_options.startScene : Engine::HasScene(0) ? 0 : 2;
  // A missing scene does not fail the boot: it is logged and Boot still returns true with the
  // engine running.
  if (Engine::HasScene(scene)) {
    m_engine->LoadScene(scene);
  } else {
    Log::Warning("Scene " + std::to_string(scene) + " is not part of this build yet; running an empty world");
  }
  return true;
}

void Game::LoadScene(int index) {
  if (m_engine) m_engine->LoadScene(index);
}

void Game::RunFrame(float seconds) {
  if (!m_engine) return;
  m_engine->Frame(seconds);
  if (m_window) m_window->Present();
}

void Game::Advance(int frames) {
  // A request to quit is looked at before each frame, so the frame under way is finished first.
  for (int i = 0; i < frames && m_engine && !QuitRequested(); ++i) RunFrame(m_options.fixedDt);
}

// Part of a frame counts as a whole one, but the small subtraction absorbs float error: 0.3 s in
// steps of 0.1 s divides to about 3.00000007, which would round up to 4 frames; less 0.0001 it
// gives 3. Zero seconds give no frame.
void Game::AdvanceSeconds(float seconds) {
  // counted in 64 bits: a long run of short frames passes the range of an int
  const long long frames = (long long)std::ceil(double(seconds) / double(m_options.fixedDt) - 1e-4);
  for (long long i = 0; i < frames && m_engine && !QuitRequested(); ++i) RunFrame(m_options.fixedDt);
}

// Headless, only the signal can end the run early.
bool Game::QuitRequested() const { return (m_window && m_window->QuitRequested()) || QuitSignal::Received(); }

bool Game::Screenshot(const std::string& path) {
  if (!m_window || !m_renderer) {
    Log::Error("A screenshot needs the window; none was opened");
    return false;
  }
  // Drawn afresh, so the pixels read next do not depend on what presenting the last frame left
  // behind.
  m_renderer->Draw();
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!m_window->ReadPixels(rgba, w, h)) {
    Log::Error("Cannot read back the window's picture");
    return false;
  }
  if (!WritePng(path, w, h, rgba)) return false;
  Log::Info("Screenshot written to " + path);
  return true;
}

void Game::Shutdown() {
  if (!m_engine) return;
  // Both point into systems that go with the engine, so they are cleared first. The engine goes
  // before the window, which its input system and pause menu refer to.
  m_renderer = nullptr;
  m_input = nullptr;
  m_engine.reset();
  m_window.reset();
  // Saved once the engine is gone, so a setting changed while its systems are torn down is still
  // written.
  StoredSettings::Save();
  StoredSettings::Close();
  Log::SetFile("");
  // Released last: until here this run may still write to the folder, and another copy could claim
  // it.
  DataFolder::Release();
}
