/*
 * Runs the store: opening and closing, customers, sales, levels, prices and the record of what
 * stands in it. At start the stored prices, licences and sections go into the shared catalogue,
 * then boxes and furniture are rebuilt from their files. Boxes and furniture each have a list of
 * live objects and a list of records in the same order, and each object carries its position as
 * its index, so the three must change together. A separate registry, Data, groups shelf portions
 * by product; a portion is reserved there before a unit is taken from it.
 */
#include "store/StoreManager.h"

#include <cassert>
#include <cmath>

#include "frontend/AdsManager.h"
#include "hud/UIManager.h"
#include "ordering/DeliveryManager.h"
#include "ordering/Laptop.h"
#include "persistence/JsonManager.h"
#include "persistence/SettingsKeys.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/RigidBody.h"
#include "platform/storage/Json.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "quests/QuestManager.h"
#include "shelves/BoxContainer.h"
#include "shelves/Furniture.h"
#include "shelves/Portion.h"
#include "shelves/Quill_ObjectPooler.h"
#include "story/TutorialController.h"
#include "store/CurrencyManager.h"
#include "store/Barcode.h"
#include "store/DeliveryScriptable.h"
#include "world/EnvironmentManager.h"
#include "world/OpenDoor.h"
#include "world/ToogleSignBoard.h"

namespace {
// Stored values that are not numbers the game could have written read as "not set".
float StoredPrice(int barcode) {
  const float price = StoredSettings::GetFloat(SettingsKeys::FixedPriceKey(barcode), SettingsKeys::FixedPriceDefault);
  return std::isfinite(price) && price >= 0.f ? price : SettingsKeys::FixedPriceDefault;
}
float StoredXP() {
  const float xp = StoredSettings::GetFloat(SettingsKeys::xP, SettingsKeys::xPDefault);
  return std::isfinite(xp) && xp >= 0.f ? xp : SettingsKeys::xPDefault;
}
// Levels start at 1, so a stored 0 or negative number reads as 1.
int StoredLevel() { return std::max(1, StoredSettings::GetInt(SettingsKeys::Level, SettingsKeys::LevelDefault)); }
}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------------

void StoreManager::OnCreated() {
  ClaimInstance(Instance, this);
  Furniture::PortionIndex = 0;  // a freshly loaded store hands out its portion ids from 0 again
  DS = &DeliveryScriptable::Load();
  // Broken catalogue rules are logged, and the store starts all the same.
  for (const std::string& problem : DS->Problems()) Log::Error("Catalogue: " + problem);
  xP = StoredXP();
}

// Deliveries enter the box lists and returned boxes leave them through these two events. Boxes
// loaded from the file skip RegisterBox, so they bring up no delivery message.
void StoreManager::OnEnabled() {
  DeliveryManager::OnDelivery.Subscribe(this, &StoreManager::RegisterBox);
  Quill_ObjectPooler::BoxReturned.Subscribe(this, &StoreManager::RemoveBox);
}

void StoreManager::OnDisabled() {
  DeliveryManager::OnDelivery.Unsubscribe(this, &StoreManager::RegisterBox);
  Quill_ObjectPooler::BoxReturned.Unsubscribe(this, &StoreManager::RemoveBox);
}

void StoreManager::OnDestroyed() { ReleaseInstance(Instance, this); }

// The prices come first because a portion that registers takes its price from the catalogue, and
// until this loop has run the catalogue does not hold the stored ones.
void StoreManager::OnStart() {
  // 1. selling prices
  for (size_t i = 0; i < DS->ProductsData.size(); ++i) DS->ProductsData[i].FixedPrice = StoredPrice(int(i));
  // 2. licences: only the key's existence counts
  for (size_t i = 0; i < DS->LicenseData.size(); ++i)
    DS->LicenseData[i].isPurchased = StoredSettings::HasKey(SettingsKeys::LicenseKey(int(i)));
  // 3. opened sections; every other expansion is marked not owned, so a store started again in
  //    the same run after a new game does not inherit the last store's purchases
  const int opened = StoredSettings::GetInt(SettingsKeys::OpenedSections, SettingsKeys::OpenedSectionsDefault);
  // With 2 opened sections and 4 expansions, entries 0 and 1 become owned and open a section each,
  // while 2 and 3 are marked not owned.
  for (size_t i = 0; i < DS->ExpansionData.size(); ++i) {
    DS->ExpansionData[i].isPurchased = int(i) < opened;
    if (int(i) < opened) OpenNewSection();
  }
  // 4, 5. what lies in the store
  loadBoxesFromJason();
  loadFurnitureFromJason();
  // 6. a new player gets the tutorial
  if (StoredSettings::GetInt(SettingsKeys::TutorialPlayed, SettingsKeys::TutorialPlayedDefault) == 0) {
    if (TutorialController* tutorial = Object().Get<TutorialController>()) tutorial->SetEnabled(true);
    else Log::Warning("StoreManager: the store has no tutorial to start");
  }
  // 7. level
  Level = StoredLevel();
  showLevel();
  // a data folder the game cannot write in: the player plays on, told that nothing is kept
  if (UIManager* hud = UIManager::Instance; hud && hud->SaveWarning)
    hud->SaveWarning->SetActive(!StoredSettings::Persistent());
}

