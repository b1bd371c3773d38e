/*
 * Follows one pointer from press to release and sends each drag step, scaled by Sensitivity, to
 * the listeners.
 */
#include "player/JoystickController.h"

#include "platform/input/Input.h"

void JoystickController::OnPointerDown(const PointerEventData& e) {
  Pressed = true;
  PointerId = e.pointerId;
  PointerOld = e.position;
}

void JoystickController::OnDrag(const PointerEventData&) {
  if (!Pressed) return;
  const bool mouse = PointerId < 0 || PointerId >= Input::TouchCount();
  const Vec2 now = mouse ? Input::MousePosition() : Input::GetTouch(PointerId).position;
  TouchDist = now - PointerOld;
  // Moving the reference point keeps each report relative: pressed at 100, then dragged to 110 and
  // 125, it gives 10 and 15, not 10 and 25.
  PointerOld = now;
  OutputPointerEventValue(TouchDist * Sensitivity);
}

void JoystickController::OnPointerUp(const PointerEventData&) {
  Pressed = false;
  TouchDist = Vec2(0.f);
  OutputPointerEventValue(Vec2(0.f));
}

void JoystickController::OutputPointerEventValue(Vec2 v) { joystickOutputEvent.Invoke(v); }
