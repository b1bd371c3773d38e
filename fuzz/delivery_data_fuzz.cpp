// "DeliveryData": the queue of boxes ordered and not yet delivered, read when the store starts.
#include "FuzzStore.h"
#include "app/Game.h"
#include "ordering/DeliveryManager.h"
#include "store/Barcode.h"
#include "store/DeliveryScriptable.h"
#include "store/StoreManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzStore::TheGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DeliveryManager& deliveries = *DeliveryManager::Instance;
  const DeliveryScriptable& catalogue = *StoreManager::Instance->DS;
  FUZZ_EXPECT(deliveries.DDH.DeliveryQueue.empty() && !deliveries.isDelivering, "the queue does not start empty");
  FuzzStore::WriteSave("DeliveryData", data, size);
  deliveries.loadFromJason();

  // The queue holds at most what the game ever queues, each entry an item of the catalogue
  // exactly as the catalogue has it, and a queue with entries is being delivered.
  const std::vector<itemData>& queue = deliveries.DDH.DeliveryQueue;
  FUZZ_EXPECT(queue.size() <= size_t(DeliveryManager::kMaxQueued), std::to_string(queue.size()) + " entries");
  for (size_t i = 0; i < queue.size(); ++i) {
    const itemData& entry = queue[i];
    const std::string which = "entry " + std::to_string(i);
    const bool product = catalogue.IsProductCode(entry.BarCode), furniture = catalogue.IsFurnitureCode(entry.BarCode);
    FUZZ_EXPECT(product || furniture, which + " of barcode " + std::to_string(entry.BarCode));
    const itemData& known = product ? catalogue.ProductsData[size_t(entry.BarCode)]
                                    : catalogue.FurnitureData[size_t(FurnitureIndex(entry.BarCode))];
    FUZZ_EXPECT(entry.Name == known.Name && entry.DeliveryTime == known.DeliveryTime && entry.AvgCost == known.AvgCost,
                which + " differs from the catalogue");
  }
  FUZZ_EXPECT(queue.empty() || deliveries.isDelivering, "a queue that is never delivered");
  const bool changed = !queue.empty() || deliveries.isDelivering;
  if (changed) FuzzStore::TheGame().Advance(1);  // the delivery runs a frame
  FuzzStore::ClearSaves();  // after the frame: what the store made may have written files again
  if (changed) FuzzStore::Restart();
  return 0;
}
