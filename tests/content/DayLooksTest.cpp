// The street as the player sees it over the day, drawn under a virtual display: morning, dusk,
// night and rain, from across the road facing the shop, with the people of the street out.
#include <gtest/gtest.h>

#include "WindowedStore.h"
#include "platform/core/Engine.h"
#include "world/EnvironmentManager.h"

namespace {
class DayLooksTest : public WindowedStoreTest {
 protected:
  // the street at this hour (after 15 seconds of the day: people have walked into view), under
  // this sky
  Picture ShootAt(float hour, climateType sky, const char* name, Vec3 feet = {0.f, 0.f, -17.5f}, float yaw = 0.f) {
    startHour = hour - 15.f / 5.f;
    Start(feet, yaw);
    EnvironmentManager& clock = *EnvironmentManager::Instance;
    clock.ClimateType = sky;
    for (int i = 0; i < 100; ++i) game->RunFrame(0.15f);  // in few drawn frames
    clock.ClimateType = sky;  // in case a slow update drew another
    game->Advance(2);
    return Shoot(*game, folder.File(name));
  }
  static double MeanLuma(const Picture& p, Region r) {
    r = r.Clip(p);
    double sum = 0.0;
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x) sum += p.Luma(size_t(y) * size_t(p.width) + size_t(x));
    return r.Area() > 0 ? sum / r.Area() : 0.0;
  }
  static double Warmth(const Picture& p, Region r) {
    r = r.Clip(p);
    double sum = 0.0;
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x) sum += double(p.At(x, y)[0]) - double(p.At(x, y)[2]);
    return r.Area() > 0 ? sum / r.Area() : 0.0;
  }
};

const Region kSky{0, 95, 1280, 170};        // above the roof
const Region kWindow{40, 280, 500, 400};    // the store through its left window
const Region kPavement{0, 470, 1280, 510};  // in front of the shop
const Region kStreet{0, 95, 1280, 720};
const Region kIndoorFloor{200, 640, 1080, 720};  // the store's floor before the window, seen from inside
}  // namespace

TEST_F(DayLooksTest, MorningDuskAndNightLookDifferentAndTheStoreIsLitAtNight) {
  const Picture morning = ShootAt(9.f, climateType::Clear, "morning.png");
  const Picture dusk = ShootAt(15.9f, climateType::Clear, "dusk.png");
  const Picture night = ShootAt(20.5f, climateType::Clear, "night.png");
  ASSERT_GT(morning.Pixels(), 0u);
  EXPECT_GT(MeanLuma(morning, kSky), MeanLuma(dusk, kSky));
  EXPECT_GT(MeanLuma(dusk, kSky), MeanLuma(night, kSky) + 30.0);
  EXPECT_GT(Warmth(dusk, kSky), Warmth(morning, kSky) + 20.0) << "a glow low in the sky at dusk";
  EXPECT_GT(MeanLuma(morning, kPavement), MeanLuma(night, kPavement) + 60.0);
  EXPECT_GT(MeanLuma(night, kWindow), MeanLuma(night, kPavement) + 15.0) << "the store's lights are on";
}

TEST_F(DayLooksTest, AtNightTheCeilingLightsLightTheStoresFloor) {
  // inside the door, looking into the store: the floor lies far from the lamps' corners
  const Picture night = ShootAt(20.5f, climateType::Clear, "night-floor.png", {0.f, 0.f, -6.f}, 0.f);
  EXPECT_GT(MeanLuma(night, kIndoorFloor), 100.0) << "a dark floor under lamps that are on";
}

TEST_F(DayLooksTest, RainAndSnowFallOverTheStreetAndAreSeenThroughTheWindows) {
  const Picture clear = ShootAt(11.f, climateType::Clowdy, "cloudy.png");
  const Picture rain = ShootAt(11.f, climateType::Raining, "rain.png");
  const Picture snow = ShootAt(11.f, climateType::Snowing, "snow.png");
  // the same moment, the same people: what differs is what falls
  EXPECT_GT(ChangedShare(clear, rain, kStreet), 0.004) << "rain streaks";
  EXPECT_GT(ChangedShare(clear, snow, kStreet), 0.004) << "snow flakes";
  // from inside, looking out of the left window
  const Vec3 inside{-6.f, 0.f, -5.f};
  const Picture dryOut = ShootAt(11.f, climateType::Clowdy, "cloudy-inside.png", inside, 180.f);
  const Picture rainOut = ShootAt(11.f, climateType::Raining, "rain-inside.png", inside, 180.f);
  EXPECT_GT(ChangedShare(dryOut, rainOut, kStreet), 0.004) << "rain seen through the window";
  EXPECT_EQ(ChangedShare(dryOut, rainOut, kIndoorFloor), 0.0) << "and none falls inside";
}
