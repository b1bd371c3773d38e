/*
 * Passes this component's enabling and disabling on to the input layer.
 */
#include "hud/TouchControlsSwitch.h"

#include "platform/input/Input.h"

void TouchControlsSwitch::OnEnabled() { Input::SetMovementControlsShown(true); }

void TouchControlsSwitch::OnDisabled() { Input::SetMovementControlsShown(false); }