void StoreManager::OnFrame() {
  // a box's place is written when it comes to rest: after a landing, or away from its record
  bool moved = false;
  for (BoxContainer* box : AllBoxes) {
    if (!box->Object().IsActive() || box->Place().Parent()) continue;  // carried, or put away
    // recordDrift stands left of the || so that it runs for each box. The other way round, the
    // first box that moved would keep the later ones from being looked at in this frame.
    if (!outsideStore(*box)) moved = recordDrift(*box) || moved;
  }
  if (moved) SaveBoxesToJason();  // one write for every box that came to rest this frame
}

bool StoreManager::outsideStore(BoxContainer& box) {
  // Equal corners mean that no area has been set, which turns the check off.
  if (BoxAreaMin == BoxAreaMax) return false;
  const Vec3 at = box.Place().Position();
  // The bounds belong to the area. A position that is NaN fails these comparisons and so counts as
  // outside, which brings the box back too.
  if (glm::all(glm::greaterThanEqual(at, BoxAreaMin)) && glm::all(glm::lessThanEqual(at, BoxAreaMax))) return false;
  const Placement* point = DeliveryManager::Instance ? DeliveryManager::Instance->SpawnPos : nullptr;
  Log::Warning("StoreManager: box " + std::to_string(box.Index) + " left the store; it is put back at the delivery point");
  box.Place().SetPositionAndRotation(point ? point->Position() : Vec3(0.f, 1.f, 0.f), Math::Identity);
  box.SetLoose(true);
  box.IsThrown = false;
  // Awaiting a landing makes recordDrift write the new resting place however close it is to the
  // old record.
  box.AwaitLanding();
  return true;
}

// Changes the record in memory and answers whether it did; OnFrame then writes the file once for
// all boxes.
bool StoreManager::recordDrift(BoxContainer& box) {
  if (!box.Registered()) return false;
  const RigidBody* body = box.Object().Get<RigidBody>();
  if (!body) return false;
  // A body that has not fallen asleep counts as still when both its speed and its spin are small;
  // a slow slide with a fast spin does not.
  const bool still = body->IsSleeping() || (glm::length(body->velocity()) < 0.05f && glm::length(body->angularVelocity()) < 0.1f);
  if (!box.Rests(still)) return false;  // still moving: recorded once it rests
  BoxAndFurnitureData& record = AllBoxesData.Data[size_t(box.Index)];
  const Placement& place = box.Place();
  // A box that awaits its landing is recorded wherever it comes to rest, once it has touched
  // something. Any other box is recorded when it lies farther than BoxDriftRecorded from its
  // record, so tiny shifts do not rewrite the file.
  if (box.AwaitsLanding()) {
    if (!box.Touched()) return false;  // at rest in mid-air: only just handed out
    box.LandingRecorded();
  } else if (Math::Distance(record.Pos, place.Position()) <= BoxDriftRecorded) {
    return false;
  }
  record.Updated(place.Position(), place.Euler());
  return true;
}

void StoreManager::showLevel() {
  if (StoreLvlText) StoreLvlText->text = std::to_string(Level);
}

// ---- shop -----------------------------------------------------------------------------------------

void StoreManager::OpenShop() {
  // Closing for the day clears canOpen, and the shop then stays shut until it is set again.
  if (!canOpen) return;
  isOpen = true;
  OnShopOpen.Invoke();
  if (UIManager* hud = UIManager::Instance) {
    hud->ActivateBtn(taskType::OpenShop, false);
    hud->ActivateBtn(taskType::CloseShop, true);
  }
  if (TSB) TSB->ShowOpen();
  if (Door) Door->OpenDoors();
}

// Passing false closes the shop for the day. The end-of-day button appears at once if nobody is
// inside; otherwise CustomerLeft shows it when the last customer goes. Passing true allows the
// shop to open again.
void StoreManager::CloseShop(bool _canToggle) {
  UIManager* hud = UIManager::Instance;
  if (!_canToggle && CustomersCount <= 0 && hud && hud->EndDay) hud->EndDay->SetActive(true);
  if (hud) hud->ActivateBtn(taskType::CloseShop, false);
  canOpen = _canToggle;
  isOpen = false;
  if (TSB) TSB->ShowClose();
  if (Door) Door->CloseDoors();
}

// A yes also counts the customer in, so it must be matched by one CustomerLeft. The limit grows
// with the level: at level 3 up to 4 customers are inside at a time. Nobody is let in while no
// product is on the shelves.
bool StoreManager::NeedCustomer(SceneObject& cus) {
  if (!isOpen || CustomersCount >= Level + 1 || Data.empty()) return false;
  ++CustomersCount;
  return true;
}

