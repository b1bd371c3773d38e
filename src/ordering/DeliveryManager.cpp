#include "ordering/DeliveryManager.h"

#include <cmath>
#include <string>

#include "frontend/RewardedAdController.h"
#include "hud/UIManager.h"
#include "persistence/JsonManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Widgets.h"
#include "shelves/Quill_ObjectPooler.h"
#include "store/Barcode.h"
#include "store/CurrencyManager.h"
#include "store/DeliveryScriptable.h"

namespace {
constexpr const char* kFile = "DeliveryData";
constexpr float kStep = 0.2f;  // seconds between countdown steps, game time

void Show(SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

// Keypad key k (1..9) queues this barcode for free.
constexpr int kKeypadBarcodes[9] = {FurnitureCode(furnitureType::Shelf), FurnitureCode(furnitureType::Fridge),
                                     FurnitureCode(furnitureType::Freezer), 5, 17, 18, 6, 14, 15};
}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------------

void DeliveryManager::OnStart() {
  RAC = RewardedAdController::_instance;
  Instance = this;
  DS = &DeliveryScriptable::Load();
  loadFromJason();
}

void DeliveryManager::OnDestroyed() { ReleaseInstance(Instance, this); }

void DeliveryManager::OnFrame() {
  if (!KeypadShortcuts) return;
  for (int k = 0; k < 9; ++k)
    if (Input::GetKeyDown(Key(int(Key::Keypad1) + k))) AddDelivery(kKeypadBarcodes[k]);
}

// ---- the queue ------------------------------------------------------------------------------------

const itemData* DeliveryManager::catalogueEntry(int barcode) const {
  const DeliveryScriptable& catalogue = DS ? *DS : DeliveryScriptable::Load();
  if (catalogue.IsProductCode(barcode)) return &catalogue.ProductsData[size_t(barcode)];
  if (catalogue.IsFurnitureCode(barcode)) return &catalogue.FurnitureData[size_t(FurnitureIndex(barcode))];
  return nullptr;
}

bool DeliveryManager::CanQueue(int boxes) const {
  return boxes >= 0 && int(DDH.DeliveryQueue.size()) + boxes <= kMaxQueued;
}

bool DeliveryManager::IsOrderable(int barcode) const { return catalogueEntry(barcode) != nullptr; }

void DeliveryManager::announceOrder(int barcode) {
  if (IsProduct(barcode)) OnProdOrder.Invoke(productType(barcode));
  else OnFurnOrder.Invoke(furnitureType(FurnitureIndex(barcode)));
}

bool DeliveryManager::AddDelivery(int iD) { return AddDeliveries({iD}); }

bool DeliveryManager::AddDeliveries(const std::vector<int>& barcodes) {
  for (int barcode : barcodes)
    if (!IsOrderable(barcode)) {
      Log::Error("DeliveryManager: barcode " + std::to_string(barcode) + " is not in the catalogue; nothing is queued");
      return false;
    }
  if (!CanQueue(int(barcodes.size()))) {
    Log::Error("DeliveryManager: the delivery queue (at most " + std::to_string(kMaxQueued) + " boxes) cannot take " +
               std::to_string(barcodes.size()) + " more; nothing is queued");
    return false;
  }
  if (barcodes.empty()) return true;
  const size_t before = DDH.DeliveryQueue.size();
  // the itemData part of a product: what the file holds
  for (int barcode : barcodes) DDH.DeliveryQueue.push_back(*catalogueEntry(barcode));
  if (!SaveDeliveryToJason()) {
    DDH.DeliveryQueue.resize(before);  // the file still holds the queue as it was
    Log::Error("DeliveryManager: the delivery queue could not be saved; the " + std::to_string(barcodes.size()) +
               " new boxes are not queued");
    return false;
  }
  // only once the boxes are safely queued: quests never count an order that was refused
  for (int barcode : barcodes) announceOrder(barcode);
  StartDelivery();
  return true;
}

void DeliveryManager::StartDelivery() {
  if (isDelivering) return;
  isDelivering = true;
  if (StartSequence(deliverySequence()).Empty()) isDelivering = false;  // a hidden manager delivers nothing
}

void DeliveryManager::showCountdown() {
  const int whole = int(wait_Time);  // toward zero
  if (RemainingTime) RemainingTime->text = std::to_string(whole);
  SpeedUpCash = whole / 30 * 5 + 5;
  if (SpeedUpCashAmount) SpeedUpCashAmount->text = std::to_string(SpeedUpCash) + "$";
}

Sequence DeliveryManager::deliverySequence() {
  Show(DeliverStatsBox, true);
  CheckAndAct();
  while (!DDH.DeliveryQueue.empty()) {
    // copied: entries queued during the countdown may move the queue's storage
    const itemData head = DDH.DeliveryQueue.front();
    wait_Time = float(head.DeliveryTime);
    if (DeliveryName) DeliveryName->text = head.Name;
    if (DeliveryAvatar) DeliveryAvatar->picture = head.Avatar.name;
    while (wait_Time > 0.f) {
      wait_Time -= kStep;
      if (std::fabs(wait_Time) < 1e-3f) wait_Time = 0.f;  // no extra step for the sum's rounding
      showCountdown();
      co_await Wait(kStep);
    }
    // the box first, then the queue without it: a stop between the two writes delivers the box
    // again on the next start instead of losing what was paid for
    Deliver(head.BarCode);
    if (!DDH.DeliveryQueue.empty()) DDH.DeliveryQueue.erase(DDH.DeliveryQueue.begin());
    SaveDeliveryToJason();
  }
  Show(DeliverStatsBox, false);
  isDelivering = false;
}

void DeliveryManager::Deliver(int barcode) {
  Quill_ObjectPooler* pooler = Quill_ObjectPooler::Instance;
  if (!pooler) {
    Log::Error("DeliveryManager: there is no object pool to take a box from");
    return;
  }
  const Vec3 at = SpawnPos ? SpawnPos->Position() : Vec3(0.f);
  if (BoxContainer* box = pooler->SpawnBox(barcode, at, Vec3(0.f), nullptr)) OnDelivery.Invoke(*box);
}

// ---- speed-ups ------------------------------------------------------------------------------------

void DeliveryManager::CheckAndAct() {
  if (!RAC) return;
  const bool ad = RAC->IsAdReady();
  Show(DeliverAdStatsBox, ad);
  Show(DeliverCoinStatsBox, !ad);
}

void DeliveryManager::SpeedUpWithCoin() {
  if (!isDelivering) return;  // nothing counts down: no coins for nothing
  CurrencyManager* currency = CurrencyManager::Instance;
  if (currency && currency->SubtractCoins(float(SpeedUpCash))) {
    wait_Time = 0.f;
    return;
  }
  if (UIManager::Instance) UIManager::Instance->ShowMessage("NOT ENOUGH CASH");
}

void DeliveryManager::SpeedUpAdShow() {
  if (!RAC) return;
  RAC->OnReward.Clear();
  RAC->OnReward.Subscribe(this, &DeliveryManager::SpeedUpWithFree);
  RAC->ShowAd();
}

void DeliveryManager::SpeedUpWithFree() { wait_Time = 0.f; }

void DeliveryManager::SkipDeliveryTime() { wait_Time = 0.f; }

// ---- the file -------------------------------------------------------------------------------------

bool DeliveryManager::SaveDeliveryToJason() {
  if (JsonManager::Instance) return JsonManager::Instance->SaveToJason(Json::Write(DDH), kFile);
  // a scene without save files (a developer scene) keeps its queue for the run, as ever
  Log::Error("DeliveryManager: there is no save-file layer; the delivery queue is not saved");
  return true;
}

void DeliveryManager::loadFromJason() {
  JsonManager* files = JsonManager::Instance;
  if (!files) {
    Log::Error("DeliveryManager: there is no save-file layer; the delivery queue starts empty");
    return;
  }
  DeliveryDataHolder saved;
  const bool found = files->ReadRecord(kFile, saved, [](const DeliveryDataHolder& holder) -> std::string {
    if (holder.DeliveryQueue.size() > size_t(kMaxQueued))
      return std::to_string(holder.DeliveryQueue.size()) + " entries, more than the " + std::to_string(kMaxQueued) +
             " the game ever queues";
    return {};
  });
  if (!found) return;  // none ("JSON file not found.") or kept aside, both logged
  // Pictures and templates are saved as this run's asset numbers, which a later run does not
  // share: every entry is taken again from the catalogue by its barcode.
  DDH.DeliveryQueue.clear();
  bool dropped = false;
  for (const itemData& entry : saved.DeliveryQueue) {
    if (const itemData* known = catalogueEntry(entry.BarCode)) {
      DDH.DeliveryQueue.push_back(*known);
      continue;
    }
    Log::Error("DeliveryManager: a saved delivery of barcode " + std::to_string(entry.BarCode) + " (" + entry.Name +
               ") is not in the catalogue; it is dropped");
    dropped = true;
  }
  if (dropped) SaveDeliveryToJason();
  if (!DDH.DeliveryQueue.empty()) StartDelivery();
}
