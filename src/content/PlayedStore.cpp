#include "content/PlayedStore.h"

#include <vector>

#include "content/CatalogueTemplates.h"
#include "persistence/BoxAndFurnitureList.h"
#include "persistence/JsonManager.h"
#include "persistence/SettingsKeys.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/StoredSettings.h"
#include "shelves/portionData.h"
#include "store/Barcode.h"
#include "store/DeliveryScriptable.h"

namespace PlayedStore {
namespace {
// Where the pieces stand (metres, as the store's plan: x across, z from the street inwards,
// yaw in degrees; 180 turns a front to the door). The floor before the closed-off line at
// z = 5 holds two rows back to back and a row of fridges; the bought sections behind it hold
// the rest. 10 shelves, 4 fridges and 4 freezers make 100 portions, as many as a new game
// clears.
struct Piece {
  furnitureType kind;
  float x, z, yaw;
};
constexpr furnitureType S = furnitureType::Shelf, F = furnitureType::Fridge, Z = furnitureType::Freezer;
constexpr Piece kPieces[] = {
    {S, -2.f, 0.f, 180.f},  // the starting shelf, where every store gets it
    {S, -4.2f, 0.f, 180.f}, {S, 2.4f, 0.f, 180.f},  {S, 4.6f, 0.f, 180.f},
    {S, -2.f, 0.6f, 0.f},   {S, -4.2f, 0.6f, 0.f},  {S, 2.4f, 0.6f, 0.f},  {S, 4.6f, 0.6f, 0.f},
    {F, -3.1f, 3.4f, 180.f}, {F, 3.5f, 3.4f, 180.f},
    {Z, 5.2f, -4.6f, 0.f},  {Z, 7.4f, -4.6f, 0.f},  // by the windows
    // the sections, each 3 m wide from x = -12: snack corner, drinks aisle, cold corner, bakery
    // nook and frozen aisle
    {S, -7.5f, 12.4f, 180.f}, {F, -4.5f, 12.4f, 180.f}, {F, -1.5f, 12.4f, 180.f}, {S, 1.5f, 12.4f, 180.f},
    {Z, 4.5f, 11.9f, 180.f},  {Z, 4.5f, 8.6f, 180.f},
};
// unopened deliveries on the marked patch inside the door
struct Box {
  int barcode;
  float x, z;
};
constexpr Box kBoxes[] = {{0, 2.1f, -5.5f}, {3, 2.7f, -5.5f}, {10, 3.3f, -5.5f}, {17, 2.1f, -4.8f}, {7, 2.7f, -4.8f}};
constexpr float kCoins = 8000.f;

int PortionsOf(furnitureType kind) { return kind == furnitureType::Freezer ? 4 : 6; }

// The products a kind of storage takes, in catalogue order.
std::vector<int> ProductsFor(furnitureType kind, const DeliveryScriptable& catalogue) {
  std::vector<int> barcodes;
  for (const productData& p : catalogue.ProductsData)
    if (StorageOf(p.BarCode) == kind) barcodes.push_back(p.BarCode);
  return barcodes;
}

// Walks every portion in the order the store numbers them when it loads the pieces: the
// product on it (taking turns through those its storage takes) and its full count.
template <class Visit>
void EachPortion(const DeliveryScriptable& catalogue, Visit&& visit) {
  int next[kFurnitureTypeCount] = {0, 0, 0};
  int id = 0;
  for (const Piece& piece : kPieces) {
    const std::vector<int> barcodes = ProductsFor(piece.kind, catalogue);
    for (int i = 0; i < PortionsOf(piece.kind); ++i, ++id) {
      if (barcodes.empty()) continue;
      const int barcode = barcodes[size_t(next[int(piece.kind)]++) % barcodes.size()];
      visit(id, barcode, catalogue.ProductsData[size_t(barcode)].Capacity());
    }
  }
}
}  // namespace

Summary Describe() {
  Summary s;
  s.pieces = int(std::size(kPieces));
  s.boxes = int(std::size(kBoxes));
  EachPortion(DeliveryScriptable::Load(), [&](int, int, int units) {
    ++s.portions;
    s.units += units;
  });
  return s;
}

bool Write(const std::string& folder) {
  const DeliveryScriptable& catalogue = DeliveryScriptable::Load();
  DataFolder::Set(folder);
  StoredSettings::Open(DataFolder::Path());
  StoredSettings::DeleteAll();
  StoredSettings::SetFloat(SettingsKeys::Coins, kCoins);
  StoredSettings::SetInt(SettingsKeys::firstTimeUpdate, 1);
  StoredSettings::SetInt(SettingsKeys::Level, 12);
  StoredSettings::SetFloat(SettingsKeys::xP, 0.f);
  StoredSettings::SetInt(SettingsKeys::TutorialPlayed, 1);
  StoredSettings::SetInt(SettingsKeys::OpenedSections, int(catalogue.ExpansionData.size()));
  for (size_t i = 0; i < catalogue.LicenseData.size(); ++i) StoredSettings::SetInt(SettingsKeys::LicenseKey(int(i)), 1);
  for (const productData& p : catalogue.ProductsData) StoredSettings::SetFloat(SettingsKeys::FixedPriceKey(p.BarCode), p.MarketPrice);
  StoredSettings::Save();
  StoredSettings::Close();

  bool ok = true;
  auto save = [&](const std::string& name, const std::string& text) { ok = Files::Write(JsonManager::PathOf(name), text) && ok; };
  BoxAndFurnitureList furniture;
  for (const Piece& piece : kPieces)
    furniture.Data.emplace_back(FurnitureCode(piece.kind), Vec3(piece.x, 0.f, piece.z), Vec3(0.f, piece.yaw, 0.f), -1);
  save("FurnitureData", Json::Write(furniture));
  EachPortion(catalogue, [&](int id, int barcode, int units) {
    save(JsonManager::PortionFileName(id), Json::Write(portionData{.BarCode = barcode, .NumberOfProducts = units}));
  });
  BoxAndFurnitureList boxes;
  for (const Box& box : kBoxes) boxes.Data.emplace_back(box.barcode, Vec3(box.x, 0.f, box.z), Vec3(0.f), -1);
  save("BoxesData", Json::Write(boxes));
  Files::Delete(JsonManager::PathOf("DeliveryData"));  // nothing on its way
  if (!ok) Log::Error("The played store could not be written whole into " + folder);
  return ok;
}

}  // namespace PlayedStore
