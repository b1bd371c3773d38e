/*
 * Keeps a table of object factories by name, whose entries are refilled in place so that pointers
 * to them survive both a new Register and Clear.
 */
#include "platform/core/Template.h"

#include <map>
#include <memory>

namespace {
std::map<std::string, std::unique_ptr<Template>, std::less<>>& Registry() {
  static std::map<std::string, std::unique_ptr<Template>, std::less<>> registry;
  return registry;
}
}  // namespace

namespace Templates {
const Template& Register(std::string name, std::function<SceneObject&(Scene&)> build) {
  // The slot is looked up before name is moved from, since the move leaves the string unspecified.
  auto& slot = Registry()[name];
  if (!slot) slot = std::make_unique<Template>();
  slot->name = std::move(name);
  slot->build = std::move(build);
  return *slot;
}

const Template* Find(std::string_view name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second.get();
}

void Clear() {
  for (auto& [name, t] : Registry()) t->build = nullptr;  // keep addresses valid for holders
}
}  // namespace Templates
