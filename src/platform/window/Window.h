#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/Input.h"

struct WindowConfig {
  std::string title = "minimart";
  int width = 1280;   ///< drawable size at start, pixels
  int height = 720;
  bool vsync = true;
  bool fullscreen = false;  ///< desktop full screen; F11 toggles it while playing
  bool resizable = true;
};

// The game's window with its OpenGL 3.3 core context. It turns the platform's events into
// input events, keeps Screen's size current, toggles full screen on F11 and records a request
// to quit (the close button or the system's quit).
class Window : public InputBackend {
 public:
  // nullptr (with a log line naming the reason) when no window or context can be made.
  static std::unique_ptr<Window> Open(const WindowConfig& config = {});
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // frame
  void Present();  // shows what was drawn this frame
  bool QuitRequested() const { return m_quit; }
  void RequestQuit() { m_quit = true; }
  bool Minimized() const;

  // settings
  void SetFullscreen(bool fullscreen);
  bool Fullscreen() const { return m_fullscreen; }
  bool SetVsync(bool on);  // false when the driver cannot change it
  bool Vsync() const { return m_vsync; }
  int Width() const;   // drawable pixels
  int Height() const;

  // The drawn but not yet presented frame as RGBA rows, top row first.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;

  // input backend
  void PumpInput(std::vector<InputEvent>& out) override;
  void SetCursorCaptured(bool captured) override;

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  void updateScreenSize();

  std::unique_ptr<Impl> m;
  bool m_quit = false;
  bool m_fullscreen = false;
  bool m_vsync = true;
};
