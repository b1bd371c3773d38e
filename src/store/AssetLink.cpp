/*
 * Numbers asset names as they are first asked for, turns such a number back into its name, and
 * looks up templates by name.
 */
#include "store/AssetLink.h"

#include <unordered_map>
#include <vector>

#include "platform/core/Template.h"

namespace {
// Identities are handed out in order of first use, from 1.
struct Identities {
  std::unordered_map<std::string, int> byName;
  std::vector<std::string> names;
};
Identities& Known() {
  static Identities known;
  return known;
}
}  // namespace

int AssetLink::instanceID() const {
  if (name.empty()) return 0;
  Identities& known = Known();
  // With two names known, a new one gets 3 and is kept at names[2]; a known name keeps its number.
  auto [it, added] = known.byName.try_emplace(name, int(known.names.size()) + 1);
  if (added) known.names.push_back(name);
  return it->second;
}

const Template* AssetLink::AsTemplate() const { return name.empty() ? nullptr : Templates::Find(name); }

std::string AssetLink::NameOf(int instanceID) {
  const Identities& known = Known();
  if (instanceID < 1 || instanceID > int(known.names.size())) return {};
  return known.names[size_t(instanceID - 1)];
}
