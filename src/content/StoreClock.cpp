/*
 * Fills in a clock it is handed: the length of a day, the week's names, one picture key per period
 * and sky, the displays found by name in two HUD boxes, and the looks for the street's people. The
 * boxes must have their named children before the call. The look catalogue is shared by every
 * call.
 */
#include "content/StoreClock.h"

#include <string>

#include "content/PeopleModels.h"
#include "customers/HumanScriptable.h"
#include "hud/UIManager.h"
#include "platform/core/Log.h"
#include "platform/core/Placement.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/ui/Widgets.h"
#include "world/EnvironmentManager.h"

namespace {
// A missing box, a missing child and a child without a T all end in the same warning and a null
// result.
template <class T>
T* Part(SceneObject* box, const char* name) {
  Placement* child = box ? box->Place().Find(name) : nullptr;
  T* part = child ? child->Object().Get<T>() : nullptr;
  if (!part) Log::Warning(std::string("The HUD has no '") + name + "' for the clock");
  return part;
}

// Built on the first call and kept until the program ends, so the address given to the clock stays
// good; the person templates are looked up only that once.
const HumanScriptable& LookCatalogue() {
  static const HumanScriptable catalogue = [] {
    HumanScriptable c;
    auto style = [](const char* name, int look) {
      return HumanStyle{name, Templates::Find("person/" + std::to_string(look)), PeopleModels::Outfit(look, 0)};
    };
    c.Males = {style("Shopper", 0), style("Gentleman", 2)};
    c.FeMales = {style("Stroller", 1), style("Student", 3)};
    return c;
  }();
  return catalogue;
}
}  // namespace

void SetUpStoreClock(EnvironmentManager& clock, UIManager& hud) {
  clock.dayDuration = 120.f;
  clock.yearDuration = 365.f;
  // a new visit to the store starts in the morning, with the whole day ahead
  clock.initialTimeOfDay = 8.f;
  clock.DaysInAWeek = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
  clock.CurrentDay = 6;
  // Keys follow the enum numbers: period 1 with sky 2 gives "sky/1/2". Entries are appended, so a
  // second call on the same clock would double them.
  for (int period = 0; period < kTimesOfDayCount; ++period) {
    timesOfDayStr pictures{.timeOfDay = timesOfDay(period)};
    for (int sky = 0; sky < kClimateTypeCount; ++sky)
      pictures.climateSprites.push_back({climateType(sky), "sky/" + std::to_string(period) + "/" + std::to_string(sky)});
    clock.timesOfDayData.push_back(std::move(pictures));
  }
  clock.timeDisplay = Part<TextLabel>(hud.TimeBox, "Time");
  clock.DayName = Part<TextLabel>(hud.TimeBox, "DayName");
  clock.seasonDisplay = Part<TextLabel>(hud.SeasonBox, "Season");
  clock.skyText = Part<TextLabel>(hud.SeasonBox, "SkyText");
  clock.temperatureDisplay = Part<TextLabel>(hud.SeasonBox, "Temperature");
  clock.skyDisplay = Part<Image>(hud.SeasonBox, "Sky");
  clock.HumanDataCard = &LookCatalogue();
  clock.TotalwanderersLimit = 20;
}