void StoreManager::CustomerLeft() {
  --CustomersCount;
  if (CustomersCount <= 0 && !canOpen)
    if (UIManager* hud = UIManager::Instance; hud && hud->EndDay) hud->EndDay->SetActive(true);
}

CashCounter* StoreManager::GetAvailableCounter() {
  if (cashCounters.empty()) return nullptr;
  return cashCounters[size_t(Random::Index(int(cashCounters.size())))];
}

// ---- revenue and levels ---------------------------------------------------------------------------

void StoreManager::AddRevenue(float Revenue) {
  DailyIncomeValue += Revenue;
  xP += Revenue;
  // The new xP is stored before the level check, which stores 0 over it when a level is reached.
  StoredSettings::SetFloat(SettingsKeys::xP, xP);
  CheckLevelUp();
  if (CurrencyManager::Instance) CurrencyManager::Instance->AddCoins(Revenue, false);
  else Log::Error("StoreManager: a sale of " + NumberText::GeneralText(Revenue) + " found no currency manager to credit");
}

void StoreManager::CheckLevelUp() {
  // The threshold itself is not enough. If a level needs 100, an xP of 100 changes nothing, and
  // 130 gives one level and leaves 0; a large sale cannot skip a level.
  if (!(xP > float(getLvlUpReqXP(Level)))) return;
  xP = 0.f;  // what lies beyond the threshold is not carried over
  StoredSettings::SetFloat(SettingsKeys::xP, xP);
  ++Level;
  showLevel();
  StoredSettings::SetInt(SettingsKeys::Level, Level);
  // Level 12 is still announced to the laptop and the quests. From 13 on the level is counted,
  // shown and stored, but they are not told.
  if (Level > 12) return;  // the last level with anything new to offer
  if (Laptop::Instance) Laptop::Instance->OnLevelUp();
  if (QuestManager::Instance) QuestManager::Instance->OnLevelUp(Level);
}

// ---- day end --------------------------------------------------------------------------------------

void StoreManager::ShowDayEndPanel() {
  if (DailyStatsPanel) DailyStatsPanel->SetActive(true);
  if (DailyExpense) DailyExpense->text = NumberText::GeneralText(DailyExpenseValue) + " $";
  if (DailyIncome) DailyIncome->text = NumberText::GeneralText(DailyIncomeValue) + " $";
  CheckLevelUp();
  // Game time stands still behind the panel until EndDaypanelOkay starts it again.
  Time::timeScale = 0.f;
  if (Door) Door->CloseDoors();
}

void StoreManager::EndDaypanelOkay() {
  if (DailyStatsPanel) DailyStatsPanel->SetActive(false);
  // The totals are cleared here and not when the panel opens, so a new day starts from zero.
  DailyExpenseValue = 0.f;
  DailyIncomeValue = 0.f;
  if (EnvironmentManager::Instance) EnvironmentManager::Instance->SkipTimeToNextMorning();
  else Log::Warning("StoreManager: there is no clock to move to the next morning");
  if (AdsManager::instance) AdsManager::instance->ShowInterstitialAd();
  Time::timeScale = 1.f;
}

// ---- sections and furniture -----------------------------------------------------------------------

void StoreManager::OpenNewSection() {
  // OpenedSections is both the count and the index of the next section: at 2, section 2 opens and
  // the count becomes 3. A missing blocker or floor does not stop the count, and calls past the
  // last section do nothing.
  if (OpenedSections >= int(shopSections.size())) return;
  if (SceneObject* blocker = shopSections[size_t(OpenedSections)]) blocker->SetActive(false);
  if (size_t(OpenedSections) < sectionFloors.size())
    if (SceneObject* floor = sectionFloors[size_t(OpenedSections)]) floor->SetActive(true);
  ++OpenedSections;
}

bool StoreManager::HasFurniture(furnitureType FT) const {
  for (const Furniture* piece : AllFurniture)
    if (piece->GetStorageType() == FT) return true;
  return false;
}

void StoreManager::CheckAndAddFurnQuest() {
  int count[kFurnitureTypeCount] = {0, 0, 0};
  for (const DataStruct& entry : Data) {
    // An entry is made with a portion and TryUnRegisterPortion erases it with its last one, so
    // front() has something to return. The first portion's type stands for all portions of that
    // product.
    const int type = int(entry.Portions.front()->myType);
    if (type >= 0 && type < kFurnitureTypeCount) count[type] += int(entry.Portions.size());
  }
  // With 5 pieces of furniture this gives 0.7 x 4 x 5 = 14, so a storage type with 14 or more
  // portions in use asks for a quest. The number comes from all furniture together and is compared
  // with each type separately.
  const float capacity = 0.7f * 4.f * float(AllFurniture.size());
  for (int t = 0; t < kFurnitureTypeCount; ++t)
    if (capacity <= float(count[t]) && QuestManager::Instance) QuestManager::Instance->AddFurnQuest(furnitureType(t));
}

