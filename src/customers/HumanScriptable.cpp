/*
 * Looks up a style by index or at random; results point into the catalogue's own vectors, so
 * resizing one can invalidate them.
 */
#include "customers/HumanScriptable.h"

#include "platform/core/Random.h"

const HumanStyle* HumanScriptable::GetWanderer(int id) const {
  return Random::RangeInclusive(0, 1) == 1 ? GetMale(id) : GetFeMale(id);
}

const HumanStyle* HumanScriptable::pick(const std::vector<HumanStyle>& styles, int id) {
  if (id == -1) id = Random::Index(int(styles.size()));
  return id >= 0 && id < int(styles.size()) ? &styles[size_t(id)] : nullptr;
}
