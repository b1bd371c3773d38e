// Store core costs: the product registry during a customer's visit, the start-up of a full
// store, and one shelf portion's save.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BenchFolder.h"
#include "app/Game.h"
#include "persistence/BoxAndFurnitureList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/StoredSettings.h"
#include "shelves/Furniture.h"
#include "shelves/Portion.h"
#include "shelves/Quill_ObjectPooler.h"
#include "store/Barcode.h"
#include "store/StoreManager.h"

namespace {
// A full store: ten pieces (four shelves, three fridges, three freezers, 40 portions), every
// portion stocked from its file with one of the 19 products of its storage, every price set.
void WriteFullStore(const BenchFolder& folder) {
  const int kinds[10] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2};
  BoxAndFurnitureList furniture;
  for (int i = 0; i < 10; ++i)
    furniture.Data.emplace_back(FurnitureCode(kinds[i]), Vec3(-8.f + 1.8f * float(i), 0.f, 3.f), Vec3(0.f), -1);
  Files::Write(folder.File("FurnitureData.json"), Json::Write(furniture));
  const int shelf[] = {0, 1, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const int fridge[] = {3, 5, 16};
  const int freezer[] = {17, 18};
  int id = 0;
  for (int i = 0; i < 10; ++i)
    for (int p = 0; p < 4; ++p, ++id) {
      const int code = kinds[i] == 0 ? shelf[id % 14] : kinds[i] == 1 ? fridge[id % 3] : freezer[id % 2];
      Files::Write(folder.File("PortionData" + std::to_string(id) + ".json"),
                   R"({"BarCode":)" + std::to_string(code) + R"(,"NumberOfProducts":6})");
    }
  StoredSettings::Open(folder.Path());
  for (int code = 0; code < 19; ++code) StoredSettings::SetFloat("FixedPrice" + std::to_string(code), 5.f);
  StoredSettings::SetInt("TutorialPlayed", 1);
  StoredSettings::Close();
}

// The products on offer, taken in turn, as a stream of customers would choose them.
int NextOnOffer(const StoreManager& store, int& turn) {
  const std::vector<int> offer = store.GetAvailableProductsTypes();
  return offer[size_t(turn++ % int(offer.size()))];
}

std::unique_ptr<Game> BootStore(const BenchFolder& folder) {
  Log::SetConsoleLevel(LogLevel::Error);
  auto game = std::make_unique<Game>(GameOptions{.dataDir = folder.Path(), .seed = 3, .startScene = 2});
  game->Boot();
  game->Advance(1);
  return game;
}
}  // namespace

// A customer's use of the registry: the products on offer, a reservation, where to stand and
// the reservation handed back, on a full store (19 products over 40 portions). The unit itself
// is not taken: that is the portion's save, measured below.
static void BM_RegistryReserveAndRelease(benchmark::State& state) {
  BenchFolder folder;
  WriteFullStore(folder);
  auto game = BootStore(folder);
  StoreManager& store = *StoreManager::Instance;
  int turn = 0;
  for (auto _ : state) {
    const int code = NextOnOffer(store, turn);
    const int id = store.GetProductPortionIndex(code);
    benchmark::DoNotOptimize(store.GetShelfPos(code, id));
    store.GetData(code)->FreeIndexes.push_back(id);
  }
  state.counters["products"] = double(store.Data.size());
}
BENCHMARK(BM_RegistryReserveAndRelease);

// The same visit with the unit taken from the portion (which saves it) and put back.
static void BM_RegistryReserveAndTake(benchmark::State& state) {
  BenchFolder folder;
  WriteFullStore(folder);
  auto game = BootStore(folder);
  StoreManager& store = *StoreManager::Instance;
  int turn = 0;
  for (auto _ : state) {
    const int code = NextOnOffer(store, turn);
    const int id = store.GetProductPortionIndex(code);
    SceneObject* unit = store.GetProduct(code, id);
    Portion* portion = store.GetData(code)->GetPortion(id);
    portion->TryPlacing(unit->Place(), code, portion->myType, false, false);
  }
}
BENCHMARK(BM_RegistryReserveAndTake)->Unit(benchmark::kMicrosecond);

// Loading the store scene of a full store and running its first frame (every portion refills
// from its file); the catalogue is already loaded, as on every start after the first.
static void BM_StoreStartUp(benchmark::State& state) {
  BenchFolder folder;
  WriteFullStore(folder);
  auto game = BootStore(folder);
  for (auto _ : state) {
    game->LoadScene(2);
    game->Advance(1);
  }
  int portions = 0;
  for (const Furniture* f : StoreManager::Instance->AllFurniture) portions += int(f->Portions.size());
  state.counters["portions"] = portions;
}
BENCHMARK(BM_StoreStartUp)->Unit(benchmark::kMillisecond);

