#include "quests/QuestManager.h"

#include <algorithm>
#include <string>

#include "persistence/SettingsKeys.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/StoredSettings.h"
#include "shelves/ProductContainer.h"
#include "store/DeliveryScriptable.h"
#include "store/StoreManager.h"

namespace {
// A queue is stored as one character per entry, head first, with no separator: the decimal
// digit for 0 to 9, then the letters 'a', 'b', ... for 10 and up (products go to 18), so texts
// of one-digit entries read as they always have.
char EntryChar(int value) { return value < 10 ? char('0' + value) : char('a' + (value - 10)); }
// The entry a character stands for; -1 for none. Also reads ':' to 'B', the characters an
// earlier build wrote for 10 to 18 (digit + value), so its queues keep their pairing.
int EntryValue(char c) {
  if (c >= '0' && c <= 'B') return c - '0';
  if (c >= 'a' && c <= 'z') return 10 + (c - 'a');
  return -1;
}
template <class E>
std::string Digits(const std::vector<E>& list) {
  std::string text;
  for (E e : list) text += EntryChar(int(e));
  return text;
}
// Characters that are no entry of the kind (count: how many kinds there are) are passed over.
template <class E>
std::vector<E> FromDigits(const std::string& text, int count) {
  std::vector<E> list;
  for (char c : text)
    if (const int value = EntryValue(c); value >= 0 && value < count) list.push_back(E(value));
  return list;
}

// The furniture each level asks for.
constexpr furnitureType kLevelFurniture[12] = {
    furnitureType::Shelf,  furnitureType::Fridge, furnitureType::Shelf,   furnitureType::Fridge,
    furnitureType::Shelf,  furnitureType::Shelf,  furnitureType::Fridge,  furnitureType::Fridge,
    furnitureType::Shelf,  furnitureType::Freezer, furnitureType::Shelf,  furnitureType::Fridge,
};
}  // namespace

void QuestManager::OnCreated() {
  if (!ClaimInstance(Instance, this)) {
    Object().Destroy();
    return;
  }
  Object().KeepAcrossScenes();
  loadQueues();
}

void QuestManager::OnDestroyed() { ReleaseInstance(Instance, this); }

void QuestManager::loadQueues() {
  Quest_Type = FromDigits<questType>(StoredSettings::GetString(SettingsKeys::Quest_Type), 7);
  Prod_Type = FromDigits<productType>(StoredSettings::GetString(SettingsKeys::Prod_Type), kProductTypeCount);
  Furn_Type = FromDigits<furnitureType>(StoredSettings::GetString(SettingsKeys::Furn_Type), kFurnitureTypeCount);
}

void QuestManager::AddFurnQuest(furnitureType FT) {
  if (std::find(Furn_Type.begin(), Furn_Type.end(), FT) != Furn_Type.end()) return;
  Quest_Type.push_back(questType::orderFurniture);
  StoredSettings::SetString(SettingsKeys::Quest_Type, Digits(Quest_Type));
  Furn_Type.push_back(FT);
  StoredSettings::SetString(SettingsKeys::Furn_Type, Digits(Furn_Type));
}

void QuestManager::AddProdQuest(productType PT) {
  if (std::find(Prod_Type.begin(), Prod_Type.end(), PT) != Prod_Type.end()) return;
  if (CheckAndAddFurnQuest(PT)) return;
  Quest_Type.push_back(questType::orderNewProducts);
  Quest_Type.push_back(questType::placeProducts);
  StoredSettings::SetString(SettingsKeys::Quest_Type, Digits(Quest_Type));
  Prod_Type.push_back(PT);
  Prod_Type.push_back(PT);
  StoredSettings::SetString(SettingsKeys::Prod_Type, Digits(Prod_Type));
}

bool QuestManager::CheckAndAddFurnQuest(productType PT) {
  StoreManager* store = StoreManager::Instance;
  if (!store || !store->DS || !store->DS->IsProductCode(int(PT))) return false;
  const std::optional<ProductContainer::Facts> box =
      ProductContainer::FactsOf(store->DS->ProductsData[size_t(PT)].Box.AsTemplate());
  if (!box) return false;
  if (!store->HasFurniture(furnitureType::Fridge) && box->storage == furnitureType::Fridge) {
    AddFurnQuest(furnitureType::Fridge);
    return true;
  }
  if (store->HasFurniture(furnitureType::Freezer)) return false;
  if (box->storage != furnitureType::Freezer) return false;
  AddFurnQuest(furnitureType::Freezer);
  return true;
}

void QuestManager::AddPriorityQuest(questType Type) {
  Priority_Queue.push_back(Type);
  StoredSettings::SetString(SettingsKeys::Priority_Queue, Digits(Priority_Queue));
}

void QuestManager::AddCusDealQuest() {
  if (std::find(Quest_Type.begin(), Quest_Type.end(), questType::dealCustomers) != Quest_Type.end()) return;
  Quest_Type.push_back(questType::dealCustomers);
  StoredSettings::SetString(SettingsKeys::Quest_Type, Digits(Quest_Type));
}

void QuestManager::OnLevelUp(int Lvl) {
  if (Lvl < 1 || Lvl > 12) return;
  AddFurnQuest(kLevelFurniture[Lvl - 1]);
}
