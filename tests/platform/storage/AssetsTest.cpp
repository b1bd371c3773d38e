/*
 * Checks loading of named JSON records from a root folder into typed structs that are then shared.
 * Each test points the asset root at its own temporary folder, writes a file there if it needs
 * one, and loads by name without the extension. Loaded records outlive a single call, so teardown
 * unloads them.
 */
#include "platform/storage/Assets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFolder.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace {
// The loading screen's tips, as an asset record.
struct TipsData {
  std::vector<std::string> Tips;
  float SecondsPerTip = 3.0f;

  template <class V>
  void Fields(V& v) {
    v("Tips", Tips);
    v("SecondsPerTip", SecondsPerTip);
  }
};

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override { Assets::SetRoot(m_root.Path()); }
  void TearDown() override {
    // Several tests load the same name; without this, a later one could get the record cached by
    // an earlier one instead of reading its own file.
    Assets::UnloadAll();
    Assets::SetRoot("");
  }
  TestFolder m_root;
};
}  // namespace

TEST_F(AssetsTest, OneNameIsOneSharedRecordForTheRun) {
  ASSERT_TRUE(Files::Write(m_root.File("tipsData.json"), R"({"Tips":["Open the shop at seven.","Price every product."]})"));
  TipsData& first = Assets::Load<TipsData>("tipsData");
  ASSERT_EQ(first.Tips.size(), 2u);
  EXPECT_EQ(first.Tips[1], "Price every product.");
  EXPECT_EQ(first.SecondsPerTip, 3.0f);  // not in the file

  // The file is not read again: a change made through one holder is what every other sees.
  first.SecondsPerTip = 5.0f;
  ASSERT_TRUE(Files::Write(m_root.File("tipsData.json"), R"({"Tips":[]})"));
  TipsData& second = Assets::Load<TipsData>("tipsData");
  // Comparing addresses shows that both loads return one object, not two equal copies.
  EXPECT_EQ(&second, &first);
  EXPECT_EQ(second.Tips.size(), 2u);
  EXPECT_EQ(second.SecondsPerTip, 5.0f);
}

TEST_F(AssetsTest, AnUnknownNameIsAnErrorNamingTheFileAndGivesDefaults) {
  LogCapture log;
  TipsData& missing = Assets::Load<TipsData>("questsData");
  EXPECT_TRUE(log.Contains(LogLevel::Error, m_root.File("questsData.json")));
  EXPECT_TRUE(missing.Tips.empty());
  EXPECT_EQ(missing.SecondsPerTip, 3.0f);
  // The defaults are cached as well, so a name that failed once keeps giving the same record.
  EXPECT_EQ(&Assets::Load<TipsData>("questsData"), &missing);
}

TEST_F(AssetsTest, AnUnreadableFileIsAnErrorWithTheReasonAndGivesDefaults) {
  ASSERT_TRUE(Files::Write(m_root.File("tipsData.json"), R"({"SecondsPerTip":4,"Tips":["fine",7]})"));
  LogCapture log;
  TipsData& tips = Assets::Load<TipsData>("tipsData");
  EXPECT_TRUE(log.Contains(LogLevel::Error, m_root.File("tipsData.json")));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Tips[1]: expected a string, found number"));
  EXPECT_TRUE(tips.Tips.empty());
  // The file's valid 4 is dropped together with the bad list: a record that fails to read keeps
  // none of the file's values.
  EXPECT_EQ(tips.SecondsPerTip, 3.0f);
}
