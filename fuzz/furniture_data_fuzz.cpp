// "FurnitureData": the shelves, fridges and freezers placed in the store, as the store reads
// them at start-up (a file it cannot use gives the starting shelf of a new store).
#include "FuzzStore.h"
#include "LayoutChecks.h"
#include "app/Game.h"

namespace {
// A store started from a file of no pieces: the floor is empty, as when the loader starts.
void EmptyFloor() {
  static const char kEmpty[] = R"({"Data":[]})";
  FuzzStore::WriteSave("FurnitureData", reinterpret_cast<const uint8_t*>(kEmpty), sizeof kEmpty - 1);
  FuzzStore::Restart();
  if (!StoreManager::Instance->AllFurniture.empty()) FuzzStore::Broken("a file of no pieces left pieces in the store");
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzStore::TheGame();
  EmptyFloor();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StoreManager& store = *StoreManager::Instance;
  FuzzStore::WriteSave("FurnitureData", data, size);
  store.loadFurnitureFromJason();
  LayoutChecks::Furniture(store);
  const bool made = !store.AllFurniture.empty();
  if (made) FuzzStore::TheGame().Advance(1);  // the pieces take part in a frame: physics, navigation, portions
  FuzzStore::ClearSaves();  // after the frame: what the store made may have written files again
  if (made) EmptyFloor();
  return 0;
}
