#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "world/climateType.h"
#include "world/seasons.h"
#include "world/timesOfDay.h"

class Image;
class Light;
class Placement;
class Quill_ObjectPooler;
class SceneObject;
class TextLabel;
struct HumanScriptable;

// One street path: waypoint 0 is where a person enters the world, the last where it leaves.
struct path {
  std::vector<Placement*> WayPoints;
};

// One sky picture of a period of the day; the enumeration only labels the entry, its position
// in climateSprites is what counts.
struct climateSpriteStr {
  climateType ClimateType = climateType::Clear;
  std::string sprite;  ///< name of a picture
};

// The sky pictures of one period of the day, one per climateType value.
struct timesOfDayStr {
  timesOfDay timeOfDay = timesOfDay::EarlyMorning;
  std::vector<climateSpriteStr> climateSprites;
};

// The world clock: the hour of the day advancing with game time (24 game hours in dayDuration
// seconds), driving the sun, the HUD's clock, the day of the week, the season, the temperature,
// a random sky and the shop's hours. At 22:00 it closes the shop for the night and stops until
// the day summary is confirmed, then jumps to 06:00 of the next day. It also releases the
// street's wanderers, one per 0.2 game hours by day, and takes them back at their paths' ends.
// Nothing of it is saved: each store scene starts at the scene's start hour, or a random one.
class EnvironmentManager : public Component {
 public:
  static inline EnvironmentManager* Instance = nullptr;  ///< set at start

  // ---- clock: scene data and state, in declared order ------------------------------------------
  Light* sun = nullptr;            ///< its local rotation follows the hour and the year
  float dayDuration = 120.f;       ///< real seconds per game day. [Limit: > 0]
  float yearDuration = 365.f;      ///< game days per year. [Limit: > 0]
  TextLabel* timeDisplay = nullptr;
  TextLabel* seasonDisplay = nullptr;
  TextLabel* temperatureDisplay = nullptr;
  Image* skyDisplay = nullptr;
  TextLabel* skyText = nullptr;
  std::vector<timesOfDayStr> timesOfDayData;  ///< indexed by timesOfDay value
  timesOfDay CurrentTimeOfDay = timesOfDay::EarlyMorning;
  climateType ClimateType = climateType::Clear;
  float initialTimeOfDay = -1.f;     ///< start hour, 0..24; -1: a random hour
  float initialYearProgress = -1.f;  ///< not used: the year follows the game time
  float timeOfDay = 0.f;             ///< hours, 0..24
  float dayProgress = 0.f;           ///< timeOfDay / 24
  float yearProgress = 0.f;          ///< 0..1
  int lastHour = 0;                  ///< tenths of an hour at the last slow update
  seasons currentSeason = seasons::Winter;
  float currentTemperature = 0.f;    ///< degrees Celsius
  bool isTimePaused = false;         ///< stopped from the night closing to the morning
  int skystate = 0;                  ///< 0..2, drawn at start and at each midnight
  float variablex = 0.f;             ///< hour of the next wanderer tick
  bool hasClouds = false;            ///< the last sky draw was cloudy
  std::vector<std::string> DaysInAWeek;
  TextLabel* DayName = nullptr;      ///< written at each day change only
  int CurrentDay = 6;                ///< index into DaysInAWeek
  seasons prevSeason = seasons::Empty;

  // ---- wanderers: scene data and state ---------------------------------------------------------
  std::vector<path> WanderingPaths;  ///< the street paths people are released onto
  int WandererCount = 0;             ///< released and not yet taken back
  const HumanScriptable* HumanDataCard = nullptr;  ///< the look catalogue; the release does not draw from it
  Quill_ObjectPooler* A_OP = nullptr;  ///< the people pool, taken at start
  int wanderersLimit = 0;            ///< TotalwanderersLimit by day, 0 at night
  int TotalwanderersLimit = 20;      ///< most people out at once

  // ---- clock -----------------------------------------------------------------------------------
  void UpdateTimeOfDay();             // the period, at the hours 6, 8, 10, 14, 17 and 19
  void UpdateShopStatus();            // from 22:00 the night closing and the stop; from 07:00 canOpen
  void UpdateSunPosition();
  void UpdateTimeDisplay();           // "09:05"
  void UpdateDayOfWeekDisplay();      // the next day's name
  void UpdateSeasonAndTemperature();
  void TryClimateChange();            // a new sky, from the last temperature
  void SkipTimeToNextMorning();       // 06:00 of the next day, after the day summary

  // ---- wanderers -------------------------------------------------------------------------------
  void UpdateWanderersLimit();        // by day, one more person onto a street while fewer than the limit are out
  void GetNewWanderer();
  void ReturnWanderer(SceneObject& GO);
  void ApplyWandererLimit() {}        // kept for the scene's calls; changes nothing

 protected:
  void OnStart() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  void checkSceneValues();
  void updateProgress();
  void slowUpdate();
  bool startIsClear(const path& street) const;

  std::vector<SceneObject*> m_out;  // the people released and not yet taken back
  int m_timeMinute = -1;            // the minute m_timeText shows
  std::string m_timeText;
};
