#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "hud/taskType.h"
#include "platform/physics/Physics.h"
#include "store/productType.h"

class CashCounter;

// The player's interaction state.
enum class State : int { Free = 0, Labour = 1, Cashier = 2, MovingObjects = 3 };

// What the player can do with what is in front of it. So far it holds the target being looked
// at, changes the price of a targeted shelf portion and serves at a checkout counter; the look
// ray, carrying and placing come with the player's own work.
class PlayerInteractor : public Component {
 public:
  static inline PlayerInteractor* Instance = nullptr;

  // scene data
  float range = 3.f;                        ///< metres of reach of the look ray and the cashier's taps
  LayerMask cashierLayerMask = kAllLayers;  ///< what a cashier's tap can hit

  // events
  static inline Event<productType> OnProductPlace;  ///< a unit was put on a shelf portion

  // state
  State currentState = State::Free;
  SceneObject* currentTarget = nullptr;      ///< what the player looks at and may act on
  SceneObject* MoveableObj = nullptr;        ///< the furniture being moved
  CashCounter* currentCashCounter = nullptr; ///< the counter whose zone the player is in (set by the counter)

  // operations
  void EditPortionPrice();  // the price panel for the portion found among the target's parents
  void MoveFurn();          // not available yet: logged

  // ---- serving at a counter ----------------------------------------------------------------------
  void UseCounter();    // from Free only, inside a counter's zone
  void LeaveCounter();
  void ServeTap(Vec2 screenPoint);  // a cashier's tap: a product to scan, the card or the cash

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  void TaskListener(taskType task);
};
