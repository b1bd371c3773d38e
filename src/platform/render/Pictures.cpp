/*
 * Keeps a table of pictures by name, beside the names still expected and the names already warned
 * about. Register takes a name out of the expected set as it fills the table, and FindOrDefault
 * consults the table, then the expected names, then the warned ones.
 */
#include "platform/render/Pictures.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/core/Log.h"

namespace {
// Built on first use, so it is ready even for a call made during static initialisation. The
// transparent std::less<> lets a string_view be looked up without making a string.
std::map<std::string, TexturePtr, std::less<>>& Table() {
  static std::map<std::string, TexturePtr, std::less<>> table;
  return table;
}
using Names = std::set<std::string, std::less<>>;
Names& Expected() {
  static Names names;
  return names;
}
Names& LoggedMissing() {
  static Names names;
  return names;
}
}  // namespace

void Pictures::Register(std::string name, TexturePtr picture) {
  if (picture && picture->name.empty()) picture->name = name;
  if (const auto it = Expected().find(name); it != Expected().end()) Expected().erase(it);
  Table()[std::move(name)] = std::move(picture);
}

void Pictures::Expect(std::string name) {
  if (!Has(name)) Expected().insert(std::move(name));
}

TexturePtr Pictures::Find(std::string_view name) {
  const auto& table = Table();
  const auto it = table.find(name);
  return it == table.end() ? nullptr : it->second;
}

TexturePtr Pictures::FindOrDefault(std::string_view name) {
  if (TexturePtr picture = Find(name)) return picture;
  if (Expected().count(name)) return nullptr;
  // emplace reports true only when the name was new, which limits the warning to once per name.
  if (LoggedMissing().emplace(name).second) Log::Warning("Pictures: no picture is named '" + std::string(name) + "'; drawn magenta");
  return Missing();
}

const TexturePtr& Pictures::Missing() {
  static const TexturePtr magenta = Texture::Solid(Color{1.f, 0.f, 1.f, 1.f}, "missing picture");
  return magenta;
}

bool Pictures::Has(std::string_view name) { return Find(name) != nullptr; }

std::vector<std::string> Pictures::Names() {
  std::vector<std::string> names;
  for (const auto& [name, picture] : Table()) names.push_back(name);
  return names;
}

void Pictures::Clear() {
  Table().clear();
  Expected().clear();
  LoggedMissing().clear();
}
