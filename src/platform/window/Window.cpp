/*
 * Owns the SDL window, its OpenGL 3.3 core context and the open gamepads, and translates SDL
 * events into the engine's InputEvent list. Open builds these in order and gives up with nullptr
 * on a failure, leaving the cleanup to Impl's destructor once an Impl exists. PumpInput then
 * drains the SDL queue, mapping keys, buttons and axes through the small tables at the top and
 * turning positions into drawable pixels with y up. updateScreenSize keeps the shared Screen size
 * and the pointer scale in step with the window, so it follows each change of size or full-screen
 * state.
 */
#include "platform/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/window/Screen.h"

namespace {
// Used for both starting and stopping: SDL counts the users of each subsystem, so the destructor
// must release the same set that Open started.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;

// Maps physical key positions, not the letters of the player's layout. The ranges need the Key
// enumerators to run in the same unbroken order as SDL's: C is two past A in SDL, so it becomes
// Key::A + 2.
Key FromScancode(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return Key(int(Key::A) + (s - SDL_SCANCODE_A));
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return Key(int(Key::Alpha1) + (s - SDL_SCANCODE_1));
  if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9) return Key(int(Key::Keypad1) + (s - SDL_SCANCODE_KP_1));
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return Key(int(Key::F1) + (s - SDL_SCANCODE_F1));
  switch (s) {
    // SDL places 0 after 9, on the main row and on the keypad alike, so neither zero fits the
    // ranges above.
    case SDL_SCANCODE_0: return Key::Alpha0;
    case SDL_SCANCODE_KP_0: return Key::Keypad0;
    case SDL_SCANCODE_KP_PERIOD: return Key::KeypadPeriod;
    case SDL_SCANCODE_PERIOD: return Key::Period;
    case SDL_SCANCODE_COMMA: return Key::Comma;
    case SDL_SCANCODE_KP_DIVIDE: return Key::KeypadDivide;
    case SDL_SCANCODE_KP_MULTIPLY: return Key::KeypadMultiply;
    case SDL_SCANCODE_KP_MINUS: return Key::KeypadMinus;
    case SDL_SCANCODE_KP_PLUS: return Key::KeypadPlus;
    case SDL_SCANCODE_KP_ENTER: return Key::KeypadEnter;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Enter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    default: return Key::None;
  }
}

// Returns false and leaves out untouched for a button without a counterpart, so the caller must
// check the result before it reads out.
bool FromControllerButton(Uint8 b, GamepadButton& out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::South; return true;
    case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::East; return true;
    case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::West; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::North; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = GamepadButton::LeftStick; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = GamepadButton::RightStick; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DPadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DPadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DPadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DPadRight; return true;
    default: return false;
  }
}

// Asks the caller to negate the vertical stick axes through flip, because SDL counts them
// downwards; the triggers have no direction to turn.
bool FromControllerAxis(Uint8 a, GamepadAxis& out, bool& flip) {
  flip = false;
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: out = GamepadAxis::LeftX; return true;
    case SDL_CONTROLLER_AXIS_LEFTY: out = GamepadAxis::LeftY; flip = true; return true;  // ours: y up
    case SDL_CONTROLLER_AXIS_RIGHTX: out = GamepadAxis::RightX; return true;
    case SDL_CONTROLLER_AXIS_RIGHTY: out = GamepadAxis::RightY; flip = true; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = GamepadAxis::LeftTrigger; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = GamepadAxis::RightTrigger; return true;
    default: return false;
  }
}
}  // namespace

