#pragma once
#include "platform/core/Component.h"

// Carried by every product unit: which product it is.
class Product : public Component {
 public:
  int Barcode = 0;  ///< written whenever the unit goes onto a portion or into a box
  int MyIndex = 0;  ///< position in the checkout counter's list
};
