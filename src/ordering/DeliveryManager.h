#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "store/furnitureType.h"
#include "store/productType.h"

class BoxContainer;

// Turns orders into boxes at the delivery point. So far it delivers a box at once; the queue,
// its countdown, the speed-ups and the "DeliveryData" file come with the delivery work.
class DeliveryManager : public Component {
 public:
  // scene data
  Placement* SpawnPos = nullptr;  ///< the delivery point

  static inline DeliveryManager* Instance = nullptr;  ///< set at start

  // events
  static inline Event<BoxContainer&> OnDelivery;  ///< a box has arrived
  static inline Event<productType> OnProdOrder;   ///< a product box was queued
  static inline Event<furnitureType> OnFurnOrder; ///< a furniture box was queued

  // operations
  void Deliver(int barcode);  // a box of barcode at the delivery point now, then OnDelivery

 protected:
  void OnStart() override;
  void OnDestroyed() override;
};