void StoreManager::PlaceFirstShelf() {
  Quill_ObjectPooler* pooler = Quill_ObjectPooler::Instance;
  if (!pooler || !FirstShelfTrans) {
    Log::Error("StoreManager: the starting shelf cannot be placed (no object pool or no place for it)");
    return;
  }
  SceneObject* piece = pooler->SpawnFurniture(FurnitureCode(furnitureType::Shelf), FirstShelfTrans->Position(), FirstShelfTrans->Euler(), nullptr);
  if (!piece) return;
  // The shelf keeps its world placement while it moves under the store's assets.
  if (storeAssets) piece->Place().SetParent(storeAssets, true);
  Furniture* furniture = piece->Get<Furniture>();
  if (!furniture) {
    Log::Error("StoreManager: the starting shelf's template has no furniture component");
    return;
  }
  // The barcode must be set before TryMoveFurniture, which copies it into the new record.
  furniture->BarCode = FurnitureCode(furnitureType::Shelf);
  TryMoveFurniture(*furniture, FirstShelfTrans->Position(), FirstShelfTrans->Euler());
}

// An index of -1 marks a piece that is not registered yet. The passed pos and rot go into its
// first record, but the update that follows overwrites them with the piece's live placement, so
// the piece must already stand where it belongs.
void StoreManager::TryMoveFurniture(Furniture& Fur, Vec3 pos, Vec3 rot) {
  if (Fur.index == -1) RegisterFurn(Fur, pos, rot);
  UpdateFurniturePositionJSonData(Fur.index);
}

// ---- registry -------------------------------------------------------------------------------------

StoreManager::DataStruct::DataStruct(int barcode, Portion& P, float FixedPrice) : BarCode(barcode) {
  AddPortion(P, FixedPrice);
  Price = FixedPrice;
  // A price of 0 is a real price here, although AddPortion takes it for "none given", hence the
  // second tagging. At -1 the player is asked instead; by the time Okay runs, this entry is in the
  // registry, and SetPrice tags its portions.
  if (FixedPrice > -1.f) P.SetPriceTag(FixedPrice);
  else if (StoreManager::Instance) StoreManager::Instance->OpenSetPricePanel(barcode);
}

void StoreManager::DataStruct::AddPortion(Portion& P, float _price) {
  // A new portion starts out free, so it can be reserved at once.
  FreeIndexes.push_back(P.Portion_Id);
  Portions.push_back(&P);
  // Callers pass -1 to give the portion the price its product already has.
  P.SetPriceTag(_price > 0.f ? _price : Price);
}

void StoreManager::DataStruct::RemovePortion(int P_Id) {
  for (auto it = Portions.begin(); it != Portions.end(); ++it)
    if ((*it)->Portion_Id == P_Id) {
      Portions.erase(it);
      break;
    }
  // The id of a reserved portion is not in this list, in which case nothing is removed here.
  for (auto it = FreeIndexes.begin(); it != FreeIndexes.end(); ++it)
    if (*it == P_Id) {
      FreeIndexes.erase(it);
      break;
    }
}

void StoreManager::DataStruct::SetPrice(float price) {
  // The price is kept as well as tagged, because portions added later take it from here.
  Price = price;
  for (Portion* portion : Portions) portion->SetPriceTag(price);
}

// Reserves a random free portion. With 4, 7 and 9 free, drawing position 1 returns 7 and leaves 4
// and 9; once all are reserved the answer is -1. TakeProduct makes the portion free again.
int StoreManager::DataStruct::RegisterPortion() {
  if (FreeIndexes.empty()) return -1;
  const size_t at = size_t(Random::Index(int(FreeIndexes.size())));
  const int id = FreeIndexes[at];
  FreeIndexes.erase(FreeIndexes.begin() + long(at));
  return id;
}

Portion* StoreManager::DataStruct::GetPortion(int Portion_Id) const {
  for (Portion* portion : Portions)
    if (portion->Portion_Id == Portion_Id) return portion;
  return nullptr;
}

SceneObject* StoreManager::DataStruct::TakeProduct(int Product_id) {
  Portion* portion = GetPortion(Product_id);
  if (!portion) return nullptr;
  // The id is given back before the unit is taken. If that empties the portion, RemovePortion then
  // finds the id and drops it; added afterwards, it would name a portion that is gone. It expects
  // an id that RegisterPortion reserved, or the id would be listed twice.
  FreeIndexes.push_back(Product_id);
  // careful: taking the product's last unit removes this entry from the registry, so nothing
  // of this object may be touched after the call
  const int barcode = BarCode;
  return portion->TryTaking(barcode);
}

