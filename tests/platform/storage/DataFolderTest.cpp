#include "platform/storage/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "platform/storage/StoredSettings.h"

namespace {
// Sets (or, with none, removes) an environment variable for one test and puts it back after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
    if (const char* old = getenv(name)) m_old = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (m_old)
      setenv(m_name, m_old->c_str(), 1);
    else
      unsetenv(m_name);
  }

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

struct Resolution {
  const char* what;
  bool setOverride;
  bool setDataDir;
  const char* xdg;  // nullptr: unset; relative values are to be ignored
  const char* expected;  // below the test folder
};
}  // namespace

TEST(DataFolder, ChoosesTheFirstGivenPlaceAndCreatesIt) {
  const Resolution cases[] = {
      {"option wins", true, true, "/xdg", "option"},
      {"environment variable", false, true, "/xdg", "env"},
      {"XDG data home", false, false, "/xdg", "xdg/minimart"},
      {"relative XDG is ignored", false, false, "relative", "home/.local/share/minimart"},
      {"home", false, false, nullptr, "home/.local/share/minimart"},
  };
  for (const Resolution& c : cases) {
    TestFolder folder;
    const std::string root = folder.Path();
    std::optional<std::string> xdg;
    if (c.xdg) xdg = c.xdg[0] == '/' ? root + c.xdg : std::string(c.xdg);
    ScopedEnv home("HOME", root + "/home");
    ScopedEnv dataDir("MINIMART_DATA_DIR", c.setDataDir ? std::optional(root + "/env") : std::nullopt);
    ScopedEnv xdgHome("XDG_DATA_HOME", xdg);
    DataFolder::Set(c.setOverride ? root + "/option" : "");

    const std::string expected = root + "/" + c.expected;
    EXPECT_EQ(DataFolder::Path(), expected) << c.what;
    EXPECT_TRUE(std::filesystem::is_directory(expected)) << c.what;
    EXPECT_EQ(DataFolder::File("BoxesData.json"), expected + "/BoxesData.json") << c.what;
    DataFolder::Set("");
  }
}

namespace {
std::vector<std::string> g_forbiddenUses;
void NoteForbiddenUse(const std::string& folder) { g_forbiddenUses.push_back(folder); }
}  // namespace

// The tests' guard: the folder put under a ban is reported whether the game reaches it through
// the data folder or opens the settings store in it directly; other folders are not.
TEST(DataFolder, ReportsEveryUseOfTheForbiddenFolder) {
  TestFolder folder;
  const std::string forbidden = folder.Path() + "/player";
  const DataFolder::Ban outer = DataFolder::Forbid({forbidden + "/", NoteForbiddenUse});
  g_forbiddenUses.clear();
  DataFolder::Set(folder.Path() + "/elsewhere");
  DataFolder::Path();
  StoredSettings::Open(folder.Path() + "/elsewhere");
  StoredSettings::Close();
  EXPECT_TRUE(g_forbiddenUses.empty());
  DataFolder::Set(forbidden);
  DataFolder::File("BoxesData.json");
  StoredSettings::Open(folder.Path() + "//player/.");
  StoredSettings::Close();
  DataFolder::Set("");
  DataFolder::Forbid(outer);
  EXPECT_EQ(g_forbiddenUses.size(), 2u);
}

// Each test starts in an empty data folder of its own: a settings write with no folder opened
// (as a pool test's piece of furniture makes) lands there, not in the player's folder.
TEST(DataFolder, EachTestHasAnEmptyFolderOfItsOwn) {
  const std::string folder = DataFolder::Path();
  const char* base = std::getenv("MINIMART_TEST_TMP");
  if (base && *base) EXPECT_EQ(folder.rfind(base, 0), 0u) << folder;
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << folder;
  StoredSettings::SetInt("PortionIndex", 3);
  StoredSettings::Close();
  EXPECT_TRUE(std::filesystem::exists(folder + "/settings.db"));
}
