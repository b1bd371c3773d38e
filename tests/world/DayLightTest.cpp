/*
 * Checks how the light and the weather follow the clock's hour, sun and climate. The light is
 * tested by setting the sun's height, hour and sky together and applying them at once, then
 * reading the sun, the lamp, the glowing material and the global render settings. The weather is
 * tested over frames, since it shows its clouds, rain and snow and moves the fall as game time
 * passes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "platform/core/Placement.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Light.h"
#include "world/DayLight.h"
#include "world/EnvironmentManager.h"
#include "world/Weather.h"

namespace {
// A clock that does not run (its day lasts for ever), its sun, a ceiling light and a lamp's
// glowing material; the light over the day and the weather that follow it.
class WorldLookTest : public EngineTest {
 protected:
  EnvironmentManager* clock = nullptr;
  Light* sun = nullptr;
  Light* lamp = nullptr;
  // Shared with the light component, so the colour set there can be read here.
  MaterialPtr glow = std::make_shared<Material>("lamp");
  DayLight* light = nullptr;
  Weather* weather = nullptr;
  SceneObject *clouds = nullptr, *rain = nullptr, *snow = nullptr;

  // The render settings are global and are reset first, so an earlier test's sky does not leak in.
  // All links are made between BeginBuild and EndBuild, before the first frame lets the components
  // start.
  void SetUp() override {
    RenderSettings::Reset();
    engine.BeginBuild();
    clock = &engine.Create("Clock").Add<EnvironmentManager>();
    clock->initialTimeOfDay = 12.f;
    // A frame then moves the hour by next to nothing, so the clock does not disturb the values the
    // tests set.
    clock->dayDuration = 1e9f;
    sun = &engine.Create("Sun").Add<Light>();
    clock->sun = sun;
    lamp = &engine.Create("CeilingLight").Add<Light>();
    lamp->type = LightType::Point;
    SceneObject& sky = engine.Create("Sky");
    light = &sky.Add<DayLight>();
    light->clock = clock;
    light->storeLights = {lamp};
    light->nightGlows = {glow};
    // An orange horizon and a fixed night ambient give the tests known values to recognise: this
    // colour has far more red than blue.
    light->dusk.skyHorizon = Color::Hex(0xf08c5a);
    light->night.ambientIntensity = 0.4f;
    weather = &sky.Add<Weather>();
    weather->clock = clock;
    clouds = weather->Clouds = &engine.Create("Clouds");
    rain = weather->Rain = &engine.Create("Rain");
    snow = weather->Snow = &engine.Create("Snow");
    engine.EndBuild();
    Frames(1);
  }
  // the sun at this height above the horizon, degrees (negative: below it)
  void SunAt(float degrees, float hour, climateType sky = climateType::Clear) {
    // The sun's height and the hour are set independently, so a caller has to pass a pair that
    // belongs together, such as 60 degrees with noon.
    sun->Place().SetLocalEuler({degrees, 170.f, 0.f});
    clock->timeOfDay = hour;
    clock->ClimateType = sky;
    // Applied directly rather than through a frame, which leaves the clock no chance to turn the
    // sun in between.
    light->Apply();
  }
};
}  // namespace

TEST_F(WorldLookTest, TheSunLightsByDayFadesAtDuskAndCastsNoShadowAtNightWhenTheStoreLightsComeOn) {
  SunAt(60.f, 12.f);
  // Noon's strength and ambient light are kept as the measure for dusk and night below.
  const float noon = sun->intensity;
  const float dayAmbient = RenderSettings::Current().ambientIntensity;
  EXPECT_NEAR(noon, light->sunIntensity, 1e-4f);
  EXPECT_TRUE(sun->shadows);
  EXPECT_NEAR(lamp->intensity, light->dayIntensity, 1e-4f);
  EXPECT_EQ(light->darkness, 0.f);

  SunAt(3.f, 16.2f);  // about to set
  EXPECT_GT(sun->intensity, 0.f);
  EXPECT_LT(sun->intensity, noon);
  // Red minus blue serves as the measure of warmth; it has to be larger near the horizon than for
  // the high sun.
  EXPECT_GT(sun->color.r - sun->color.b, light->sunHigh.r - light->sunHigh.b) << "warmer low down";
  const Color horizon = RenderSettings::Current().skyHorizon;
  EXPECT_GT(horizon.r, horizon.b) << "the glow of dusk";

  SunAt(-30.f, 20.f);
  EXPECT_EQ(sun->intensity, 0.f);
  EXPECT_FALSE(sun->shadows);
  EXPECT_EQ(light->darkness, 1.f);
  EXPECT_NEAR(lamp->intensity, light->nightIntensity, 1e-4f);
  EXPECT_EQ(glow->GetColor("_EmissionColor"), light->glowNight);
  // This is the night value given in the set-up, reached in full because darkness is 1.
  EXPECT_NEAR(RenderSettings::Current().ambientIntensity, 0.4f, 1e-4f);
  EXPECT_LT(RenderSettings::Current().ambientIntensity, dayAmbient);
}

TEST_F(WorldLookTest, ACloudedSkyGreysTheSkyAndLetsLessSunThrough) {
  SunAt(60.f, 12.f);
  const Color clear = RenderSettings::Current().skyTop;
  const float clearSun = sun->intensity;
  for (climateType sky : {climateType::Clowdy, climateType::Raining, climateType::Snowing}) {
    SunAt(60.f, 12.f, sky);
    const Color grey = RenderSettings::Current().skyTop;
    // A pure grey has equal red and blue, so a smaller gap between them means a greyer sky,
    // whatever its brightness.
    EXPECT_LT(std::abs(grey.r - grey.b), std::abs(clear.r - clear.b)) << int(sky);
    // All three clouded skies dim the sun by the same factor; rain and snow take no more than
    // plain clouds.
    EXPECT_NEAR(sun->intensity, clearSun * light->overcastSun, 1e-4f) << int(sky);
  }
}

TEST_F(WorldLookTest, TheWeatherShowsCloudsWhenNotClearAndRainOrSnowFallingAndWrappingInGameTime) {
  const struct { climateType sky; bool clouds, rain, snow; } cases[] = {
      {climateType::Clear, false, false, false},
      {climateType::Clowdy, true, false, false},
      {climateType::Raining, true, true, false},
      {climateType::Snowing, true, false, true},
  };
  for (const auto& c : cases) {
    clock->ClimateType = c.sky;
    // The weather reads the climate in its own update, so a frame must pass before the objects are
    // looked at.
    Frames(1);
    EXPECT_EQ(clouds->IsActive(), c.clouds) << int(c.sky);
    EXPECT_EQ(rain->IsActive(), c.rain) << int(c.sky);
    EXPECT_EQ(snow->IsActive(), c.snow) << int(c.sky);
  }
  clock->ClimateType = climateType::Raining;
  Frames(1);
  // The highest value starts far below the fall so that the first position read replaces it.
  float lowest = 0.f, highest = -1e9f;
  float previous = rain->Place().localPosition.y;
  int wrapped = 0;
  for (int i = 0; i < 200; ++i) {  // four seconds: the 12 m fall passes three times
    Frames(1);
    const float y = rain->Place().localPosition.y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
    // The fall only goes down, so a position above the previous one can only be the jump back to
    // the top.
    wrapped += y > previous;
    previous = y;
  }
  EXPECT_GE(lowest, -weather->fallHeight);
  EXPECT_LE(highest, 0.f);
  EXPECT_EQ(wrapped, 3);
  Time::timeScale = 0.f;  // paused: the rain hangs still
  Frames(5);
  EXPECT_EQ(rain->Place().localPosition.y, previous);
  // The time scale is global; left at 0 it would halt the game time of whatever runs next.
  Time::timeScale = 1.f;
}