// Returns the portion's position among those of its product, 0 for a product new to the shelves.
int StoreManager::TryRegisterPortion(Portion& portion) {
  const int barcode = portion.pData.BarCode;
  if (DataStruct* entry = GetData(barcode)) {
    entry->AddPortion(portion, -1.f);
    return int(entry->Portions.size()) - 1;
  }
  DataStruct entry(barcode, portion, GetPrice(barcode));
  // Growing or erasing from Data can move its entries, so a pointer from GetData must not be kept
  // across a registration or removal.
  Data.push_back(std::move(entry));
  // The check comes after the push so that the new portion is counted.
  CheckAndAddFurnQuest();
  return 0;
}

// True means that the product was found, whether or not it had this portion. The loop must end
// after the erase, which invalidates the iterator.
bool StoreManager::TryUnRegisterPortion(int barcode, int P_Id) {
  for (auto it = Data.begin(); it != Data.end(); ++it) {
    if (it->BarCode != barcode) continue;
    it->RemovePortion(P_Id);
    if (it->Portions.empty()) Data.erase(it);
    return true;
  }
  return false;
}

StoreManager::DataStruct* StoreManager::GetData(int barcode) {
  for (DataStruct& entry : Data)
    if (entry.BarCode == barcode) return &entry;
  return nullptr;
}

std::vector<int> StoreManager::GetAvailableProductsTypes() const {
  std::vector<int> barcodes;
  barcodes.reserve(Data.size());
  for (const DataStruct& entry : Data) barcodes.push_back(entry.BarCode);
  return barcodes;
}

// This is more than a lookup: the portion returned is reserved. The caller then asks GetShelfPos
// where to stand and calls GetProduct with the same id, which frees the portion and takes a unit.
int StoreManager::GetProductPortionIndex(int barcode) {
  DataStruct* entry = GetData(barcode);
  return entry ? entry->RegisterPortion() : -1;
}

Placement* StoreManager::GetShelfPos(int barcode, int Portion_Id) {
  DataStruct* entry = GetData(barcode);
  if (!entry) return nullptr;
  Portion* portion = entry->GetPortion(Portion_Id);
  return portion ? portion->GetStandingPos() : nullptr;
}

SceneObject* StoreManager::GetProduct(int barcode, int PortionIndex) {
  DataStruct* entry = GetData(barcode);
  return entry ? entry->TakeProduct(PortionIndex) : nullptr;
}

float StoreManager::GetPrice(int barcode) {
  const DeliveryScriptable& catalogue = DeliveryScriptable::Load();
  assert(catalogue.IsProductCode(barcode) && "product barcode outside the catalogue");
  return catalogue.ProductsData[size_t(barcode)].FixedPrice;
}

// ---- price panel ----------------------------------------------------------------------------------

void StoreManager::OpenSetPricePanel(int barcode) {
  // Time stops while the price is being set; Okay starts it again.
  Time::timeScale = 0.f;
  assert(DS->IsProductCode(barcode) && "product barcode outside the catalogue");
  CurrentBarCode = barcode;
  iData = &DS->ProductsData[size_t(barcode)];
  if (ProductImg) ProductImg->picture = iData->Avatar.name;
  if (ProductNameTxt) ProductNameTxt->text = iData->Name;
  const float A = iData->AvgCost, M = iData->MarketPrice;
  if (AvgCostTxt) AvgCostTxt->text = "$ " + NumberText::GeneralText(A);
  // A product without a price (-1) starts at the market price. With cost 2, market price 5 and a
  // stored price of 3.5, the slider below stands at (3.5 - 2) / (5 - 2) = 0.5.
  SettingPrice = GetPrice(barcode);
  if (SettingPrice == -1.f) SettingPrice = M;
  // The slider sets cost + margin x value; it is placed where that gives the price shown, so
  // the two agree however the price was reached. At the market price that is 1.
  if (ValueSlider) ValueSlider->SetValueWithoutNotify(M > A ? (SettingPrice - A) / (M - A) : 1.f);
  if (MarketPriceTxt) MarketPriceTxt->text = "Market Price : " + NumberText::GeneralText(M);
  refreshPriceTexts();
  if (SetPricePanel) SetPricePanel->SetActive(true);
}

void StoreManager::refreshPriceTexts() {
  if (!iData) return;
  // shown to the cent, as coins are: single-precision sums would otherwise read "$ 8.440001"
  if (PriceTxt) PriceTxt->text = "$ " + NumberText::GeneralText(NumberText::RoundToCents(SettingPrice));
  if (ProfitTxt) ProfitTxt->text = "$ : " + NumberText::GeneralText(NumberText::RoundToCents(SettingPrice - iData->AvgCost));
}

