#pragma once
#include "platform/core/Component.h"
#include "platform/input/PointerEventData.h"
#include "platform/math/Math.h"
#include "platform/ui/Widgets.h"

// A drag area on screen that reports how far the pointer moved since the last drag event,
// scaled by Sensitivity, to its listeners (the look input of the touch controls).
class JoystickController : public Component {
 public:
  // scene data
  float Sensitivity = 1.f;                 ///< multiplier of the reported delta
  UiHandlers<Vec2> joystickOutputEvent;    ///< receives every reported delta

  // state
  Vec2 TouchDist{0.f};   ///< the last delta, pixels
  Vec2 PointerOld{0.f};  ///< the last pointer position
  int PointerId = 0;     ///< the pointer that pressed the joystick
  bool Pressed = false;

  // pointer events on the joystick's area
  void OnPointerDown(const PointerEventData& e);
  // A mouse pointer (negative id, or an id that is not an index into the current touches)
  // reports the mouse's movement since the last event; a touch reports the movement of the
  // touch at that index.
  void OnDrag(const PointerEventData& e);
  void OnPointerUp(const PointerEventData& e);  // reports (0, 0) once
  void OutputPointerEventValue(Vec2 v);
};
