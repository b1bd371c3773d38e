// "BoxesData": the boxes lying in the store, as the store reads them at start-up.
#include "FuzzStore.h"
#include "LayoutChecks.h"
#include "app/Game.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzStore::TheGame();
  return 0;
}

// The store as booted from an empty folder: no box anywhere, so each input is loaded as the
// first start-up would load it; a store that made boxes is started again afterwards.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StoreManager& store = *StoreManager::Instance;
  FUZZ_EXPECT(store.AllBoxes.empty() && store.AllBoxesData.Data.empty(), "the store does not start without boxes: " + std::to_string(store.AllBoxes.size()));
  FuzzStore::WriteSave("BoxesData", data, size);
  store.loadBoxesFromJason();
  LayoutChecks::Boxes(store);
  const bool made = !store.AllBoxes.empty();
  if (made) FuzzStore::TheGame().Advance(1);  // the boxes take part in a frame of physics
  FuzzStore::ClearSaves();  // after the frame: what the store made may have written files again
  if (made) FuzzStore::Restart();
  return 0;
}