void StoreManager::IncValue(float value) {
  if (!iData) return;
  const float A = iData->AvgCost, M = iData->MarketPrice;
  float p = SettingPrice + value;
  // The price may reach the cost plus twice the market margin: with cost 2 and market price 5 the
  // range is 2 to 8.
  if (p > 2.f * M - A) p = 2.f * M - A;
  if (p < A) p = A;  // the lower bound wins when the range is empty
  SettingPrice = NumberText::RoundToCents(p);  // steps of a cent add up to float noise otherwise
  refreshPriceTexts();
}

void StoreManager::SetValue(float value) {
  if (!iData) return;
  const float A = iData->AvgCost, M = iData->MarketPrice;
  // The rounding is done on the margin in cents. With cost 2, market price 5 and value 0.333 the
  // margin is 99.9 cents, rounded to 100, and the price becomes 3.
  const float cents = std::nearbyint((M - A) * value * 100.f);  // halves to even
  SettingPrice = A + cents / 100.f;
  refreshPriceTexts();
}

void StoreManager::Okay() {
  if (iData) {
    // confirmed prices are whole cents: stored, tagged and billed as the panel showed them
    SettingPrice = NumberText::RoundToCents(SettingPrice);
    // The confirmed price goes to the catalogue for this run, to the settings for later ones and
    // to the tags on the shelves. A product that has left the shelves has no entry, but its price
    // is still kept.
    iData->FixedPrice = SettingPrice;
    StoredSettings::SetFloat(SettingsKeys::FixedPriceKey(CurrentBarCode), SettingPrice);
    if (DataStruct* entry = GetData(CurrentBarCode)) entry->SetPrice(SettingPrice);
  }
  if (SetPricePanel) SetPricePanel->SetActive(false);
  // Time starts again even when no product was being priced, so the panel cannot leave the game
  // frozen.
  Time::timeScale = 1.f;
}

// ---- layout records -------------------------------------------------------------------------------

namespace {
// The record of entry `at` of a layout list takes the entry's placement as it is now.
template <class T>
void RecordPlacement(const std::vector<T*>& entries, BoxAndFurnitureList& records, int at) {
  const Placement& place = entries[size_t(at)]->Place();
  records.Data[size_t(at)].Updated(place.Position(), place.Euler());
}

// Drops entry `at` of a layout list with its record; the entries after it are numbered again.
template <class T>
void EraseEntry(std::vector<T*>& entries, BoxAndFurnitureList& records, int at, int T::*number) {
  entries.erase(entries.begin() + at);
  records.Data.erase(records.Data.begin() + at);
  // Dropping entry 1 of 4 moves entries 2 and 3 to 1 and 2. Their objects must learn the new
  // numbers, because later updates find the records by them.
  for (size_t i = size_t(at); i < entries.size(); ++i) entries[i]->*number = int(i);
}
}  // namespace

// Update and remove calls pass through here, so an unregistered object's -1 is logged and leaves
// the lists untouched.
bool StoreManager::validIndex(int Index, size_t count, const char* what) const {
  if (Index >= 0 && size_t(Index) < count) return true;
  Log::Error(std::string("StoreManager: there is no ") + what + " with index " + std::to_string(Index));
  return false;
}

void StoreManager::RegisterBox(BoxContainer& Box) {
  if (UIManager::Instance) UIManager::Instance->SendDeliveryMessage();
  // The size before the push is the position the box is about to take; the record goes in at the
  // same position.
  Box.Index = int(AllBoxes.size());
  AllBoxes.push_back(&Box);
  // The -1 says that no unit count has been recorded; on loading it is accepted for both kinds of
  // box.
  AllBoxesData.Data.emplace_back(Box.Box_BarCode, Box.Place().Position(), Box.Place().Euler(), -1);
  // in the file at once, where it is handed out (a stop before it lands keeps the paid-for box);
  // its place is written again once it has landed and come to rest
  Box.AwaitLanding();
  SaveBoxesToJason();
}

void StoreManager::UpdateBoxPositionJSonData(int Index) {
  if (!validIndex(Index, AllBoxes.size(), "box")) return;
  RecordPlacement(AllBoxes, AllBoxesData, Index);
  SaveBoxesToJason();
}

void StoreManager::UpdateBoxProductsJSonData(int Index) {
  if (!validIndex(Index, AllBoxes.size(), "box")) return;
  AllBoxesData.Data[size_t(Index)].Updated(AllBoxes[size_t(Index)]->NumberOfProducts);
  SaveBoxesToJason();
}

void StoreManager::RemoveBox(int Index) {
  if (!validIndex(Index, AllBoxes.size(), "box")) return;
  EraseEntry(AllBoxes, AllBoxesData, Index, &BoxContainer::Index);
  SaveBoxesToJason();
}

// Adds the piece in memory without saving; TryMoveFurniture writes the file right after.
void StoreManager::RegisterFurn(Furniture& Fur, Vec3 pos, Vec3 rot) {
  Fur.index = int(AllFurniture.size());
  AllFurniture.push_back(&Fur);
  AllFurnitureData.Data.emplace_back(Fur.BarCode, pos, rot, -1);
}

