#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "store/productType.h"

// What the player can do with what is in front of it. So far it holds the target being looked
// at and changes the price of a targeted shelf portion; the look ray, carrying, placing and
// serving come with the player's own work.
class PlayerInteractor : public Component {
 public:
  static inline PlayerInteractor* Instance = nullptr;

  // events
  static inline Event<productType> OnProductPlace;  ///< a unit was put on a shelf portion

  // state
  SceneObject* currentTarget = nullptr;  ///< what the player looks at and may act on
  SceneObject* MoveableObj = nullptr;    ///< the furniture being moved

  // operations
  void EditPortionPrice();  // the price panel for the portion found among the target's parents
  void MoveFurn();          // not available yet: logged

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
};