// Everything SDL hands out is held here. Open fills it step by step, and the destructor accepts
// one that is only partly filled.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::vector<SDL_GameController*> pads;
  std::map<SDL_FingerID, int> fingers;  // platform finger → our small id
  float pointScale = 1.f;                // drawable pixels per window unit (high-DPI screens)

  ~Impl() {
    // Pads are closed while their subsystem still runs, and the context goes before the window it
    // was made for.
    for (SDL_GameController* p : pads) SDL_GameControllerClose(p);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(kSubsystems);
    if (SDL_WasInit(0) == 0) SDL_Quit();  // sound may still hold its own part of SDL
  }
  // Gives a finger the same id from landing to lifting. With ids 0, 1 and 2 down, lifting 1 frees
  // it and the next finger to land gets 1. When create is false, an unknown finger yields -1 and
  // no entry is added.
  int fingerId(SDL_FingerID f, bool create) {
    auto it = fingers.find(f);
    if (it != fingers.end()) return it->second;
    if (!create) return -1;
    int id = 0;  // the smallest free id, so ids stay small indices
    while (std::any_of(fingers.begin(), fingers.end(), [&](const auto& kv) { return kv.second == id; })) ++id;
    fingers[f] = id;
    return id;
  }
};

// Mesa's software rasteriser (machines without a graphics card) starts one thread per processor.
// It gets a frame in parts, and its threads wait for each other at the end of every part, so a
// processor stands idle part of the time; two threads more than the processors keep them busy
// (about a sixth less time a frame on two cores). A count the player set stays.
static void ChooseSoftwareRasteriserThreads() {
  if (std::getenv("LP_NUM_THREADS")) return;
  cpu_set_t usable;
  CPU_ZERO(&usable);
  // The affinity mask counts the processors this process may run on, which can be fewer than the
  // machine has. The fallback may report 0 when it does not know, which still gives 2 threads
  // below.
  const int processors = sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable)
                                                                            : int(std::thread::hardware_concurrency());
  // Two processors give 4 threads, and 32 are held at 16. The last argument keeps setenv from
  // replacing a value that is already there.
  setenv("LP_NUM_THREADS", std::to_string(std::clamp(processors + 2, 1, 16)).c_str(), 0);
}

