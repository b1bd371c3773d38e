/*
 * Fills an expansion block from its catalogue record and, on a paid purchase, raises the stored
 * count of opened sections by one and has the store open its next section.
 */
#include "ordering/ExpansionUIBlock.h"

#include "persistence/SettingsKeys.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "store/StoreManager.h"
#include "store/expansionData.h"

void ExpansionUIBlock::Initialize(expansionData& iData) {
  m_record = &iData;
  if (StorageName) StorageName->text = iData.Name;
  applyState(iData.Price, iData.RequiredStoreLvl, iData.isPurchased, questType::expandShop);
}

void ExpansionUIBlock::Purchase() {
  if (!isBuyable() || !pay()) return;
  OnShopExpand.Invoke();
  // The stored value is a count, not the block's identity: with 2 stored, buying any block stores
  // 3.
  const int opened = StoredSettings::GetInt(SettingsKeys::OpenedSections, SettingsKeys::OpenedSectionsDefault);
  StoredSettings::SetInt(SettingsKeys::OpenedSections, opened + 1);
  if (StoreManager::Instance) StoreManager::Instance->OpenNewSection();
  showBought();
  isPurchased = true;
  // marked in the catalogue too, so that the laptop's next initialization (after a level-up)
  // keeps it bought
  if (m_record) m_record->isPurchased = true;
}
