#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Placement.h"

class Component;
class Engine;
class Scene;

// A thing in a scene: a name, a tag, a layer, a placement and an ordered list of components.
// Objects are created by a Scene (or by cloning a Template), shown and hidden with SetActive,
// and destroyed at the end of the frame with Destroy.
class SceneObject {
 public:
  // identity
  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  const std::string& Tag() const { return m_tag; }
  void SetTag(std::string tag) { m_tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return m_tag == tag; }
  int Layer() const { return m_layer; }  // 0..31
  void SetLayer(int layer) { m_layer = layer; }

  // visibility
  void SetActive(bool active);
  bool ActiveSelf() const { return m_activeSelf; }
  bool IsActive() const { return m_activeInHierarchy; }  // self and every parent active

  // lifetime
  void KeepAcrossScenes();  // moves this object's root (and its tree) out of the scene
  bool IsKeptAcrossScenes() const;
  void Destroy();           // deferred to the end of the frame, with the whole subtree
  bool IsDestroying() const { return m_destroying; }
  const std::shared_ptr<const void>& LifeToken() const { return m_life; }

  // placement
  Placement& Place() { return m_place; }
  const Placement& Place() const { return m_place; }
  SceneObject* Parent() const { return m_place.Parent() ? &m_place.Parent()->Object() : nullptr; }

  // components
  template <class T, class... A> T& Add(A&&... args);
  template <class T> T* Get() const;
  template <class T> T* GetInChildren(bool includeInactive = false) const;  // self first, then depth-first
  template <class T> std::vector<T*> GetAllInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

  Engine& GetEngine() const { return *m_engine; }
  Scene* OwnerScene() const { return m_scene; }

  SceneObject(Engine& engine, Scene& scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

 private:
  friend class Engine;
  friend class Placement;
  friend class Component;
  Component& attach(std::unique_ptr<Component> component);
  template <class T> void collect(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  std::string m_name;
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  bool m_awakened = false;  // OnCreated has run for its components
  bool m_destroying = false;
  bool m_kept = false;
  Engine* m_engine;
  Scene* m_scene;
  Placement m_place;
  std::vector<std::unique_ptr<Component>> m_components;
  std::shared_ptr<const void> m_life;  // expires when the object is freed; Ref<T> watches it
};

#include "platform/core/Component.h"

template <class T, class... A>
T& SceneObject::Add(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "only components can be added");
  return static_cast<T&>(attach(std::make_unique<T>(std::forward<A>(args)...)));
}

template <class T>
T* SceneObject::Get() const {
  for (const auto& c : m_components)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
void SceneObject::collect(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !m_activeInHierarchy) return;
  for (const auto& c : m_components)
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  for (const Placement* child : m_place.Children()) {
    child->Object().collect(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* SceneObject::GetInChildren(bool includeInactive) const {
  std::vector<T*> found;
  collect(found, includeInactive, true);
  return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> SceneObject::GetAllInChildren(bool includeInactive) const {
  std::vector<T*> found;
  collect(found, includeInactive, false);
  return found;
}
