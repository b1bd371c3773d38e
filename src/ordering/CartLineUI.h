#pragma once
#include "platform/core/Component.h"

class TextLabel;

// One row of the cart list on the laptop: what, how many, for how much.
class CartLineUI : public Component {
 public:
  TextLabel* Name = nullptr;
  TextLabel* Amount = nullptr;
  TextLabel* Total = nullptr;
};
