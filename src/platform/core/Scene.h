#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Engine;
class SceneObject;
struct Template;

// The objects of one loaded scene, in creation order (the order the game relies on).
// Builders receive a Scene and create its objects; the engine frees them when another scene
// replaces it, except those kept across scenes (which move to the engine's kept scene).
class Scene {
 public:
  Scene(Engine& engine, int index, std::string name);
  ~Scene();

  int Index() const { return m_index; }  // -1 for the kept scene
  const std::string& Name() const { return m_name; }
  Engine& GetEngine() const { return *m_engine; }

  // Creates an active object; with a parent it joins the parent's scene.
  SceneObject& Create(std::string name, SceneObject* parent = nullptr);
  // Clones a template into this scene (see Engine::Clone).
  SceneObject* Clone(const Template& t, SceneObject* parent = nullptr);

  SceneObject* Find(std::string_view name) const;  // first object with this name, shown or hidden
  std::vector<SceneObject*> FindWithTag(std::string_view tag) const;
  const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return m_objects; }
  int ObjectCount() const { return int(m_objects.size()); }

 private:
  friend class Engine;
  Engine* m_engine;
  int m_index;
  std::string m_name;
  std::vector<std::unique_ptr<SceneObject>> m_objects;
};
