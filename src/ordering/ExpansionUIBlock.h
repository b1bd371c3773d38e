#pragma once
#include "ordering/UpgradeBlock.h"
#include "platform/core/Event.h"

struct expansionData;

// A store expansion on sale: buying it opens the next closed section of the store (sections
// open in their fixed order, whichever block was bought).
class ExpansionUIBlock : public UpgradeBlock {
 public:
  // scene data
  TextLabel* StorageName = nullptr;  ///< the expansion's name

  // events
  static inline Event<> OnShopExpand;  ///< an expansion has been paid for

  void Initialize(expansionData& iData);
  void Purchase();  // the buy button

 private:
  expansionData* m_record = nullptr;  // the catalogue's record, marked when bought
};
