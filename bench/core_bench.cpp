// Engine core costs: per-component frame dispatch, resuming a waiting sequence, raising an event.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"

namespace {
struct Ticker : Component {
  int ticks = 0;
  void OnFrame() override { ++ticks; }
};

struct Sleeper : Component {
  Sequence loop() {
    for (;;) co_await NextFrame();
  }
};

Event<int> g_event;
struct Listener : Component {
  int sum = 0;
  void Hear(int v) { sum += v; }
};
}  // namespace

// One frame with N ticking components; the reported time per item is the dispatch per component.
static void BM_FrameDispatch(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  Engine engine;
  const int n = int(state.range(0));
  engine.BeginBuild();
  for (int i = 0; i < n; ++i) engine.Create("t").Add<Ticker>();
  engine.EndBuild();
  engine.Frame(0.f);
  for (auto _ : state) engine.Frame(0.f);  // zero time: no physics steps, only dispatch
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameDispatch)->Arg(10000);

// N sequences each resumed once a frame; time per item is one resume.
static void BM_SequenceResume(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  Engine engine;
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) {
    Sleeper& s = engine.Create("s").Add<Sleeper>();
    s.StartSequence(s.loop());
  }
  engine.Frame(0.f);
  for (auto _ : state) engine.Frame(0.f);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SequenceResume)->Arg(1000);

static void BM_EventRaise10(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  Engine engine;
  std::vector<Listener*> listeners;
  for (int i = 0; i < 10; ++i) {
    Listener& l = engine.Create("l").Add<Listener>();
    g_event.Subscribe(&l, &Listener::Hear);
    listeners.push_back(&l);
  }
  for (auto _ : state) g_event.Invoke(1);
  benchmark::DoNotOptimize(listeners[0]->sum);
  g_event.Clear();
}
BENCHMARK(BM_EventRaise10);
