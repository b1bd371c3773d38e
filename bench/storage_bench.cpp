/*
 * Measures what saving and loading cost: single settings writes and reads, a one-kilobyte file
 * write, and a JSON round trip of thirty records. The benchmarks that touch the disk each make
 * their own scratch folder, and the settings ones fill it with keys before their timed loop
 * starts. Settings are reached through static calls, so each benchmark closes them before its
 * folder is removed and the next one opens its own.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/AssetRef.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/StoredSettings.h"

namespace {
// A scratch folder on a real disk ($MINIMART_BENCH_TMP, else the system's temporary folder):
// fsync on a memory file system would flatter the numbers.
class ScratchFolder {
 public:
  ScratchFolder() {
    const char* base = std::getenv("MINIMART_BENCH_TMP");
    // A variable set to an empty string counts as unset.
    std::filesystem::path root = base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
    std::string pattern = (root / "minimart-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) m_path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

// A stored-settings file as a played game has it: prices of every product and a few more keys.
void OpenPlayedStore(const ScratchFolder& folder, benchmark::State& state) {
  if (!StoredSettings::Open(folder.Path())) state.SkipWithError("no database");
  // Key i holds i + 0.5, so the FixedPrice42 that SettingsGetFloat reads was stored as 42.5.
  for (int i = 0; i < 100; ++i) StoredSettings::SetFloat("FixedPrice" + std::to_string(i), float(i) + 0.5f);
  StoredSettings::SetInt("Level", 7);
  StoredSettings::SetString("Quest_Type", "0213");
}

void SettingsSetInt(benchmark::State& state) {
  ScratchFolder folder;
  OpenPlayedStore(folder, state);
  int value = 0;
  // The value grows on each pass (1, 2, 3), so no call stores the number already there.
  for (auto _ : state) StoredSettings::SetInt("OpenedSections", ++value);
  StoredSettings::Close();
}
BENCHMARK(SettingsSetInt);

void SettingsSetFloat(benchmark::State& state) {
  ScratchFolder folder;
  OpenPlayedStore(folder, state);
  float coins = 100.0f;
  for (auto _ : state) StoredSettings::SetFloat("Coins", coins += 0.25f);
  StoredSettings::Close();
}
BENCHMARK(SettingsSetFloat);

void SettingsGetFloat(benchmark::State& state) {
  ScratchFolder folder;
  OpenPlayedStore(folder, state);
  for (auto _ : state) benchmark::DoNotOptimize(StoredSettings::GetFloat("FixedPrice42", -1.0f));
  StoredSettings::Close();
}
BENCHMARK(SettingsGetFloat);

void AtomicWrite1KB(benchmark::State& state) {
  ScratchFolder folder;
  const std::string path = folder.Path() + "/BoxesData.json";
  const std::string text(1024, 'x');
  for (auto _ : state)
    if (!Files::Write(path, text)) state.SkipWithError("write failed");
}
BENCHMARK(AtomicWrite1KB)->Unit(benchmark::kMicrosecond);

// A pending delivery as the delivery queue's file holds it: the heaviest save record, with
// text, references and numbers of both kinds.
struct DeliveryEntry {
  std::string Name;
  AssetRef Avatar;
  int BarCode = 0;
  float AvgCost = 0.0f;
  int DeliveryTime = 0;
  AssetRef Box;
  AssetRef Glow;
  AssetRef Prefab;

  // Members go to the visitor by non-const reference, so one list of names serves both writing
  // them out and filling them in.
  template <class V>
  void Fields(V& v) {
    v("Name", Name);
    v("Avatar", Avatar);
    v("BarCode", BarCode);
    v("AvgCost", AvgCost);
    v("DeliveryTime", DeliveryTime);
    v("Box", Box);
    v("Glow", Glow);
    v("Prefab", Prefab);
  }
};

struct DeliveryQueue {
  std::vector<DeliveryEntry> DeliveryQueue;

  template <class V>
  void Fields(V& v) {
    v("DeliveryQueue", DeliveryQueue);
  }
};

void JsonWriteRead30Records(benchmark::State& state) {
  DeliveryQueue queue;
  // The braces fill DeliveryEntry in declaration order, so reordering its members changes what
  // lands where. For i = 20 the entry is "Product 1" with BarCode 1, Avatar 1020, AvgCost 8.65 and
  // DeliveryTime 30.
  for (int i = 0; i < 30; ++i)
    queue.DeliveryQueue.push_back({"Product " + std::to_string(i % 19), {1000 + i}, i % 19, 1.25f + 0.37f * float(i),
                                   10 + i, {2000 + i}, {3000 + i}, {4000 + i}});
  // Declared outside the loop, so from the second pass on Read works on a queue that is already
  // filled.
  DeliveryQueue back;
  for (auto _ : state) {
    std::string text = Json::Write(queue);
    if (!Json::Read(text, back)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(back.DeliveryQueue.data());
  }
  state.counters["bytes"] = double(Json::Write(queue).size());
}
BENCHMARK(JsonWriteRead30Records)->Unit(benchmark::kMicrosecond);
}  // namespace
