// "itemsData": the catalogue asset, read by name once per run and checked by the store.
#include <filesystem>
#include <fstream>

#include "FuzzStore.h"
#include "platform/core/Log.h"
#include "platform/storage/Assets.h"
#include "store/DeliveryScriptable.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetConsoleLevel(LogLevel(int(LogLevel::Error) + 1));  // see FuzzStore: every input logs
  Assets::SetRoot(FuzzStore::Folder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream file(Assets::FileFor("itemsData"), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  Assets::UnloadAll();
  const DeliveryScriptable& catalogue = DeliveryScriptable::Load();
  const std::vector<std::string> problems = catalogue.Problems();
  if (problems.empty()) {
    // a catalogue without problems is one the store can run on: every code names its entry,
    // every grid holds units
    for (const productData& p : catalogue.ProductsData) {
      FUZZ_EXPECT(p.Capacity() >= 1, "product " + std::to_string(p.BarCode) + " has room for no unit");
      FUZZ_EXPECT(catalogue.GetName(p.BarCode) == p.Name, "product " + std::to_string(p.BarCode));
    }
    for (const itemData& f : catalogue.FurnitureData)
      FUZZ_EXPECT(catalogue.GetName(f.BarCode) == f.Name, "furniture " + std::to_string(f.BarCode));
  }
  return 0;
}
