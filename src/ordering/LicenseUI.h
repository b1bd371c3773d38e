#pragma once
#include "ordering/UpgradeBlock.h"
#include "platform/core/Event.h"

class Image;
struct licenseData;

// A product licence on sale: once bought, its products' cards are shown in the market view and
// ordering and shelving quests are queued for each of them.
class LicenseUI : public UpgradeBlock {
 public:
  // scene data
  TextLabel* LicenseName = nullptr;  ///< "License1" .. "License4"
  Image* Avatar = nullptr;           ///< the licence's products picture

  int Index = 0;  ///< the licence's index in the catalogue, given by the laptop

  // events
  static inline Event<> OnLicensePurchase;  ///< a licence has been paid for

  void Initialize(const licenseData& iData, int index);
  void Purchase();  // the buy button
};
