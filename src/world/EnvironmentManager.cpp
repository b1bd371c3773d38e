#include "world/EnvironmentManager.h"

#include <algorithm>
#include <cmath>

#include "customers/CustomerAI.h"
#include "hud/UIManager.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Placement.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Light.h"
#include "platform/ui/Widgets.h"
#include "shelves/Quill_ObjectPooler.h"
#include "store/StoreManager.h"

namespace {
constexpr float kTwoPi = 2.f * Math::Pi;
constexpr float kWandererTick = 0.2f;  // game hours between two releases
constexpr float kClosingHour = 22.f, kOpeningHour = 7.f;
constexpr float kDayStart = 6.f, kDayEnd = 22.f;  // wanderers are out between these hours
constexpr float kStartClearance = 1.f;  // metres round a path's start that must be free to put someone there

float Fraction(double v) { return float(v - std::floor(v)); }
}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------------

void EnvironmentManager::OnStart() {
  Instance = this;
  checkSceneValues();
  skystate = Random::RangeInclusive(0, 2);
  timeOfDay = initialTimeOfDay >= 0.f ? initialTimeOfDay : Random::Range(0.f, 24.f);
  variablex = timeOfDay;
  lastHour = int(timeOfDay);  // whole hours against the tenths of the slow update: see OnFrame
  updateProgress();
  UpdateSunPosition();
  UpdateTimeDisplay();
  UpdateSeasonAndTemperature();
  A_OP = Object().Get<Quill_ObjectPooler>();
  if (!A_OP) A_OP = Quill_ObjectPooler::Instance;
  ApplyWandererLimit();
}

void EnvironmentManager::OnDestroyed() { ReleaseInstance(Instance, this); }

// Scene values the clock cannot run on are replaced, each with one line in the log, so that
// nothing divides by zero and the clock never stalls.
void EnvironmentManager::checkSceneValues() {
  if (!(dayDuration > 0.f) || !std::isfinite(dayDuration)) {
    Log::Warning("Clock: a day of " + NumberText::GeneralText(dayDuration) + " seconds cannot pass; it lasts 120 seconds");
    dayDuration = 120.f;
  }
  if (!(yearDuration > 0.f) || !std::isfinite(yearDuration)) {
    Log::Warning("Clock: a year of " + NumberText::GeneralText(yearDuration) + " days cannot pass; it lasts 365 days");
    yearDuration = 365.f;
  }
  // -1 (or any value below 0) asks for a random hour; an hour past the end of the day, or none
  // at all, is not one
  if (!std::isfinite(initialTimeOfDay) || initialTimeOfDay >= 24.f || (initialTimeOfDay < 0.f && initialTimeOfDay != -1.f)) {
    Log::Warning("Clock: the start hour " + NumberText::GeneralText(initialTimeOfDay) + " is not an hour of the day; it starts at a random hour");
    initialTimeOfDay = -1.f;
  }
  std::vector<path> usable;
  for (const path& p : WanderingPaths) {
    bool whole = p.WayPoints.size() >= 2;
    for (const Placement* w : p.WayPoints) whole = whole && w;
    if (whole) usable.push_back(p);
  }
  if (usable.size() != WanderingPaths.size())
    Log::Warning("Clock: " + std::to_string(WanderingPaths.size() - usable.size()) +
                 " street paths without a start and an end are left out");
  WanderingPaths = std::move(usable);
  if (WanderingPaths.empty()) Log::Warning("Clock: the scene has no street paths; nobody walks the street");
  if (DaysInAWeek.empty()) Log::Warning("Clock: the scene names no days of the week; the day's name stays as it is");
}

// ---- every frame ----------------------------------------------------------------------------------

