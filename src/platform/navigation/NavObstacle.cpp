/*
 * Joins the navigation world when enabled and leaves it when disabled.
 */
#include "platform/navigation/NavObstacle.h"

#include "platform/navigation/NavigationWorld.h"

void NavObstacle::OnEnabled() { NavigationWorld::Of(GetEngine()).Attach(*this); }
void NavObstacle::OnDisabled() {
  if (m_world) m_world->Detach(*this);
}
