#pragma once
#include <coroutine>
#include <functional>
#include <memory>

class Component;
class SequenceScheduler;

// Timed sequences: C++20 coroutines resumed by the engine's frame loop.
//
//   Sequence Box::lid(bool opening) {
//     co_await Wait(0.6f);     // game time: stands still while the time scale is 0
//     ...
//   }
//   StartSequence(lid(true));  // runs at once up to the first wait
//
// Awaitables: Wait(seconds) in game time, WaitReal(seconds) in real time, NextFrame(),
// EndOfFrame(), WaitUntil(predicate) (checked once a frame), and another Sequence (runs it as
// a child; the parent continues when the child ends). Every wait lasts at least until the next
// frame. Take parameters by value or as Ref<T>: references dangle after the first wait.

enum class WaitKind : unsigned char { None, GameTime, RealTime, NextFrame, EndOfFrame, Until };

// What the scheduler and the handles share about one running sequence.
struct SequenceState {
  std::coroutine_handle<> root;     // owned: destroyed when the sequence ends or is stopped
  std::coroutine_handle<> current;  // innermost suspended coroutine (a child while one runs)
  Component* owner = nullptr;
  SequenceScheduler* scheduler = nullptr;
  WaitKind kind = WaitKind::None;
  double wakeAt = 0.0;  // GameTime / RealTime
  int frame = 0;        // frame the wait was registered in (never resumes in that frame)
  std::function<bool()> until;
  bool running = false;         // inside resume(): stopping is deferred to the next suspension
  bool stopRequested = false;
  bool finished = false;
};

class [[nodiscard]] Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    SequenceState* state = nullptr;
    std::coroutine_handle<> continuation;  // parent awaiting this child
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : m_handle(other.m_handle) { other.m_handle = {}; }
  Sequence& operator=(Sequence&& other) noexcept;
  ~Sequence();

  ChildAwaiter operator co_await() & noexcept { return {m_handle}; }
  ChildAwaiter operator co_await() && noexcept { return {m_handle}; }  // frame stays owned by this temporary
  bool Valid() const { return bool(m_handle); }
  Handle Release() { auto h = m_handle; m_handle = {}; return h; }

 private:
  explicit Sequence(Handle h) : m_handle(h) {}
  Handle m_handle;
};

// Stops one sequence; empty (never running) when starting was refused.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::weak_ptr<SequenceState> state) : m_state(std::move(state)), m_set(true) {}
  void Stop();             // nothing when it already ended
  bool IsRunning() const;  // started and not yet ended or stopped
  bool Empty() const { return !m_set; }

 private:
  std::weak_ptr<SequenceState> m_state;
  bool m_set = false;
};

// ---- awaitables -------------------------------------------------------------------------
struct Wait {
  explicit Wait(float seconds) : seconds(seconds) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitReal {
  explicit WaitReal(float seconds) : seconds(seconds) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) noexcept;
  void await_resume() const noexcept {}
};
