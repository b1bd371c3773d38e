#pragma once
#include <functional>
#include <string>
#include <string_view>

class Scene;
class SceneObject;

// A template object: a factory that builds a fresh object tree. "Cloning" a template calls it
// (Engine::Clone); the content layer registers templates by name so data files can name them.
struct Template {
  std::string name;
  std::function<SceneObject&(Scene&)> build;
};

namespace Templates {
// Registers (or replaces) a template; the returned reference stays valid for the whole run.
const Template& Register(std::string name, std::function<SceneObject&(Scene&)> build);
const Template* Find(std::string_view name);  // nullptr when unknown
void Clear();                                 // tests only
}  // namespace Templates
