// "PortionData"+id: what one section of a shelf holds, read by the section when it starts.
#include "FuzzStore.h"
#include "app/Game.h"
#include "platform/core/SceneObject.h"
#include "shelves/Furniture.h"
#include "shelves/Portion.h"
#include "shelves/ProductContainer.h"
#include "store/DeliveryScriptable.h"
#include "store/StoreManager.h"

namespace {
// The first section of the new store's shelf, empty as booted.
Portion& FirstPortion() { return *StoreManager::Instance->AllFurniture.at(0)->Portions.at(0); }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzStore::TheGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StoreManager& store = *StoreManager::Instance;
  Portion& portion = FirstPortion();
  const DeliveryScriptable& catalogue = *store.DS;
  FUZZ_EXPECT(portion.Products.empty() && portion.isEmpty(), "the section does not start empty");
  FuzzStore::WriteSave(portion.FileName(), data, size);
  portion.loadPortionDataFromJason();

  // Whatever the file held, the section holds nothing, or units of one product of the
  // catalogue that its grid has room for, and the store's registry knows it sells them.
  if (portion.isEmpty()) {
    FUZZ_EXPECT(portion.Products.empty(), "an empty section with units on it");
  } else {
    const int code = portion.pData.BarCode;
    FUZZ_EXPECT(catalogue.IsProductCode(code), "a section holding barcode " + std::to_string(code));
    const int capacity = catalogue.ProductsData[size_t(code)].Capacity();
    FUZZ_EXPECT(!portion.Products.empty(), "a section holding a product and no unit of it");
    FUZZ_EXPECT(int(portion.Products.size()) <= capacity, std::to_string(portion.Products.size()) + " units where the grid holds " + std::to_string(capacity));
    FUZZ_EXPECT(portion.pData.NumberOfProducts == int(portion.Products.size()), "the record and the units disagree");
    FUZZ_EXPECT(store.GetData(code) != nullptr, "units the store does not know are on its shelves");
    const std::optional<ProductContainer::Facts> box = ProductContainer::FactsOf(catalogue.ProductsData[size_t(code)].Box.AsTemplate());
    FUZZ_EXPECT(box && box->storage == portion.myType, "barcode " + std::to_string(code) + " needs other storage than this section gives");
  }
  const bool changed = !portion.Products.empty() || portion.pData.NumberOfProducts != -1;
  if (changed) FuzzStore::TheGame().Advance(1);  // the units take part in a frame
  FuzzStore::ClearSaves();  // after the frame: what the store made may have written files again
  if (changed) FuzzStore::Restart();
  return 0;
}