void EnvironmentManager::OnFrame() {
  if (isTimePaused) return;
  timeOfDay += Time::deltaTime / dayDuration * 24.f;
  if (timeOfDay > 24.f) {  // midnight
    skystate = Random::RangeInclusive(0, 2);
    variablex = 0.f;
    timeOfDay -= 24.f;
    UpdateDayOfWeekDisplay();
  }
  if (timeOfDay > variablex) {  // at most one wanderer tick a frame
    variablex += kWandererTick;
    UpdateWanderersLimit();
  }
  updateProgress();
  // the costly updates once per 0.6 game hours, and at once after midnight or a skip
  const int n = int(timeOfDay * 10.f);
  if (n < lastHour || n > lastHour + 5) {
    lastHour = n;
    slowUpdate();
  }
  UpdateTimeDisplay();
}

void EnvironmentManager::slowUpdate() {
  UpdateTimeOfDay();
  UpdateShopStatus();
  UpdateSunPosition();
  TryClimateChange();  // from the temperature of the previous slow update
  UpdateSeasonAndTemperature();
}

void EnvironmentManager::updateProgress() {
  dayProgress = timeOfDay / 24.f;
  // the year follows the scaled game time since launch, not the paused clock
  yearProgress = Fraction(Time::timeExact / (double(yearDuration) * double(dayDuration)));
}

// ---- clock ----------------------------------------------------------------------------------------

void EnvironmentManager::UpdateTimeOfDay() {
  switch (int(timeOfDay)) {
    case 6: CurrentTimeOfDay = timesOfDay::EarlyMorning; break;
    case 8: CurrentTimeOfDay = timesOfDay::Morning; break;
    case 10: CurrentTimeOfDay = timesOfDay::Noon; break;
    case 14: CurrentTimeOfDay = timesOfDay::Afternoon; break;
    case 17: CurrentTimeOfDay = timesOfDay::Dusk; break;
    case 19: CurrentTimeOfDay = timesOfDay::Evening; break;
    default: break;  // a period lasts until the next one starts
  }
}

void EnvironmentManager::UpdateShopStatus() {
  StoreManager* store = StoreManager::Instance;
  if (timeOfDay >= kClosingHour) {
    if (store) store->CloseShop(false);
    isTimePaused = true;
  } else if (timeOfDay >= kOpeningHour) {
    if (store) store->canOpen = true;
  }
}

void EnvironmentManager::UpdateSunPosition() {
  if (!sun) return;
  const float pitch = dayProgress * 360.f - 90.f + std::cos(kTwoPi * yearProgress) * 23.5f;
  sun->Place().SetLocalEuler({pitch, 170.f, 0.f});
}

void EnvironmentManager::UpdateTimeDisplay() {
  if (!timeDisplay) return;
  // whole minutes, read a thousandth of a minute generously: hours summed frame by frame land
  // a hair below the minute they reach
  const int minutes = std::clamp(int(timeOfDay * 60.f + 1e-3f), 0, 24 * 60 - 1);
  if (minutes != m_timeMinute) {  // each minute's text is made once
    const int h = minutes / 60, m = minutes % 60;
    m_timeText = {char('0' + h / 10), char('0' + h % 10), ':', char('0' + m / 10), char('0' + m % 10)};
    m_timeMinute = minutes;
  }
  if (timeDisplay->text != m_timeText) timeDisplay->text = m_timeText;  // the same minute writes nothing
}

void EnvironmentManager::UpdateDayOfWeekDisplay() {
  if (DaysInAWeek.empty()) return;
  CurrentDay += 1;
  if (CurrentDay >= int(DaysInAWeek.size()) || CurrentDay < 0) CurrentDay = 0;
  if (DayName) DayName->text = DaysInAWeek[size_t(CurrentDay)];
}

void EnvironmentManager::UpdateSeasonAndTemperature() {
  currentSeason = seasons(std::clamp(int(yearProgress * 4.f), 0, 3));
  static constexpr float kBase[4] = {-10.f, 5.f, 20.f, 5.f};  // Winter, Spring, Summer, Fall
  const float c = std::clamp(std::cos(kTwoPi * yearProgress), 0.f, 1.f);
  const float seasonal = kBase[int(currentSeason)] + 15.f * c;
  if (currentSeason != prevSeason) {
    prevSeason = currentSeason;
    if (seasonDisplay) seasonDisplay->text = std::string(NameOf(currentSeason));
  }
  currentTemperature = seasonal + 10.f * std::cos(kTwoPi * dayProgress);
  if (temperatureDisplay) temperatureDisplay->text = "Temperature: " + NumberText::OneDecimal(currentTemperature) + " \u00b0C";
}

