#include <gtest/gtest.h>

#include "platform/core/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  Log::SetConsoleLevel(LogLevel::Warning);  // keep test output readable
  return RUN_ALL_TESTS();
}
