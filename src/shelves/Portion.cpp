#include "shelves/Portion.h"

#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

#include "fx/OutlineObj.h"
#include "persistence/JsonManager.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Tween.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/Json.h"
#include "platform/ui/Widgets.h"
#include "player/AudioManager.h"
#include "shelves/Furniture.h"
#include "shelves/Product.h"
#include "shelves/ProductContainer.h"
#include "shelves/Quill_ObjectPooler.h"
#include "store/DeliveryScriptable.h"
#include "store/StoreManager.h"

namespace {
// the plane a unit's looks are seen from (zero: from all round)
void SetSeenFrom(SceneObject& unit, const Vec4& plane) {
  for (MeshRenderer* r : unit.GetAllInChildren<MeshRenderer>(true)) r->seenFrom = plane;
}
}  // namespace

void Portion::OnStart() { loadPortionDataFromJason(); }

// A unit on the portion is outlined with its piece of furniture; one taken off is not.
void Portion::outlineUnit(SceneObject& unit, bool on) const {
  OutlineObj* outline = nullptr;
  for (const SceneObject* o = Object().Parent(); o && !outline; o = o->Parent()) outline = o->Get<OutlineObj>();
  if (!outline) return;
  for (MeshRenderer* r : unit.GetAllInChildren<MeshRenderer>(true)) {
    if (on) outline->AddRenderer(*r);
    else outline->RemoveRenderer(*r);
  }
}

// ---- checks ---------------------------------------------------------------------------------------

bool Portion::isEmpty() const { return pData.BarCode == -1; }
bool Portion::isFull() const { return Limit <= float(Products.size()); }
bool Portion::IsProductTakable(int barcode) const { return barcode == pData.BarCode; }

bool Portion::IsProductPlaceable(int barcode, furnitureType storageType) const {
  if (storageType != myType) return false;
  return isEmpty() || (barcode == pData.BarCode && !isFull());
}

// ---- placing and taking ---------------------------------------------------------------------------

bool Portion::TryPlacing(Placement& product, int barcode, furnitureType storageType, bool Animate, bool SaveJson) {
  if (SaveJson && !IsProductPlaceable(barcode, storageType)) return false;
  if (isEmpty()) {
    pData.BarCode = barcode;
    InitializeProdData(barcode);
  }
  if (Products.size() >= Positions.size()) {
    // only a load that skips the check could get here; the loader caps the count at the grid
    Log::Error("Portion " + std::to_string(Portion_Id) + " has no free slot for another unit");
    return false;
  }
  product.SetParent(Product_Carrier ? Product_Carrier : &Place(), true);
  SetTransform(product, Animate);
  if (!Animate) ShowOnlyFromFront(product);  // an animated unit takes its plane once it lands
  if (Product* unit = product.Object().Get<Product>()) unit->Barcode = pData.BarCode;
  Products.push_back(&product.Object());
  outlineUnit(product.Object(), true);
  if (SaveJson) {
    pData.NumberOfProducts = int(Products.size());
    SavePortionDataToJason();
  }
  if (AudioManager::Instance) AudioManager::Instance->PlayBoxSound(boxSound::PlaceProduct);
  return true;
}

void Portion::SetTransform(Placement& product, bool Animate) {
  const Vec3 target = Positions[Products.size()];
  const Vec3 facing{0.f, 90.f, 0.f};
  if (Animate) {
    // in flight it shows all round; landed, only from the open side
    SceneObject* unit = &product.Object();
    SetSeenFrom(*unit, Vec4(0.f));
    const Placement* carrier = product.Parent();
    Tweens::LocalMove(product, target, 0.5f);
    // the turn ends after the move in the same frame: both are in place when it calls back
    Tweens::LocalRotate(product, facing, 0.5f).OnComplete([this, unit, carrier] {
      // a unit moved on elsewhere (its portion may be gone by now) or taken off keeps its look
      if (unit->Place().Parent() != carrier || std::find(Products.begin(), Products.end(), unit) == Products.end()) return;
      ShowOnlyFromFront(unit->Place());
    });
  } else {
    product.SetLocalPosition(target);
    product.SetLocalEuler(facing);
  }
}

// The portion's plane, taken into the unit's own space at its slot (where a placing tween ends).
void Portion::ShowOnlyFromFront(Placement& product) const {
  Vec4 plane{0.f};
  if (SeenFrom != Vec4(0.f)) {
    const Mat4 carrierInPortion = glm::inverse(Place().WorldMatrix()) * product.Parent()->WorldMatrix();
    const Mat4 unitInPortion = carrierInPortion * glm::translate(Mat4(1.f), product.localPosition) *
                               glm::mat4_cast(product.localRotation) * glm::scale(Mat4(1.f), product.localScale);
    const Vec3 n(SeenFrom);
    plane = Vec4(glm::transpose(glm::mat3(unitInPortion)) * n, glm::dot(n, Vec3(unitInPortion[3])) + SeenFrom.w);
  }
  SetSeenFrom(product.Object(), plane);
}

SceneObject* Portion::TryTaking(int barcode) {
  if (barcode != pData.BarCode || Products.empty()) return nullptr;
  if (Products.size() == 1) {
    if (!StoreManager::Instance || !StoreManager::Instance->TryUnRegisterPortion(barcode, Portion_Id)) return nullptr;
    becomeEmpty();
  }
  SceneObject* unit = Products.back();
  Products.pop_back();
  outlineUnit(*unit, false);
  SetSeenFrom(*unit, Vec4(0.f));  // in a hand it shows all round
  pData.NumberOfProducts = int(Products.size());
  SavePortionDataToJason();
  return unit;
}

void Portion::becomeEmpty() {
  pData.BarCode = -1;
  Price = -1.f;
  if (Price_Tag) Price_Tag->SetActive(false);
  Positions.clear();
}

