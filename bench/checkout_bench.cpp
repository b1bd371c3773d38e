// A busy store at the top level: its customers shopping, queueing and paying while the street is
// full. One frame's logic, physics and navigation at the busiest, and a whole day of such a store
// with a cashier serving every customer as quickly as the counter lets it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "BenchFolder.h"
#include "ThreadClock.h"
#include "app/Game.h"
#include "content/PlayedStore.h"
#include "customers/CashCounter.h"
#include "customers/CustomerAI.h"
#include "hud/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Widgets.h"
#include "player/PlayerInteractor.h"
#include "shelves/Quill_ObjectPooler.h"
#include "store/StoreManager.h"
#include "world/EnvironmentManager.h"

namespace {
// The store played for many days (level 12: 13 customers may be inside), its shop open at 06:00,
// every passer-by willing to come in.
std::unique_ptr<Game> OpenBusyStore(const BenchFolder& folder) {
  Log::SetConsoleLevel(LogLevel::Error);
  PlayedStore::Write(folder.Path());
  auto game = std::make_unique<Game>(GameOptions{.dataDir = folder.Path(), .seed = 11, .startScene = 2});
  game->Boot();
  if (SceneObject* c = game->GetEngine().FindObject("Clock")) c->Get<EnvironmentManager>()->initialTimeOfDay = 6.f;
  game->Advance(1);
  for (CustomerAI* person : game->GetEngine().FindObjectsOfType<CustomerAI>(true)) person->IgnoreShopRate = 0;
  StoreManager::Instance->OpenShop();
  return game;
}

int Queued() { return int(StoreManager::Instance->cashCounters.front()->CustomersWaitingInLine.size()); }

// What a quick cashier does next at the counter, straight through the counter's own operations:
// true when it did something.
bool ServeNext(CashCounter& c) {
  PlayerInteractor& hands = *PlayerInteractor::Instance;
  CustomerAI* head = c.CustomersWaitingInLine.empty() ? nullptr : c.CustomersWaitingInLine.front();
  if (!c.ProdsToBeScanned.empty() && !c.AwaitsPayment()) {
    hands.StartSequence(c.ScanItem(c.ProdsToBeScanned.front()));
    return true;
  }
  if (head && c.AwaitsPayment() && head->HoldsOutPayment()) {
    if (head->PaymentType == paymentType::Cash) {
      head->MyInstatiatedCash->Object().SetActive(false);
      c.CashTaken();
    } else {
      c.CardTaken(*head->MyInstatiatedCard);
    }
    return true;
  }
  if (c.CardInMachine() && c.Card_CVC->ActiveSelf()) {
    for (char ch : NumberText::GeneralText(c.BillTotal)) c.WriteMe(std::string(1, ch));
    c.Ok();
    return true;
  }
  if (c.CashInDrawer()) {
    int due = c.ChangeDueCents();
    for (int i = 0; i < int(c.Tray.Pieces.size()); ++i)
      for (; due >= c.Tray.Pieces[size_t(i)]; due -= c.Tray.Pieces[size_t(i)]) c.GiveChange(i);
    c.Ok();
    return true;
  }
  return false;
}

void Serve() {
  PlayerInteractor& hands = *PlayerInteractor::Instance;
  hands.currentCashCounter = StoreManager::Instance->cashCounters.front();
  hands.UseCounter();
}

// The level-12 store at its busiest: 13 customers inside (all the level admits), 4 in the line
// and 20 people walking the street besides. Three things the game alone would not give are set:
// - the clock lets 33 people out instead of its 20, since the customers inside are drawn from the
//   people out and 20 must still walk the pavement;
// - the shop stays open: at 20:00 the clock is turned back 6 hours (and its next release with
//   it). A customer wants 1 to (kinds - 1) of the store's many kinds, so the first shoppers take
//   longer than a whole day's opening hours to reach the line;
// - a cashier serves the head of the line whenever more than 4 wait, so the line stays at 4
//   while shoppers keep coming in as others leave.
constexpr int kBusyInside = 13, kBusyQueued = 4, kBusyStreet = 20;

struct BusyState {
  int inside = 0, queued = 0, street = 0;
  static BusyState Now() {
    const int inside = StoreManager::Instance->CustomersCount;
    return {inside, Queued(), EnvironmentManager::Instance->WandererCount - inside};
  }
  bool Reached() const { return inside >= kBusyInside && queued >= kBusyQueued && street >= kBusyStreet; }
};

// One frame of the held busy state: the cashier's step when the line is too long, the clock
// kept in opening hours, then the game's frame.
void BusyFrame(Game& game, CashCounter& counter) {
  if (Queued() > kBusyQueued) ServeNext(counter);
  EnvironmentManager& clock = *EnvironmentManager::Instance;
  if (clock.timeOfDay > 20.f) {
    clock.timeOfDay -= 6.f;
    clock.variablex -= 6.f;
  }
  game.Advance(1);
}
}  // namespace

