#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class Engine;
class InputSystem;
class Renderer;
class Window;

struct GameOptions {
  std::string dataDir;             // empty: the usual data folder (see DataFolder)
  std::optional<uint64_t> seed;    // none: seeded from the clock
  bool headless = true;
  int startScene = -1;             // -1: the launch flow (scene 0); the store while the build has none
  float fixedDt = 1.f / 60.f;      // frame step used by Advance
  // the window (not used headless)
  int windowWidth = 1280;
  int windowHeight = 720;
  bool vsync = true;
  bool fullscreen = false;
  std::string lighting = "auto";  // where lit surfaces are shaded: "auto", "pixel" or "vertex"
  int shadowMapSize = 2048;     // texels per side; 0: no shadows
  float shadowDistance = 16.f;  // metres around the camera that receive shadows
  // the local stand-in advertising network: "fail", "slow", "showfail" (comma-separated);
  // empty: as $MINIMART_ADS says
  std::string ads{};
  bool developer = false;  // developer shortcuts (the keypad's free deliveries); always on in debug builds
};

// The one entry point of the executable, the tests and the benchmarks: boots the engine with
// the game's content, loads a scene, advances frames, shuts down cleanly. Windowed, it also
// opens the window, draws every frame and shows it.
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
  void RunFrame(float seconds);      // one frame of the given length, drawn and shown when windowed
  void Shutdown();                   // also done by the destructor

  // The window was closed, quitting was chosen in the pause menu, or Ctrl-C / SIGTERM came.
  bool QuitRequested() const;
  // Windowed: draws the current state once more and writes what the window shows as a PNG.
  bool Screenshot(const std::string& path);

  Engine& GetEngine() { return *m_engine; }
  InputSystem& GetInput() { return *m_input; }
  Window* GetWindow() { return m_window.get(); }      // nullptr headless
  Renderer* GetRenderer() { return m_renderer; }     // nullptr headless
  const GameOptions& Options() const { return m_options; }
  bool Booted() const { return bool(m_engine); }

 private:
  GameOptions m_options;
  std::unique_ptr<Window> m_window;  // declared before the engine, so it outlives the renderer
  std::unique_ptr<Engine> m_engine;
  InputSystem* m_input = nullptr;    // owned by the engine
  Renderer* m_renderer = nullptr;    // owned by the engine
};
