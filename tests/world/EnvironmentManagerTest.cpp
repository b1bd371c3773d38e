/*
 * Builds a clock scene in code, with displays, a sun, a street path and a pool of persons, and
 * checks how time drives them. Each test calls Build once, then Begin for the first frame, because
 * the clock does its start work there. After that a test either steps frames, with 5 seconds to a
 * game hour, or writes the clock's public fields and calls a single update method to reach an
 * exact hour. The last group feeds the clock unusable settings through Build's tune hook and
 * expects a warning and a clock that still runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "customers/CustomerAI.h"
#include "platform/core/Placement.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Widgets.h"
#include "shelves/Quill_ObjectPooler.h"
#include "world/EnvironmentManager.h"

namespace {
// A clock on its own (no store), with its displays, a sun, one street path of three waypoints
// and a people pool of 24 persons without legs: they arrive wherever they are sent at the next
// frame, so one frame is one step along the path.
class ClockTest : public EngineTest {
 protected:
  // These pointers and the ones below stay null until Build fills them. They refer to objects made
  // in the engine's scene, so the fixture never deletes them.
  EnvironmentManager* clock = nullptr;
  Light* sun = nullptr;
  TextLabel *time = nullptr, *day = nullptr, *season = nullptr, *temperature = nullptr, *skyName = nullptr;
  Image* sky = nullptr;
  std::vector<Placement*> waypoints;

  // startHour is written before tune is called, so a tune that sets initialTimeOfDay overrides it.
  void Build(float startHour, const std::function<void(EnvironmentManager&)>& tune = {}) {
    const Template& person = Templates::Register("test/walker", [](Scene& s) -> SceneObject& {
      SceneObject& o = s.Create("Walker");
      o.Add<CustomerAI>();
      return o;
    });
    engine.BeginBuild();
    SceneObject& o = engine.Create("Clock");
    Quill_ObjectPooler& pool = o.Add<Quill_ObjectPooler>();
    // Only the first of the two entries gets persons. It lists the same template twice with 12
    // each, which makes the 24: more than the 20 the clock lets out, so the clock's limit is
    // reached before the pool runs dry.
    pool.Objects.resize(2);
    pool.Objects[0].Prefabs = {&person, &person};
    pool.Objects[0].EachPrefabLimit = {12, 12};
    clock = &o.Add<EnvironmentManager>();
    clock->initialTimeOfDay = startHour;
    sun = &engine.Create("Sun").Add<Light>();
    clock->sun = sun;
    auto label = [&](const char* name) { return &engine.Create(name).Add<TextLabel>(); };
    time = clock->timeDisplay = label("Time");
    day = clock->DayName = label("Day");
    season = clock->seasonDisplay = label("Season");
    temperature = clock->temperatureDisplay = label("Temperature");
    skyName = clock->skyText = label("SkyText");
    sky = clock->skyDisplay = &engine.Create("Sky").Add<Image>();
    // The last name in the list below, so the first day change has to wrap round to index 0,
    // Monday.
    day->text = "Sunday";
    clock->DaysInAWeek = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    // Each picture is named period/climate by index, so a test can read from the sky's picture
    // which period and which climate were looked up.
    for (int period = 0; period < kTimesOfDayCount; ++period) {
      timesOfDayStr pictures;
      for (int c = 0; c < kClimateTypeCount; ++c) pictures.climateSprites.push_back({climateType(c), std::to_string(period) + "/" + std::to_string(c)});
      clock->timesOfDayData.push_back(pictures);
    }
    for (int i = 0; i < 3; ++i) {
      Placement& w = engine.Create("WayPoint" + std::to_string(i)).Place();
      w.SetLocalPosition({float(i) * 10.f, 0.f, -9.f});
      waypoints.push_back(&w);
    }
    // This has to come after the loop, so that the path gets all three points.
    clock->WanderingPaths = {{waypoints}};
    // tune runs after every default is set and before the build ends. Earlier, its changes would
    // be overwritten, and the row with a one-point path would find no WanderingPaths[0] to read.
    if (tune) tune(*clock);
    engine.EndBuild();
  }
  // the first frame: the clock's start, then its first step
  void Begin(float dt = 0.f) { engine.Frame(dt); }
  // as many frames of dt as cover the game hours
  void Hours(float hours, float dt = 0.05f) { Frames(int(std::lround(hours * 5.f / dt)), dt); }
  // Persons waiting in the pool are inactive and not counted: after one release this gives 1, not
  // 24.
  int PeopleOut() const { return int(engine.FindObjectsOfType<CustomerAI>().size()); }
};
}  // namespace

TEST_F(ClockTest, TheClockReadsHoursAndMinutesInTwoDigitsAndOneMinutePassesEveryTwelfthOfASecond) {
  Build(0.f);
  Begin();
  EXPECT_EQ(time->text, "00:00");
  Frames(1, 1.f / 12.f);
  EXPECT_EQ(time->text, "00:01");
  // With the frame above this makes 420 steps of one minute. The rounding errors of that float sum
  // must not leave the display at 06:59.
  Frames(7 * 60 - 1, 1.f / 12.f);  // seven game hours after midnight, summed frame by frame
  EXPECT_EQ(time->text, "07:00");
  // Minutes are cut off, not rounded: 21.999 is 21 h 59.94 min and reads 21:59, and 23.9999 must
  // never read 24:00.
  const struct { float hour; const char* text; } cases[] = {
      {0.f, "00:00"}, {9.f + 5.f / 60.f, "09:05"}, {12.5f, "12:30"}, {21.999f, "21:59"}, {23.9999f, "23:59"}};
  for (const auto& c : cases) {
    clock->timeOfDay = c.hour;
    clock->UpdateTimeDisplay();
    EXPECT_EQ(time->text, c.text) << c.hour;
  }
}

TEST_F(ClockTest, ThePeriodOfTheDayChangesOnlyInItsStartingHours) {
  Build(12.5f);
  // Half past twelve could not give Dusk by itself, so finding it after the first frame shows that
  // the period was left alone.
  clock->CurrentTimeOfDay = timesOfDay::Dusk;
  Begin();
  EXPECT_EQ(clock->CurrentTimeOfDay, timesOfDay::Dusk);  // 12:30 keeps what it had until 14:00
  // The order of the rows matters, as each starts from the period the row before it left. 13.9
  // still shows the Dusk set above, and 3.0 the Evening reached at 19:00.
  const struct { float hour; timesOfDay expected; } steps[] = {
      {13.9f, timesOfDay::Dusk},       {14.f, timesOfDay::Afternoon}, {16.9f, timesOfDay::Afternoon},
      {17.5f, timesOfDay::Dusk},       {19.f, timesOfDay::Evening},   {23.f, timesOfDay::Evening},
      {3.f, timesOfDay::Evening},      {6.2f, timesOfDay::EarlyMorning}, {7.9f, timesOfDay::EarlyMorning},
      {8.f, timesOfDay::Morning},      {9.99f, timesOfDay::Morning},  {10.f, timesOfDay::Noon},
  };
  for (const auto& s : steps) {
    clock->timeOfDay = s.hour;
    clock->UpdateTimeOfDay();
    EXPECT_EQ(clock->CurrentTimeOfDay, s.expected) << s.hour;
  }
}

TEST_F(ClockTest, ACloudySkySnowsAtZeroAndBelowRainsBelowTenAndIsCloudyAbove) {
  Build(9.f);
  Begin();
  clock->CurrentTimeOfDay = timesOfDay::Noon;
  const struct { float temperature; climateType cloudy; const char* name; } cases[] = {
      {-2.f, climateType::Snowing, "Snowing"}, {0.f, climateType::Snowing, "Snowing"}, {0.1f, climateType::Raining, "Raining"},
      {5.f, climateType::Raining, "Raining"},  {9.99f, climateType::Raining, "Raining"}, {10.f, climateType::Clowdy, "Clowdy"},
  };
  for (const auto& c : cases) {
    clock->currentTemperature = c.temperature;
    // The clouds are drawn at random, so the loop goes on until both skies have been seen. With
    // even odds, 200 draws all on one side are practically impossible, and the test does not
    // depend on a seed.
    bool sawCloud = false, sawClear = false;
    for (int draw = 0; draw < 200 && !(sawCloud && sawClear); ++draw) {
      clock->TryClimateChange();
      const climateType expected = clock->hasClouds ? c.cloudy : climateType::Clear;
      EXPECT_EQ(clock->ClimateType, expected) << c.temperature;
      EXPECT_EQ(skyName->text, clock->hasClouds ? c.name : "Clear");
      EXPECT_EQ(sky->picture, "2/" + std::to_string(int(expected)));  // the noon picture of that sky
      (clock->hasClouds ? sawCloud : sawClear) = true;
    }
    EXPECT_TRUE(sawCloud && sawClear) << "half the draws are cloudy";
  }
}

TEST_F(ClockTest, SeasonsFollowTheYearAndTheTemperatureItsSeasonAndTheHour) {
  Build(9.f);
  Begin();
  const struct { float year, day; const char* season, *temperature; } cases[] = {
      {0.f, 0.f, "Winter", "Temperature: 15.0 \u00b0C"},      // winter's start: 5, plus 10 at midnight
      {0.f, 0.5f, "Winter", "Temperature: -5.0 \u00b0C"},     // minus 10 at noon
      {0.125f, 0.25f, "Winter", "Temperature: 0.6 \u00b0C"},  // winter cools towards -10
      {0.3f, 0.f, "Spring", "Temperature: 15.0 \u00b0C"},     // spring stays at 5
      {0.6f, 0.5f, "Summer", "Temperature: 10.0 \u00b0C"},    // summer at 20
      {0.9f, 0.25f, "Fall", "Temperature: 17.1 \u00b0C"},     // fall warms back towards 20
  };
  for (const auto& c : cases) {
    clock->yearProgress = c.year;
    clock->dayProgress = c.day;
    clock->UpdateSeasonAndTemperature();
    EXPECT_EQ(season->text, c.season) << c.year;
    EXPECT_EQ(temperature->text, c.temperature) << c.year << " " << c.day;
  }
  // the season's name is written when the season changes, not at every update
  season->text = "unchanged";
  // yearProgress is still 0.9 from the last row, so the season is still Fall and the marker text
  // must survive. Moving to 0.1 below changes the season and brings the name back.
  clock->UpdateSeasonAndTemperature();
  EXPECT_EQ(season->text, "unchanged");
  clock->yearProgress = 0.1f;
  clock->UpdateSeasonAndTemperature();
  EXPECT_EQ(season->text, "Winter");
}

TEST_F(ClockTest, TheSunGoesRoundOnceADayTiltedByTheYearAndMovesOnlyAtTheSlowUpdate) {
  Build(10.f);
  Begin();
  const Quat first = sun->Place().localRotation;
  // The slow update falls between 0.55 and 0.65 game hours after the start. The sun turns 360 / 24
  // = 15 degrees an hour, so it then catches up about 9 degrees at once. The last 0.1 hour alone
  // would be 1.5, well under the 5 asked for below.
  Hours(0.55f);
  EXPECT_LT(Math::Angle(sun->Place().localRotation, first), 1e-3f) << "kept between the slow updates";
  Hours(0.1f);
  EXPECT_GT(Math::Angle(sun->Place().localRotation, first), 5.f);
  const struct { float day, year; Vec3 forward; } cases[] = {
      {0.5f, 0.25f, {0.f, -1.f, 0.f}},  // noon, no tilt: straight down
      {0.f, 0.25f, {0.f, 1.f, 0.f}},    // midnight: straight up
  };
  for (const auto& c : cases) {
    clock->dayProgress = c.day;
    clock->yearProgress = c.year;
    clock->UpdateSunPosition();
    const Vec3 f = sun->Place().Forward();
    EXPECT_NEAR(f.y, c.forward.y, 1e-4f) << c.day;
  }
  clock->dayProgress = 0.25f;  // 06:00 at the year's start: 23.5 degrees above the horizon
  clock->yearProgress = 0.f;
  clock->UpdateSunPosition();
  // Forward is the direction the light travels, so its negated height is the sine of the sun's
  // height above the horizon.
  EXPECT_NEAR(std::asin(-sun->Place().Forward().y) * 180.f / Math::Pi, 23.5f, 1e-2f);
}

TEST_F(ClockTest, MidnightNamesTheNextDayAndStartsTheWandererTicksAgain) {
  Build(12.f);
  Begin();
  // One frame of 1 second adds 0.2 hours: 23.99 + 0.2 - 24 = 0.19, which is 11.4 minutes and reads
  // 00:11. The remainder past midnight is kept, while variablex drops to 0 before its step and
  // ends at 0.2.
  clock->timeOfDay = 23.99f;
  clock->variablex = 23.99f;
  clock->lastHour = 239;  // no slow update (and no night closing) before midnight
  Frames(1, 1.f);         // 0.2 game hours
  EXPECT_NEAR(clock->timeOfDay, 0.19f, 1e-3f);
  EXPECT_EQ(day->text, "Monday");
  EXPECT_EQ(clock->CurrentDay, 0);
  EXPECT_NEAR(clock->variablex, 0.2f, 1e-5f);  // ticked from 0 again
  EXPECT_FALSE(clock->isTimePaused);
  EXPECT_EQ(time->text, "00:11");
}

TEST_F(ClockTest, At22TheClockStopsAndTheMorningSkipGoesOnAt6OfTheNextDay) {
  Build(21.5f);
  Begin();
  Hours(0.5f);
  EXPECT_FALSE(clock->isTimePaused) << "the slow update after 22:00 stops it";
  // This reaches about 22.1, past the next slow update. The range checked below allows for the
  // clock overrunning 22:00 by up to one slow update.
  Hours(0.6f);
  ASSERT_TRUE(clock->isTimePaused);
  const float stoppedAt = clock->timeOfDay;
  EXPECT_GE(stoppedAt, 22.f);
  EXPECT_LT(stoppedAt, 22.6f);
  const int out = clock->WandererCount;
  Hours(2.f);
  EXPECT_EQ(clock->timeOfDay, stoppedAt);
  // At most, not equal: those already out may still reach the end of their path and go back while
  // the clock stands.
  EXPECT_LE(clock->WandererCount, out) << "nobody is released while the clock stands";

  clock->SkipTimeToNextMorning();
  EXPECT_FALSE(clock->isTimePaused);
  EXPECT_EQ(clock->timeOfDay, 6.f);
  EXPECT_EQ(time->text, "06:00");
  EXPECT_EQ(day->text, "Monday");
  EXPECT_EQ(clock->wanderersLimit, 20);
  EXPECT_EQ(PeopleOut(), clock->WandererCount);
}

TEST_F(ClockTest, WanderersAreReleasedFrom6To22WhileFewerThanTheLimitAreOutAndNeverOntoSomebody) {
  Build(9.f);
  Begin();
  // the released walk off at once (these have no legs: they are carried off)
  auto walkOff = [&] {
    // Spacing by My_id keeps the persons apart, and z = 20 is well away from the path at z = -9,
    // so the start is free for the next release.
    for (CustomerAI* p : engine.FindObjectsOfType<CustomerAI>()) p->Place().SetPosition({p->My_id * 2.f, 0.f, 20.f});
  };
  // Both ends of the range count: 6.0 and 22.0 release, 5.99 and 22.01 do not. Outside it the
  // limit itself drops to 0.
  const struct { float hour; int released; } cases[] = {{5.99f, 0}, {6.f, 1}, {14.f, 1}, {22.f, 1}, {22.01f, 0}, {2.f, 0}};
  for (const auto& c : cases) {
    const int before = clock->WandererCount;
    clock->timeOfDay = c.hour;
    clock->UpdateWanderersLimit();
    EXPECT_EQ(clock->WandererCount - before, c.released) << c.hour;
    EXPECT_EQ(clock->wanderersLimit, c.released ? 20 : 0) << c.hour;
    int atStart = 0;
    for (CustomerAI* p : engine.FindObjectsOfType<CustomerAI>()) atStart += p->Place().Position() == waypoints[0]->Position();
    EXPECT_EQ(atStart, c.released) << "released at the path's start";
    walkOff();
  }
  clock->timeOfDay = 12.f;
  // Three rows above released one person each, so at most 17 ticks reach 20 and the remaining ones
  // show that the limit holds. The second call in each tick comes before anybody has moved off the
  // start.
  for (int tick = 0; tick < 30; ++tick) {
    clock->UpdateWanderersLimit();
    const int out = clock->WandererCount;
    clock->UpdateWanderersLimit();
    EXPECT_EQ(clock->WandererCount, out) << "the path's only start is taken";
    walkOff();
  }
  EXPECT_EQ(clock->WandererCount, 20);
  EXPECT_EQ(PeopleOut(), 20);
  SceneObject& one = engine.FindObjectsOfType<CustomerAI>().front()->Object();
  clock->ReturnWanderer(one);
  clock->ReturnWanderer(one);  // twice: counted once
  EXPECT_EQ(clock->WandererCount, 19);
  clock->UpdateWanderersLimit();
  EXPECT_EQ(clock->WandererCount, 20);
  // a person the clock never released does not count down when it goes back
  SceneObject* stranger = Quill_ObjectPooler::Instance->SpawnFromPool(objTypes::Customer, Vec3(0.f), Vec3(0.f), nullptr);
  ASSERT_NE(stranger, nullptr);
  clock->ReturnWanderer(*stranger);
  EXPECT_EQ(clock->WandererCount, 20);
}

TEST_F(ClockTest, AWandererWalksToTheFirstWaypointTwiceThenOnAndGoesBackToThePoolAtTheEnd) {
  Build(9.f);
  Begin();
  clock->timeOfDay = 9.f;
  clock->variablex = 100.f;  // no ticks of its own meanwhile
  clock->UpdateWanderersLimit();
  ASSERT_EQ(PeopleOut(), 1);
  CustomerAI* walker = engine.FindObjectsOfType<CustomerAI>().front();
  const int id = walker->My_id;
  // Starts with the target given at release, then adds one entry per frame. The frame that sends
  // the walker back to the pool adds none, which leaves three entries.
  std::vector<Placement*> went{walker->GoingTowards};
  for (int i = 0; i < 5 && walker->Object().IsActive(); ++i) {
    Frames(1);
    if (walker->Object().IsActive()) went.push_back(walker->GoingTowards);
  }
  EXPECT_EQ(went, (std::vector<Placement*>{waypoints[1], waypoints[1], waypoints[2]}));
  EXPECT_FALSE(walker->Object().IsActive());
  EXPECT_EQ(clock->WandererCount, 0);
  EXPECT_FALSE(walker->isWalkling);
  EXPECT_EQ(walker->destIndex, 0);

  // released again it keeps its number and starts its path afresh
  for (int i = 0; i < 500 && !walker->Object().IsActive(); ++i) {
    clock->UpdateWanderersLimit();
    for (CustomerAI* p : engine.FindObjectsOfType<CustomerAI>())
      if (p != walker) clock->ReturnWanderer(p->Object());  // not the one we wait for: straight back
  }
  ASSERT_TRUE(walker->Object().IsActive());
  EXPECT_EQ(walker->My_id, id);
  EXPECT_EQ(walker->destIndex, 1);
  EXPECT_EQ(walker->GoingTowards, waypoints[1]);
}

struct BadValue {
  const char* what;
  std::function<void(EnvironmentManager&)> tune;
  // Part of the expected warning. The NaN row gives only the words before the number, since the
  // spelling of NaN differs between C libraries.
  const char* logged;
  // How many log lines starting with "Clock:" the value causes in the whole run. A path of one
  // point causes two, one of them the same message as having no paths.
  int lines = 1;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadValue. Without it a failure would print the parameter as raw bytes.
void PrintTo(const BadValue& b, std::ostream* os) { *os << b.what; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one ClockTest already has.
class BadClockValueTest : public ClockTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BadClockValueTest, IsLoggedOnceAndTheClockRunsOnASaneValue) {
  // Has to exist before Build, so that warnings written while the scene is built are counted too.
  LogCapture log;
  // A start hour of -1 is accepted without a warning: the rows that tune something else expect no
  // line about it.
  Build(-1.f, GetParam().tune);
  Begin();
  Hours(30.f, 0.5f);  // past the night closing
  clock->SkipTimeToNextMorning();
  Hours(3.f, 0.5f);
  int clockLines = 0;
  for (const LogCapture::Line& l : log.Lines()) clockLines += l.text.rfind("Clock:", 0) == 0;
  EXPECT_EQ(clockLines, GetParam().lines);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().logged));
  EXPECT_TRUE(std::isfinite(clock->timeOfDay));
  // 6:00 plus 3 hours, whatever the row broke. For the bad day lengths this also shows the
  // fallback is 120 seconds, as Hours(3) runs only 15 seconds.
  EXPECT_NEAR(clock->timeOfDay, 9.f, 1e-2f) << "running again after the morning";
  EXPECT_TRUE(std::isfinite(clock->yearProgress) && std::isfinite(clock->currentTemperature));
  EXPECT_EQ(PeopleOut(), clock->WandererCount);
}

// The lambda at the end names each test after its what field, so these must be unique and made of
// letters and digits only, hence Minus5 and not -5.
INSTANTIATE_TEST_SUITE_P(
    Clock, BadClockValueTest,
    ::testing::Values(
        BadValue{"StartHour24", [](EnvironmentManager& c) { c.initialTimeOfDay = 24.f; }, "start hour 24"},
        BadValue{"StartHourMinus5", [](EnvironmentManager& c) { c.initialTimeOfDay = -5.f; }, "start hour -5"},
        BadValue{"StartHourNaN", [](EnvironmentManager& c) { c.initialTimeOfDay = std::numeric_limits<float>::quiet_NaN(); }, "start hour"},
        BadValue{"DayOf0Seconds", [](EnvironmentManager& c) { c.dayDuration = 0.f; }, "day of 0 seconds"},
        BadValue{"DayOfMinus3Seconds", [](EnvironmentManager& c) { c.dayDuration = -3.f; }, "day of -3 seconds"},
        BadValue{"YearOf0Days", [](EnvironmentManager& c) { c.yearDuration = 0.f; }, "year of 0 days"},
        BadValue{"NoStreetPaths", [](EnvironmentManager& c) { c.WanderingPaths.clear(); }, "no street paths"},
        BadValue{"APathOfOnePoint", [](EnvironmentManager& c) { c.WanderingPaths = {{{c.WanderingPaths[0].WayPoints[0]}}}; },
                 "no street paths", 2},
        BadValue{"NoDayNames", [](EnvironmentManager& c) { c.DaysInAWeek.clear(); }, "no days of the week"}),
    [](const ::testing::TestParamInfo<BadValue>& info) { return std::string(info.param.what); });
