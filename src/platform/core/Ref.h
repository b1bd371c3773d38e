#pragma once
#include <memory>

#include "platform/core/SceneObject.h"

// A weak reference to a scene object, one of its components or its placement: reads as null
// once the object has been freed. Use it wherever a holder may outlive the target (a manager
// kept across scenes, a sequence parameter that lives across waits).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : m_ptr(target) {
    if (target) m_life = ownerOf(*target).LifeToken();
  }
  Ref(T& target) : Ref(&target) {}

  T* get() const { return m_life.expired() ? nullptr : m_ptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  static const SceneObject& ownerOf(const SceneObject& o) { return o; }
  static const SceneObject& ownerOf(const Component& c) { return c.Object(); }
  static const SceneObject& ownerOf(const Placement& p) { return p.Object(); }

  T* m_ptr = nullptr;
  std::weak_ptr<const void> m_life;
};
