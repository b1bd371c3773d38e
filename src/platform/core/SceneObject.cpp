/*
 * Implements the parts of a scene object that involve the engine: activity changes, moves to the
 * kept scene, destruction and component registration are prepared here and then handed to Engine.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Engine.h"

SceneObject::SceneObject(Engine& engine, Scene& scene, std::string name)
    : m_name(std::move(name)), m_engine(&engine), m_scene(&scene), m_place(*this), m_life(std::make_shared<char>(0)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  const bool parentActive = !Parent() || Parent()->IsActive();
  const bool nowActive = active && parentActive;
  // Activating a child under an inactive parent changes only m_activeSelf: nowActive stays false,
  // equals the stored flag, and the engine is not called.
  if (nowActive != m_activeInHierarchy) m_engine->activationChanged(*this, nowActive);
}

void SceneObject::KeepAcrossScenes() {
  SceneObject* root = this;
  while (root->Parent()) root = root->Parent();
  root->m_kept = true;
  if (root->m_scene != &m_engine->KeptScene()) m_engine->moveTree(*root, m_engine->KeptScene());
}

bool SceneObject::IsKeptAcrossScenes() const { return m_scene == &m_engine->KeptScene(); }

void SceneObject::Destroy() { m_engine->queueDestroy(*this); }

Component& SceneObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.m_object = this;
  m_components.push_back(std::move(component));
  m_engine->registerComponent(c);
  return c;
}
