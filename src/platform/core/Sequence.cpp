/*
 * Runs coroutines as timed sequences that the frame loop wakes. Start takes over the coroutine
 * frame, lists a shared SequenceState in m_running and resumes it up to its first wait, which
 * records its kind and due moment in that state through Suspending. ResumeWaiting and
 * ResumeEndOfFrame walk the list and resume what is due. A sequence that ends, throws or is
 * stopped goes through finish, which destroys the root frame; prune drops the list entry later.
 */
#include "platform/core/Sequence.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Time.h"

// ---- coroutine plumbing -------------------------------------------------------------------
std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  // A root has no continuation, so it returns the no-op coroutine and control goes back to
  // resume(), where root.done() is now true and finish runs.
  if (p.continuation && p.state && !p.state->stopRequested) {
    p.state->current = p.continuation;
    return p.continuation;  // a child ended: its parent goes on in the same resume
  }
  return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("A timed sequence stopped on an exception: ") + e.what());
  } catch (...) {
    Log::Error("A timed sequence stopped on an unknown exception");
  }
  // An exception in a child ends its parents too, because the final awaiter sees this flag and
  // does not continue them.
  if (state) state->stopRequested = true;
}

std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) noexcept {
  // The child shares its parent's state and starts at once by symmetric transfer. Its first wait
  // points current at the child, so the next resume enters the innermost coroutine and not the
  // parent.
  child.promise().state = parent.promise().state;
  child.promise().continuation = parent;
  return child;
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (m_handle) m_handle.destroy();
    m_handle = other.m_handle;
    other.m_handle = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (m_handle) m_handle.destroy();
}

// ---- handles --------------------------------------------------------------------------------
void SequenceHandle::Stop() {
  if (auto s = m_state.lock(); s && !s->finished && s->scheduler) s->scheduler->Stop(*s);
}

bool SequenceHandle::IsRunning() const {
  auto s = m_state.lock();
  return s && !s->finished && !s->stopRequested;
}

// ---- awaitables -------------------------------------------------------------------------------
namespace {
SequenceState& Suspending(Sequence::Handle h, WaitKind kind) {
  SequenceState* s = h.promise().state;
  assert(s && "a sequence must be started with StartSequence before it waits");
  s->current = h;
  s->kind = kind;
  s->frame = s->scheduler->RegistrationFrame();
  return *s;
}
}  // namespace

void Wait::await_suspend(Sequence::Handle h) const noexcept {
  Suspending(h, WaitKind::GameTime).wakeAt = Time::timeExact + double(seconds);
}
void WaitReal::await_suspend(Sequence::Handle h) const noexcept {
  Suspending(h, WaitKind::RealTime).wakeAt = Time::realTimeExact + double(seconds);
}
void NextFrame::await_suspend(Sequence::Handle h) const noexcept { Suspending(h, WaitKind::NextFrame); }
void EndOfFrame::await_suspend(Sequence::Handle h) const noexcept {
  SequenceState& s = Suspending(h, WaitKind::EndOfFrame);
  s.frame = s.scheduler->EndOfFrameTarget();
}
void WaitUntil::await_suspend(Sequence::Handle h) noexcept {
  Suspending(h, WaitKind::Until).until = std::move(predicate);
}

// ---- scheduler ----------------------------------------------------------------------------------
SequenceScheduler::~SequenceScheduler() { StopAll(); }

SequenceHandle SequenceScheduler::Start(Sequence sequence, Component* owner) {
  if (!sequence.Valid()) return {};
  auto state = std::make_shared<SequenceState>();
  Sequence::Handle h = sequence.Release();
  h.promise().state = state.get();
  state->root = h;
  state->current = h;
  state->owner = owner;
  state->scheduler = this;
  // Listed before the first resume, so that StopOwnedBy called from the opening stretch already
  // finds the sequence.
  m_running.push_back(state);
  resume(state);
  return SequenceHandle(state);
}

