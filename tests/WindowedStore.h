#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "ClockStart.h"
#include "Screenshots.h"
#include "SystemLibraries.h"
#include "TestFolder.h"
#include "VirtualDisplay.h"
#include "app/Game.h"
#include "platform/render/Camera.h"
#include "platform/storage/Assets.h"
#include "platform/core/SceneObject.h"
#include "player/PlayerController.h"
#include "player/ThirdPersonController.h"

// The store in a window on a virtual display, for tests that look at what is drawn.
class WindowedStoreTest : public ::testing::Test {
 protected:
  VirtualDisplay display;
  TestFolder folder;
  std::unique_ptr<Game> game;
  float startHour = 12.f;  ///< the clock's start hour: the light of the day the picture is taken in

  void SetUp() override {
    if (display.Missing()) GTEST_SKIP() << display.Reason();
    ASSERT_TRUE(display.Available()) << display.Reason();
  }
  void TearDown() override {
    game.reset();
    Assets::UnloadAll();
  }

  // the store in a window of this size, the player standing at `feet` turned `yaw` degrees,
  // its first half second run
  void Start(Vec3 feet, float yaw, int width = 1280, int height = 720) {
    game = std::make_unique<Game>(GameOptions{.dataDir = folder.Path(),
                                              .seed = 5,
                                              .headless = false,
                                              .startScene = 2,
                                              .windowWidth = width,
                                              .windowHeight = height,
                                              .vsync = false});
    ASSERT_TRUE(game->Boot());
    SetUpTestClock(game->GetEngine(), startHour);
    PinGraphicsLibraries();
    // the controller looks on from where it is put when it is enabled again
    ThirdPersonController* controller = PlayerController::instance->Object().Get<ThirdPersonController>();
    if (controller) controller->SetEnabled(false);
    PlayerController::instance->SetTrans(feet, {0.f, yaw, 0.f});
    if (controller) controller->SetEnabled(true);
    game->AdvanceSeconds(0.5f);
  }

  // where a world point shows in the picture: pixels from the top-left corner
  static Vec2 OnScreen(Vec3 world, const Picture& p) {
    const Vec3 s = Camera::Main()->WorldToScreenPoint(world);
    return {s.x, float(p.height) - s.y};
  }
  static Region Around(Vec2 centre, int halfW, int halfH) {
    return {int(centre.x) - halfW, int(centre.y) - halfH, int(centre.x) + halfW, int(centre.y) + halfH};
  }
};
