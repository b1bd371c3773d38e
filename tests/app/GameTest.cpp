#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TestFolder.h"
#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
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

// A second copy of the game does not start on a data folder the first is using: it says which
// process holds it and touches nothing there; once the first has gone it starts.
TEST(GameTest, ASecondCopyRefusesADataFolderInUse) {
  TestFolder folder;
  // the first copy, as it holds the folder
  const int first = open(folder.File("minimart.lock").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(first, 0);
  ASSERT_EQ(flock(first, LOCK_EX | LOCK_NB), 0);
  ASSERT_EQ(write(first, "4242\n", 5), 5);
  {
    LogCapture log;
    Game second({.dataDir = folder.Path(), .seed = 7, .startScene = 99});
    EXPECT_FALSE(second.Boot());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Another copy of the game (process 4242) is using the data folder " + folder.Path()));
    EXPECT_FALSE(std::filesystem::exists(folder.File("settings.db")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("minimart.log")));
  }
  close(first);
  {
    Game game({.dataDir = folder.Path(), .seed = 7, .startScene = 99});
    ASSERT_TRUE(game.Boot());
    std::ifstream lock(folder.File("minimart.lock"));
    long pid = 0;
    lock >> pid;
    EXPECT_EQ(pid, long(getpid())) << "the lock names the copy that holds it";
  }
  Game again({.dataDir = folder.Path(), .seed = 7, .startScene = 99});
  EXPECT_TRUE(again.Boot()) << "shutting down lets the folder go";
}
