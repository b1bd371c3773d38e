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
  FuzzStore::WriteSave("BoxesData", data, size);
  store.loadBoxesFromJason();
  LayoutChecks::Boxes(store);
  const bool made = !store.AllBoxes.empty();
  FuzzStore::RemoveSave("BoxesData");
  if (made) {
    FuzzStore::TheGame().Advance(1);  // the boxes take part in a frame of physics
    FuzzStore::Restart();
  }
  return 0;
}
