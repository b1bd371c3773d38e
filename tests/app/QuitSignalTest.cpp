#include "app/QuitSignal.h"

#include <gtest/gtest.h>

#include <csignal>

#include "TestFolder.h"
#include "app/Game.h"
#include "platform/core/Time.h"
#include "platform/storage/StoredSettings.h"

// Ctrl-C or SIGTERM in the middle of a bounded run stops the frames at once; what the game
// stored is kept when it shuts down.
TEST(QuitSignal, StopsABoundedRunBetweenFramesAndTheGameShutsDownCleanly) {
  for (int signal : {SIGINT, SIGTERM}) {
    TestFolder folder;
    QuitSignal::Install();
    {
      Game game({.dataDir = folder.Path(), .seed = 7, .startScene = 99, .fixedDt = 0.02f});
      ASSERT_TRUE(game.Boot());
      game.Advance(5);
      EXPECT_EQ(Time::frameCount, 5);
      StoredSettings::SetInt("Level", 4);
      std::raise(signal);
      EXPECT_TRUE(QuitSignal::Received());
      EXPECT_EQ(QuitSignal::Number(), signal);
      EXPECT_TRUE(game.QuitRequested());
      game.Advance(1000);
      game.AdvanceSeconds(1e6f);
      EXPECT_EQ(Time::frameCount, 5) << "signal " << signal;
    }
    QuitSignal::Reset();
    QuitSignal::Uninstall();
    StoredSettings::Open(folder.Path());
    EXPECT_EQ(StoredSettings::GetInt("Level", 1), 4);
    StoredSettings::Close();
  }
}
