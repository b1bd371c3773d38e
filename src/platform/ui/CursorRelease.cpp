/*
 * Saves the cursor's lock before freeing it, since OnDisabled relocks from that value alone.
 */
#include "platform/ui/CursorRelease.h"

#include "platform/input/Input.h"

void CursorRelease::OnEnabled() {
  m_wasLocked = Input::CursorLocked();
  Input::SetCursorLocked(false);
}

void CursorRelease::OnDisabled() {
  if (m_wasLocked) Input::SetCursorLocked(true);
  m_wasLocked = false;
}