// ---- product and grid -----------------------------------------------------------------------------

void Portion::InitializeProdData(int barcode) {
  if (StoreManager::Instance) StoreManager::Instance->TryRegisterPortion(*this);
  else Log::Error("Portion " + std::to_string(Portion_Id) + " has no store manager to register with");
  const DeliveryScriptable& catalogue = DeliveryScriptable::Load();
  assert(catalogue.IsProductCode(barcode) && "product barcode outside the catalogue");
  Price = StoreManager::GetPrice(barcode);
  const productData& record = catalogue.ProductsData[size_t(barcode)];
  Vol = record.Volume;
  Layers = record.Layers;
  Limit = Layers.x * Layers.y * Layers.z;
  yOffset = record.InitialYOffset;
  CalculatePositions();
}

void Portion::CalculatePositions() {
  Positions = {};
  const float halfX = Vol.x * (Layers.x * 0.5f - 0.5f);
  const float halfZ = Vol.z * (Layers.z * 0.5f - 0.5f);
  // bottom layer first, then column by column along x, then row by row along z
  for (int i = 0; float(i) < Layers.y; ++i)
    for (int k = 0; float(k) < Layers.x; ++k)
      for (int r = 0; float(r) < Layers.z; ++r)
        Positions.push_back({-halfX + float(k) * Vol.x, yOffset + float(i) * Vol.y, -halfZ + float(r) * Vol.z});
}

// ---- price tag ------------------------------------------------------------------------------------

void Portion::SetPriceTag(float value) {
  Price = value;
  if (Price_Tag) Price_Tag->SetActive(true);
  if (Price_Txt) Price_Txt->text = "$ " + NumberText::GeneralText(value);
}

void Portion::EditMyPrice() {
  if (isEmpty()) {
    Log::Warning("Portion " + std::to_string(Portion_Id) + " holds no product to price");
    return;
  }
  if (StoreManager::Instance) StoreManager::Instance->OpenSetPricePanel(pData.BarCode);
}

void Portion::LeaveRegistry() {
  if (Registered()) StoreManager::Instance->TryUnRegisterPortion(pData.BarCode, Portion_Id);
}

void Portion::RejoinRegistry() {
  if (isEmpty() || Products.empty() || Registered() || !StoreManager::Instance) return;
  StoreManager::Instance->TryRegisterPortion(*this);
}

bool Portion::Registered() const {
  if (isEmpty() || !StoreManager::Instance) return false;
  const StoreManager::DataStruct* entry = StoreManager::Instance->GetData(pData.BarCode);
  return entry && entry->GetPortion(Portion_Id) == this;
}

Placement* Portion::GetStandingPos() const {
  for (Placement* p = Place().Parent(); p; p = p->Parent())
    if (Furniture* furniture = p->Object().Get<Furniture>()) return furniture->GetStandingPos();
  return nullptr;
}

// ---- save file ------------------------------------------------------------------------------------

std::string Portion::FileName() const { return JsonManager::PortionFileName(Portion_Id); }

void Portion::SavePortionDataToJason() {
  if (!JsonManager::Instance) {
    Log::Error("Portion " + std::to_string(Portion_Id) + " cannot be saved: there is no save-file manager");
    return;
  }
  JsonManager::Instance->SaveToJason(Json::Write(pData), FileName());
}

void Portion::loadPortionDataFromJason() {
  if (!JsonManager::Instance) return;
  const DeliveryScriptable& catalogue = DeliveryScriptable::Load();
  portionData saved;
  const bool found = JsonManager::Instance->ReadRecord(FileName(), saved, [&](const portionData& d) -> std::string {
    if (d.NumberOfProducts < 0) return "a negative unit count";
    if (d.NumberOfProducts == 0) return {};
    if (!catalogue.IsProductCode(d.BarCode)) return "barcode " + std::to_string(d.BarCode) + " is not a product";
    const int capacity = catalogue.ProductsData[size_t(d.BarCode)].Capacity();
    if (d.NumberOfProducts > capacity)
      return std::to_string(d.NumberOfProducts) + " units where the grid holds " + std::to_string(capacity);
    // the units are put back without the placing check, so the file must not put cold goods
    // on a dry shelf (or dry goods in a freezer)
    const std::optional<ProductContainer::Facts> box =
        ProductContainer::FactsOf(catalogue.ProductsData[size_t(d.BarCode)].Box.AsTemplate());
    if (box && box->storage != myType)
      return "barcode " + std::to_string(d.BarCode) + " belongs in a " + std::string(NameOf(box->storage)) +
             ", not in a " + std::string(NameOf(myType));
    return {};
  });
  if (!found) return;
  pData = saved;
  if (pData.NumberOfProducts <= 0) {
    pData.BarCode = -1;  // an empty portion holds no product, whatever code the file kept
    return;
  }
  const int barcode = pData.BarCode;
  InitializeProdData(barcode);
  Quill_ObjectPooler* pooler = Quill_ObjectPooler::Instance;
  if (!pooler) {
    Log::Error("Portion " + std::to_string(Portion_Id) + " cannot refill: there is no object pool");
    return;
  }
  for (int i = 0; i < pData.NumberOfProducts; ++i) {
    SceneObject* unit = pooler->SpawnProduct(barcode, Vec3(0.f), Vec3(0.f), nullptr);
    if (!unit) break;  // the pool has logged the missing template
    TryPlacing(unit->Place(), barcode, furnitureType::Shelf, false, false);
  }
  if (Products.empty() && StoreManager::Instance) {
    // nothing could be put back: do not offer customers a portion with nothing on it
    StoreManager::Instance->TryUnRegisterPortion(barcode, Portion_Id);
    becomeEmpty();
  }
}
