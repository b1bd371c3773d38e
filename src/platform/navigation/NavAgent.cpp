/*
 * Passes walking orders from a component to the navigation world it joined on being enabled. The
 * flags and distances read from outside are kept here, but the world writes them as it steps the
 * crowd; with no world, orders fail at once.
 */
#include "platform/navigation/NavAgent.h"

#include <limits>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavigationWorld.h"

void NavAgent::OnEnabled() { NavigationWorld::Of(GetEngine()).Attach(*this); }
void NavAgent::OnDisabled() {
  if (m_world) m_world->Detach(*this);
}

bool NavAgent::SetDestination(const Vec3& destination) {
  if (!m_world) {
    Log::Warning("'" + Object().Name() + "' cannot walk: its navigation agent is switched off");
    m_hasPath = m_pending = false;
    m_remaining = std::numeric_limits<float>::infinity();
    return false;
  }
  return m_world->Destine(*this, destination);
}

void NavAgent::ResetPath() {
  if (m_world) m_world->ResetMove(*this);
  // Drops a destination parked while the scene loads too, or SceneLoaded would send the agent off
  // after all.
  m_waiting.reset();
  m_hasPath = m_pending = m_arriveNextFrame = false;
}

bool NavAgent::Warp(const Vec3& position) {
  m_hasPath = m_pending = m_arriveNextFrame = false;
  m_waiting.reset();
  if (!m_world || !m_world->Place(*this, position)) {
    Place().SetPosition(position);
    m_placed = Place().Position();
    return false;
  }
  return true;
}

std::vector<Vec3> NavAgent::PathCorners() const { return m_world ? m_world->Corners(*this) : std::vector<Vec3>{}; }