// One shelf portion's save: its record written whole and atomically.
static void BM_PortionSave(benchmark::State& state) {
  BenchFolder folder;
  WriteFullStore(folder);
  auto game = BootStore(folder);
  Portion& portion = *StoreManager::Instance->AllFurniture[0]->Portions[0];
  for (auto _ : state) portion.SavePortionDataToJason();
}
BENCHMARK(BM_PortionSave)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);

namespace {
// Layout files as an attacker or a broken disk might leave them, each a start-up that must stay
// short: the store loads what it can hold and leaves the rest out.
enum class Layout { Crafted, FullFloor, OverTheSizeLimit };

void WriteLayout(const BenchFolder& folder, Layout layout, int maxFurniture, int maxBoxes) {
  BoxAndFurnitureList furniture, boxes;
  switch (layout) {
    case Layout::Crafted:  // files just under the size limit: shelves on one spot, boxes in a heap
      for (int i = 0; i < 10500; ++i) furniture.Data.emplace_back(FurnitureCode(0), Vec3(1.f, 0.f, 2.f), Vec3(0.f), -1);
      for (int i = 0; i < 10500; ++i) boxes.Data.emplace_back(i % 19, Vec3(0.f, 0.5f, 0.f), Vec3(0.f), -1);
      break;
    case Layout::FullFloor:  // every piece the floor holds side by side, every box the store holds,
                             // every portion's file padded to its size limit
      for (int id = 0; id < 8 * maxFurniture; ++id)  // not synced to the disk: thousands of syncs only slow the setup
        std::ofstream(folder.File("PortionData" + std::to_string(id) + ".json"))
            << R"({"BarCode":-1,"NumberOfProducts":0,"Pad":")" << std::string(4000, ' ') << R"("})";
      for (int i = 0; i < maxFurniture; ++i)
        furniture.Data.emplace_back(FurnitureCode(i % 3), Vec3(-11.5f + float(i % 23), 0.f, -6.5f + 0.95f * float(i / 23 % 20)),
                                    Vec3(0.f), -1);
      for (int i = 0; i < maxBoxes; ++i)
        boxes.Data.emplace_back(i % 19, Vec3(-10.f + 0.6f * float(i % 30), 0.2f, -12.f + 0.6f * float(i / 30)), Vec3(0.f), -1);
      break;
    case Layout::OverTheSizeLimit:  // 88,862 shelves and 91,980 boxes, 9 MB each: refused unread
      for (int i = 0; i < 88862; ++i) furniture.Data.emplace_back(FurnitureCode(0), Vec3(1.f, 0.f, 2.f), Vec3(0.f), -1);
      for (int i = 0; i < 91980; ++i) boxes.Data.emplace_back(i % 19, Vec3(0.f, 0.5f, 0.f), Vec3(0.f), -1);
      break;
  }
  Files::Write(folder.File("FurnitureData.json"), Json::Write(furniture));
  Files::Write(folder.File("BoxesData.json"), Json::Write(boxes));
}
}  // namespace

// Start-up of the store scene from layout files far beyond what a store holds: the scene
// loaded and its first frame run, from files written afresh before each start (files over the
// size limit are moved aside when refused, records left out are never written back).
static void BM_StoreStartUpFromOversizedLayout(benchmark::State& state) {
  const Layout layout = Layout(state.range(0));
  BenchFolder folder;
  WriteFullStore(folder);
  auto game = BootStore(folder);
  const int maxFurniture = StoreManager::Instance->Limits.MaxFurniture, maxBoxes = StoreManager::Instance->Limits.MaxBoxes;
  size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    WriteLayout(folder, layout, maxFurniture, maxBoxes);
    bytes = std::filesystem::file_size(folder.File("FurnitureData.json")) + std::filesystem::file_size(folder.File("BoxesData.json"));
    game->LoadScene(90);  // the small test room: the store's own leaving is not part of its start
    game->Advance(1);
    state.ResumeTiming();
    game->LoadScene(2);
    game->Advance(1);
  }
  state.counters["file_MB"] = double(bytes) / 1e6;
  state.counters["pieces"] = double(StoreManager::Instance->AllFurniture.size());
  state.counters["boxes"] = double(StoreManager::Instance->AllBoxes.size());
}
BENCHMARK(BM_StoreStartUpFromOversizedLayout)
    ->ArgName("layout")
    ->Arg(int(Layout::Crafted))
    ->Arg(int(Layout::FullFloor))
    ->Arg(int(Layout::OverTheSizeLimit))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);
