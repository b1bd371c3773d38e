#pragma once
#include <cstdint>

#include "platform/core/Sequence.h"

class SceneObject;
class Placement;
class Engine;

// Behaviour attached to a scene object. The engine calls the hooks below; a component
// overrides only those it needs. Only overridden per-frame hooks cost anything: the base
// versions take the component off their tick list the first time they run. They are private,
// so an override cannot call them by mistake (it would stop ticking); there is nothing in them
// to call.
//
// Lifecycle, per component:
//   OnCreated   once, when its object first becomes active after being built or cloned
//   OnEnabled   each time it becomes enabled with its object active (right after OnCreated too)
//   OnStart     once, on the first frame it is enabled, before its first OnFrame
//   OnDisabled  each time it stops being enabled: disabled, object hidden, or destroyed
//   OnDestroyed once, when its object is freed at the end of the frame (after OnDisabled)
class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& Object() const { return *m_object; }
  Placement& Place() const;
  Engine& GetEngine() const;
  bool enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return m_live; }

  // Runs the sequence at once up to its first wait; it belongs to this component and stops
  // when the object is hidden or destroyed. On a hidden object nothing runs and the handle
  // is empty.
  SequenceHandle StartSequence(Sequence sequence);
  void StopAllSequences();

 protected:
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnStart() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}

 public:  // called by the physics world, on both objects of a contact
  virtual void OnTriggerEnter(SceneObject& other) {}
  virtual void OnTriggerExit(SceneObject& other) {}
  virtual void OnCollision(SceneObject& other) {}

 private:
  // per-frame hooks: override them (from any access section); never call these
  virtual void OnFrame() { m_ticks &= ~kTickFrame; }
  virtual void OnPhysicsStep() { m_ticks &= ~kTickPhysics; }
  virtual void OnLateFrame() { m_ticks &= ~kTickLate; }  // after sequences and tweens (camera follow)

  friend class Engine;
  friend class SceneObject;
  static constexpr uint8_t kTickFrame = 1, kTickPhysics = 2, kTickLate = 4;

  SceneObject* m_object = nullptr;
  bool m_enabled = true;
  bool m_created = false;  // OnCreated has run
  bool m_live = false;     // between OnEnabled and OnDisabled
  bool m_started = false;
  bool m_startQueued = false;
  bool m_dead = false;     // its object is being freed
  uint8_t m_ticks = kTickFrame | kTickPhysics | kTickLate;
  uint8_t m_listed = 0;    // the tick lists it is on (bits as m_ticks)
  uint32_t m_serial = 0;   // registration order, the order in which components tick
};

// Singleton slots: a manager claims its static Instance when created and clears it when
// destroyed, only if it still points to itself.
template <class T>
bool ClaimInstance(T*& slot, T* self) {
  if (slot && slot != self) return false;
  slot = self;
  return true;
}
template <class T>
void ReleaseInstance(T*& slot, T* self) {
  if (slot == self) slot = nullptr;
}
