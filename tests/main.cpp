#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/StoredSettings.h"

namespace {
// The tests must never read or write the player's own data folder. Each test gets a fresh,
// empty data folder of its own ($MINIMART_DATA_DIR; HOME and XDG_DATA_HOME point into a
// sandbox as well, for anything that asks them directly), and a test that still reaches the
// folder the game would use outside the tests fails on the spot.
std::filesystem::path g_sandbox;
std::string g_realFolder;

std::filesystem::path MakeFolder(const std::filesystem::path& root, const std::string& stem) {
  std::string pattern = (root / (stem + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) {
    std::perror(pattern.c_str());
    std::exit(2);
  }
  return pattern;
}

void RealFolderUsed(const std::string& folder) {
  ADD_FAILURE() << "the test uses the player's real data folder " << folder
                << "; tests keep to the data folder they are given";
}

class IsolatedDataFolders : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& test) override {
    std::string name = std::string(test.test_suite_name()) + "." + test.name();
    for (char& c : name)
      if (c == '/') c = '_';
    m_folder = MakeFolder(g_sandbox, name);
    setenv("MINIMART_DATA_DIR", m_folder.c_str(), 1);
    DataFolder::Set("");
    StoredSettings::Forget();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    // whatever the test left open goes with its folder
    StoredSettings::Forget();
    Log::SetFile("");
    DataFolder::Set("");
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
  std::filesystem::path m_folder;
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  Log::SetConsoleLevel(LogLevel::Warning);  // keep test output readable

  g_realFolder = DataFolder::Chosen();  // before anything below changes where it points
  DataFolder::Forbid({g_realFolder, RealFolderUsed});
  const char* base = std::getenv("MINIMART_TEST_TMP");
  std::filesystem::path root = base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
  std::filesystem::create_directories(root);
  g_sandbox = MakeFolder(root, "sandbox");
  setenv("HOME", (g_sandbox / "home").c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  ::testing::UnitTest::GetInstance()->listeners().Append(new IsolatedDataFolders);
  const int status = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(g_sandbox, ignored);
  return status;
}
