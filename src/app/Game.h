#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class Engine;

struct GameOptions {
  std::string dataDir;             // empty: the usual data folder (see DataFolder)
  std::optional<uint64_t> seed;    // none: seeded from the clock
  bool headless = true;
  int startScene = -1;             // -1: the launch flow (scene 0)
  float fixedDt = 1.f / 60.f;      // frame step used by Advance
};

// The one entry point of the executable, the tests and the benchmarks: boots the engine with
// the game's content, loads a scene, advances fixed frames, shuts down cleanly.
class Game {
 public:
  explicit Game(GameOptions options = {});
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  bool Boot();                       // false (with a log line) when the game cannot start
  void LoadScene(int index);
  void Advance(int frames);          // frames of options.fixedDt
  void AdvanceSeconds(float seconds);  // as many fixed frames as cover the seconds
  void Shutdown();                   // also done by the destructor

  Engine& GetEngine() { return *m_engine; }
  const GameOptions& Options() const { return m_options; }
  bool Booted() const { return bool(m_engine); }

 private:
  GameOptions m_options;
  std::unique_ptr<Engine> m_engine;
};
