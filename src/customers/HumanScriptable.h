#pragma once
#include <string>
#include <vector>

#include "platform/render/Material.h"

struct Template;

// One look of a person: its template and the materials it is dressed in.
struct HumanStyle {
  std::string name;
  const Template* Prefab = nullptr;
  std::vector<MaterialPtr> ClothMats;
};

// The look catalogue of the street's people. The release of wanderers does not draw from it
// (their looks come from the people pool's templates and their numbers).
struct HumanScriptable {
  std::vector<HumanStyle> Males;
  std::vector<HumanStyle> FeMales;

  // id -1: a random one. None when the list is empty or id lies outside it.
  const HumanStyle* GetMale(int id) const { return pick(Males, id); }
  const HumanStyle* GetFeMale(int id) const { return pick(FeMales, id); }
  const HumanStyle* GetWanderer(int id) const;  // a male or a female one, half and half

 private:
  static const HumanStyle* pick(const std::vector<HumanStyle>& styles, int id);
};
