#pragma once
#include "platform/core/Component.h"

// Ties the on-screen movement controls (stick, look area, jump button) to its
// object: they are shown while the object is shown and hidden with it, so
// hiding the HUD's controller group hides them.
class TouchControlsSwitch : public Component {
 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};
