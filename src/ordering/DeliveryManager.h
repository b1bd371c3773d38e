#pragma once
#include <vector>

#include "ordering/DeliveryDataHolder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "store/furnitureType.h"
#include "store/productType.h"

class BoxContainer;
class DeliveryScriptable;
class Image;
class RewardedAdController;
class TextLabel;

// Turns orders into boxes: every ordered box is one entry of a first-in, first-out queue; the
// head counts down its catalogue delivery time on the delivery panel, then a box of it is taken
// from the pool at the delivery point and the next entry starts. The queue is written to
// "DeliveryData" after every change and resumed at start (the head counting its full time).
class DeliveryManager : public Component {
 public:
  // scene data
  TextLabel* RemainingTime = nullptr;      ///< whole seconds left for the current entry
  TextLabel* DeliveryName = nullptr;       ///< name of the current entry
  Image* DeliveryAvatar = nullptr;         ///< picture of the current entry
  TextLabel* SpeedUpCashAmount = nullptr;  ///< coin price of the speed-up, "10$"
  Placement* SpawnPos = nullptr;           ///< the delivery point
  SceneObject* DeliverStatsBox = nullptr;      ///< the panel, shown while the queue is worked off
  SceneObject* DeliverAdStatsBox = nullptr;    ///< speed-up by advertisement, inside the panel
  SceneObject* DeliverCoinStatsBox = nullptr;  ///< speed-up by coins, inside the panel
  // The keypad's free deliveries (keys 1 to 9), for developers only: off unless the content
  // switches them on in a developer build or by the developer option.
  bool KeypadShortcuts = false;

  // state
  float wait_Time = 0.f;     ///< seconds left for the current entry
  bool isDelivering = false; ///< the delivery sequence runs
  DeliveryDataHolder DDH;    ///< the queue, head first
  DeliveryScriptable* DS = nullptr;  ///< the catalogue, taken at start
  int SpeedUpCash = 0;       ///< coins the speed-up costs now; 0 until the first countdown step
  RewardedAdController* RAC = nullptr;  ///< the rewarded-ad controller, taken at start; may be absent

  // A queue longer than this is not a file the game writes: the loader refuses it, so the
  // game refuses to queue beyond it too (coins are never taken for a box that would be lost).
  static constexpr int kMaxQueued = 1000;

  static inline DeliveryManager* Instance = nullptr;  ///< set at start

  // events
  static inline Event<BoxContainer&> OnDelivery;  ///< a box has arrived
  static inline Event<productType> OnProdOrder;   ///< a product box was queued
  static inline Event<furnitureType> OnFurnOrder; ///< a furniture box was queued

  // operations
  // Queues one box of barcode iD and saves the queue, then raises its order event. False, with
  // a log line and no event, for a barcode outside the catalogue, a full queue or a queue that
  // cannot be saved: nothing is queued.
  bool AddDelivery(int iD);
  // A checkout's boxes, in order: each joins the queue, the queue is saved once for all of them,
  // then each raises its order event. All or nothing: false, with nothing queued and no event,
  // when one barcode is outside the catalogue, the queue cannot take them all or the queue with
  // them cannot be saved (a box that would be gone after a restart is never queued).
  bool AddDeliveries(const std::vector<int>& barcodes);
  bool CanQueue(int boxes) const;  // that many more entries fit in the queue
  bool IsOrderable(int barcode) const;  // a barcode of the catalogue
  void StartDelivery();            // the delivery sequence, unless it runs
  void Deliver(int barcode);       // a box of barcode at the delivery point now, then OnDelivery
  void CheckAndAct();              // the speed-up option shown: advertisement or coins
  void SpeedUpWithCoin();          // pays SpeedUpCash; "NOT ENOUGH CASH" when refused
  void SpeedUpAdShow();            // a rewarded advertisement whose reward is SpeedUpWithFree
  void SpeedUpWithFree();          // the current entry arrives at the next step
  void SkipDeliveryTime();         // the same, for interface bindings
  bool SaveDeliveryToJason();  // false (logged) when the file could not be written
  void loadFromJason();

 protected:
  void OnStart() override;
  void OnFrame() override;  // the keypad shortcuts
  void OnDestroyed() override;

 private:
  void announceOrder(int barcode);  // OnProdOrder or OnFurnOrder for one box queued
  Sequence deliverySequence();
  void showCountdown();
  const itemData* catalogueEntry(int barcode) const;
};
