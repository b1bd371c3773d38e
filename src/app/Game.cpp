#include "app/Game.h"

#include <chrono>
#include <cmath>

#include "content/Content.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/StoredSettings.h"

Game::Game(GameOptions options) : m_options(std::move(options)) {}

Game::~Game() { Shutdown(); }

bool Game::Boot() {
  if (m_engine) return true;
  DataFolder::Set(m_options.dataDir);
  Log::SetFile(DataFolder::File("minimart.log"));
  StoredSettings::Open(DataFolder::Path());
  const uint64_t seed = m_options.seed.value_or(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
  Random::Seed(seed);
  RegisterContent();
  m_engine = std::make_unique<Engine>(EngineConfig{.headless = m_options.headless});
  // before any scene loads, so that each scene's navigation mesh is built as it loads
  m_engine->AddSystem(std::make_unique<PhysicsWorld>());
  m_engine->AddSystem(std::make_unique<NavigationWorld>());
  // headless the mixer keeps time silently, so sounds last as long as they would be heard
  m_engine->AddSystem(std::make_unique<AudioOutput>(!m_options.headless));
  const int scene = m_options.startScene >= 0 ? m_options.startScene : 0;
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

void Game::Advance(int frames) {
  for (int i = 0; i < frames && m_engine; ++i) m_engine->Frame(m_options.fixedDt);
}

void Game::AdvanceSeconds(float seconds) {
  Advance(int(std::ceil(seconds / m_options.fixedDt - 1e-4f)));
}

void Game::Shutdown() {
  if (!m_engine) return;
  m_engine.reset();
  StoredSettings::Save();
  StoredSettings::Close();
  Log::SetFile("");
}
