/*
 * Component calls that need the object or engine, passed on to them.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"

Placement& Component::Place() const { return m_object->Place(); }
Engine& Component::GetEngine() const { return m_object->GetEngine(); }

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  // Before the object is awakened only the flag changes; awaken later calls refresh, which reads
  // it.
  if (m_object->m_awakened && !m_dead) GetEngine().refresh(*this);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  if (!m_object->IsActive() || m_object->IsDestroying() || m_dead) return {};  // the sequence is dropped unrun
  return GetEngine().Sequences().Start(std::move(sequence), this);
}

void Component::StopAllSequences() { GetEngine().Sequences().StopOwnedBy(this); }
