#pragma once
#include "platform/core/Component.h"

// One person of the street and the shop. Only its identity in the people pool exists so far;
// walking, shopping and paying come with the customers' own work.
class CustomerAI : public Component {
 public:
  int My_id = 0;  ///< unique within the people pool

  void SetUniqueness(int Id);  // the pool numbers each person once
};
