/*
 * Creates and looks up a scene's objects, leaving construction and cloning to the engine; lookups
 * scan in creation order and pass over objects being destroyed.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"

Scene::Scene(Engine& engine, int index, std::string name) : m_engine(&engine), m_index(index), m_name(std::move(name)) {}
// Defined here because freeing the owned objects needs the complete SceneObject, which the header
// only declares.
Scene::~Scene() = default;

SceneObject& Scene::Create(std::string name, SceneObject* parent) {
  return m_engine->createIn(parent ? *parent->OwnerScene() : *this, std::move(name), parent);
}

SceneObject* Scene::Clone(const Template& t, SceneObject* parent) { return m_engine->Clone(t, parent); }

SceneObject* Scene::Find(std::string_view name) const {
  for (const auto& o : m_objects)
    if (o->Name() == name && !o->IsDestroying()) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Scene::FindWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& o : m_objects)
    if (o->CompareTag(tag) && !o->IsDestroying()) out.push_back(o.get());
  return out;
}
