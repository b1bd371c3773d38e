// Three whole days of the store, headless in fixed steps: the clock, the street's people, the
// night closing, the day summary and the skip to the next morning, through the HUD's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <glm/geometric.hpp>

#include "StoreFixture.h"
#include "customers/CustomerAI.h"
#include "platform/navigation/NavAgent.h"
#include "world/EnvironmentManager.h"

namespace {
// What the street's people did over a run: the most out at once, releases outside the day,
// the longest anyone stood on the pavement and the nearest two came to each other.
struct StreetWatch {
  int mostOut = 0;
  int releasedAtNight = 0;
  float longestStill = 0.f;
  float nearest = 1e9f;
  std::map<const CustomerAI*, float> still;

  void Look(Engine& engine, const EnvironmentManager& clock, int outBefore, float dt) {
    mostOut = std::max(mostOut, clock.WandererCount);
    if (clock.WandererCount > outBefore && (clock.timeOfDay < 6.f || clock.timeOfDay > 22.f)) ++releasedAtNight;
    const std::vector<CustomerAI*> people = engine.FindObjectsOfType<CustomerAI>();
    for (size_t i = 0; i < people.size(); ++i) {
      const Vec3 at = people[i]->Place().Position();
      const bool onPavement = at.z < -7.3f;  // in front of the shop's front wall
      const Vec3 v = people[i]->My_NMA ? people[i]->My_NMA->Velocity() : Vec3(0.f);
      float& s = still[people[i]];
      s = onPavement && glm::length(Vec2(v.x, v.z)) < 0.05f ? s + dt : 0.f;
      longestStill = std::max(longestStill, s);
      for (size_t j = i + 1; j < people.size(); ++j) {
        const Vec3 other = people[j]->Place().Position();
        nearest = std::min(nearest, glm::length(Vec2(at.x - other.x, at.z - other.z)));
      }
    }
  }
};
}  // namespace

TEST_F(StoreTest, ThreeDaysCloseAt22StandStillUntilTheSummaryIsConfirmedAndGoOnAt6) {
  startHour = 5.5f;  // before the street wakes up
  Start();
  EnvironmentManager& clock = *EnvironmentManager::Instance;
  TextLabel* time = clock.timeDisplay;
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(Text(clock.DayName), "Sunday");
  StreetWatch street;
  const float dt = game->Options().fixedDt;
  const char* days[] = {"Monday", "Tuesday", "Wednesday"};
  for (int d = 0; d < 3; ++d) {
    SCOPED_TRACE(std::string("the day before ") + days[d]);
    // ---- the day: the shop opened once it may, people released by day only ------------------
    bool opened = false;
    int slowUpdates = 0;
    float lastTemperature = clock.currentTemperature;
    for (int frame = 0; !clock.isTimePaused; ++frame) {
      ASSERT_LT(frame, 20 * 60 * 60) << "the day never ended";
      const int outBefore = clock.WandererCount, lastHour = clock.lastHour;
      game->Advance(1);
      street.Look(game->GetEngine(), clock, outBefore, dt);
      if (clock.lastHour != lastHour) {  // a slow update: the sky from the temperature before it
        ++slowUpdates;
        const climateType cloudy = lastTemperature <= 0.f ? climateType::Snowing
                                   : lastTemperature < 10.f ? climateType::Raining
                                                            : climateType::Clowdy;
        EXPECT_EQ(clock.ClimateType, clock.hasClouds ? cloudy : climateType::Clear) << clock.timeOfDay;
        EXPECT_EQ(Text(clock.seasonDisplay), "Winter");  // a year of 12 hours begins with winter
        EXPECT_GE(clock.currentTemperature, -5.1f);
        EXPECT_LE(clock.currentTemperature, 15.f);
        lastTemperature = clock.currentTemperature;
      }
      if (!opened && clock.timeOfDay >= 7.f) {
        ASSERT_TRUE(Store().canOpen) << clock.timeOfDay;
        Hud().ActivateBtn(taskType::OpenShop, true);  // offered when the player looks at the switch
        ASSERT_TRUE(ButtonOf(taskType::OpenShop).Click());
        opened = Store().isOpen;
        ASSERT_TRUE(opened);
      }
    }
    EXPECT_GE(slowUpdates, 16 / 0.6 - 1);

    // ---- 22:00: closed for the night, the clock stands ------------------------------------------
    const float stoppedAt = clock.timeOfDay;
    EXPECT_GE(stoppedAt, 22.f);
    EXPECT_LT(stoppedAt, 22.6f);
    EXPECT_FALSE(Store().isOpen);
    EXPECT_FALSE(Store().canOpen);
    const std::string shown = Text(time);
    game->AdvanceSeconds(5.f);
    EXPECT_EQ(clock.timeOfDay, stoppedAt);
    EXPECT_EQ(Text(time), shown);
    Hud().ActivateBtn(taskType::OpenShop, true);
    ButtonOf(taskType::OpenShop).Click();
    EXPECT_FALSE(Store().isOpen) << "not again before the morning";

    // ---- the summary (nobody is inside: the shelves are empty), then the next morning ---------------
    ASSERT_TRUE(Hud().EndDay->IsActive());
    ASSERT_TRUE(Hud().EndDay->Get<Button>()->Click());
    EXPECT_TRUE(Store().DailyStatsPanel->IsActive());
    EXPECT_EQ(Time::timeScale, 0.f);
    game->Advance(30);
    EXPECT_EQ(clock.timeOfDay, stoppedAt);
    const int out = clock.WandererCount;
    ASSERT_TRUE(Find("OK")->Get<Button>()->Click());
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_EQ(clock.timeOfDay, 6.f);
    EXPECT_EQ(Text(time), "06:00");
    EXPECT_EQ(Text(clock.DayName), days[d]);
    EXPECT_EQ(Text(clock.temperatureDisplay), "Temperature: 5.0 \u00b0C");  // winter's 5 at 06:00
    EXPECT_TRUE(Store().canOpen);
    EXPECT_FALSE(Hud().EndDay->IsActive());
    EXPECT_FALSE(clock.isTimePaused);
    EXPECT_EQ(clock.WandererCount, std::min(out + 1, 20)) << "someone walks out at once";
  }
  EXPECT_EQ(street.mostOut, 20);
  EXPECT_EQ(street.releasedAtNight, 0);
  EXPECT_LE(street.longestStill, 4.f) << "nobody stands on the pavement for long";
  EXPECT_GE(street.nearest, 0.35f) << "nobody walks through anybody";
}

TEST_F(StoreTest, AClockStartingAt23ClosesTheShopAtOnce) {
  startHour = 23.f;
  Start();
  const EnvironmentManager& clock = *EnvironmentManager::Instance;
  EXPECT_TRUE(clock.isTimePaused);
  EXPECT_FALSE(Store().canOpen);
  EXPECT_TRUE(Hud().EndDay->IsActive());
  EXPECT_EQ(clock.WandererCount, 0);
  EXPECT_EQ(Text(clock.timeDisplay), "23:00");
}
