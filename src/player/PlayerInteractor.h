#pragma once
#include "customers/CounterTask.h"
#include "hud/taskType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/physics/Physics.h"
#include "store/productType.h"

class AnimationController;
class BoxContainer;
class CashCounter;
class Portion;
class ThirdPersonController;

// The player's interaction state.
enum class State : int { Free = 0, Labour = 1, Cashier = 2, MovingObjects = 3 };

// What the player can do with what is in front of it. Every frame one ray from the camera's
// centre picks a target; its tag decides which task buttons the HUD offers. The HUD's task event
// carries the chosen task out here: carry, open, close or throw a box, move units between a box
// and a shelf portion, move, turn and place furniture, and serve behind a checkout counter.
class PlayerInteractor : public Component {
 public:
  enum class InteractableType : int { Box = 0, Laptop = 1, Furniture = 2, CashCounter = 3 };  // no rule reads it

  // scene data
  Vec3 boxPickLocOffset{0.f};      ///< where a carried box is held, in the eyes' space (plus its Volume)
  float range = 3.f;               ///< metres of reach of the look ray and the cashier's taps
  LayerMask freeLayerMask = 0;     ///< layers the look ray can hit
  // Of those, the layers that only stop the ray (walls, furniture bodies): the player cannot
  // reach through them, and looking at them is looking at nothing.
  LayerMask blockingLayerMask = 0;
  LayerMask cashierLayerMask = kAllLayers;  ///< layers a cashier's tap can hit
  SceneObject* Pet = nullptr;
  ThirdPersonController* TPC = nullptr;

  // state
  Vec3 PetPos{0.f};  ///< the pet's local position when created
  Vec3 PetRot{0.f};  ///< its local Euler rotation, degrees
  State currentState = State::Free;
  BoxContainer* boxContainer = nullptr;    ///< the box being carried
  SceneObject* currentTarget = nullptr;    ///< what the player looks at and may act on
  CashCounter* currentCashCounter = nullptr;  ///< the counter whose zone the player is in (set by the counter)
  bool interactionReady = false;           ///< a target is taken and its buttons shown
  bool CanUseLaptop = true;                ///< the tutorial turns it off and on
  Placement* camTransform = nullptr;       ///< the main camera
  AnimationController* animator = nullptr; ///< the character's, found among the parents
  bool Pointout = false;                   ///< no rule reads it
  SceneObject* MoveableObj = nullptr;      ///< the ghost of the furniture being moved

  static inline PlayerInteractor* Instance = nullptr;

  // events
  static inline Event<productType> OnProductPlace;  ///< a unit was put on a shelf portion

  // operations
  void TaskListener(taskType task);
  void CarryBox();
  void OpenBox();
  void CloseBox();
  void ThrowBox();
  void PlaceProduct();
  void TakeProduct();
  void MoveFurn();  // the HUD's move button, or a furniture box just opened
  void RotateFurniture();
  void PlaceFurniture();
  void CheckAndActivatePortion();  // a box lid has opened: re-offer the portion in view
  void EditPortionPrice();         // the price panel for the portion found among the target's parents
  void ResetCurrentTarget();
  void SetTrans(Vec3 position, Vec3 rotation);  // puts the character's parent there (degrees)
  // ---- serving at a counter ----------------------------------------------------------------------
  void UseCounter();    // from Free only, inside a counter's zone
  void LeaveCounter();
  void ServeTap(Vec2 screenPoint);  // a cashier's tap: a product to scan, the card or the cash
  void OnCustomerArrive(CounterTask task);  // tells a player who is not serving that someone waits

  // The look ray and what it offers, as every frame does it outside the counter and furniture
  // moving (public for the benchmark).
  void UpdateLook() { look(); }

 protected:
  void OnCreated() override;
  void OnStart() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void OnFrame() override;

 private:
  void look();
  void takeTarget(SceneObject& hit);
  void offerPortionButtons();
  Portion* targetPortion() const;
  void PointOut(SceneObject* target);
  void ResetOutline();
  void setLabour(bool carrying);
  Sequence carryBox(BoxContainer* box);

  Ref<SceneObject> m_lastHit;  // what the ray met last frame: the same again costs nothing
};
