// The picture choices a player (or a slow machine) can make draw the same room: each lighting
// and shadow setting picks other shader variants, and every one must still light, texture and
// shade the scene as the default does.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Screenshots.h"
#include "SystemLibraries.h"
#include "TestFolder.h"
#include "VirtualDisplay.h"
#include "app/Game.h"
#include "content/DevScenes.h"
#include "platform/storage/Assets.h"

namespace {
Picture ShootRoom(const TestFolder& folder, const std::string& lighting, int shadowMap, const std::string& name) {
  Game game({.dataDir = folder.Path(), .seed = 3, .headless = false, .startScene = DevScenes::TestRoom, .vsync = false,
             .lighting = lighting, .shadowMapSize = shadowMap});
  if (!game.Boot()) return {};
  PinGraphicsLibraries();
  game.AdvanceSeconds(0.5f);
  Picture p = Shoot(game, folder.File(name + ".png"));
  game.Shutdown();
  Assets::UnloadAll();
  return p;
}
}  // namespace

TEST(RenderOptionsTest, EveryLightingAndShadowChoiceDrawsTheRoomTheDefaultDraws) {
  VirtualDisplay display;
  if (display.Missing()) GTEST_SKIP() << display.Reason();
  ASSERT_TRUE(display.Available()) << display.Reason();
  TestFolder folder;
  const Picture reference = ShootRoom(folder, "vertex", 2048, "vertex-shadowed");  // what llvmpipe draws by default
  ASSERT_EQ(reference.width, 1280);
  ASSERT_GT(Colours(reference), 150u);

  struct Case {
    const char* lighting;
    int shadowMap;
    double mostChanged;  // share of pixels that may differ from the default by more than a little
  };
  const Case cases[] = {
      {"pixel", 2048, 0.02},  // highlights and curved shading move a little, shadows stay
      {"vertex", 0, 0.08},    // the sun's shadows go; nothing else changes
      {"pixel", 0, 0.08},
      {"vertex", 256, 0.02},  // a coarser map: the same shadows, softer edged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lighting) + " lighting, shadow map " + std::to_string(c.shadowMap));
    const Picture p = ShootRoom(folder, c.lighting, c.shadowMap, std::string(c.lighting) + std::to_string(c.shadowMap));
    ASSERT_EQ(p.width, reference.width);
    EXPECT_GT(Colours(p), 150u) << "a lit, textured picture, not a blank or flat one";
    EXPECT_LT(ChangedShare(reference, p), c.mostChanged);
    size_t darker = 0, brighter = 0;
    for (size_t i = 0; i < p.Pixels(); ++i) {
      const float d = p.Luma(i) - reference.Luma(i);
      darker += d < -30.f;
      brighter += d > 30.f;
    }
    if (c.shadowMap == 0) {
      EXPECT_LT(double(darker) / double(p.Pixels()), 0.002) << "without shadows nothing gets darker";
      EXPECT_GT(double(brighter) / double(p.Pixels()), 0.02) << "and the shadowed floor is lit";
    } else {
      EXPECT_LT(double(darker + brighter) / double(p.Pixels()), 0.03) << "the same light and shade";
    }
  }
}