void StoreManager::UpdateFurniturePositionJSonData(int Index) {
  if (!validIndex(Index, AllFurniture.size(), "piece of furniture")) return;
  RecordPlacement(AllFurniture, AllFurnitureData, Index);
  SaveFurnitureToJason();
}

void StoreManager::RemoveFurniture(int Index) {
  if (!validIndex(Index, AllFurniture.size(), "piece of furniture")) return;
  // The file is not written here; the removal reaches it with the next save of the furniture list.
  EraseEntry(AllFurniture, AllFurnitureData, Index, &Furniture::index);
}

void StoreManager::SaveBoxesToJason() {
  // The whole list is written each time, under the name loadBoxesFromJason reads.
  if (JsonManager::Instance) JsonManager::Instance->SaveToJason(Json::Write(AllBoxesData), "BoxesData");
}

void StoreManager::SaveFurnitureToJason() {
  if (JsonManager::Instance) JsonManager::Instance->SaveToJason(Json::Write(AllFurnitureData), "FurnitureData");
}

namespace {
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Within(Vec3 v, Vec3 lowest, Vec3 highest) {
  return v.x >= lowest.x && v.y >= lowest.y && v.z >= lowest.z && v.x <= highest.x && v.y <= highest.y && v.z <= highest.z;
}
std::string Where(Vec3 v) {
  return "(" + NumberText::GeneralText(v.x) + ", " + NumberText::GeneralText(v.y) + ", " + NumberText::GeneralText(v.z) + ")";
}
// Why a record's placement cannot be used; empty when it can. Rotations are Euler degrees in
// [0, 360) as written (a hair over either end is rounding).
std::string BadPlacement(const BoxAndFurnitureData& d, Vec3 lowest, Vec3 highest) {
  // Numbers are tested before ranges, since a NaN would also fail the range test and be reported
  // as outside the store.
  if (!Finite(d.Pos)) return "its position is not a number";
  if (!Within(d.Pos, lowest, highest)) return "its position " + Where(d.Pos) + " is outside the store";
  if (!Finite(d.Rot)) return "its rotation is not a number";
  constexpr float slack = 0.01f;
  // An angle of -0.005 or 360.005 passes as rounding, 361 does not.
  if (!Within(d.Rot, Vec3(-slack), Vec3(360.f + slack))) return "its rotation " + Where(d.Rot) + " is not in [0, 360)";
  return {};
}
}  // namespace

// Compares with the records accepted so far, so of two boxes on one spot the earlier in the file
// keeps its place. Boxes exactly MinBoxApart from each other are far enough apart.
bool StoreManager::heapedBox(const BoxAndFurnitureData& d) const {
  for (const BoxAndFurnitureData& loaded : AllBoxesData.Data)
    if (Math::Distance(loaded.Pos, d.Pos) < Limits.MinBoxApart) return true;
  return false;
}

// Returns the reason for the report, or an empty string when the box can be made. It relies on the
// loader having checked that the pooler exists.
std::string StoreManager::unusableBox(const BoxAndFurnitureData& d) {
  if (DS->IsFurnitureCode(d.BarCode)) {
    if (d.NumOfProducts != -1) return "a furniture box holding " + std::to_string(d.NumOfProducts) + " units";
  } else if (DS->IsProductCode(d.BarCode)) {
    if (d.NumOfProducts < -1) return "a negative unit count";
    // This may clone a box to look at; it then waits at the head of the pool, and SpawnBox uses it
    // if the record is accepted. For a box of 10 units, counts from -1 to 10 pass and 12 is
    // refused.
    const int units = Quill_ObjectPooler::Instance->UnitsPerBox(d.BarCode);
    if (d.NumOfProducts > units)
      return std::to_string(d.NumOfProducts) + " units where its box takes " + std::to_string(units);
  } else {
    return "barcode " + std::to_string(d.BarCode) + ", which is not in the catalogue";
  }
  if (std::string why = BadPlacement(d, Limits.BoxesMin, Limits.BoxesMax); !why.empty()) return why;
  // Boxes heaped on one spot would all touch each other in the first step, and every touch
  // saves the file.
  for (const BoxAndFurnitureData& loaded : AllBoxesData.Data)
    if (Math::Distance(loaded.Pos, d.Pos) < Limits.MinBoxApart) return "it lies in the box at " + Where(loaded.Pos);
  return {};
}

std::string StoreManager::unusablePiece(const BoxAndFurnitureData& d) {
  if (!DS->IsFurnitureCode(d.BarCode))
    return "barcode " + std::to_string(d.BarCode) + ", which is not furniture of the catalogue";
  if (std::string why = BadPlacement(d, Limits.FurnitureMin, Limits.FurnitureMax); !why.empty()) return why;
  // Only pieces already accepted are compared, so where two overlap the one earlier in the file
  // stays.
  for (const BoxAndFurnitureData& placed : AllFurnitureData.Data)
    if (Math::Distance(placed.Pos, d.Pos) < Limits.MinFurnitureApart)
      return "it stands in the piece at " + Where(placed.Pos);
  return {};
}

