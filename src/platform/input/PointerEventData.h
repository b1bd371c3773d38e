#pragma once
#include "platform/math/Math.h"

// One pointer event on a screen area (a press, a drag, a release). Mouse pointers have negative
// ids (-1 primary, -2 secondary, -3 middle); a touch has its finger's id.
struct PointerEventData {
  int pointerId = -1;
  Vec2 position{0.f};  // screen point (pixels from the bottom-left corner)
};
