#include <gtest/gtest.h>

#include <fstream>

#include "TestFolder.h"
#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/storage/StoredSettings.h"

TEST(GameTest, BootsIntoItsDataFolderAdvancesFixedFramesAndKeepsSettingsAcrossRuns) {
  TestFolder folder;
  {
    Game game({.dataDir = folder.Path(), .seed = 7, .startScene = 99, .fixedDt = 0.02f});
    ASSERT_TRUE(game.Boot());
    game.AdvanceSeconds(1.f);
    EXPECT_EQ(Time::frameCount, 50);
    EXPECT_NEAR(Time::time, 1.f, 1e-4f);
    StoredSettings::SetInt("Level", 3);
  }
  std::ifstream log(folder.Path() + "/minimart.log");
  EXPECT_TRUE(log.good()) << "the log lives in the data folder";
  Game again({.dataDir = folder.Path(), .seed = 7, .startScene = 99});
  ASSERT_TRUE(again.Boot());
  EXPECT_EQ(StoredSettings::GetInt("Level", 1), 3);
}