void StoreManager::loadBoxesFromJason() {
  JsonManager* files = JsonManager::Instance;
  Quill_ObjectPooler* pooler = Quill_ObjectPooler::Instance;
  if (!files || !pooler) return;
  BoxAndFurnitureList saved;
  std::vector<std::string> dropped;
  if (!files->ReadSalvaged("BoxesData", saved, dropped)) return;
  // Counted before the loop adds its own entries to dropped; taken later, the total would count
  // those records twice.
  const size_t records = saved.Data.size() + dropped.size();
  AllBoxesData = {};
  for (size_t i = 0; i < saved.Data.size(); ++i) {
    // A copy, because the height may be raised and the raised position is what gets recorded. If
    // kBoxesStacked were 3, a box lying in another would be lifted up to two times, and
    // unusableBox would refuse it if it were still too close.
    BoxAndFurnitureData d = saved.Data[i];
    // A box recorded where another lies is set down on top of it, not lost: a box carried off
    // keeps its last landing spot in the file, and the next delivery lands on that very spot.
    // A deeper heap than that is still left out (every touch in it would save the file).
    for (int lift = 0; lift < kBoxesStacked - 1 && heapedBox(d); ++lift) d.Pos.y += kBoxStackStep;
    if (int(AllBoxes.size()) >= Limits.MaxBoxes) {
      // One entry stands for all the records left: stopping at position 40 of 50 reports 10 boxes.
      dropped.push_back(std::to_string(saved.Data.size() - i) + " boxes past the " + std::to_string(Limits.MaxBoxes) +
                        " the store holds");
      break;
    }
    if (std::string why = unusableBox(d); !why.empty()) {
      dropped.push_back("a box of " + std::to_string(d.BarCode) + ": " + why);
      continue;
    }
    BoxContainer* box = pooler->SpawnBox(d.BarCode, d.Pos, Vec3(0.f), nullptr);  // upright, as boxes come back
    if (!box) continue;  // missing content, logged by the pool; the record goes with it
    // Index, live list and record are filled together and only for a box that was made. If record
    // 1 of 4 is dropped, records 2 and 3 become boxes 1 and 2, and the lists still match.
    box->Index = int(AllBoxes.size());
    AllBoxes.push_back(box);
    AllBoxesData.Data.push_back(d);
    box->Box_BarCode = d.BarCode;
    box->init(d.BarCode, d.NumOfProducts);
  }
  files->ReportDropped("BoxesData", dropped, records, AllBoxes.size());
}

void StoreManager::loadFurnitureFromJason() {
  JsonManager* files = JsonManager::Instance;
  Quill_ObjectPooler* pooler = Quill_ObjectPooler::Instance;
  if (!files || !pooler) return;
  BoxAndFurnitureList saved;
  std::vector<std::string> dropped;
  if (!files->ReadSalvaged("FurnitureData", saved, dropped)) {
    PlaceFirstShelf();  // a new store (or one whose furniture file had to be put aside)
    return;
  }
  // As with the boxes, the total is taken before the loop adds to dropped.
  const size_t records = saved.Data.size() + dropped.size();
  AllFurnitureData = {};
  for (size_t i = 0; i < saved.Data.size(); ++i) {
    const BoxAndFurnitureData& d = saved.Data[i];
    if (int(AllFurniture.size()) >= Limits.MaxFurniture) {
      dropped.push_back(std::to_string(saved.Data.size() - i) + " pieces past the " +
                        std::to_string(Limits.MaxFurniture) + " the floor holds");
      break;
    }
    if (std::string why = unusablePiece(d); !why.empty()) {
      dropped.push_back("a piece of " + std::to_string(d.BarCode) + ": " + why);
      continue;
    }
    SceneObject* piece = pooler->SpawnFurniture(d.BarCode, d.Pos, d.Rot, nullptr);
    Furniture* furniture = piece ? piece->Get<Furniture>() : nullptr;
    if (!furniture) {
      Log::Error("StoreManager: saved furniture " + std::to_string(d.BarCode) + " could not be re-created");
      continue;
    }
    // Loaded pieces go straight into the lists instead of through TryMoveFurniture, which would
    // write the file once for each of them.
    furniture->index = int(AllFurniture.size());
    AllFurniture.push_back(furniture);
    AllFurnitureData.Data.push_back(d);
  }
  files->ReportDropped("FurnitureData", dropped, records, AllFurniture.size());
  // A file that was read but held no records is taken as it is, so no shelf is placed for it.
  if (records > 0 && AllFurniture.empty()) PlaceFirstShelf();  // nothing usable: the store still gets its shelf
}
