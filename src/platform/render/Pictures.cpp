#include "platform/render/Pictures.h"

#include <algorithm>
#include <map>

namespace {
std::map<std::string, TexturePtr, std::less<>>& Table() {
  static std::map<std::string, TexturePtr, std::less<>> table;
  return table;
}
}  // namespace

void Pictures::Register(std::string name, TexturePtr picture) {
  if (picture && picture->name.empty()) picture->name = name;
  Table()[std::move(name)] = std::move(picture);
}

TexturePtr Pictures::Find(std::string_view name) {
  const auto& table = Table();
  const auto it = table.find(name);
  return it == table.end() ? nullptr : it->second;
}

bool Pictures::Has(std::string_view name) { return Find(name) != nullptr; }

std::vector<std::string> Pictures::Names() {
  std::vector<std::string> names;
  for (const auto& [name, picture] : Table()) names.push_back(name);
  return names;
}

void Pictures::Clear() { Table().clear(); }
