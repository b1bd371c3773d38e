#include "platform/storage/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "TestFolder.h"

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
