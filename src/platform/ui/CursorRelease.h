#pragma once
#include "platform/core/Component.h"

// Frees the mouse cursor while its object is shown, so the buttons and sliders of a panel can
// be pointed at; when the object hides, the cursor goes back to aiming if it was aiming before.
// Put it on a panel's root.
class CursorRelease : public Component {
 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  bool m_wasLocked = false;
};
