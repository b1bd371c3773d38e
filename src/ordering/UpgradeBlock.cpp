/*
 * Shows an upgrade block's price, lock and purchased marks, and charges its price to the coin
 * balance. applyState stores the price that pay charges later, so it has to run first. showBought
 * switches only the two marks and does not set isPurchased.
 */
#include "ordering/UpgradeBlock.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Widgets.h"
#include "quests/QuestManager.h"
#include "store/CurrencyManager.h"
#include "store/StoreManager.h"

namespace {
void Show(SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void UpgradeBlock::applyState(float price, int requiredLevel, bool purchased, questType quest) {
  _price = price;
  if (Total) Total->text = NumberText::GeneralText(_price);
  const int level = StoreManager::Instance ? StoreManager::Instance->Level : 1;
  const bool locked = level < requiredLevel;
  Show(PurcheseBtn, !locked && !purchased);
  Show(Purchased, purchased);
  isPurchased = purchased;
  Show(Locked, locked);
  // wasLocked still holds the previous call's result: with required level 3, store levels 2 then 3
  // add the quest once. A block open at its first call adds none.
  if (!locked && wasLocked && QuestManager::Instance) QuestManager::Instance->AddPriorityQuest(quest);
  wasLocked = locked;
}

bool UpgradeBlock::pay() {
  // Also turns down the initial -1, when no price has been applied yet.
  if (!std::isfinite(_price) || _price < 0.f) {
    Log::Error("UpgradeBlock: a price of " + NumberText::GeneralText(_price) + " coins cannot be paid");
    return false;
  }
  CurrencyManager* currency = CurrencyManager::Instance;
  return currency && currency->SubtractCoins(_price);
}

void UpgradeBlock::showBought() {
  Show(PurcheseBtn, false);
  Show(Purchased, true);
}
