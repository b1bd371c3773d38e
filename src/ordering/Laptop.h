#pragma once
#include "ordering/LaptopTask.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

// The in-store ordering terminal. So far it powers on and off (taking the HUD away while on);
// the market and management screens, the cart and the checkout come with the ordering work.
class Laptop : public Component {
 public:
  // scene data
  SceneObject* LaptopCam = nullptr;  ///< close-up camera of the screen
  SceneObject* MainPanel = nullptr;  ///< the screen

  static inline Laptop* Instance = nullptr;  ///< set at start, not when created

  // events
  static inline Event<LaptopTask> TaskEvent;

  // operations
  void Power(bool Active);
  // After a level-up to 2..12. The licence and expansion blocks that re-check their lock state
  // here are not built yet, so there is nothing to refresh.
  void OnLevelUp();

 protected:
  void OnStart() override;
  void OnDestroyed() override;
};
