// Ordering costs on a store played for many days (every licence owned, so every card shows):
// turning the laptop on, a checkout of fifty cart lines, and the one write of the queue it makes.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchFolder.h"
#include "app/Game.h"
#include "content/PlayedStore.h"
#include "ordering/DeliveryManager.h"
#include "ordering/Laptop.h"
#include "platform/core/Log.h"
#include "platform/storage/StoredSettings.h"
#include "store/DeliveryScriptable.h"

namespace {
struct PlayedStoreRun {
  BenchFolder folder;
  std::unique_ptr<Game> game;
  PlayedStoreRun() {
    Log::SetConsoleLevel(LogLevel::Error);
    PlayedStore::Write(folder.Path());
    game = std::make_unique<Game>(GameOptions{.dataDir = folder.Path(), .seed = 3, .startScene = 2});
    game->Boot();
    game->Advance(2);
  }
};

// fifty lines of one box each, across the catalogue
void FillCart(Laptop& laptop) {
  const DeliveryScriptable& catalogue = DeliveryScriptable::Load();
  for (int i = 0; i < 50; ++i) laptop.AddToCart(catalogue.ProductsData[size_t(i) % catalogue.ProductsData.size()].BarCode, 1, 1.f);
}
}  // namespace

// Power(true) with every card of the market built and shown, and the frame that follows it (the
// layouts place the screen's cards and rows): what the player waits for between pressing the
// laptop's button and seeing its screen.
static void BM_LaptopOpen(benchmark::State& state) {
  PlayedStoreRun run;
  Laptop& laptop = *Laptop::Instance;
  for (auto _ : state) {
    laptop.Power(true);
    run.game->Advance(1);
    state.PauseTiming();
    laptop.Power(false);
    run.game->Advance(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LaptopOpen)->Unit(benchmark::kMillisecond);

// Buy() on a cart of fifty lines: the coins, the order events, fifty entries queued and the queue
// written once (the write alone is measured below).
static void BM_Checkout50Lines(benchmark::State& state) {
  PlayedStoreRun run;
  Laptop& laptop = *Laptop::Instance;
  DeliveryManager& deliveries = *DeliveryManager::Instance;
  for (auto _ : state) {
    state.PauseTiming();
    StoredSettings::SetFloat("Coins", 1e6f);
    deliveries.DDH.DeliveryQueue.clear();
    FillCart(laptop);
    state.ResumeTiming();
    laptop.Buy();
  }
  state.counters["queued"] = double(deliveries.DDH.DeliveryQueue.size());
}
BENCHMARK(BM_Checkout50Lines)->Unit(benchmark::kMillisecond);

// The queue file of fifty entries, written whole as every change writes it.
static void BM_DeliveryQueueWrite(benchmark::State& state) {
  PlayedStoreRun run;
  DeliveryManager& deliveries = *DeliveryManager::Instance;
  deliveries.DDH.DeliveryQueue.assign(50, DeliveryScriptable::Load().ProductsData[0]);
  for (auto _ : state) deliveries.SaveDeliveryToJason();
}
BENCHMARK(BM_DeliveryQueueWrite)->Unit(benchmark::kMillisecond);
