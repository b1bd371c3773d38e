#pragma once
#include "platform/core/Component.h"

class CashCounter;

// The trigger zone in front of a counter's till: tells its counter when the player steps in and
// out (the zone is an object of its own, apart from the counter's solid body).
class CounterZone : public Component {
 public:
  CashCounter* Counter = nullptr;  ///< the counter this zone belongs to

  void OnTriggerEnter(SceneObject& other) override;
  void OnTriggerExit(SceneObject& other) override;
};