// The order of the steps matters: the thread count and attributes come before the window, the
// context before any OpenGL call, and the version check before the window is handed out.
std::unique_ptr<Window> Window::Open(const WindowConfig& config) {
  ChooseSoftwareRasteriserThreads();  // read when the driver starts, with the first window
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as touches only
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
    // There is no Impl yet whose destructor could release the subsystems, so it is done here.
    SDL_QuitSubSystem(kSubsystems);
    return nullptr;
  }
  // From here on an early return destroys impl, which frees whatever was created so far.
  auto impl = std::make_unique<Impl>();
  // SDL reads these attributes when it creates the window and context, so setting them later would
  // have no effect on this window.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // outlines mask with the stencil
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // A configured size of zero or less becomes 1, so SDL is asked for a window with some area.
  impl->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, config.width), std::max(1, config.height), flags);
  if (!impl->window) {
    Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    Log::Error(std::string("Cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  // epoxy reports ten times the major version plus the minor, so 3.3 is 33. It asks the driver,
  // which needs the context made current just above.
  if (epoxy_gl_version() < 33) {
    Log::Error("OpenGL 3.3 is not available (found " + std::to_string(epoxy_gl_version()) + ")");
    return nullptr;
  }
  Log::Info(std::string("OpenGL: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  std::unique_ptr<Window> w(new Window(std::move(impl)));
  w->m_fullscreen = config.fullscreen;
  w->SetVsync(config.vsync);
  // Screen must hold the real drawable size before the first frame, since high-DPI displays and
  // full screen can make it differ from the configured one.
  w->updateScreenSize();
  for (int i = 0; i < SDL_NumJoysticks(); ++i)  // pads plugged in before start
    if (SDL_IsGameController(i))
      if (SDL_GameController* p = SDL_GameControllerOpen(i)) w->m->pads.push_back(p);
  return w;
}

Window::Window(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
Window::~Window() = default;

void Window::Present() { SDL_GL_SwapWindow(m->window); }

bool Window::Minimized() const { return (SDL_GetWindowFlags(m->window) & SDL_WINDOW_MINIMIZED) != 0; }

void Window::SetFullscreen(bool fullscreen) {
  // On failure m_fullscreen keeps its old value, so the next F11 asks for the same switch again.
  if (SDL_SetWindowFullscreen(m->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Cannot switch full screen: ") + SDL_GetError());
    return;
  }
  m_fullscreen = fullscreen;
  // Updates the size at once instead of waiting for the window event, so code that runs before the
  // next PumpInput sees the new one.
  updateScreenSize();
}

bool Window::SetVsync(bool on) {
  // Interval 1 makes a swap wait for the display's refresh, 0 does not. It applies to the current
  // context, so Open calls this after making one current.
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
    Log::Info(std::string("The display cannot change vertical sync: ") + SDL_GetError());
    m_vsync = false;
    return false;
  }
  m_vsync = on;
  return true;
}

int Window::Width() const {
  int w = 0, h = 0;
  // Counts drawable pixels, which can outnumber window units on a high-DPI screen.
  SDL_GL_GetDrawableSize(m->window, &w, &h);
  return w;
}

int Window::Height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(m->window, &w, &h);
  return h;
}

// A window 800 units wide with a drawable 1600 pixels wide gets pointScale 2, so a mouse at unit
// 100 is at pixel 200. The width's ratio serves both axes. Screen stays at least 1x1, which keeps
// divisions by its size defined.
void Window::updateScreenSize() {
  int w = 0, h = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(m->window, &w, &h);
  SDL_GetWindowSize(m->window, &ww, &wh);
  Screen::width = std::max(1, w);
  Screen::height = std::max(1, h);
  m->pointScale = ww > 0 ? float(w) / float(ww) : 1.f;
}

// Copies the frame as rows of RGBA bytes, top row first. It reads the back buffer, so call it
// after drawing and before Present, as a swap leaves that buffer's contents undefined. Width and
// height are written even when it returns false for an empty drawable.
bool Window::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
  width = Width();
  height = Height();
  if (width <= 0 || height <= 0) return false;
  const size_t row = size_t(width) * 4;
  std::vector<uint8_t> raw(row * size_t(height));
  glReadBuffer(GL_BACK);
  // Rows come without padding, which the row size above counts on.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  rgba.resize(raw.size());
  // With a height of 3, output row 0 is copied from raw row 2, and row 2 from raw row 0.
  for (int y = 0; y < height; ++y)  // the frame buffer starts at the bottom row
    std::memcpy(rgba.data() + size_t(y) * row, raw.data() + size_t(height - 1 - y) * row, row);
  return glGetError() == GL_NO_ERROR;
}

void Window::SetCursorCaptured(bool captured) {
  // Relative mode hides the cursor and keeps motion coming when it would have met the screen's
  // edge. A failed capture is logged and play goes on; a failed release is not reported.
  if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0 && captured)
    Log::Info(std::string("The pointer cannot be captured: ") + SDL_GetError());
}

// Appends to out without clearing it, in the order SDL delivered the events. Events that have no
// counterpart here are dropped.
void Window::PumpInput(std::vector<InputEvent>& out) {
  using T = InputEvent::Type;
  const float s = m->pointScale;
  const float h = float(Screen::height);
  // With a scale of 2 and a screen 1200 pixels high, a mouse at (100, 50) becomes (200, 1100).
  auto point = [&](float x, float y) { return Vec2(x * s, h - y * s); };  // y up, drawable pixels
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // Raises a flag and goes on draining the queue, so input that arrived along with the quit
        // is still delivered.
        m_quit = true;
        break;
      case SDL_WINDOWEVENT:
        // SDL sends this for changes by the player and by the program alike.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateScreenSize();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.push_back({.type = T::FocusLost});
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const Key key = FromScancode(e.key.keysym.scancode);
        if (key == Key::None) break;
        const bool down = e.type == SDL_KEYDOWN;
        // Skipping repeats makes a held F11 switch once instead of flickering between modes. The
        // key is still passed on below, as are the repeats of any other mapped key, without a
        // mark.
        if (down && key == Key::F11 && !e.key.repeat) SetFullscreen(!m_fullscreen);
        out.push_back({.type = down ? T::KeyDown : T::KeyUp, .key = key});
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // The delta comes from SDL's relative motion, not from two positions, so it still works
        // while the cursor is captured. Its y is negated to match y up.
        out.push_back({.type = T::MouseMove, .position = point(float(e.motion.x), float(e.motion.y)),
                       .delta = Vec2(float(e.motion.xrel) * s, -float(e.motion.yrel) * s)});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        MouseButton b;
        // Side buttons and others have no MouseButton, and the last branch leaves the switch
        // before b is read.
        if (e.button.button == SDL_BUTTON_LEFT) b = MouseButton::Left;
        else if (e.button.button == SDL_BUTTON_RIGHT) b = MouseButton::Right;
        else if (e.button.button == SDL_BUTTON_MIDDLE) b = MouseButton::Middle;
        else break;
        out.push_back({.type = e.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp, .button = b,
                       .position = point(float(e.button.x), float(e.button.y))});
        break;
      }
      case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        // Wheel movement counts notches, not pixels, so the pointer scale does not apply.
        out.push_back({.type = T::MouseWheel, .delta = Vec2(float(e.wheel.x), float(e.wheel.y))});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Landing is the one event that creates an id; a move or lift of a finger not in the map
        // gives -1 and is dropped.
        const int id = m->fingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) break;
        // SDL gives finger positions as 0..1 of the window from the top left, so they are scaled
        // by the screen size and not by pointScale. On a screen 720 high, y 0.25 becomes 540.
        const Vec2 at{e.tfinger.x * float(Screen::width), (1.f - e.tfinger.y) * float(Screen::height)};
        const T type = e.type == SDL_FINGERDOWN ? T::TouchDown : e.type == SDL_FINGERUP ? T::TouchUp : T::TouchMove;
        out.push_back({.type = type, .fingerId = id, .position = at});
        // Erased after the event is queued, so TouchUp still carries the id and the next finger
        // may reuse it.
        if (e.type == SDL_FINGERUP) m->fingers.erase(e.tfinger.fingerId);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // Here which is a device index, as SDL_GameControllerOpen expects; in the removal event
        // below it is an instance id, hence the comparison through the joystick.
        if (SDL_GameController* p = SDL_GameControllerOpen(e.cdevice.which)) {
          m->pads.push_back(p);
          Log::Info(std::string("Gamepad connected: ") + (SDL_GameControllerName(p) ? SDL_GameControllerName(p) : "?"));
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        for (auto it = m->pads.begin(); it != m->pads.end(); ++it) {
          if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != e.cdevice.which) continue;
          SDL_GameControllerClose(*it);
          m->pads.erase(it);
          out.push_back({.type = T::FocusLost});  // nothing stays held by a pad that is gone
          // The erase invalidated the iterator, so the loop must end here.
          break;
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        GamepadButton b;
        if (!FromControllerButton(e.cbutton.button, b)) break;
        // The event does not say which pad it came from, so several pads act as one.
        out.push_back({.type = e.type == SDL_CONTROLLERBUTTONDOWN ? T::GamepadButtonDown : T::GamepadButtonUp, .padButton = b});
        break;
      }
      case SDL_CONTROLLERAXISMOTION: {
        GamepadAxis a;
        bool flip;
        if (!FromControllerAxis(e.caxis.axis, a, flip)) break;
        // SDL's range is -32768..32767, so full negative would come out just below -1 without the
        // max. Clamping before the flip keeps the negated value at 1 or less.
        float v = std::max(-1.f, float(e.caxis.value) / 32767.f);
        if (flip) v = -v;
        out.push_back({.type = T::GamepadAxisMotion, .padAxis = a, .value = v});
        break;
      }
      default:
        break;
    }
  }
}