void EnvironmentManager::TryClimateChange() {
  hasClouds = Random::RangeInclusive(0, 99) < 50;
  if (!hasClouds) ClimateType = climateType::Clear;
  else if (currentTemperature <= 0.f) ClimateType = climateType::Snowing;
  else if (currentTemperature < 10.f) ClimateType = climateType::Raining;
  else ClimateType = climateType::Clowdy;
  if (skyText) skyText->text = std::string(NameOf(ClimateType));
  if (!skyDisplay) return;
  const size_t period = size_t(CurrentTimeOfDay), sky = size_t(ClimateType);
  if (period < timesOfDayData.size() && sky < timesOfDayData[period].climateSprites.size())
    skyDisplay->picture = timesOfDayData[period].climateSprites[sky].sprite;
}

void EnvironmentManager::SkipTimeToNextMorning() {
  isTimePaused = false;
  if (UIManager::Instance && UIManager::Instance->EndDay) UIManager::Instance->EndDay->SetActive(false);
  timeOfDay = 30.f - 24.f;
  UpdateDayOfWeekDisplay();
  updateProgress();
  UpdateSunPosition();
  if (StoreManager::Instance) StoreManager::Instance->canOpen = true;
  variablex = timeOfDay;
  UpdateWanderersLimit();
  ApplyWandererLimit();
  UpdateSeasonAndTemperature();
  UpdateTimeDisplay();
  // lastHour stays: the next frame runs the slow update at once
}

// ---- wanderers ------------------------------------------------------------------------------------

void EnvironmentManager::UpdateWanderersLimit() {
  if (timeOfDay < kDayStart || timeOfDay > kDayEnd) {
    wanderersLimit = 0;
    return;
  }
  wanderersLimit = TotalwanderersLimit;
  if (WandererCount < wanderersLimit) GetNewWanderer();
}

bool EnvironmentManager::startIsClear(const path& street) const {
  const Vec3 start = street.WayPoints.front()->Position();
  for (const SceneObject* person : m_out)
    if (person->IsActive() && Math::Distance(person->Place().Position(), start) < kStartClearance) return false;
  return true;
}

void EnvironmentManager::GetNewWanderer() {
  if (WanderingPaths.empty() || !A_OP) return;
  // a random path; nobody is put where somebody else still stands, so a path whose start is
  // taken gives way to the next one, and with every start taken this tick releases nobody
  const int count = int(WanderingPaths.size()), first = Random::Index(count);
  const path* street = nullptr;
  for (int i = 0; i < count && !street; ++i)
    if (const path& p = WanderingPaths[size_t((first + i) % count)]; startIsClear(p)) street = &p;
  if (!street) return;
  SceneObject* person = A_OP->SpawnFromPool(objTypes::Customer, street->WayPoints.front()->Position(), Vec3(0.f), nullptr);
  if (!person) return;
  WandererCount += 1;
  std::erase_if(m_out, [](const SceneObject* o) { return !o->IsActive(); });
  m_out.push_back(person);
  if (CustomerAI* ai = person->Get<CustomerAI>()) ai->initiate(street->WayPoints);
}

void EnvironmentManager::ReturnWanderer(SceneObject& GO) {
  if (!GO.IsActive()) return;  // already back: counted once
  // only the people this clock released count down; one put on the street some other way
  // (a test, the queue benchmark) would otherwise drive the count below zero and let the
  // clock release more than its limit
  const bool released = std::erase(m_out, &GO) > 0;
  if (A_OP) A_OP->ReturnObj(objTypes::Customer, GO);
  else GO.SetActive(false);
  if (released) WandererCount -= 1;
}
