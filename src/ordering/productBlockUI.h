#pragma once
#include <vector>

#include "store/liscenceType.h"

class ProductUI;

// The product cards of one licence, in catalogue order.
struct productBlockUI {
  liscenceType LiscenceType = liscenceType::License1;  ///< for the editor; not read
  std::vector<ProductUI*> ProductUIBlocks;
};
