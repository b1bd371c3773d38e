/*
 * Fills a box with pooled units while it is open and gives them back on closing, so a closed box
 * keeps only a number. NumberOfProducts carries that number across closing, with -1 for a count
 * not given; InstantiatedProducts lists the real units and is what isEmpty and isFull look at.
 * Open and TryClose set the box Busy, and lidSequence makes it Idle again and brings the buttons
 * back. OnCreated has to measure the placeholders before units are spawned, because Limit,
 * Rotation and Scale come from them.
 */
#include "shelves/ProductContainer.h"

#include "hud/UIManager.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Tween.h"
#include "player/PlayerInteractor.h"
#include "shelves/Product.h"
#include "shelves/Quill_ObjectPooler.h"

namespace {
void ShowBtn(taskType t, bool shown) {
  if (UIManager::Instance) UIManager::Instance->ActivateBtn(t, shown);
}
}  // namespace

std::optional<ProductContainer::Facts> ProductContainer::FactsOf(const Template* boxTemplate) {
  Engine* engine = Engine::Current();
  if (!boxTemplate || !engine) return std::nullopt;
  SceneObject& holder = engine->Create("BoxFacts");
  holder.SetActive(false);
  std::optional<Facts> facts;
  // Counts the placeholders themselves rather than reading Limit, which is filled in OnCreated.
  // The facts are plain values, so they outlast the copy.
  if (SceneObject* copy = engine->Clone(*boxTemplate, &holder))
    if (const ProductContainer* box = copy->Get<ProductContainer>()) facts = Facts{box->storageType, int(box->Products.size())};
  holder.Destroy();
  return facts;
}

void ProductContainer::OnCreated() {
  Limit = int(Products.size());
  My_Animation = Object().Get<ClipPlayer>();
  Type = boxtype::ProductBox;
  if (!Products.empty()) {
    Scale = Products.front()->Place().localScale;
    Rotation = Products.front()->Place().LocalEuler();
  }
}

void ProductContainer::OnDisabled() { NumberOfProducts = -1; }

void ProductContainer::init(int barcode, int NumOfProducts) { NumberOfProducts = NumOfProducts; }

bool ProductContainer::isEmpty() { return InstantiatedProducts.empty(); }

bool ProductContainer::isFull() { return int(InstantiatedProducts.size()) == Limit; }

void ProductContainer::GetProducts() {
  // With 12 slots, -1 becomes 12, 5 stays 5 and 0 spawns nothing.
  if (NumberOfProducts == -1) NumberOfProducts = Limit;
  Quill_ObjectPooler* pooler = Quill_ObjectPooler::Instance;
  if (!pooler) return;
  const int count = std::min(NumberOfProducts, Limit);  // a load never holds more than the slots
  for (int i = 0; i < count; ++i) {
    SceneObject* unit = pooler->SpawnProduct(Box_BarCode, Products[size_t(i)]->Place().localPosition, Rotation, &Place());
    if (!unit) break;  // missing content, logged by the pool
    unit->Place().SetLocalScale(Scale);
    if (Product* product = unit->Get<Product>()) product->Barcode = Box_BarCode;
    InstantiatedProducts.push_back(unit);
  }
}

SceneObject* ProductContainer::Open() {
  if (MyState == state::Busy) return nullptr;
  GetProducts();
  ShowBtn(taskType::OpenBox, false);
  ShowBtn(taskType::ThrowBox, false);
  MyState = state::Busy;
  isOPen = true;
  if (My_Animation) My_Animation->Play("Open");
  StartSequence(lidSequence(true));
  return nullptr;
}

void ProductContainer::TryClose() {
  if (MyState == state::Busy) return;
  if (Quill_ObjectPooler* pooler = Quill_ObjectPooler::Instance)
    for (SceneObject* unit : InstantiatedProducts) pooler->ReturnProduct(Box_BarCode, *unit);
  InstantiatedProducts.clear();  // the count stays: reopening brings as many back
  for (taskType t : {taskType::CloseBox, taskType::ThrowBox, taskType::PlaceProduct, taskType::TakeProduct}) ShowBtn(t, false);
  MyState = state::Busy;
  isOPen = false;
  if (My_Animation) My_Animation->Play("Close");
  // The sequence is what ends Busy. A disabled box starts none, so it turns Idle here, or Open
  // would keep refusing it.
  if (IsActiveAndEnabled()) StartSequence(lidSequence(false));
  else MyState = state::Idle;
}

void ProductContainer::AddProduct(Placement& GO) {
  if (NumberOfProducts < 0 || NumberOfProducts >= Limit) {
    Log::Error("ProductContainer: box " + std::to_string(Index) + " has no free slot for another unit");
    return;
  }
  InstantiatedProducts.push_back(&GO.Object());
  GO.SetParent(&Place(), true);
  GO.SetLocalScale(Scale);
  // The old count is the slot to fill: at a count of 3 the unit flies to slot 3 and the count
  // becomes 4.
  const int slot = NumberOfProducts++;
  Tweens::LocalMove(GO, Products[size_t(slot)]->Place().localPosition, 0.5f);
  Tweens::LocalRotate(GO, Rotation, 0.5f);
}

// Drops the unit from the list without returning it to the pool, since it lives on outside the
// box. The count falls too, so reopening does not bring it back.
void ProductContainer::RemoveProduct() {
  if (InstantiatedProducts.empty()) return;
  --NumberOfProducts;
  InstantiatedProducts.pop_back();
}

Sequence ProductContainer::lidSequence(bool opening) {
  co_await Wait(0.6f);  // the lid clip's length and a little
  MyState = state::Idle;
  // a box thrown or dropped meanwhile offers nothing
  PlayerInteractor* player = PlayerInteractor::Instance;
  if (!player || player->boxContainer != this) co_return;
  ShowBtn(opening ? taskType::CloseBox : taskType::OpenBox, true);
  if (opening) player->CheckAndActivatePortion();
  ShowBtn(taskType::ThrowBox, true);
}
