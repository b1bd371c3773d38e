/*
 * Fills a licence block from its catalogue record and carries out its purchase. Payment comes
 * first, then the stored flag and the catalogue's own flag are set, which lets later
 * initializations see the licence as owned. Finally the laptop reveals the product cards and
 * quests are added.
 */
#include "ordering/LicenseUI.h"

#include "ordering/Laptop.h"
#include "persistence/SettingsKeys.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "quests/QuestManager.h"
#include "store/DeliveryScriptable.h"

void LicenseUI::Initialize(const licenseData& iData, int index) {
  Index = index;
  if (LicenseName) LicenseName->text = std::string(NameOf(iData.Name));
  if (Avatar) Avatar->picture = iData.ProductsImg.name;
  applyState(iData.Price, iData.RequiredStoreLvl, iData.isPurchased, questType::buyLicense);
}

void LicenseUI::Purchase() {
  if (!isBuyable() || !pay()) return;  // a hidden buy button cannot be pressed; a stray call buys nothing twice
  OnLicensePurchase.Invoke();
  StoredSettings::SetInt(SettingsKeys::LicenseKey(Index), 1);
  DeliveryScriptable& catalogue = DeliveryScriptable::Load();
  if (Index < 0 || Index >= int(catalogue.LicenseData.size())) return;
  licenseData& record = catalogue.LicenseData[size_t(Index)];
  record.isPurchased = true;
  isPurchased = true;
  if (Laptop::Instance) Laptop::Instance->SetProductsUI(Index);
  showBought();
  // Both ends of the range are included: from 3 to 5 covers 3, 4 and 5. Codes that are no product
  // are skipped.
  for (int p = int(record.ProductsRange.x); p <= int(record.ProductsRange.y); ++p)
    if (QuestManager::Instance && catalogue.IsProductCode(p)) QuestManager::Instance->AddProdQuest(productType(p));
}