// Outside a frame the wait counts as one frame older. With frameCount 10 it gets 9, so a pass
// running at 10 accepts it, while a wait made inside frame 10 gets 10 and is held back until 11.
int SequenceScheduler::RegistrationFrame() const { return m_inFrame ? Time::frameCount : Time::frameCount - 1; }
int SequenceScheduler::EndOfFrameTarget() const {
  // registered during this frame's end-of-frame pass (or after the frame): the next frame's pass
  return (m_inFrame && !m_inEndOfFrame) ? Time::frameCount : Time::frameCount + (m_inFrame ? 1 : 0);
}

void SequenceScheduler::resume(const std::shared_ptr<SequenceState>& state) {
  state->kind = WaitKind::None;
  state->until = nullptr;
  state->running = true;
  state->current.resume();
  state->running = false;
  if (state->root.done() || state->stopRequested) finish(*state);
}

void SequenceScheduler::finish(SequenceState& state) {
  if (state.finished) return;
  // Set before the frame is destroyed: destructors of the coroutine's locals run below, and a Stop
  // coming from one of them must return at once instead of destroying the frame twice.
  state.finished = true;
  state.kind = WaitKind::None;
  if (state.root) state.root.destroy();  // destroys any child frames held by the root
  state.root = {};
  state.current = {};
}

void SequenceScheduler::Stop(SequenceState& state) {
  if (state.finished) return;
  if (state.running) {
    state.stopRequested = true;  // it is on the stack: end it when it next suspends
    return;
  }
  finish(state);
  prune();
}

void SequenceScheduler::StopOwnedBy(const Component* owner) {
  ++m_walking;
  for (size_t i = 0; i < m_running.size(); ++i) {
    // Stop can run destructors that start sequences and make the vector reallocate, so the loop
    // uses an index and its own shared_ptr. m_walking keeps prune from shifting entries meanwhile.
    auto s = m_running[i];
    if (s->owner == owner && !s->finished) Stop(*s);
  }
  --m_walking;
  prune();
}

void SequenceScheduler::StopAll() {
  ++m_walking;
  for (size_t i = 0; i < m_running.size(); ++i) {
    auto s = m_running[i];
    if (!s->finished) {
      s->running = false;  // engine teardown: nothing is on the stack any more
      finish(*s);
    }
  }
  --m_walking;
  m_running.clear();
}

int SequenceScheduler::Count() const {
  return int(std::count_if(m_running.begin(), m_running.end(), [](const auto& s) { return !s->finished; }));
}

void SequenceScheduler::prune() {
  if (m_walking > 0) return;
  std::erase_if(m_running, [](const auto& s) { return s->finished; });
}

// Frame times are float steps summed in double: 5 x 0.02f falls a hair short of 0.1f, which
// must still count as 0.1 s having passed.
constexpr double kSlack = 1e-6;

void SequenceScheduler::ResumeWaiting() {
  ++m_walking;
  const int frame = Time::frameCount;
  for (size_t i = 0; i < m_running.size(); ++i) {
    SequenceState& s = *m_running[i];
    if (s.finished || s.running || s.frame >= frame) continue;
    bool due = false;
    switch (s.kind) {
      case WaitKind::GameTime: due = Time::timeExact + kSlack >= s.wakeAt; break;
      case WaitKind::RealTime: due = Time::realTimeExact + kSlack >= s.wakeAt; break;
      case WaitKind::NextFrame: due = true; break;
      case WaitKind::Until: due = !s.until || s.until(); break;
      default: break;
    }
    // The copy keeps the state alive and stays valid if the resumed code starts a sequence and
    // m_running reallocates.
    if (due) resume(std::shared_ptr<SequenceState>(m_running[i]));
  }
  --m_walking;
  prune();
}

void SequenceScheduler::ResumeEndOfFrame() {
  ++m_walking;
  // While this is set, a wait registered inside the frame aims at the next one, 11 when frameCount
  // is 10. Otherwise a sequence started by this pass would be appended and resumed by the same
  // walk.
  m_inEndOfFrame = true;
  const int frame = Time::frameCount;
  for (size_t i = 0; i < m_running.size(); ++i) {
    SequenceState& s = *m_running[i];
    if (s.finished || s.running || s.kind != WaitKind::EndOfFrame || s.frame > frame) continue;
    resume(std::shared_ptr<SequenceState>(m_running[i]));
  }
  m_inEndOfFrame = false;
  --m_walking;
  prune();
}