// One frame (1/60 s) of the busy state above. The figure is the game's logic, physics and
// navigation: headless, nothing is drawn. The counters are the state's averages over the
// measured frames.
static void BM_BusyStoreFrame(benchmark::State& state) {
  BenchFolder folder;
  auto game = OpenBusyStore(folder);
  EnvironmentManager::Instance->TotalwanderersLimit = kBusyInside + kBusyStreet;
  Serve();
  CashCounter& counter = *StoreManager::Instance->cashCounters.front();
  // the line first reaches 4 about two game minutes in; the state is then held
  int frame = 0;
  for (; frame < 60 * 600 && !(frame > 60 * 120 && BusyState::Now().Reached()); ++frame) BusyFrame(*game, counter);
  if (!BusyState::Now().Reached()) {
    state.SkipWithError("the busy state was not reached");
    return;
  }
  double inside = 0.0, queued = 0.0, street = 0.0;
  for (auto _ : state) {
    BusyFrame(*game, counter);
    const BusyState now = BusyState::Now();  // a few reads, nothing to take out of the timing
    inside += now.inside;
    queued += now.queued;
    street += now.street;
  }
  const double n = double(state.iterations());
  state.counters["inside"] = inside / n;
  state.counters["queued"] = queued / n;
  state.counters["street"] = street / n;
}
BENCHMARK(BM_BusyStoreFrame)->Unit(benchmark::kMicrosecond)->Iterations(60 * 60);

// 120 seconds of game time of the busy store from 06:00, headless in frames of 1/60 s, with a
// cashier at the counter serving each customer as soon as it can. Reports how many times faster
// than real time the day runs (by the wall clock, and by the thread's processor time) and how
// many sales it made.
static void BM_BusyStoreDay(benchmark::State& state) {
  double gameSeconds = 0.0, wallSeconds = 0.0, cpuSeconds = 0.0;
  int sales = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BenchFolder folder;
    auto game = OpenBusyStore(folder);
    Serve();
    CashCounter& counter = *StoreManager::Instance->cashCounters.front();
    int dealt = 0;
    struct Tally : Component {
      int* into = nullptr;
      void Dealt() { ++*into; }
    };
    Tally& tally = game->GetEngine().Create("Tally").Add<Tally>();
    tally.into = &dealt;
    CashCounter::OnCusDealt.Subscribe(&tally, &Tally::Dealt);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadSeconds();
    const int dayFrames = 120 * 60;
    for (int i = 0; i < dayFrames; ++i) {
      ServeNext(counter);
      game->Advance(1);
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpuSeconds += ThreadSeconds() - cpuStart;
    gameSeconds += dayFrames / 60.0;
    state.PauseTiming();
    CashCounter::OnCusDealt.Unsubscribe(&tally, &Tally::Dealt);
    sales += dealt;
    game.reset();
    state.ResumeTiming();
  }
  state.counters["times_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0;
  state.counters["times_real_time_cpu"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0.0;
  state.counters["sales_per_day"] = double(sales) / double(state.iterations());
}
BENCHMARK(BM_BusyStoreDay)->Unit(benchmark::kMillisecond)->Iterations(3);
