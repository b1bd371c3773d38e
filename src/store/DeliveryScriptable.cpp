#include "store/DeliveryScriptable.h"

#include <cassert>
#include <cmath>

#include "platform/storage/Assets.h"
#include "store/furnitureType.h"
#include "store/productType.h"

std::string DeliveryScriptable::GetName(int barcode) const {
  if (IsFurniture(barcode)) {
    assert(IsFurnitureCode(barcode) && "furniture barcode outside the catalogue");
    return FurnitureData[size_t(FurnitureIndex(barcode))].Name;
  }
  assert(IsProductCode(barcode) && "product barcode outside the catalogue");
  return ProductsData[size_t(barcode)].Name;
}

DeliveryScriptable& DeliveryScriptable::Load() { return Assets::Load<DeliveryScriptable>("itemsData"); }

std::vector<std::string> DeliveryScriptable::Problems() const {
  std::vector<std::string> problems;
  auto add = [&](std::string text) { problems.push_back(std::move(text)); };
  // A grid's count along one axis: a whole number, at least 1 and small enough that the counts
  // multiply to a capacity an int holds (and NaN is none).
  auto whole = [](float v) { return v >= 1.f && v <= 1000.f && std::floor(v) == v; };
  // A licence's range bound as the product it names; -1 for anything that names no product code.
  auto productIndex = [](float v) { return v >= 0.f && v < float(kFirstFurnitureCode) && std::floor(v) == v ? int(v) : -1; };

  if (int(ProductsData.size()) != kProductTypeCount)
    add("the catalogue holds " + std::to_string(ProductsData.size()) + " products instead of " +
        std::to_string(kProductTypeCount));
  for (size_t i = 0; i < ProductsData.size(); ++i) {
    const productData& p = ProductsData[i];
    const std::string who = "product " + std::to_string(i) + " (" + p.Name + ")";
    if (p.BarCode != int(i)) add(who + " has barcode " + std::to_string(p.BarCode));
    if (!whole(p.Layers.x) || !whole(p.Layers.y) || !whole(p.Layers.z)) add(who + " has a grid that is not whole numbers >= 1");
    if (int(p.License) < 0 || int(p.License) >= int(LicenseData.size())) add(who + " names a licence the catalogue lacks");
    if (!(p.AvgCost > 0.f) || !(p.MarketPrice > p.AvgCost)) add(who + " does not sell above its cost");
    if (p.Prefab.name.empty() || p.Box.name.empty()) add(who + " lacks its unit or box template");
  }

  if (int(FurnitureData.size()) != kFurnitureTypeCount)
    add("the catalogue holds " + std::to_string(FurnitureData.size()) + " pieces of furniture instead of " +
        std::to_string(kFurnitureTypeCount));
  for (size_t i = 0; i < FurnitureData.size(); ++i) {
    const itemData& f = FurnitureData[i];
    if (f.BarCode != FurnitureCode(int(i))) add("furniture " + std::to_string(i) + " (" + f.Name + ") has barcode " + std::to_string(f.BarCode));
    if (f.Prefab.name.empty() || f.Box.name.empty() || f.Glow.name.empty())
      add("furniture " + std::to_string(i) + " (" + f.Name + ") lacks a template");
  }

  // Licences cover consecutive ranges, in order, together every product, each product naming
  // the licence whose range holds it: the laptop shows the cards group by group on that basis.
  if (int(LicenseData.size()) != kLicenseCount)
    add("the catalogue holds " + std::to_string(LicenseData.size()) + " licences instead of " + std::to_string(kLicenseCount));
  int next = 0;
  for (size_t i = 0; i < LicenseData.size(); ++i) {
    const licenseData& l = LicenseData[i];
    const std::string who = "licence " + std::to_string(i);
    if (int(l.Name) != int(i)) add(who + " is named " + std::string(NameOf(l.Name)));
    const int first = productIndex(l.ProductsRange.x), last = productIndex(l.ProductsRange.y);
    if (first < 0 || last < 0) {
      add(who + " has a product range that is not two product codes");
      next = -1;  // no range can continue it; the cover check below says so too
      continue;
    }
    if (first != next || last < first) add(who + " does not continue the product ranges at " + std::to_string(next));
    for (int p = first; p <= last && p >= 0 && p < int(ProductsData.size()); ++p)
      if (int(ProductsData[size_t(p)].License) != int(i)) add("product " + std::to_string(p) + " is not in the licence covering it");
    next = last + 1;
  }
  if (!LicenseData.empty() && next != int(ProductsData.size())) add("the licences do not cover every product");
  if (ExpansionData.empty()) add("the catalogue has no store expansions");
  return problems;
}
