// The stored settings as a launch finds them: whatever ints, floats and strings the keys the
// game reads hold (or keys of another type, or none), the store starts within its rules.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstring>

#include "FuzzStore.h"
#include "app/Game.h"
#include "persistence/SettingsKeys.h"
#include "platform/storage/StoredSettings.h"
#include "quests/QuestManager.h"
#include "store/CurrencyManager.h"
#include "store/DeliveryScriptable.h"
#include "store/StoreManager.h"
#include "store/productType.h"
#include "quests/questType.h"

namespace {
// Every key the game reads, with room for the per-barcode and per-licence keys.
std::string PickKey(FuzzedDataProvider& in) {
  using namespace SettingsKeys;
  // The range has one value more than there are cases, so 17 falls to default and gives an
  // arbitrary key. A new case needs the upper bound raised with it, or default is no longer
  // reached.
  switch (in.ConsumeIntegralInRange(0, 17)) {
    case 0: return std::string(Coins);
    case 1: return std::string(firstTimeUpdate);
    case 2: return std::string(xP);
    case 3: return std::string(Level);
    // Goes past both ends of the product codes 0 to 18, so prices for barcodes without a product
    // are stored too.
    case 4: return FixedPriceKey(in.ConsumeIntegralInRange(-1, 25));
    case 5: return LicenseKey(in.ConsumeIntegralInRange(-1, 8));
    case 6: return std::string(OpenedSections);
    case 7: return std::string(TutorialPlayed);
    case 8: return std::string(PortionIndex);
    case 9: return std::string(Quest_Type);
    case 10: return std::string(Prod_Type);
    case 11: return std::string(Furn_Type);
    case 12: return std::string(hasFreeSpin);
    case 13: return std::string(lastFreeSpinUsed);
    case 14: return std::string(rewardBoxCoins);
    case 15: return std::string(lastReward);
    case 16: return std::string(adsOff);
    default: return in.ConsumeRandomLengthString(24);
  }
}

// Copies the bits with memcpy, as reading them through a cast pointer would be undefined.
// 0x3F800000 becomes 1.0 and 0x7FC00000 a NaN.
float AnyFloat(FuzzedDataProvider& in) {
  const uint32_t bits = in.ConsumeIntegral<uint32_t>();  // every float, NaNs and infinities included
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

bool Finite(float v) { return std::isfinite(v); }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzStore::TheGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  // Drops what the previous input and the game it launched had stored, so this input alone decides
  // the outcome.
  StoredSettings::DeleteAll();
  // Without the check for remaining bytes, a drained provider would keep returning its minimums
  // and overwrite Coins with the lowest int.
  for (int n = 0; n < 40 && in.remaining_bytes() > 0; ++n) {
    const std::string key = PickKey(in);
    switch (in.ConsumeIntegralInRange(0, 2)) {
      case 0: StoredSettings::SetInt(key, in.ConsumeIntegral<int>()); break;
      case 1: StoredSettings::SetFloat(key, AnyFloat(in)); break;
      default: StoredSettings::SetString(key, in.ConsumeRandomLengthString(64)); break;
    }
  }
  // A Restart would reload only the scene and keep the catalogue with its old prices. The old game
  // is destroyed here, so references into the store are taken only afterwards.
  FuzzStore::Relaunch();
  FuzzStore::TheGame().Advance(2);  // the HUD shows the level and the coins

  StoreManager& store = *StoreManager::Instance;
  const DeliveryScriptable& catalogue = *store.DS;
  FUZZ_EXPECT(store.Level >= 1, "level " + std::to_string(store.Level));
  FUZZ_EXPECT(Finite(store.xP) && store.xP >= 0.f, "XP that is not a count");
  // A count, not an index, so it may equal the number of sections.
  FUZZ_EXPECT(store.OpenedSections >= 0 && store.OpenedSections <= int(store.shopSections.size()), "sections");
  // Exactly -1 is the one negative price let through; -0.5, NaN and infinity all abort.
  for (const productData& p : catalogue.ProductsData)
    FUZZ_EXPECT(p.FixedPrice == -1.f || (Finite(p.FixedPrice) && p.FixedPrice >= 0.f), "the price of " + p.Name);
  // Only finiteness is required here; a negative balance passes.
  FUZZ_EXPECT(CurrencyManager::Instance && Finite(CurrencyManager::Instance->GetCoins()), "coins that are not a number");
  const QuestManager& quests = *QuestManager::Instance;
  // Compared as ints because an enum can carry a number that matches none of its names. The 7 is
  // written out, unlike the two counts below, and has to follow questType by hand.
  for (questType q : quests.Quest_Type) FUZZ_EXPECT(int(q) >= 0 && int(q) < 7, "quest kind " + std::to_string(int(q)));
  for (productType p : quests.Prod_Type) FUZZ_EXPECT(int(p) >= 0 && int(p) < kProductTypeCount, "quest product");
  for (furnitureType f : quests.Furn_Type) FUZZ_EXPECT(int(f) >= 0 && int(f) < kFurnitureTypeCount, "quest furniture");
  return 0;
}
